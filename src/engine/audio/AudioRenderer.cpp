/*
 * Mixes the active voices into interleaved stereo on the consumer thread. Each call first drains
 * the command queue, which changes voice, source and group state, then works through blocks of at
 * most BLOCK_FRAMES. In a block the group gains move first, because each voice's target gain is
 * built from them, and the voice then ramps from its previous gain to that target. Ended voices
 * publish their final status at once, the others once per call. The bit set of active voices and
 * the active flags must change together.
 */
#include "engine/audio/AudioRenderer.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace Ink {
namespace {

// Returns false once a one-shot voice has consumed its clip.
bool WrapOrEnd(double& position, uint32_t frameCount, bool loop) {
    // An empty clip ends even when looping, which keeps fmod from dividing by zero. Otherwise fmod
    // copes with steps longer than the clip: position 250.5 in 100 frames becomes 50.5.
    const double length = frameCount;
    if (position < length) return true;
    if (!loop || frameCount == 0) return false;
    position = std::fmod(position, length);
    return true;
}

// Linear interpolation between neighbouring clip frames; past the end of a one-shot reads silence,
// a loop reads its first frame so the seam stays continuous.
template <int CHANNELS>
bool MixSamples(const float* data, uint32_t frameCount, bool loop, double& position, double step,
                float* out, int begin, int end, float gain0, float gainStep) {
    double pos = position;
    for (int f = begin; f < end; ++f) {
        // Checked before each read, so the index below stays inside the clip.
        if (!WrapOrEnd(pos, frameCount, loop)) {
            position = pos;
            return false;
        }
        const uint32_t i = static_cast<uint32_t>(pos);
        const float t = static_cast<float>(pos - i);
        // An index equal to frameCount marks "no neighbour" and is read as silence below. At
        // position 10.25 the result is 0.75 of frame 10 plus 0.25 of frame 11.
        const uint32_t j = i + 1 < frameCount ? i + 1 : (loop ? 0 : frameCount);
        // Using f + 1 makes the last frame of the block land on the target gain, where the next
        // block's ramp begins.
        const float g = gain0 + gainStep * static_cast<float>(f + 1);
        if constexpr (CHANNELS == 1) {
            const float a = data[i];
            const float b = j < frameCount ? data[j] : 0.f;
            const float s = (a + (b - a) * t) * g;
            out[2 * f] += s;
            out[2 * f + 1] += s;
        } else {
            const float al = data[2 * i], ar = data[2 * i + 1];
            const float bl = j < frameCount ? data[2 * j] : 0.f;
            const float br = j < frameCount ? data[2 * j + 1] : 0.f;
            out[2 * f] += (al + (bl - al) * t) * g;
            out[2 * f + 1] += (ar + (br - ar) * t) * g;
        }
        pos += step;
    }
    position = pos;
    // Testing again after the last step lets a voice that just ran out end in this block, and
    // wraps a loop's position before it is published.
    return WrapOrEnd(position, frameCount, loop);
}

}  // namespace

AudioRenderer::AudioRenderer() {
    // Slots begin as ended with generation 0, which NextGeneration never hands out.
    for (auto& s : m_status) s.store(VoiceStatus::Pack(0, true, 0.f), std::memory_order_relaxed);
    // Group 0 exists without a GroupAdd command and is the root of the others.
    m_groups[0].used = true;
}

void AudioRenderer::ApplyPending() {
    AudioCommand command;
    while (m_queue.TryPop(command)) Apply(command);
}

void AudioRenderer::Render(float* out, int frames) {
    ApplyPending();
    for (int done = 0; done < frames;) {
        // 300 frames become blocks of 128, 128 and 44.
        const int n = std::min(BLOCK_FRAMES, frames - done);
        MixBlock(out + 2 * done, n);
        done += n;
    }
    // Clamped after all voices are summed, since the sum can pass 1 even when no single voice
    // does.
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
    Publish();
}

void AudioRenderer::Advance(int frames) {
    ApplyPending();
    // With nothing playing, only the group ramps move, and one call moves them as far as many blocks.
    if (!AnyVoiceActive()) {
        // The guard keeps a negative count from turning into a huge unsigned step in
        // AdvanceGroups.
        if (frames > 0) AdvanceGroups(frames);
        return;
    }
    for (int done = 0; done < frames;) {
        const int n = std::min(BLOCK_FRAMES, frames - done);
        MixBlock(nullptr, n);
        done += n;
    }
    Publish();
}

void AudioRenderer::Apply(const AudioCommand& command) {
    using T = AudioCommand::Type;
    switch (command.type) {
        case T::VoiceStart:
        case T::VoiceStop:
        case T::VoicePause:
        case T::VoiceVolume:
        case T::VoicePitch:
        case T::VoiceLoop: ApplyVoice(command); break;
        case T::SourceReset:
        case T::SourceStop:
        case T::SourcePause:
        case T::SourceVolume:
        case T::SourcePitch:
        case T::SourceGroup: ApplySource(command); break;
        case T::GroupAdd:
        case T::GroupGain: ApplyGroup(command); break;
    }
}

void AudioRenderer::ApplyVoice(const AudioCommand& command) {
    if (command.slot >= m_voices.size()) return;
    // Handled before the checks below, because a starting voice finds its slot inactive or held by
    // another generation.
    if (command.type == AudioCommand::Type::VoiceStart) {
        StartVoice(command);
        return;
    }
    Voice& v = m_voices[command.slot];
    if (!v.active || v.generation != command.generation) return;
    switch (command.type) {
        // Only a request: MixVoice fades the voice over a block and then ends it.
        case AudioCommand::Type::VoiceStop: v.stopping = true; break;
        case AudioCommand::Type::VoicePause: v.paused = command.flag; break;
        case AudioCommand::Type::VoiceVolume: v.volume = command.value; break;
        case AudioCommand::Type::VoicePitch: v.pitch = command.pitch; break;
        case AudioCommand::Type::VoiceLoop: v.loop = command.flag; break;
        default: break;
    }
}

void AudioRenderer::StartVoice(const AudioCommand& command) {
    if (m_voices[command.slot].active) EndVoice(command.slot);
    const AudioClip* clip = command.clip;
    Voice& v = m_voices[command.slot];
    // Resets the position to 0 and lastGain to its negative "no block yet" mark.
    v = Voice{};
    v.clip = clip;
    v.frameCount = clip->FrameCount();
    v.channels = clip->Channels();
    // A clip recorded at half the output rate gets 0.5, so it advances half a clip frame per
    // output frame.
    v.rateRatio = static_cast<double>(clip->SampleRate()) / AUDIO_SAMPLE_RATE;
    v.secondsPerFrame = 1.0 / clip->SampleRate();
    v.delayFrames = command.frames;
    v.generation = command.generation;
    v.volume = command.value;
    v.pitch = command.pitch;
    v.source = command.source >= 0 && command.source < AUDIO_MAX_SOURCES ? command.source : -1;
    v.group = command.group >= 0 && command.group < AUDIO_MAX_GROUPS ? command.group : 0;
    v.loop = command.flag;
    v.active = true;
    m_activeVoices[command.slot / 64] |= uint64_t(1) << (command.slot % 64);
    // From here on the mixer sees its own generation in the slot, so HasEnded can recognise this
    // voice's end.
    m_status[command.slot].store(VoiceStatus::Pack(v.generation, false, 0.f), std::memory_order_release);
}

void AudioRenderer::ApplySource(const AudioCommand& command) {
    if (command.slot >= m_sources.size()) return;
    const int index = static_cast<int>(command.slot);
    Source& s = m_sources[command.slot];
    const int group = command.group >= 0 && command.group < AUDIO_MAX_GROUPS ? command.group : 0;
    switch (command.type) {
        case AudioCommand::Type::SourceReset:
            // Voices left from the slot's previous owner must not pick up the new source's settings.
            ForEachActiveVoice([&](uint32_t i) {
                if (m_voices[i].source == index) EndVoice(i);
            });
            s = Source{};
            s.group = group;
            break;
        case AudioCommand::Type::SourceStop:
            // Paused voices end too, as MixVoice looks at stopping before it looks at pause.
            for (auto& v : m_voices)
                if (v.active && v.source == index) v.stopping = true;
            break;
        case AudioCommand::Type::SourcePause: s.paused = command.flag; break;
        case AudioCommand::Type::SourceVolume: s.volume = command.value; break;
        case AudioCommand::Type::SourcePitch: s.pitch = command.pitch; break;
        case AudioCommand::Type::SourceGroup: s.group = group; break;
        default: break;
    }
}

void AudioRenderer::ApplyGroup(const AudioCommand& command) {
    if (command.slot >= m_groups.size()) return;
    // Cleared for an instant change as well, otherwise AdvanceGroups would return early and keep
    // the old output gains.
    m_groupsSettled = false;
    Group& g = m_groups[command.slot];
    if (command.type == AudioCommand::Type::GroupAdd) {
        g = Group{};
        g.used = true;
        // The parent must have a lower index than the group, which AdvanceGroups relies on. Slot 3
        // asking for parent 5 is attached to group 0, and slot 0 has no parent.
        const bool validParent = command.group >= 0 && command.group < static_cast<int>(command.slot);
        g.parent = command.slot == 0 ? -1 : (validParent ? command.group : 0);
        g.gain = g.from = g.to = command.value;
        return;
    }
    // Starts from the current gain, so a change halfway through a ramp from 0 to 1 carries on from
    // 0.5 without a jump.
    g.from = g.gain;
    g.to = command.value;
    g.rampFrames = command.frames;
    g.rampDone = 0;
    if (command.frames == 0) g.gain = command.value;
}

void AudioRenderer::AdvanceGroups(int frames) {
    // Without a ramp or a change since the last pass, every output gain is what it was.
    if (m_groupsSettled) return;
    bool ramping = false;
    for (size_t i = 0; i < m_groups.size(); ++i) {
        Group& g = m_groups[i];
        if (!g.used) {
            m_groupOutput[i] = 0.f;
            continue;
        }
        if (g.rampDone < g.rampFrames) {
            // A ramp of 480 frames in blocks of 128 goes through 128, 256 and 384, then stops at
            // 480, where the gain is set to the exact target free of rounding.
            g.rampDone = std::min(g.rampFrames, g.rampDone + static_cast<uint32_t>(frames));
            const float t = static_cast<float>(g.rampDone) / static_cast<float>(g.rampFrames);
            g.gain = g.rampDone == g.rampFrames ? g.to : g.from + (g.to - g.from) * t;
            ramping = ramping || g.rampDone < g.rampFrames;
        }
        // Parents always have lower indices, so their output gain is already up to date.
        m_groupOutput[i] = g.parent >= 0 ? g.gain * m_groupOutput[static_cast<size_t>(g.parent)] : g.gain;
    }
    m_groupsSettled = !ramping;
}

void AudioRenderer::MixBlock(float* out, int frames) {
    if (out) std::fill(out, out + 2 * frames, 0.f);
    // Must precede the voices, which read m_groupOutput as their gain at the end of the block.
    AdvanceGroups(frames);
    ForEachActiveVoice([&](uint32_t i) { MixVoice(i, out, frames); });
}

void AudioRenderer::MixVoice(uint32_t slot, float* out, int frames) {
    Voice& v = m_voices[slot];
    const Source* src = v.source >= 0 ? &m_sources[static_cast<size_t>(v.source)] : nullptr;
    const bool held = v.paused || (src && src->paused);
    const int group = src ? src->group : v.group;
    const float target = held || v.stopping ? 0.f : v.volume * (src ? src->volume : 1.f) * m_groupOutput[static_cast<size_t>(group)];
    // The first block starts at its target, so the attack of a clip is not faded in.
    if (v.lastGain < 0.f) v.lastGain = target;
    // A silent or still delayed voice has nothing to fade and ends at once; others ramp to 0 below
    // and end after the mix.
    if (v.stopping && (v.lastGain == 0.f || v.delayFrames > 0)) {
        EndVoice(slot);
        return;
    }
    // The first held block fades out and still advances the position. After that, position and
    // delay stand still, and a lastGain of 0 makes the voice ramp up on resuming.
    if (held && (v.lastGain == 0.f || v.delayFrames > 0)) {
        v.lastGain = 0.f;
        return;
    }
    int begin = 0;
    float gain0 = v.lastGain;
    if (v.delayFrames > 0) {
        // A delay of 300 uses two blocks of 128, and the voice then begins at frame 44 of the
        // third.
        if (v.delayFrames >= static_cast<uint32_t>(frames)) {
            v.delayFrames -= static_cast<uint32_t>(frames);
            v.lastGain = target;
            return;
        }
        begin = static_cast<int>(v.delayFrames);
        v.delayFrames = 0;
        gain0 = target;  // silence precedes the start, so there is nothing to ramp from
    }
    // Voice and source pitch are multiplied, so the product needs its own cap.
    const double step = v.rateRatio * std::min(v.pitch * (src ? src->pitch : 1.f), AUDIO_MAX_PITCH);
    bool alive;
    // Without output or gain the position moves in one stride. This leaves the samples unfetched,
    // yet loops wrap and one-shots end as they would while mixing.
    if (!out || (gain0 == 0.f && target == 0.f)) {
        v.position += step * (frames - begin);
        alive = WrapOrEnd(v.position, v.frameCount, v.loop);
    } else {
        if (!v.data) v.data = v.clip->Samples().data();
        // Dividing by the full block fits a late start too, because gain0 then equals the target
        // and the step is 0.
        const float gainStep = (target - gain0) / static_cast<float>(frames);
        alive = v.channels == 1
                    ? MixSamples<1>(v.data, v.frameCount, v.loop, v.position, step, out, begin, frames, gain0, gainStep)
                    : MixSamples<2>(v.data, v.frameCount, v.loop, v.position, step, out, begin, frames, gain0, gainStep);
    }
    v.lastGain = target;
    if (!alive || v.stopping) EndVoice(slot);
}

void AudioRenderer::EndVoice(uint32_t slot) {
    Voice& v = m_voices[slot];
    // The last step may overshoot the clip, so the reported time is limited to its length.
    const float time = static_cast<float>(std::min(v.position, static_cast<double>(v.frameCount)) * v.secondsPerFrame);
    v.active = false;
    m_activeVoices[slot / 64] &= ~(uint64_t(1) << (slot % 64));
    v.clip = nullptr;
    v.data = nullptr;
    // Release: the main thread may free the clip as soon as it sees the voice ended.
    m_status[slot].store(VoiceStatus::Pack(v.generation, true, time), std::memory_order_release);
}

void AudioRenderer::Publish() {
    ForEachActiveVoice([this](uint32_t i) {
        const Voice& v = m_voices[i];
        // Position counts clip frames, so this is time within the clip, whatever the pitch.
        const float time = static_cast<float>(v.position * v.secondsPerFrame);
        m_status[i].store(VoiceStatus::Pack(v.generation, false, time), std::memory_order_release);
    });
}

bool AudioRenderer::AnyVoiceActive() const {
    for (uint64_t word : m_activeVoices)
        if (word) return true;
    return false;
}

template <class F>
void AudioRenderer::ForEachActiveVoice(F&& f) {
    // Each word is copied before its bits are walked, which is why f may end the voice it is
    // given.
    for (size_t w = 0; w < m_activeVoices.size(); ++w)
        for (uint64_t bits = m_activeVoices[w]; bits; bits &= bits - 1)
            f(static_cast<uint32_t>(w * 64 + static_cast<size_t>(std::countr_zero(bits))));
}

}  // namespace Ink
