#pragma once
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioGroup.h"
#include "engine/audio/AudioIds.h"
#include "engine/audio/AudioSnapshot.h"
#include "engine/audio/PlayParams.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ink {

class AudioRenderer;
struct AudioCommand;

/// The engine's software mixer: stereo float at AUDIO_SAMPLE_RATE, ordered groups with gains and
/// snapshots, sources and voices in fixed pools. Every operation is main thread only; changes reach
/// the mixing thread through a lock-free queue. Without a device (CI, no sound card, or asked for
/// none) it runs on a null device that mixes in Update, so playback time stays deterministic.
class AudioMixer {
public:
    /// Starts with the groups Master (0), Music (1) and Effects (2) at gain 1, on the null device.
    AudioMixer();
    /// Closes the device first, so the callback never sees a destroyed mixer.
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    /// Opens the sound card when wantDevice is set; true when one plays. Otherwise (not wanted or it
    /// fails to open) logs once that audio is off and stays on the null device.
    bool Open(bool wantDevice);
    /// Releases the sound card, keeping every voice; the mixer continues on the null device.
    void Close();
    /// True while a sound card pulls the mix.
    bool HasDevice() const { return m_device.IsOpen(); }
    /// Once per frame. On the null device mixes and discards deltaSeconds of sound (fractions of a
    /// frame carry over); on both, frees the voices that have finished.
    void Update(float deltaSeconds);
    /// Mixes `frames` interleaved stereo frames into `out` (overwritten, clamped to [-1, 1]).
    /// The device calls it itself; call it directly only without a device (tests, offline rendering).
    void MixInto(float* out, int frames);

    /// Appends a group routed through `parent` (an existing group); its index, or -1 when all
    /// AUDIO_MAX_GROUPS exist.
    int AddGroup(std::string name, int parent = GROUP_MASTER, float gain = 1.f);
    /// Number of groups; indices run from 0 (master) to GroupCount() - 1.
    int GroupCount() const { return static_cast<int>(m_groups.size()); }
    /// The group at a valid index; the reference lasts until the next AddGroup.
    const AudioGroup& Group(int group) const;
    /// Index of the first group with this name, or -1.
    int FindGroup(std::string_view name) const;
    /// Changes a group's linear gain, at once (seconds <= 0) or by a linear ramp over `seconds`.
    void SetGroupGain(int group, float gain, float seconds = 0.f);
    /// The gain last set (the end point of a running ramp).
    float GetGroupGain(int group) const;

    /// Adds a named gain preset; returns its index.
    int AddSnapshot(AudioSnapshot snapshot);
    /// Number of snapshots added.
    int SnapshotCount() const { return static_cast<int>(m_snapshots.size()); }
    /// Index of the first snapshot with this name, or -1.
    int FindSnapshot(std::string_view name) const;
    /// Moves every group the snapshot names to its gain, at once (seconds <= 0) or over `seconds`.
    void TransitionToSnapshot(int snapshot, float seconds = 0.f);
    /// The snapshot applied last, or -1.
    int ActiveSnapshot() const { return m_activeSnapshot; }

    /// A new source routed to `group`, volume 1, pitch 1; none when all AUDIO_MAX_SOURCES are in use.
    SourceId CreateSource(int group = GROUP_MASTER);
    /// Stops the source's voices and frees it; the handle then reads as none.
    void DestroySource(SourceId source);
    /// Routes the source (and the voices playing on it) to an existing group.
    void SetGroup(SourceId source, int group);
    /// The source's group, or -1 for a stale handle.
    int GetGroup(SourceId source) const;
    /// Linear volume multiplied into every voice on the source, one-shots included.
    void SetVolume(SourceId source, float volume);
    /// The volume last set (1 for a new source, 0 for a stale handle).
    float GetVolume(SourceId source) const;
    /// Speed factor multiplied into every voice on the source.
    void SetPitch(SourceId source, float pitch);
    /// The pitch last set (1 for a new source or a stale handle).
    float GetPitch(SourceId source) const;
    /// Stops every voice on the source (a few milliseconds of fade-out avoid a click).
    void Stop(SourceId source);
    /// Holds every voice on the source, including those started while it is paused.
    void Pause(SourceId source);
    /// Lets the source's voices continue where they were held.
    void Resume(SourceId source);
    /// True between Pause and Resume.
    bool IsPaused(SourceId source) const;
    /// True while any voice on the source is playing (see IsPlaying(VoiceId)).
    bool IsPlaying(SourceId source) const;

    /// Starts a voice; none when the clip is null or every voice is busy (logged).
    VoiceId Play(const PlayParams& params);
    /// Stops the voice; a stale handle does nothing.
    void Stop(VoiceId voice);
    /// Holds the voice where it is (after a few milliseconds of fade-out); a stale handle does nothing.
    void Pause(VoiceId voice);
    /// Continues a paused voice from where it was held.
    void Resume(VoiceId voice);
    /// True from Play (its delay included) until the voice ends or is stopped; false while paused.
    bool IsPlaying(VoiceId voice) const;
    /// The voice's own linear volume, ramped over one mix block to avoid zipper noise.
    void SetVolume(VoiceId voice, float volume);
    /// The voice's own speed factor (multiplied by its source's).
    void SetPitch(VoiceId voice, float pitch);
    /// Whether the voice wraps to its start at the end; turning it off lets the current pass finish.
    void SetLoop(VoiceId voice, bool loop);
    /// Position in the clip in seconds (wraps when looping), as of the last mix; 0 before the voice
    /// starts and after it ends.
    float GetTime(VoiceId voice) const;
    /// Voices started and not yet finished (diagnostics).
    int ActiveVoiceCount() const;

private:
    struct VoiceRecord {
        AudioClipPtr clip;  // keeps the samples alive while the mixing thread reads them
        SourceId source;
        uint32_t generation = 0;
        bool inUse = false;
        bool stopped = false;
        bool paused = false;
    };
    struct SourceRecord {
        uint32_t generation = 0;
        bool inUse = false;
        bool paused = false;
        int group = GROUP_MASTER;
        float volume = 1.f;
        float pitch = 1.f;
    };

    void Send(const AudioCommand& command);
    void SendVoice(VoiceId voice, AudioCommand command);
    void SendSource(SourceId source, AudioCommand command);
    void LogAudioOff(const std::string& reason, bool failure);
    void ReclaimVoices();
    int FindFreeVoice();
    bool HasEnded(uint32_t slot) const;
    VoiceRecord* FindVoice(VoiceId voice);
    const VoiceRecord* FindVoice(VoiceId voice) const;
    SourceRecord* FindSource(SourceId source);
    const SourceRecord* FindSource(SourceId source) const;
    bool IsValidGroup(int group) const { return group >= 0 && group < GroupCount(); }
    static void DeviceCallback(void* renderer, float* out, int frames);

    std::unique_ptr<AudioRenderer> m_renderer;
    AudioDevice m_device;
    std::vector<AudioGroup> m_groups;
    std::vector<AudioSnapshot> m_snapshots;
    std::array<VoiceRecord, AUDIO_MAX_VOICES> m_voices{};
    // Bit per voice slot, set while in use: reclaiming visits only those.
    std::array<uint64_t, (AUDIO_MAX_VOICES + 63) / 64> m_voicesInUse{};
    std::array<SourceRecord, AUDIO_MAX_SOURCES> m_sources{};
    double m_pendingFrames = 0.0;
    int m_activeSnapshot = -1;
    int m_nextVoice = 0;
    bool m_loggedAudioOff = false;
    bool m_loggedVoicesFull = false;
};

}  // namespace Ink
