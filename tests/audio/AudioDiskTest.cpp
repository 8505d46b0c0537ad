/*
 * Runs the real audio device path with SDL writing its output to a file, once without a button
 * press and once with one. Each pass sets the driver through environment variables, restarts the
 * audio, steps frames while the device thread pulls sound, then stops the audio and measures the
 * file. The variables must be set before Start and the file read after Stop.
 */
#include "AudioFixture.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using InkTest::AudioFixture;

// Sets an environment variable for one scope and restores the old value after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        // The old value is copied into a string before setenv runs, because setenv may invalidate
        // the pointer from getenv.
        if (const char* old = std::getenv(name)) m_old = old;
        setenv(name, value, 1);
    }
    // An empty m_old means the variable was not set before, so it is removed rather than set to an
    // empty value.
    ~ScopedEnv() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }

private:
    // Only the pointer is kept, so the name must outlive this object; the callers pass literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

// Reads the file as raw 32-bit floats. A missing or empty file also gives 0, which is why the test
// checks existence and size first.
float FilePeak(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    float peak = 0.f, s = 0.f;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s)) peak = std::fmax(peak, std::fabs(s));
    return peak;
}

class AudioDiskTest : public AudioFixture {};

// With SDL's disk driver the real device path writes the mix to a file: silent until a button is
// pressed, then the automatic button sound.
TEST_F(AudioDiskTest, ButtonPressReachesTheSoundCard) {
    for (bool press : {false, true}) {
        SCOPED_TRACE(press ? "pressed" : "not pressed");
        const auto path = std::filesystem::temp_directory_path() /
                          ("ink_audio_button_" + std::to_string(getpid()) + (press ? "_p" : "_n") + ".raw");
        // A file left by an earlier run must not pass for this one's output.
        std::filesystem::remove(path);
        {
            ScopedEnv driver("SDL_AUDIODRIVER", "disk");
            ScopedEnv file("SDL_DISKAUDIOFILE", path.c_str());
            ScopedEnv delay("SDL_DISKAUDIODELAY", "1");
            // The fixture has already started audio without a device, so that has to stop first.
            TamCore::StudioAudio::Stop();
            TamCore::StudioAudio::Start(
                {.openDevice = true, .preloadClips = false, .menuMusic = false, .haptics = nullptr});
            if (!Mixer().HasDevice()) GTEST_SKIP() << "SDL disk audio driver not available";
            Ink::GameObject* button = MakeButton();
            Frame(1.f / 60.f);
            if (press) {
                ASSERT_TRUE(Ink::UiAutomation::Tap("Button"));
            }
            // The device thread pulls the mix on its own: wait until it has played the sound out.
            const Ink::SourceId effects = Source(TamAudio::AudioManager::CHANNEL_SFX).Id();
            bool heard = false;
            // Measured in real time, because the device thread does not follow the game time given
            // to Frame.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            for (int frame = 0; std::chrono::steady_clock::now() < deadline; ++frame) {
                Frame(1.f / 60.f);
                const bool sounding = Mixer().IsPlaying(effects);
                heard = heard || sounding;
                // A pressed pass ends once the sound has started and stopped again. A silent pass
                // has no such event, so it ends after 21 frames.
                if (press ? heard && !sounding : frame >= 20) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            EXPECT_EQ(heard, press);
            // Removes the whole canvas, so the next pass finds only its own button.
            Ink::Destroy(button->transform()->parent()->gameObject());
            TamCore::StudioAudio::Stop();
        }
        ASSERT_TRUE(std::filesystem::exists(path));
        EXPECT_GT(std::filesystem::file_size(path), 0u);
        const float peak = FilePeak(path);
        std::filesystem::remove(path);
        if (press)
            EXPECT_GT(peak, 0.1f);
        else
            EXPECT_EQ(peak, 0.f);
    }
}

}  // namespace
