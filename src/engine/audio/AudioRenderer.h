#pragma once
#include "engine/audio/AudioCommand.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/SpscQueue.h"
#include "engine/audio/VoiceStatus.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace Ink {

/// The mixing side of the mixer: voice, source and group state in fixed pools, changed only by
/// commands from the queue, and status published through atomics. Everything except Commands()
/// and ReadStatus() belongs to the consumer thread (the device callback, or the main thread when
/// no device runs). Never allocates, locks or logs.
class AudioRenderer {
public:
    static constexpr int BLOCK_FRAMES = 128;  // gain ramps (and the declick on stop and pause) span one block
    static constexpr size_t QUEUE_CAPACITY = 1024;
    using Queue = SpscQueue<AudioCommand, QUEUE_CAPACITY>;

    AudioRenderer();

    /// The producer end is the main thread.
    Queue& Commands() { return m_queue; }
    /// Latest published status of a voice slot; any thread.
    VoiceStatus ReadStatus(uint32_t slot) const {
        return VoiceStatus::Unpack(m_status[slot].load(std::memory_order_acquire));
    }

    /// Consumer thread: applies queued commands, then writes `frames` interleaved stereo frames
    /// (overwriting `out`), clamped to [-1, 1].
    void Render(float* out, int frames);
    /// Consumer thread: as Render, but nobody listens: voices advance, start and end exactly as
    /// they would while mixing, and no sample is computed.
    void Advance(int frames);
    /// Consumer thread: applies queued commands without producing sound.
    void ApplyPending();

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        const float* data = nullptr;  // fetched at the first mixed block: a deferred clip renders then
        uint32_t frameCount = 0;
        int channels = 1;
        double rateRatio = 1.0;   // clip frames per output frame at pitch 1
        double secondsPerFrame = 0.0;
        double position = 0.0;    // in clip frames
        uint32_t delayFrames = 0;
        uint32_t generation = 0;
        float volume = 1.f;
        float pitch = 1.f;
        float lastGain = -1.f;    // gain at the end of the previous block; < 0 before the first block
        int source = -1;
        int group = 0;
        bool active = false;
        bool loop = false;
        bool paused = false;
        bool stopping = false;
    };
    struct Source {
        float volume = 1.f;
        float pitch = 1.f;
        int group = 0;
        bool paused = false;
    };
    struct Group {
        int parent = -1;
        bool used = false;
        float gain = 1.f;
        float from = 1.f;
        float to = 1.f;
        uint32_t rampFrames = 0;
        uint32_t rampDone = 0;
    };

    void Apply(const AudioCommand& command);
    void ApplyVoice(const AudioCommand& command);
    void ApplySource(const AudioCommand& command);
    void ApplyGroup(const AudioCommand& command);
    void StartVoice(const AudioCommand& command);
    /// out null: advance only.
    void MixBlock(float* out, int frames);
    void MixVoice(uint32_t slot, float* out, int frames);
    void AdvanceGroups(int frames);
    void EndVoice(uint32_t slot);
    void Publish();
    bool AnyVoiceActive() const;
    /// Calls f(slot) for each active voice in slot order; f may end that voice.
    template <class F>
    void ForEachActiveVoice(F&& f);

    Queue m_queue;
    std::array<std::atomic<uint64_t>, AUDIO_MAX_VOICES> m_status;
    std::array<Voice, AUDIO_MAX_VOICES> m_voices{};
    // Bit per voice slot, set while it is active: blocks touch only the voices that play.
    std::array<uint64_t, (AUDIO_MAX_VOICES + 63) / 64> m_activeVoices{};
    std::array<Source, AUDIO_MAX_SOURCES> m_sources{};
    std::array<Group, AUDIO_MAX_GROUPS> m_groups{};
    std::array<float, AUDIO_MAX_GROUPS> m_groupOutput{};  // gain including every parent, at block end
    bool m_groupsSettled = false;  // no ramp runs and m_groupOutput matches the groups
};

}  // namespace Ink
