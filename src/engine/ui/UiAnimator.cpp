/*
 * Plays one clip at a time from a list of named states. Play picks the clip and writes its first
 * values, then each Update advances the time and samples the clip again until it ends or, for a
 * loop, until Stop or another Play. The playing state is held as an index into m_states.
 */
#include "engine/ui/UiAnimator.h"

#include <cmath>

#include "engine/core/Time.h"

namespace Ink {

INK_REGISTER_TYPE(UiAnimator);

const UiClip* UiAnimator::Find(const std::string& state) const {
    for (const UiClip& c : m_states)
        if (c.m_name == state) return &c;
    return nullptr;
}

void UiAnimator::AddState(UiClip clip) {
    // Replacing in place keeps every other index, so m_playing and m_last still point at the same
    // slots.
    for (UiClip& c : m_states)
        if (c.m_name == clip.m_name) { c = std::move(clip); return; }
    m_states.push_back(std::move(clip));
}

bool UiAnimator::Play(const std::string& state, const Finished& finished) {
    const UiClip* clip = Find(state);
    if (!clip) return false;
    m_playing = static_cast<int>(clip - m_states.data());
    m_last = m_playing;
    m_time = 0.f;
    m_finished = finished;
    m_states[static_cast<size_t>(m_playing)].Sample(gameObject(), 0.f);
    return true;
}

void UiAnimator::Stop() {
    m_playing = -1;
    m_finished = {};
}

const std::string& UiAnimator::CurrentState() const {
    static const std::string none;
    return m_last >= 0 ? m_states[static_cast<size_t>(m_last)].m_name : none;
}

void UiAnimator::OnEnable() {
    if (!m_playOnEnable.empty() && !IsPlaying()) Play(m_playOnEnable);
}

void UiAnimator::Update() {
    if (m_playing < 0) return;
    UiClip& clip = m_states[static_cast<size_t>(m_playing)];
    const float length = clip.Length();
    m_time += m_unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // A loop wraps: with length 2 and time 5 it samples at 1. A loop of zero length falls through
    // and finishes like a plain clip.
    if (clip.m_loop && length > 0.f) {
        clip.Sample(gameObject(), std::fmod(m_time, length));
        return;
    }
    // Clamped so that a long frame still lands on the end values.
    clip.Sample(gameObject(), m_time < length ? m_time : length);
    if (m_time < length) return;
    // Cleared before the call: the callback may play the next state.
    m_playing = -1;
    Finished done = m_finished;
    m_finished = {};
    done();
}

}  // namespace Ink
