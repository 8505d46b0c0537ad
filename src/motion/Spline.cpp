/*
 * Evaluates, edits and measures a chain of cubic Bezier segments. A query turns the spline-wide t
 * into a segment and a local u through Locate, then evaluates the four points of that segment.
 * With distributed evaluation, t is first remapped by each segment's share of the length, read
 * from a cached table that is rebuilt when the points differ from those it was measured on. Moving
 * a point or changing a mode finishes with EnforceMode, which realigns the handle opposite the
 * edited one.
 */
#include "motion/Spline.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace TamGameplay {

INK_REGISTER_TYPE(Spline);

const bool s_modeNames =
    Ink::EnumNames<Spline::BezierControlPointMode>::Register({{"Free", 0}, {"Aligned", 1}, {"Mirrored", 2}});

using Ink::Vector3;

namespace {
Vector3 Bezier(const Vector3* p, float u) {
    // De Casteljau's construction equals the Bernstein form but stays exact where points
    // coincide, so a curve of equal points has exactly no length.
    u = Ink::Mathf::Clamp01(u);
    Vector3 a = Ink::Vec::LerpUnclamped(p[0], p[1], u);
    Vector3 b = Ink::Vec::LerpUnclamped(p[1], p[2], u);
    Vector3 c = Ink::Vec::LerpUnclamped(p[2], p[3], u);
    Vector3 ab = Ink::Vec::LerpUnclamped(a, b, u);
    Vector3 bc = Ink::Vec::LerpUnclamped(b, c, u);
    return Ink::Vec::LerpUnclamped(ab, bc, u);
}

Vector3 BezierDerivative(const Vector3* p, float u) {
    u = Ink::Mathf::Clamp01(u);
    float v = 1.f - u;
    return (p[1] - p[0]) * (3.f * v * v) + (p[2] - p[1]) * (6.f * v * u) + (p[3] - p[2]) * (3.f * u * u);
}

// Sampling step as a fraction of the interval: accuracy 100 gives 0.01, 2 would give 0.5 and is
// held to 0.2, and 5000 is held to 0.001. The negated test also sends NaN to 0.2.
float StepFraction(float accuracy) {
    if (!(accuracy > 0.f)) return 0.2f;
    return Ink::Mathf::Clamp(1.f / accuracy, 0.001f, 0.2f);
}
}  // namespace

void Spline::Awake() {
    InitSpline();
    const size_t knots = static_cast<size_t>(CurveCount()) + 1;
    if (m_modes.size() < knots) {
        Ink::Log::Warning("Spline '" + gameObject()->GetName() + "': " + std::to_string(m_modes.size()) +
                          " modes for " + std::to_string(knots) + " knots; the missing knots are Free");
        m_modes.resize(knots, BezierControlPointMode::Free);
    }
    RefreshDistribution();
}

void Spline::InitSpline() {
    if (m_points.empty()) Reset();
}

void Spline::Reset() {
    m_points = {Vector3(1, 0, 0), Vector3(2, 0, 0), Vector3(3, 0, 0), Vector3(4, 0, 0)};
    m_modes = {BezierControlPointMode::Free, BezierControlPointMode::Free};
}

void Spline::SetPoints(std::vector<Vector3> points) { m_points = std::move(points); }

void Spline::SetLoop(bool loop) {
    m_loop = loop;
    if (!loop || m_points.size() < 4 || m_modes.empty()) return;
    m_modes.back() = m_modes.front();
    // Writing point 0 onto itself shifts no handle, as the delta is zero, but the loop branch
    // copies it over the last point and EnforceMode then fits the handles across the seam. m_loop
    // must already be set for this.
    SetControlPoint(0, m_points[0]);
}

Vector3 Spline::GetControlPoint(int index) const {
    assert(index >= 0 && index < ControlPointCount() && "control point index out of range");
    if (index < 0 || index >= ControlPointCount()) return Vector3(0.f);
    return m_points[static_cast<size_t>(index)];
}

void Spline::SetControlPoint(int index, const Vector3& point) {
    const int count = ControlPointCount();
    assert(index >= 0 && index < count && "control point index out of range");
    if (index < 0 || index >= count) return;
    auto& p = m_points;
    if (index % 3 == 0) {
        // Taken before the point is overwritten, so that the handles can move by the same amount.
        // On a loop the first and last points are one knot: with 7 points, moving point 6 also
        // moves points 0, 1 and 5.
        Vector3 delta = point - p[static_cast<size_t>(index)];
        if (m_loop && count >= 4 && index == 0) {
            p[1] += delta;
            p[static_cast<size_t>(count - 2)] += delta;
            p[static_cast<size_t>(count - 1)] = point;
        } else if (m_loop && count >= 4 && index == count - 1) {
            p[0] = point;
            p[1] += delta;
            p[static_cast<size_t>(index - 1)] += delta;
        } else {
            if (index > 0) p[static_cast<size_t>(index - 1)] += delta;
            if (index + 1 < count) p[static_cast<size_t>(index + 1)] += delta;
        }
    }
    p[static_cast<size_t>(index)] = point;
    EnforceMode(index);
}

Spline::BezierControlPointMode Spline::GetControlPointMode(int index) const {
    // Integer division gives a handle to the knot beside it: points 2, 3 and 4 yield knot 1. Index
    // -1 would yield knot 0, hence the separate test for negative values.
    size_t knot = static_cast<size_t>((index + 1) / 3);
    assert(index >= 0 && knot < m_modes.size() && "control point index out of range");
    if (index < 0 || knot >= m_modes.size()) return BezierControlPointMode::Free;
    return m_modes[knot];
}

void Spline::SetControlPointMode(int index, BezierControlPointMode mode) {
    size_t knot = static_cast<size_t>((index + 1) / 3);
    assert(index >= 0 && knot < m_modes.size() && "control point index out of range");
    if (index < 0 || knot >= m_modes.size()) return;
    m_modes[knot] = mode;
    if (m_loop) {
        if (knot == 0) m_modes.back() = mode;
        else if (knot == m_modes.size() - 1) m_modes.front() = mode;
    }
    EnforceMode(index);
}

// Keeps the handle on the edited side and rewrites the opposite one; when the knot itself was
// edited, the handle before it is kept. For index 4 the knot is 1 and its middle 3, so point 4 is
// fixed and point 2 rewritten.
void Spline::EnforceMode(int index) {
    const int count = ControlPointCount();
    const int knot = (index + 1) / 3;
    if (index < 0 || knot >= static_cast<int>(m_modes.size())) return;
    BezierControlPointMode mode = m_modes[static_cast<size_t>(knot)];
    const int lastKnot = static_cast<int>(m_modes.size()) - 1;
    if (mode == BezierControlPointMode::Free || (!m_loop && (knot == 0 || knot == lastKnot))) return;
    const int middle = 3 * knot;
    if (middle >= count || count < 3) return;
    int fixed, enforced;
    if (index <= middle) {
        // Past either end the partner handle lies across the seam: for knot 0 of a 7-point loop
        // that is point 5, and for the last knot it is point 1.
        fixed = middle - 1 < 0 ? count - 2 : middle - 1;
        enforced = middle + 1 >= count ? 1 : middle + 1;
    } else {
        fixed = middle + 1 >= count ? 1 : middle + 1;
        enforced = middle - 1 < 0 ? count - 2 : middle - 1;
    }
    auto& p = m_points;
    const Vector3 centre = p[static_cast<size_t>(middle)];
    // Mirrored uses this vector as it is; Aligned takes only its direction and keeps the rewritten
    // handle's old length. With centre (3, 0, 0), fixed (2, 0, 0) and enforced (3, 2, 0), Mirrored
    // yields (4, 0, 0) and Aligned (5, 0, 0).
    Vector3 tangent = centre - p[static_cast<size_t>(fixed)];
    if (mode == BezierControlPointMode::Aligned)
        tangent = Ink::Vec::Normalized(tangent) * Ink::Vec::Distance(centre, p[static_cast<size_t>(enforced)]);
    p[static_cast<size_t>(enforced)] = centre + tangent;
}

void Spline::AddPointAtIndex(int point) {
    const int count = ControlPointCount();
    // Knot `point` must exist: with 3·point == count its index would be one past the end.
    if (point <= 0 || 3 * point >= count) return;
    const size_t knot = static_cast<size_t>(3 * point);
    Vector3 mid = (m_points[knot] + m_points[knot - 3]) * 0.5f;
    const Vector3 offset(1.f, 0.f, 0.f);
    // Inserting one place before the knot leaves the old handles next to their own knots. On the
    // default spline with point 1, the x values 1, 2, 3, 4 become 1, 2, 1.5, 2.5, 3.5, 3, 4.
    m_points.insert(m_points.begin() + static_cast<std::ptrdiff_t>(knot - 1), {mid - offset, mid, mid + offset});
    m_modes.push_back(m_modes.empty() ? BezierControlPointMode::Free : m_modes.back());
    EnforceMode(ControlPointCount() - 4);
    if (m_loop) {
        m_points.back() = m_points.front();
        m_modes.back() = m_modes.front();
        EnforceMode(0);
    }
}

Spline::Segment Spline::Locate(float t, bool distributed) const {
    const int n = CurveCount();
    if (t >= 1.f) return {ControlPointCount() - 4, 1.f};
    float mapped = distributed ? Distribute(t) : t;
    // NaN reads as 0 so the conversion below stays defined.
    if (!(mapped >= 0.f)) mapped = 0.f;
    if (mapped > 1.f) mapped = 1.f;
    float s = mapped * static_cast<float>(n);
    int k = static_cast<int>(s);
    float u = s - static_cast<float>(k);
    if (k >= n) {
        k = n - 1;
        u = 1.f;
    }
    return {3 * k, u};
}

float Spline::Distribute(float t) const {
    RefreshDistribution();
    const auto& d = m_segmentDistribution;
    const int n = CurveCount();
    const float inv = 1.f / static_cast<float>(n);
    if (t <= d[0]) return d[0] > 0.f ? inv * (t / d[0]) : 0.f;
    float covered = 0.f;
    int j = 0;
    while (j < n && covered + d[static_cast<size_t>(j)] < t) {
        covered += d[static_cast<size_t>(j)];
        ++j;
    }
    // Rounding can leave the shares summing to less than t; the last segment then takes the rest,
    // and Locate clamps a result above 1.
    if (j >= n) {
        j = n - 1;
        covered -= d[static_cast<size_t>(j)];
    }
    float share = d[static_cast<size_t>(j)];
    return inv * static_cast<float>(j) + (share > 0.f ? inv * ((t - covered) / share) : 0.f);
}

void Spline::RefreshDistribution() const {
    const int n = CurveCount();
    if (n < 1) {
        m_segmentDistribution.clear();
        m_measuredPoints.clear();
        return;
    }
    // Comparing the whole point list also catches direct writes to the public m_points, at a cost
    // that grows with the point count.
    if (m_segmentDistribution.size() == static_cast<size_t>(n) && m_measuredPoints == m_points) return;
    m_measuredPoints = m_points;
    m_segmentDistribution.assign(static_cast<size_t>(n), 1.f / static_cast<float>(n));
    float total = GetLengthApproximately(0.f, 1.f, 100.f);
    // A curve of coincident points has no length to share: every segment keeps an equal share.
    if (!(total > 0.f) || !std::isfinite(total)) return;
    for (int j = 0; j < n; ++j) {
        float a = static_cast<float>(j) / static_cast<float>(n);
        float b = static_cast<float>(j + 1) / static_cast<float>(n);
        m_segmentDistribution[static_cast<size_t>(j)] = GetLengthApproximately(a, b, 100.f) / total;
    }
}

const std::vector<float>& Spline::SegmentDistribution() const {
    RefreshDistribution();
    return m_segmentDistribution;
}

Vector3 Spline::GetPointInternal(float t, bool distributedEvaluation) const {
    assert(CurveCount() >= 1 && "a spline needs at least 4 points; call Reset() or SetPoints()");
    if (CurveCount() < 1) return m_points.empty() ? Vector3(0.f) : m_points.front();
    Segment seg = Locate(t, distributedEvaluation);
    return Bezier(&m_points[static_cast<size_t>(seg.first)], seg.u);
}

Vector3 Spline::GetPoint(float t) const { return ToWorldPoint(GetPointInternal(t, m_distributedEvaluation)); }

Vector3 Spline::GetVelocity(float t) const {
    if (CurveCount() < 1) return Vector3(0.f);
    Segment seg = Locate(t, false);
    return ToWorldVector(BezierDerivative(&m_points[static_cast<size_t>(seg.first)], seg.u));
}

Vector3 Spline::GetDirection(float t) const {
    if (CurveCount() < 1) return Vector3(0.f);
    Segment seg = Locate(t, m_distributedEvaluation);
    const Vector3* p = &m_points[static_cast<size_t>(seg.first)];
    Vector3 d = BezierDerivative(p, seg.u);
    // A handle lying on its knot gives no derivative there; the chord still gives the heading.
    if (Ink::Vec::SqrMagnitude(d) < 1e-12f) d = p[3] - p[0];
    return Ink::Vec::Normalized(ToWorldVector(d));
}

Vector3 Spline::ToWorldPoint(const Vector3& p) const {
    return m_isInWorldSpace ? p : transform()->TransformPoint(p);
}

Vector3 Spline::ToWorldVector(const Vector3& v) const {
    return m_isInWorldSpace ? v : transform()->TransformVector(v);
}

float Spline::GetLengthApproximately(float startNormalizedT, float endNormalizedT, float accuracy) const {
    if (CurveCount() < 1) return 0.f;
    float start = std::min(startNormalizedT, endNormalizedT);
    float end = std::max(startNormalizedT, endNormalizedT);
    if (start < 0.f) start = 0.f;
    if (end > 1.f) end = 1.f;
    // Clamping can leave end below start when the interval lies wholly outside the range: 1.2 to
    // 1.5 becomes 1.2 to 1, the step is negative, and the test below returns 0.
    float step = (end - start) * StepFraction(accuracy);
    // An empty (or NaN) interval would never advance the sampling parameter.
    if (!(step > 0.f)) return 0.f;
    float length = 0.f;
    Vector3 previous = GetPointInternal(start, false);
    for (float tau = start + step; tau < end;) {
        Vector3 p = GetPointInternal(tau, false);
        length += Ink::Vec::Distance(previous, p);
        previous = p;
        // A step below the float spacing near tau would never reach the end.
        float next = tau + step;
        if (next <= tau) break;
        tau = next;
    }
    // The last chord finishes exactly at end, whatever rounding did to tau.
    return length + Ink::Vec::Distance(previous, GetPointInternal(end, false));
}

Vector3 Spline::FindClosestPoint(const Vector3& position, float& normalizedT, float accuracy) const {
    // Stays -1, with a zero vector returned, when no distance compares as smaller, as with a NaN
    // position.
    normalizedT = -1.f;
    const float step = StepFraction(accuracy);
    Vector3 best(0.f);
    float bestSqr = INFINITY;
    for (float tau = 0.f; tau < 1.f; tau += step) {
        // GetPoint applies the distribution setting, so normalizedT can be passed back to GetPoint
        // to find the same place. On a tie the earlier sample wins.
        Vector3 p = GetPoint(tau);
        float d = Ink::Vec::SqrMagnitude(position - p);
        if (d < bestSqr) {
            bestSqr = d;
            best = p;
            normalizedT = tau;
        }
    }
    return best;
}

}  // namespace TamGameplay
