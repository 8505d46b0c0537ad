#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioFormat.h"

#include <SDL.h>

#include <filesystem>

namespace Ink {
namespace {

// Without a sound card, ALSA prints its own errors on stderr before it fails. There only the sound
// servers are tried, which fail quietly; a driver chosen by the user is left alone. A browser has
// neither cards nor servers: its one driver is Web Audio.
void SkipAlsaWithoutCards() {
#if !defined(__EMSCRIPTEN__)
    if (SDL_GetHint(SDL_HINT_AUDIODRIVER)) return;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ec))
        if (entry.path().filename().string().rfind("pcm", 0) == 0) return;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio");
#endif
}

}  // namespace

bool AudioDevice::Open(Callback callback, void* user, std::string& error) {
    if (m_device != 0) return true;
    SkipAlsaWithoutCards();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    m_callback = callback;
    m_user = user;
    SDL_AudioSpec want{};
    want.freq = AUDIO_SAMPLE_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = AUDIO_CHANNELS;
    want.samples = 512;  // about 11 ms: short enough for taps, long enough for slow phones
    want.callback = &AudioDevice::Trampoline;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware wants, the callback always sees our format.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m_device = device;
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void AudioDevice::Close() {
    if (m_device == 0) return;
    SDL_CloseAudioDevice(m_device);
    m_device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Lock() {
    if (m_device != 0) SDL_LockAudioDevice(m_device);
}

void AudioDevice::Unlock() {
    if (m_device != 0) SDL_UnlockAudioDevice(m_device);
}

void AudioDevice::Trampoline(void* self, uint8_t* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float) * AUDIO_CHANNELS);
    device->m_callback(device->m_user, reinterpret_cast<float*>(stream), frames);
}

}  // namespace Ink
