/*
 * Keeps the main thread's record of voices and sources and turns calls on them into commands for
 * the renderer. Ids pair a slot with a generation, so an id whose slot has been reused no longer
 * resolves. Control flows one way through the command queue, and the renderer's published status
 * flows back to tell which voices have ended. A voice record holds its clip until that end is
 * seen, because the start command carries a bare pointer. Slots of ended voices are collected
 * lazily, when a new voice finds none free.
 */
#include "engine/audio/AudioGain.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioRenderer.h"
#include "engine/base/Check.h"
#include "engine/base/Log.h"

#include <bit>
#include <cassert>

namespace Ink {
namespace {
// Yields 1 to 0x7fffffff and never 0: 0 gives 1, 0x7ffffffe gives 0x7fffffff, and 0x7fffffff wraps
// back to 1.
uint32_t NextGeneration(uint32_t generation) { return generation % 0x7fffffffu + 1u; }
}  // namespace

AudioMixer::VoiceRecord* AudioMixer::FindVoice(VoiceId voice) {
    if (!voice.IsValid() || voice.slot >= m_voices.size()) return nullptr;
    VoiceRecord& r = m_voices[voice.slot];
    // A slot number alone is not enough: after reuse the record has a newer generation, so an old
    // id gets null instead of somebody else's voice.
    return r.inUse && r.generation == voice.generation ? &r : nullptr;
}

const AudioMixer::VoiceRecord* AudioMixer::FindVoice(VoiceId voice) const {
    // The non-const overload modifies nothing, so both can share one lookup.
    return const_cast<AudioMixer*>(this)->FindVoice(voice);
}

AudioMixer::SourceRecord* AudioMixer::FindSource(SourceId source) {
    if (!source.IsValid() || source.slot >= m_sources.size()) return nullptr;
    SourceRecord& r = m_sources[source.slot];
    return r.inUse && r.generation == source.generation ? &r : nullptr;
}

const AudioMixer::SourceRecord* AudioMixer::FindSource(SourceId source) const {
    return const_cast<AudioMixer*>(this)->FindSource(source);
}

bool AudioMixer::HasEnded(uint32_t slot) const {
    const VoiceStatus status = m_renderer->ReadStatus(slot);
    // The generation test matters just after a slot is reused. Until the renderer handles the
    // start command, the status still reads "ended" for the previous voice, say generation 4,
    // while the record already has 5.
    return status.ended && status.generation == m_voices[slot].generation;
}

void AudioMixer::ReclaimVoices() {
    for (size_t w = 0; w < m_voicesInUse.size(); ++w) {
        // Walks a copy of the word, so clearing bits in m_voicesInUse below does not disturb the
        // loop. Each round drops the lowest set bit; bit 3 of word 1 stands for slot 67.
        for (uint64_t bits = m_voicesInUse[w]; bits; bits &= bits - 1) {
            const auto i = static_cast<uint32_t>(w * 64 + static_cast<size_t>(std::countr_zero(bits)));
            if (!HasEnded(i)) continue;
            VoiceRecord& r = m_voices[i];
            r.inUse = false;
            // The renderer clears its own clip pointer before it publishes the end, so this
            // reference can go now but not earlier.
            r.clip.reset();
            m_voicesInUse[w] &= ~(uint64_t(1) << (i % 64));
        }
    }
}

int AudioMixer::FindFreeVoice() {
    // The first pass takes a slot already known to be free. Statuses are read only when that
    // fails, and the second pass then looks through whatever ReclaimVoices released.
    for (int pass = 0; pass < 2; ++pass) {
        for (int n = 0; n < AUDIO_MAX_VOICES; ++n) {
            const int slot = (m_nextVoice + n) % AUDIO_MAX_VOICES;
            if (m_voices[static_cast<size_t>(slot)].inUse) continue;
            // The next search starts behind this slot, which spreads reuse around the pool.
            m_nextVoice = (slot + 1) % AUDIO_MAX_VOICES;
            return slot;
        }
        ReclaimVoices();
    }
    return -1;
}

// The command is taken by value and stamped here. The renderer compares the generation and drops
// commands for a voice that has ended or been replaced.
void AudioMixer::SendVoice(VoiceId voice, AudioCommand command) {
    command.slot = voice.slot;
    command.generation = voice.generation;
    Send(command);
}

// Source commands carry no generation. Callers resolve the id first, and queue order puts a slot's
// SourceReset ahead of the new owner's settings.
void AudioMixer::SendSource(SourceId source, AudioCommand command) {
    command.slot = source.slot;
    Send(command);
}

SourceId AudioMixer::CreateSource(int group) {
    assert(IsValidGroup(group) && "CreateSource: the group must exist; see AddGroup");
    // Where assert is compiled out, a bad group falls back to the master group.
    if (!IsValidGroup(group)) group = GROUP_MASTER;
    for (uint32_t i = 0; i < m_sources.size(); ++i) {
        SourceRecord& r = m_sources[i];
        if (r.inUse) continue;
        // The old generation is read before the assignment replaces the record, so ids of the
        // previous owner stop matching.
        r = SourceRecord{NextGeneration(r.generation), true, false, group, 1.f, 1.f};
        AudioCommand command;
        command.type = AudioCommand::Type::SourceReset;
        command.group = static_cast<int16_t>(group);
        const SourceId id{i, r.generation};
        SendSource(id, command);
        return id;
    }
    Log::Error("Audio: all " + std::to_string(AUDIO_MAX_SOURCES) + " sources are in use; destroy unused ones");
    return {};
}

void AudioMixer::DestroySource(SourceId source) {
    SourceRecord* r = FindSource(source);
    if (!r) return;
    // Must come before inUse is cleared, since Stop looks the source up again and would do nothing
    // for a dead one.
    Stop(source);
    r->inUse = false;
}

void AudioMixer::SetGroup(SourceId source, int group) {
    SourceRecord* r = FindSource(source);
    INK_CHECK_OR_RETURN(IsValidGroup(group), "SetGroup: the group must exist; see AddGroup");
    if (!r) return;
    r->group = group;
    AudioCommand command;
    command.type = AudioCommand::Type::SourceGroup;
    command.group = static_cast<int16_t>(group);
    SendSource(source, command);
}

int AudioMixer::GetGroup(SourceId source) const {
    const SourceRecord* r = FindSource(source);
    return r ? r->group : -1;
}

void AudioMixer::SetVolume(SourceId source, float volume) {
    SourceRecord* r = FindSource(source);
    if (!r) return;
    // The record keeps the value after SafeGain, so GetVolume reports what the renderer was sent,
    // not the raw argument.
    r->volume = SafeGain(volume);
    AudioCommand command;
    command.type = AudioCommand::Type::SourceVolume;
    command.value = r->volume;
    SendSource(source, command);
}

float AudioMixer::GetVolume(SourceId source) const {
    const SourceRecord* r = FindSource(source);
    return r ? r->volume : 0.f;
}

void AudioMixer::SetPitch(SourceId source, float pitch) {
    SourceRecord* r = FindSource(source);
    if (!r) return;
    r->pitch = SafePitch(pitch);
    AudioCommand command;
    command.type = AudioCommand::Type::SourcePitch;
    command.pitch = r->pitch;
    SendSource(source, command);
}

float AudioMixer::GetPitch(SourceId source) const {
    const SourceRecord* r = FindSource(source);
    return r ? r->pitch : 1.f;
}

void AudioMixer::Stop(SourceId source) {
    if (!FindSource(source)) return;
    // Marking the voices here makes IsPlaying false at once, while the renderer still needs a
    // block to fade them. Their slots stay in use until the end is published, and the source
    // itself can play again.
    for (auto& v : m_voices)
        if (v.inUse && v.source == source) v.stopped = true;
    AudioCommand command;
    command.type = AudioCommand::Type::SourceStop;
    SendSource(source, command);
}

void AudioMixer::Pause(SourceId source) {
    SourceRecord* r = FindSource(source);
    // A repeated call sends nothing. The flag belongs to the source, so resuming it leaves voices
    // that were paused on their own still paused.
    if (!r || r->paused) return;
    r->paused = true;
    AudioCommand command;
    command.type = AudioCommand::Type::SourcePause;
    command.flag = true;
    SendSource(source, command);
}

void AudioMixer::Resume(SourceId source) {
    SourceRecord* r = FindSource(source);
    if (!r || !r->paused) return;
    r->paused = false;
    AudioCommand command;
    command.type = AudioCommand::Type::SourcePause;
    command.flag = false;
    SendSource(source, command);
}

bool AudioMixer::IsPaused(SourceId source) const {
    const SourceRecord* r = FindSource(source);
    return r && r->paused;
}

bool AudioMixer::IsPlaying(SourceId source) const {
    if (!FindSource(source)) return false;
    for (uint32_t i = 0; i < m_voices.size(); ++i) {
        const VoiceRecord& v = m_voices[i];
        // The voice overload also checks the source's pause flag, so a paused source reports
        // false.
        if (v.inUse && v.source == source && IsPlaying(VoiceId{i, v.generation})) return true;
    }
    return false;
}

VoiceId AudioMixer::Play(const PlayParams& params) {
    if (!params.clip) return {};
    const bool onSource = params.source.IsValid();
    const SourceRecord* source = onSource ? FindSource(params.source) : nullptr;
    // Checked before a slot is taken, so a failed call leaves the pool untouched.
    INK_CHECK_OR_RETURN(!onSource || source, "Play: the source was destroyed; keep sources alive while playing on them", {});
    assert((onSource || IsValidGroup(params.group)) && "Play: the group must exist; see AddGroup");
    const int slot = FindFreeVoice();
    if (slot < 0) {
        // Warns once per run of dropped sounds; the next successful Play arms the warning again.
        if (!m_loggedVoicesFull)
            Log::Warning("Audio: all " + std::to_string(AUDIO_MAX_VOICES) + " voices are busy; sounds are dropped");
        m_loggedVoicesFull = true;
        return {};
    }
    m_loggedVoicesFull = false;
    VoiceRecord& r = m_voices[static_cast<size_t>(slot)];
    r = VoiceRecord{params.clip, params.source, NextGeneration(r.generation), true, false, false};
    // Must agree with inUse, because ReclaimVoices visits only slots whose bit is set.
    m_voicesInUse[static_cast<size_t>(slot) / 64] |= uint64_t(1) << (slot % 64);
    AudioCommand command;
    command.type = AudioCommand::Type::VoiceStart;
    // A raw pointer is enough here, as the record filled above owns a reference until the voice is
    // reclaimed.
    command.clip = params.clip.get();
    command.source = onSource ? static_cast<int32_t>(params.source.slot) : -1;
    command.group = static_cast<int16_t>(IsValidGroup(params.group) ? params.group : GROUP_MASTER);
    command.value = SafeGain(params.volume);
    command.pitch = SafePitch(params.pitch);
    command.flag = params.loop;
    command.frames = SecondsToFrames(params.delaySeconds);
    const VoiceId id{static_cast<uint32_t>(slot), r.generation};
    SendVoice(id, command);
    return id;
}

void AudioMixer::Stop(VoiceId voice) {
    VoiceRecord* r = FindVoice(voice);
    if (!r || r->stopped) return;
    r->stopped = true;
    AudioCommand command;
    command.type = AudioCommand::Type::VoiceStop;
    SendVoice(voice, command);
}

void AudioMixer::Pause(VoiceId voice) {
    VoiceRecord* r = FindVoice(voice);
    if (!r || r->paused) return;
    r->paused = true;
    AudioCommand command;
    command.type = AudioCommand::Type::VoicePause;
    command.flag = true;
    SendVoice(voice, command);
}

void AudioMixer::Resume(VoiceId voice) {
    VoiceRecord* r = FindVoice(voice);
    if (!r || !r->paused) return;
    r->paused = false;
    AudioCommand command;
    command.type = AudioCommand::Type::VoicePause;
    command.flag = false;
    SendVoice(voice, command);
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
    const VoiceRecord* r = FindVoice(voice);
    // A voice still waiting out its start delay has not ended and counts as playing.
    if (!r || r->stopped || r->paused || HasEnded(voice.slot)) return false;
    // Null for a voice without a source, in which case just the voice's own state decides.
    const SourceRecord* source = FindSource(r->source);
    return !(source && source->paused);
}

void AudioMixer::SetVolume(VoiceId voice, float volume) {
    if (!FindVoice(voice)) return;
    AudioCommand command;
    command.type = AudioCommand::Type::VoiceVolume;
    // Unlike a source's volume, this is not stored in the record, only passed on.
    command.value = SafeGain(volume);
    SendVoice(voice, command);
}

void AudioMixer::SetPitch(VoiceId voice, float pitch) {
    if (!FindVoice(voice)) return;
    AudioCommand command;
    command.type = AudioCommand::Type::VoicePitch;
    command.pitch = SafePitch(pitch);
    SendVoice(voice, command);
}

void AudioMixer::SetLoop(VoiceId voice, bool loop) {
    if (!FindVoice(voice)) return;
    AudioCommand command;
    command.type = AudioCommand::Type::VoiceLoop;
    command.flag = loop;
    SendVoice(voice, command);
}

float AudioMixer::GetTime(VoiceId voice) const {
    if (!FindVoice(voice)) return 0.f;
    const VoiceStatus status = m_renderer->ReadStatus(voice.slot);
    // Gives 0 until the renderer has started this generation, and again once it has ended. The
    // time is measured in the clip, so at pitch 2 it runs twice as fast as the clock.
    return status.generation == voice.generation && !status.ended ? status.timeSeconds : 0.f;
}

int AudioMixer::ActiveVoiceCount() const {
    int n = 0;
    for (uint32_t i = 0; i < m_voices.size(); ++i)
        if (m_voices[i].inUse && !HasEnded(i)) ++n;
    return n;
}

}  // namespace Ink
