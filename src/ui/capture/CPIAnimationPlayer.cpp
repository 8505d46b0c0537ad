/*
 * Gathers the animators, sequence players and videos below a set of root objects and drives them
 * from touch input. Play and Stop ramp animator speeds and the global time scale through
 * coroutines, but switch videos at once. m_playing stays set after the first Play, even through
 * Stop, and so decides between starting the sequences and ramping the time scale.
 */
#include "ui/capture/CPIAnimationPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Animator.h"
#include "engine/ui/SequencePlayer.h"
#include "engine/ui/VideoPlayer.h"
#include "ui/capture/CPICompletedEvent.h"

INK_REGISTER_TYPE(CPIAnimationPlayer);

using TamGameplay::TouchArea;

void CPIAnimationPlayer::Awake() {
    TouchArea::Input += TouchArea::InputEvent(this, &CPIAnimationPlayer::OnInput);
    CPICompletedEvent::CPILevelComplete += Ink::Callback<void()>(this, &CPIAnimationPlayer::OnLevelComplete);
    for (const auto& rootRef : m_gameObjects) {
        Ink::GameObject* root = rootRef.Get();
        if (!root) continue;
        for (auto* a : root->GetComponentsInChildren<Ink::Animator>(true)) m_animators.emplace_back(a);
        for (auto* d : root->GetComponentsInChildren<Ink::SequencePlayer>(true)) m_directors.emplace_back(d);
        for (auto* v : root->GetComponentsInChildren<Ink::VideoPlayer>(true)) m_videos.emplace_back(v);
    }
    // Must follow the gathering above, or there would be no animators to halt. m_playing is still
    // false, so the time scale is not ramped.
    Stop(0.f);
    // The time scale is global, so a 0 left by an earlier release would otherwise carry over into
    // a reloaded scene.
    Ink::Time::SetTimeScale(1.f);
}

void CPIAnimationPlayer::OnDestroy() {
    TouchArea::Input -= TouchArea::InputEvent(this, &CPIAnimationPlayer::OnInput);
    CPICompletedEvent::CPILevelComplete -= Ink::Callback<void()>(this, &CPIAnimationPlayer::OnLevelComplete);
}

void CPIAnimationPlayer::OnInput(TouchArea::PressType press) {
    if (!m_enabled) return;
    if (press == TouchArea::PressType::DOWN) Play(m_playStopTime);
    else Stop(m_playStopTime);
}

// Blocks later input only; ramps already started run to their end.
void CPIAnimationPlayer::OnLevelComplete() { m_enabled = false; }

void CPIAnimationPlayer::Play(float seconds) {
    RampAnimators(0.f, 1.f, seconds);
    if (m_playing && !m_directors.empty()) {
        RampTimeScale(0.f, 1.f, seconds);
    } else if (!m_playing) {
        for (auto& d : m_directors)
            if (auto* director = d.Get()) director->Play();
    }
    for (auto& v : m_videos)
        if (auto* video = v.Get()) video->Play();
    m_playing = true;
}

void CPIAnimationPlayer::Stop(float seconds) {
    RampAnimators(1.f, 0.f, seconds);
    if (m_playing && !m_directors.empty()) RampTimeScale(1.f, 0.f, seconds);
    for (auto& v : m_videos)
        if (auto* video = v.Get()) video->Pause();
}

void CPIAnimationPlayer::RampAnimators(float from, float to, float seconds) {
    for (auto& a : m_animators) {
        StartCoroutine(Ramp([ref = a](float value) {
            if (auto* animator = ref.Get()) animator->SetSpeed(value);
        }, from, to, seconds));
    }
}

void CPIAnimationPlayer::RampTimeScale(float from, float to, float seconds) {
    StartCoroutine(Ramp([](float value) { Ink::Time::SetTimeScale(value); }, from, to, seconds));
}

Ink::Task CPIAnimationPlayer::Ramp(std::function<void(float)> set, float from, float to, float seconds) {
    float timer = 0.f;
    // From 0 to 1 over 0.5 s, a timer of 0.1 gives 0.2. The loop ends short of the target, hence
    // the last set.
    while (timer < seconds) {
        set(from + (to - from) * timer / seconds);
        // Real time, because a ramp of the time scale to 0 would slow its own timer and stall.
        timer += Ink::Time::unscaledDeltaTime();
        co_await Ink::NextFrame{};
    }
    set(to);
}
