#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "input/TouchArea.h"

namespace Ink {
class Animator;
class GameObject;
class SequencePlayer;
class VideoPlayer;
}  // namespace Ink

/// Plays the capture scene's animations, sequences and videos only while a finger is down on the
/// touch area: pressing ramps them up over m_playStopTime of real time, releasing ramps them down.
/// After the completion event presses change nothing.
class CPIAnimationPlayer : public Ink::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    /// Ramps every controller's speed up, starts the sequences on the first play (later plays ramp
    /// the time scale back up) and resumes the videos.
    void Play(float seconds);
    /// Ramps speeds (and, once playing with sequences, the time scale) down; pauses the videos.
    void Stop(float seconds);
    bool enabled() const { return m_enabled; }
    bool playing() const { return m_playing; }

    /// Sets the value to from + (to - from) * timer / seconds each frame, timer counting real
    /// seconds, then exactly to; at once when seconds <= 0. Later ramps do not cancel it.
    static Ink::Task Ramp(std::function<void(float)> set, float from, float to, float seconds);

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_gameObjects", &CPIAnimationPlayer::m_gameObjects)
            .Field("m_playStopTime", &CPIAnimationPlayer::m_playStopTime);
    }

private:
    void OnInput(TamGameplay::TouchArea::PressType press);
    void OnLevelComplete();
    void RampAnimators(float from, float to, float seconds);
    void RampTimeScale(float from, float to, float seconds);

    std::vector<Ink::Ref<Ink::GameObject>> m_gameObjects;
    float m_playStopTime = 0.5f;
    std::vector<Ink::Ref<Ink::Animator>> m_animators;
    std::vector<Ink::Ref<Ink::SequencePlayer>> m_directors;
    std::vector<Ink::Ref<Ink::VideoPlayer>> m_videos;
    bool m_enabled = true;
    bool m_playing = false;
};
