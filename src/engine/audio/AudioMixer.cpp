/*
 * Keeps the main thread's record of groups and snapshots and turns changes into AudioCommands for
 * the renderer. A gain is clamped, stored here and then passed to Send, so GetGroupGain answers
 * without asking the mixing thread. Playback advances through the device callback while a sound
 * card is open, and through Update or MixInto otherwise. Applying a snapshot is just a run of
 * group gain changes.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioGain.h"
#include "engine/audio/AudioRenderer.h"
#include "engine/base/Check.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Ink {
// Master is added by hand because AddGroup needs an existing parent. The order of the three must
// match GROUP_MASTER, GROUP_MUSIC and GROUP_EFFECTS.
AudioMixer::AudioMixer() : m_renderer(std::make_unique<AudioRenderer>()) {
    m_groups.push_back({"Master", -1, 1.f});
    AudioCommand master;
    master.type = AudioCommand::Type::GroupAdd;
    master.slot = GROUP_MASTER;
    master.group = -1;
    master.value = 1.f;
    Send(master);
    AddGroup("Music", GROUP_MASTER, 1.f);
    AddGroup("Effects", GROUP_MASTER, 1.f);
}

// The callback holds a raw pointer to the renderer, so it has to end before m_renderer is freed.
AudioMixer::~AudioMixer() { Close(); }

bool AudioMixer::Open(bool wantDevice) {
    if (m_device.IsOpen()) return true;
    if (!wantDevice) {
        LogAudioOff("a null device was requested", false);
        return false;
    }
    std::string error;
    if (m_device.Open(&AudioMixer::DeviceCallback, m_renderer.get(), error)) {
        // Drops the fraction left from the null device, so that it does not resurface after a
        // later Close.
        m_pendingFrames = 0.0;
        Log::Info("Audio: output device open, " + std::to_string(AUDIO_SAMPLE_RATE) + " Hz stereo");
        return true;
    }
    LogAudioOff("no output device could be opened (" + error + ")", true);
    return false;
}

void AudioMixer::Close() { m_device.Close(); }

void AudioMixer::LogAudioOff(const std::string& reason, bool failure) {
    // One flag serves both reasons, so only the first is logged, however often Open is called.
    if (m_loggedAudioOff) return;
    m_loggedAudioOff = true;
    const std::string line = "Audio: " + reason + "; audio is off, continuing on the null device";
    if (failure)
        Log::Warning(line);
    else
        Log::Info(line);
}

void AudioMixer::DeviceCallback(void* renderer, float* out, int frames) {
    static_cast<AudioRenderer*>(renderer)->Render(out, frames);
}

void AudioMixer::Update(float deltaSeconds) {
    if (!m_device.IsOpen() && deltaSeconds > 0.f && std::isfinite(deltaSeconds)) {
        m_pendingFrames += static_cast<double>(deltaSeconds) * AUDIO_SAMPLE_RATE;
        // Rounded so that exact frame counts (0.25 s = 12000 frames) survive float dt.
        auto frames = static_cast<long long>(std::floor(m_pendingFrames + 1e-6));
        // At 1/144 s per update, 333.33 pending frames give 333 and carry about 0.33. The clamp
        // matters when the 1e-6 rounds up: 11999.9999999 gives 12000, and the tiny negative
        // remainder becomes 0.
        m_pendingFrames = std::max(0.0, m_pendingFrames - static_cast<double>(frames));
        // Nobody hears the null device: voices only need to move on.
        if (frames > 0) m_renderer->Advance(static_cast<int>(std::min<long long>(frames, INT32_MAX)));
    }
    ReclaimVoices();
}

void AudioMixer::MixInto(float* out, int frames) {
    assert(!m_device.IsOpen() && "MixInto is for the null device: the open device mixes by itself; Close() it first");
    if (frames <= 0) return;
    // With asserts compiled out the caller gets silence, since a second Render beside the
    // callback's would use the renderer from two threads.
    if (m_device.IsOpen()) {
        std::fill(out, out + static_cast<size_t>(frames) * AUDIO_CHANNELS, 0.f);
        return;
    }
    m_renderer->Render(out, frames);
    ReclaimVoices();
}

void AudioMixer::Send(const AudioCommand& command) {
    if (m_renderer->Commands().TryPush(command)) return;
    // Queue full (a stalled device, or many changes without a mix): drain it here while the
    // callback is held off, so no change is ever lost.
    m_device.Lock();
    // Under the lock this thread stands in for the callback as the queue's reader. Older commands
    // are applied before the new one is pushed, which keeps their order.
    m_renderer->ApplyPending();
    m_device.Unlock();
    const bool queued = m_renderer->Commands().TryPush(command);
    assert(queued && "the command queue must have room right after draining");
    (void)queued;
}

int AudioMixer::AddGroup(std::string name, int parent, float gain) {
    if (GroupCount() >= AUDIO_MAX_GROUPS) {
        Log::Error("Audio: cannot add group '" + name + "': all " + std::to_string(AUDIO_MAX_GROUPS) + " groups exist");
        return -1;
    }
    assert(IsValidGroup(parent) && "AddGroup: the parent must be an existing group");
    // The parent already exists, so its index is lower than the new one and the chain of parents
    // ends at master.
    if (!IsValidGroup(parent)) parent = GROUP_MASTER;
    const int index = GroupCount();
    gain = SafeGain(gain);
    m_groups.push_back({std::move(name), parent, gain});
    AudioCommand command;
    command.type = AudioCommand::Type::GroupAdd;
    command.slot = static_cast<uint32_t>(index);
    command.group = static_cast<int16_t>(parent);
    command.value = gain;
    Send(command);
    return index;
}

const AudioGroup& AudioMixer::Group(int group) const {
    assert(IsValidGroup(group) && "Group: index out of range; check GroupCount()");
    return m_groups[static_cast<size_t>(IsValidGroup(group) ? group : GROUP_MASTER)];
}

int AudioMixer::FindGroup(std::string_view name) const {
    for (size_t i = 0; i < m_groups.size(); ++i)
        if (m_groups[i].name == name) return static_cast<int>(i);
    return -1;
}

void AudioMixer::SetGroupGain(int group, float gain, float seconds) {
    INK_CHECK_OR_RETURN(IsValidGroup(group), "SetGroupGain: index out of range; check GroupCount()");
    gain = SafeGain(gain);
    // Holds the end point at once, even while the renderer is still ramping: 0.5 s is sent as
    // 24000 frames, and zero, negative or NaN seconds as 0.
    m_groups[static_cast<size_t>(group)].gain = gain;
    AudioCommand command;
    command.type = AudioCommand::Type::GroupGain;
    command.slot = static_cast<uint32_t>(group);
    command.value = gain;
    command.frames = SecondsToFrames(seconds);
    Send(command);
}

float AudioMixer::GetGroupGain(int group) const { return IsValidGroup(group) ? m_groups[static_cast<size_t>(group)].gain : 0.f; }

int AudioMixer::AddSnapshot(AudioSnapshot snapshot) {
    m_snapshots.push_back(std::move(snapshot));
    return SnapshotCount() - 1;
}

int AudioMixer::FindSnapshot(std::string_view name) const {
    for (size_t i = 0; i < m_snapshots.size(); ++i)
        if (m_snapshots[i].name == name) return static_cast<int>(i);
    return -1;
}

void AudioMixer::TransitionToSnapshot(int snapshot, float seconds) {
    INK_CHECK_OR_RETURN(snapshot >= 0 && snapshot < SnapshotCount(), "TransitionToSnapshot: unknown snapshot; use FindSnapshot");
    // Entry g belongs to group g. A list shorter than the groups leaves the rest unchanged, and
    // surplus entries are ignored.
    const auto& gains = m_snapshots[static_cast<size_t>(snapshot)].groupGains;
    // Queued back to back, so every group starts its ramp in the same mix block.
    for (size_t g = 0; g < gains.size() && g < m_groups.size(); ++g)
        SetGroupGain(static_cast<int>(g), gains[g], seconds);
    m_activeSnapshot = snapshot;
}

}  // namespace Ink
