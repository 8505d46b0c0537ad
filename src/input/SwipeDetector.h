#pragma once
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/ui/AuthorEvent.h"

/// Polls the primary pointer and fires one of four author-bound callbacks for a quick, long enough
/// straight flick: towards the left fires m_onSwipeLeft, towards the right m_onSwipeRight, then up
/// and down, each within m_maxAngleDiff degrees of its direction.
class SwipeDetector : public Ink::Component {
public:
    void Update() override;

    Ink::AuthorEvent& onSwipeUp() { return m_onSwipeUp; }
    Ink::AuthorEvent& onSwipeDown() { return m_onSwipeDown; }
    Ink::AuthorEvent& onSwipeLeft() { return m_onSwipeLeft; }
    Ink::AuthorEvent& onSwipeRight() { return m_onSwipeRight; }
    void SetLimits(float maxAngleDiff, float minDist, float minSpeed) {
        m_maxAngleDiff = maxAngleDiff;
        m_minDist = minDist;
        m_minSpeed = minSpeed;
    }

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_maxAngleDiff", &SwipeDetector::m_maxAngleDiff)
            .Field("m_minDist", &SwipeDetector::m_minDist)
            .Field("m_minSpeed", &SwipeDetector::m_minSpeed)
            .Field("m_onSwipeUp", &SwipeDetector::m_onSwipeUp)
            .Field("m_onSwipeDown", &SwipeDetector::m_onSwipeDown)
            .Field("m_onSwipeLeft", &SwipeDetector::m_onSwipeLeft)
            .Field("m_onSwipeRight", &SwipeDetector::m_onSwipeRight);
    }

private:
    void Released(Ink::Vector2 position, float now);

    float m_maxAngleDiff = 45.f;  // degrees
    float m_minDist = 60.f;       // screen pixels
    float m_minSpeed = 1500.f;    // screen pixels per second
    Ink::AuthorEvent m_onSwipeUp;
    Ink::AuthorEvent m_onSwipeDown;
    Ink::AuthorEvent m_onSwipeLeft;
    Ink::AuthorEvent m_onSwipeRight;
    Ink::Vector2 m_startPos{0.f};
    float m_mouseDownTime = 0.f;
};
