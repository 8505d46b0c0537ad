/*
 * Exercises opening and closing the mixer's output with and without a device. Without one, Update
 * has to advance the playback time; with SDL's disk driver, a device thread pulls the mix into a
 * file whose samples are then checked. SDL reads its driver settings from environment variables,
 * so the ScopedEnv guards are created before Open.
 */
#include "AudioTestClips.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundSynth.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>

namespace Ink {
namespace {

using namespace AudioTest;

// Sets an environment variable for one scope and restores the old value after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        // Copied into a string because a later setenv may invalidate the buffer that getenv
        // returned.
        if (const char* old = std::getenv(name)) m_old = old;
        // Null removes the variable for the scope, which differs from setting it to an empty
        // string.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }

private:
    // Held as a bare pointer, so the name must outlive the guard, as the string literals used here
    // do.
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(AudioDeviceTest, WithoutADeviceLogsOnceAndTheNullDeviceKeepsTime) {
    struct Case { const char* what; bool wantDevice; const char* driver; LogLevel level; };
    const Case cases[] = {
        {"null device asked for", false, nullptr, LogLevel::Info},
        {"device fails to open", true, "ink_no_such_driver", LogLevel::Warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
        LogCapture log;
        AudioMixer mixer;
        EXPECT_FALSE(mixer.Open(c.wantDevice));
        // A repeated Open fails the same way but must not log again; the counts below cover both
        // calls.
        EXPECT_FALSE(mixer.Open(c.wantDevice));
        EXPECT_FALSE(mixer.HasDevice());
        EXPECT_EQ(log.Count(c.level, "audio is off"), 1);
        EXPECT_EQ(log.Lines().size(), 1u);

        const VoiceId voice = mixer.Play({.clip = Dc(0.5f, 1.0)});
        mixer.Update(0.25f);
        mixer.Update(0.25f);
        EXPECT_TRUE(mixer.IsPlaying(voice));
        EXPECT_NEAR(mixer.GetTime(voice), 0.5f, 1e-4f);
    }
}

TEST(AudioDeviceTest, DiskDriverWritesTheMixToAFile) {
    // The process id keeps test processes running side by side from sharing one file.
    const auto path = std::filesystem::temp_directory_path() / ("ink_audio_disk_" + std::to_string(getpid()) + ".raw");
    std::filesystem::remove(path);
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", path.c_str());
    ScopedEnv delay("SDL_DISKAUDIODELAY", "1");  // ms between buffers: keeps the test fast
    LogCapture log;
    AudioMixer mixer;
    // Played before Open, so the mixer has to accept voices while it has no device.
    mixer.Play({.clip = SoundSynth::Generate("ButtonPositive"), .group = GROUP_EFFECTS});
    if (!mixer.Open(true)) GTEST_SKIP() << "SDL disk audio driver not available";
    const VoiceId probe = mixer.Play({.clip = Dc(0.25f, 0.2)});
    // The clip is consumed on another thread; the deadline turns a stalled device into a failed
    // check instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (mixer.IsPlaying(probe) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        mixer.Update(0.005f);
    }
    EXPECT_FALSE(mixer.IsPlaying(probe)) << "the device thread never consumed the clip";
    mixer.Close();
    EXPECT_FALSE(mixer.HasDevice());

    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::vector<float> samples;
    float s;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
    in.close();
    std::filesystem::remove(path);
    // 0.2 s at 48,000 frames per second and 2 channels is 19,200 samples, the length of the probe
    // clip. Silence would pass this check too, so loud samples are counted next.
    ASSERT_GE(samples.size(), static_cast<size_t>(0.2 * AUDIO_SAMPLE_RATE * AUDIO_CHANNELS));
    size_t loud = 0;
    for (float v : samples) {
        // Stated as a range that must hold, so a NaN sample fails as well.
        ASSERT_TRUE(v >= -1.f && v <= 1.f) << v;
        if (std::fabs(v) > 0.05f) ++loud;
    }
    EXPECT_GT(loud, static_cast<size_t>(0.1 * AUDIO_SAMPLE_RATE));
}

}  // namespace
}  // namespace Ink
