#include "input/SwipeDetector.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

INK_REGISTER_TYPE(SwipeDetector);

namespace {
constexpr float RAD_TO_DEG = 57.29578f;

// Angle in degrees between two unit vectors; the cosine is clamped so rounding cannot leave acos's domain.
float AngleBetween(Ink::Vector2 a, Ink::Vector2 b) {
    return Ink::Mathf::Acos(Ink::Mathf::Clamp(a.x * b.x + a.y * b.y, -1.f, 1.f)) * RAD_TO_DEG;
}
}  // namespace

void SwipeDetector::Update() {
    if (Ink::Input::GetMouseButtonDown(0)) {
        m_startPos = Ink::Input::MousePosition();
        m_mouseDownTime = Ink::Time::time();
    }
    if (Ink::Input::GetMouseButtonUp(0)) Released(Ink::Input::MousePosition(), Ink::Time::time());
}

void SwipeDetector::Released(Ink::Vector2 position, float now) {
    const Ink::Vector2 delta = position - m_startPos;
    const float elapsed = now - m_mouseDownTime;
    // No game time passed (a paused game): there is no speed to judge.
    if (!(elapsed > 0.f)) return;
    const float distance = Ink::Vec::Magnitude(delta);
    if (!(distance / elapsed > m_minSpeed && distance > m_minDist)) return;
    const Ink::Vector2 dir = delta / distance;
    const float a = AngleBetween(dir, {-1.f, 0.f});
    if (a < m_maxAngleDiff) {
        m_onSwipeLeft.Invoke();
        return;
    }
    if (180.f - a < m_maxAngleDiff) {
        m_onSwipeRight.Invoke();
        return;
    }
    const float b = AngleBetween(dir, {0.f, 1.f});
    if (b < m_maxAngleDiff) m_onSwipeUp.Invoke();
    else if (180.f - b < m_maxAngleDiff) m_onSwipeDown.Invoke();
}
