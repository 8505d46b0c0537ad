#pragma once
#include <cstdint>
#include <string>

namespace Ink {

/// The sound card: an SDL audio device that pulls interleaved stereo float frames at
/// AUDIO_SAMPLE_RATE from a callback on its own thread. Main thread only.
class AudioDevice {
public:
    using Callback = void (*)(void* user, float* out, int frames);

    AudioDevice() = default;
    ~AudioDevice() { Close(); }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Opens the default output and starts calling `callback`; false with a reason in `error`
    /// when no device can be opened.
    bool Open(Callback callback, void* user, std::string& error);
    /// Stops the callback (it is not running once this returns) and releases the device.
    void Close();
    /// True between a successful Open and Close.
    bool IsOpen() const { return m_device != 0; }
    /// While locked the callback does not run, so the caller may touch the mixing state.
    void Lock();
    void Unlock();

private:
    static void Trampoline(void* self, uint8_t* stream, int bytes);

    uint32_t m_device = 0;
    Callback m_callback = nullptr;
    void* m_user = nullptr;
};

}  // namespace Ink
