#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundSynth.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

// One second of audio from 32 looping voices (mono and stereo clips, resampled at assorted
// pitches, through two groups), mixed in device-sized blocks. `core_percent` is the share of one
// core the mix needs: mixing time per second of sound, in percent.
void BM_Mix32VoicesOneSecond(benchmark::State& state) {
    using namespace Ink;
    AudioMixer mixer;
    std::vector<AudioClipPtr> effects, music;
    for (auto name : SoundSynth::KnownNames())
        (SoundSynth::IsMusicLoop(name) ? music : effects).push_back(SoundSynth::Generate(name));
    for (size_t i = 0; i < 32; ++i) {
        const bool isMusic = i < music.size();
        mixer.Play({.clip = isMusic ? music[i] : effects[i % effects.size()],
                    .group = isMusic ? GROUP_MUSIC : GROUP_EFFECTS,
                    .volume = 0.1f,
                    .pitch = 0.75f + 0.02f * static_cast<float>(i),
                    .loop = true});
    }
    constexpr int BLOCK = 512;
    std::vector<float> out(BLOCK * AUDIO_CHANNELS);
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int done = 0; done < AUDIO_SAMPLE_RATE; done += BLOCK) {
            mixer.MixInto(out.data(), std::min(BLOCK, AUDIO_SAMPLE_RATE - done));
            benchmark::DoNotOptimize(out.data());
        }
        benchmark::ClobberMemory();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["core_percent"] = 100.0 * seconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Mix32VoicesOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
