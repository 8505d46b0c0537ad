#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace TamGameplay {

/// A piecewise cubic Bezier curve: point 3k is knot k, points 3k + 1 and 3k + 2 are the handles
/// towards knot k + 1. Points are stored in the spline's local space unless m_isInWorldSpace.
/// A well-formed spline has 3n + 1 points and n + 1 modes.
class Spline : public Ink::Component {
public:
    enum class BezierControlPointMode : int32_t { Free = 0, Aligned = 1, Mirrored = 2 };

    std::vector<Ink::Vector3> m_points;
    std::vector<BezierControlPointMode> m_modes;
    bool m_loop = false;
    bool m_distributedEvaluation = false;
    bool m_isInWorldSpace = false;
    bool m_showDirection = false;
    Ink::Color m_directionColour{0.f, 1.f, 0.f, 1.f};
    int32_t m_stepsPerCurve = 10;
    float m_directionScale = 0.5f;
    bool m_renderWhenNotSelected = false;
    mutable std::vector<float> m_segmentDistribution;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_points", &Spline::m_points)
            .Field("m_modes", &Spline::m_modes)
            .Field("m_loop", &Spline::m_loop)
            .Field("m_distributedEvaluation", &Spline::m_distributedEvaluation)
            .Field("m_isInWorldSpace", &Spline::m_isInWorldSpace)
            .Field("m_showDirection", &Spline::m_showDirection)
            .Field("m_directionColour", &Spline::m_directionColour)
            .Field("m_stepsPerCurve", &Spline::m_stepsPerCurve)
            .Field("m_directionScale", &Spline::m_directionScale)
            .Field("m_renderWhenNotSelected", &Spline::m_renderWhenNotSelected);
    }

    /// Fills in a missing point list and computes the length shares.
    void Awake() override;

    /// Number of stored points (knots and handles).
    int ControlPointCount() const { return static_cast<int>(m_points.size()); }
    /// (points − 1) / 3: the number of cubic segments.
    int CurveCount() const { return m_points.empty() ? 0 : (ControlPointCount() - 1) / 3; }
    /// True when the curve is closed (last knot = first knot).
    bool Loop() const { return m_loop; }
    /// Closing the loop makes the last knot equal the first and copies the first knot's mode.
    void SetLoop(bool loop);
    /// The stored points; valid until the next change to the spline.
    const std::vector<Ink::Vector3>& Points() const { return m_points; }
    /// Replaces the point list (modes are left as they are).
    void SetPoints(std::vector<Ink::Vector3> points);

    /// The stored point (storage space).
    Ink::Vector3 GetControlPoint(int index) const;
    /// Stores a point given in storage space; a knot carries its handles along, then the mode is enforced.
    void SetControlPoint(int index, const Ink::Vector3& point);
    /// Mode of the knot that owns point index.
    BezierControlPointMode GetControlPointMode(int index) const;
    void SetControlPointMode(int index, BezierControlPointMode mode);

    /// World position at t in [0, 1] (by length when m_distributedEvaluation).
    Ink::Vector3 GetPoint(float t) const;
    /// Position at t in storage space.
    Ink::Vector3 GetPointInternal(float t, bool distributedEvaluation) const;
    /// World-space derivative of the curve at t (uniform per segment, no length weighting).
    Ink::Vector3 GetVelocity(float t) const;
    /// World-space unit tangent at the place GetPoint(t) returns (length weighting included).
    Ink::Vector3 GetDirection(float t) const;

    /// Inserts a knot halfway between knot point − 1 and knot point; nothing for knot 0 or a missing knot.
    void AddPointAtIndex(int point);
    /// True when the stored points are world positions (else local to this transform).
    bool IsInWorldSpace() const { return m_isInWorldSpace; }
    /// Resets an empty spline to the default single segment.
    void InitSpline();
    /// One straight segment from (1, 0, 0) to (4, 0, 0), both knots Free.
    void Reset();

    /// Polyline length between two parameters (either order, clamped to [0, 1]) in storage units.
    float GetLengthApproximately(float startNormalizedT, float endNormalizedT, float accuracy = 50.f) const;
    /// World position of the sampled point nearest to position; normalizedT receives its parameter.
    Ink::Vector3 FindClosestPoint(const Ink::Vector3& position, float& normalizedT, float accuracy = 100.f) const;

    /// Display settings for tools that draw the spline's direction marks.
    bool ShowDirection() const { return m_showDirection; }
    bool RenderWhenNotSelected() const { return m_renderWhenNotSelected; }
    Ink::Color GetDirectionColour() const { return m_directionColour; }
    float GetDirectionScale() const { return m_directionScale; }
    int GetDirectionStepSize() const { return m_stepsPerCurve; }

    /// Share of the total length taken by each segment (recomputed after any change to the points).
    const std::vector<float>& SegmentDistribution() const;

private:
    struct Segment {
        int first = 0;  // index of the segment's first point
        float u = 0.f;  // parameter inside the segment
    };
    Segment Locate(float t, bool distributed) const;
    float Distribute(float t) const;
    void EnforceMode(int index);
    void RefreshDistribution() const;
    Ink::Vector3 ToWorldPoint(const Ink::Vector3& p) const;
    Ink::Vector3 ToWorldVector(const Ink::Vector3& v) const;

    // The points the shares were measured on: any difference means the table is stale.
    mutable std::vector<Ink::Vector3> m_measuredPoints;
};

}  // namespace TamGameplay
