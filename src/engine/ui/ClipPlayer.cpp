/*
 * Drives one clip from a clock that subclasses supply through FrameDelta. Play, Pause and Stop
 * only change the flags and m_time that Update reads, except that Stop also samples the first
 * frame.
 */
#include "engine/ui/ClipPlayer.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace Ink {

void ClipPlayer::Start() {
    if (m_playOnAwake) Play();
}

void ClipPlayer::Play() {
    if (m_finished) {
        m_time = 0.f;
        m_finished = false;
    }
    m_playing = true;
}

void ClipPlayer::Pause() { m_playing = false; }

void ClipPlayer::Stop() {
    m_playing = false;
    m_finished = false;
    m_time = 0.f;
    m_clip.Sample(gameObject(), 0.f);
}

void ClipPlayer::Update() {
    if (!m_playing) return;
    m_time += FrameDelta();
    const float length = m_clip.Length();
    if (m_clip.m_loop && length > 0.f) {
        m_clip.Sample(gameObject(), std::fmod(m_time, length));
        return;
    }
    m_clip.Sample(gameObject(), m_time < length ? m_time : length);
    if (m_time < length) return;
    m_playing = false;
    m_finished = true;
    // Called last, with the flags already settled, so a listener may call Play to restart the
    // clip.
    m_onFinished.Invoke();
}

}  // namespace Ink
