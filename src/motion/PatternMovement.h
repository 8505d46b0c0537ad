#pragma once
#include <cstdint>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "motion/CurveField.h"
#include "motion/Spline.h"

namespace TamGameplay {

/// Animates one property of a transform (local rotation, local scale, local position, or the
/// place on a spline) from m_initial to m_end over m_duration seconds along m_curve, with
/// repeats, ping-pong and a phase offset. A Pattern on the same object chains several of them.
class PatternMovement : public Ink::Component {
public:
    enum class TYPE : int32_t { DELAY = 0, ROTATION = 1, SCALE = 2, POSITION = 3, SPLINE = 4 };
    enum class DirectionVector : int32_t { UP = 0, DOWN = 1, FORWARD = 2, BACKWARD = 3, LEFT = 4, RIGHT = 5 };
    /// Called at the end of the last pass with the time left over past its end, in seconds.
    using FinishedCallback = Ink::Callback<void(float)>;

    TYPE m_type = TYPE::DELAY;
    Ink::Vector3 m_initial{0.f};
    Ink::Vector3 m_end{1.f};
    bool m_pingpong = false;
    bool m_reversed = false;
    float m_duration = 0.f;
    int32_t m_loops = 0;
    Ink::AnimationCurve m_curve = Ink::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    float m_initialTime = 0.f;
    float m_timeOffset = 0.f;
    bool m_playAtStart = false;
    Ink::Ref<Spline> m_spline;
    DirectionVector m_rotationDirectionVector = DirectionVector::UP;
    bool m_orientateToSplineDirection = false;
    Ink::Color m_directionColour{0.f, 1.f, 0.f, 1.f};
    Ink::Ref<Ink::Transform> m_MovementTransform;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_type", &PatternMovement::m_type)
            .Field("m_initial", &PatternMovement::m_initial)
            .Field("m_end", &PatternMovement::m_end)
            .Field("m_pingpong", &PatternMovement::m_pingpong)
            .Field("m_reversed", &PatternMovement::m_reversed)
            .Field("m_duration", &PatternMovement::m_duration)
            .Field("m_loops", &PatternMovement::m_loops)
            .Field("m_curve", &PatternMovement::m_curve)
            .Field("m_initialTime", &PatternMovement::m_initialTime)
            .Field("m_timeOffset", &PatternMovement::m_timeOffset)
            .Field("m_playAtStart", &PatternMovement::m_playAtStart)
            .Field("m_spline", &PatternMovement::m_spline)
            .Field("m_rotationDirectionVector", &PatternMovement::m_rotationDirectionVector)
            .Field("m_orientateToSplineDirection", &PatternMovement::m_orientateToSplineDirection)
            .Field("m_directionColour", &PatternMovement::m_directionColour)
            .Field("m_MovementTransform", &PatternMovement::m_MovementTransform);
    }

    /// Gives up self-control (play at start, loops, offset, ping-pong) when a Pattern shares the object.
    void Awake() override;
    /// Plays by itself when m_playAtStart, from m_initialTime + m_timeOffset; may be called again.
    void Start() override;
    /// Advances the pass by the frame's game time while playing.
    void Update() override;

    /// Plays from the start value towards the end value (m_reversed swaps them).
    void Play(FinishedCallback callback, float timeOffset = 0.f, float speedMultiplier = 1.f);
    /// Plays in the opposite direction to Play.
    void PlayBackwards(FinishedCallback callback, float timeOffset = 0.f, float speedMultiplier = 1.f);
    /// Stops and rewinds the clock; with reset the start value is written back.
    void Stop(bool reset = true);
    /// Stops where it is; a later Play restarts the clock.
    void Pause();
    /// Advances the pass by deltaTime seconds of clock (before the speed factor); nothing when not playing.
    void Advance(float deltaTime);
    /// The Pattern that starts this movement from a finished one: its carry already holds this
    /// frame's time, so this frame's Update must not add it again.
    void EngineSkipThisFrame();

    /// Accessors of the author-set values.
    int Loops() const { return m_loops; }
    TYPE PatternType() const { return m_type; }
    TYPE GetPatternType() const { return m_type; }
    bool PlayAtStart() const { return m_playAtStart; }
    float Duration() const { return m_duration; }
    Ink::Vector3 Initial() const { return m_initial; }
    Ink::Vector3 GetStart() const { return m_initial; }
    Ink::Vector3 End() const { return m_end; }
    Ink::Vector3 GetEnd() const { return m_end; }
    DirectionVector RotationDirectionVector() const { return m_rotationDirectionVector; }
    void SetRotationDirectionVector(DirectionVector v) { m_rotationDirectionVector = v; }
    bool Orientate() const { return m_orientateToSplineDirection; }
    void SetOrientate(bool orientate) { m_orientateToSplineDirection = orientate; }
    void SetLoops(int loops) { m_loops = loops; }
    void SetMovementTarget(Ink::Transform* target) { m_MovementTransform = Ink::Ref<Ink::Transform>(target); }
    void SetEditorValues(const Ink::Color& colour) { m_directionColour = colour; }
    Ink::Color GetSplineDirectionColour() const { return m_directionColour; }
    /// The transform moved: m_MovementTransform, else this object's own.
    Ink::Transform* MovementTransform() const;

    /// True between Play and the end of the last pass (or Stop / Pause).
    bool IsPlaying() const { return m_active; }
    /// True while playing from the end value towards the start value.
    bool IsReversedDirection() const { return m_internalReversed; }
    /// The pass clock in seconds (m_initialTime at the start of a pass).
    float Timer() const { return m_timer; }
    /// Repeats left in this play (negative: endless).
    int CurrentLoops() const { return m_currentLoops; }

    /// Editor capture: the moved transform's local rotation (as Euler angles) or scale becomes the start or end value.
    void GrabRotationInitial();
    void GrabRotationEnd();
    void GrabScaleInitial();
    void GrabScaleEnd();
    /// Stores a position as the start or end value.
    void SetPositionInitial(const Ink::Vector3& position) { m_initial = position; }
    void SetPositionEnd(const Ink::Vector3& position) { m_end = position; }
    /// Adds offset to both the start and the end value.
    void ApplyOffset(const Ink::Vector3& offset);

    /// The spline's GetPoint(t), or zero without a spline.
    Ink::Vector3 GetSplinePoint(float t) const;
    /// Unit heading of the spline at the place GetSplinePoint(t) returns, or zero without a spline.
    Ink::Vector3 GetSplineDirection(float t) const;
    /// The spline's number of segments, 0 without a spline.
    int GetSplineCount() const;

private:
    void Begin(FinishedCallback callback, float timeOffset, float speedMultiplier, bool reversed);
    void Apply(float ratio);
    Ink::Vector3 ValueAt(float ratio) const;
    void OrientAlongSpline(Ink::Transform* moved, float s) const;

    float m_timer = 0.f;
    bool m_active = false;
    bool m_internalReversed = false;
    int32_t m_currentLoops = 0;
    FinishedCallback m_callback;
    float m_speedMultiplier = 1.f;
    int64_t m_skipFrame = -1;
};

}  // namespace TamGameplay
