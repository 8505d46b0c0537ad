/*
 * Checks a curve of joined cubic Bézier segments, together with the components that draw it and
 * place objects along it. Control points are stored in one list in which neighbouring segments
 * share a knot, so n segments need 3n + 1 points and n + 1 handle modes. The fixture builds
 * splines with known coordinates, and the tests edit them through the setters or directly in the
 * point list and then evaluate them again. Positions and velocities are compared in world space,
 * so moving, turning or scaling the spline's object matters.
 */
#include <cmath>

#include "engine/base/Log.h"
#include "engine/world/Renderers.h"
#include "motion/MotionFixture.h"
#include "motion/Spline.h"
#include "motion/SplineDrawer.h"
#include "motion/SplinePlacer.h"

using namespace Ink;
using TamGameplay::Spline;
using TamGameplay::SplineDrawer;
using TamGameplay::SplinePlacer;
using Mode = Spline::BezierControlPointMode;

namespace {

class SplineTest : public InkTest::MotionFixture {
protected:
    // The points go in first because the number of modes is derived from them: 7 points make 2
    // curves and so 3 modes, one per knot. Free mode leaves the handles exactly as given until a
    // test picks another.
    Spline* MakeSpline(std::vector<Vector3> points, Vector3 at = Vector3(0.f)) {
        auto* s = Make("Spline", at)->AddComponent<Spline>();
        s->SetPoints(std::move(points));
        s->m_modes.assign(static_cast<size_t>(s->CurveCount()) + 1, Mode::Free);
        return s;
    }
    // Two segments: knots (0,0,0), (3,0,0), (6,0,0).
    Spline* SevenPoints() {
        return MakeSpline({{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}, {4, -1, 0}, {5, -1, 0}, {6, 0, 0}});
    }
    // A quarter circle in the x–z plane from (5,0,0) to (0,0,5).
    Spline* QuarterCircle() {
        // 0.5523 of the radius is the usual handle length for a cubic that imitates a quarter
        // circle, here about 2.76.
        const float k = 5.f * 0.5523f;
        return MakeSpline({{5, 0, 0}, {5, 0, k}, {k, 0, 5}, {0, 0, 5}});
    }
};

// A Spline that was given no points must already be usable. A midpoint at x = 2.5 and a length of
// 3 put its ends at x = 1 and x = 4.
TEST_F(SplineTest, ResetGivesOneStraightSegment) {
    auto* s = Make("S")->AddComponent<Spline>();
    EXPECT_EQ(s->CurveCount(), 1);
    EXPECT_EQ(s->ControlPointCount(), 4);
    EXPECT_EQ(s->GetPointInternal(0.5f, false), Vector3(2.5f, 0, 0));
    EXPECT_EQ(s->GetControlPointMode(3), Mode::Free);
    EXPECT_NEAR(s->GetLengthApproximately(0.f, 1.f), 3.f, 1e-4f);
}

// With two segments, 0.5 falls exactly on the shared knot. Values outside 0 to 1 stop at the
// nearer end, and NaN has to give the start rather than spread into the result.
TEST_F(SplineTest, EvaluationClampsToTheEndsAndPicksSegmentsByParameter) {
    Spline* s = SevenPoints();
    struct Case { float t; Vector3 expected; };
    for (const Case& c : {Case{1.f, {6, 0, 0}}, Case{1.7f, {6, 0, 0}}, Case{-0.3f, {0, 0, 0}}, Case{0.f, {0, 0, 0}},
                          Case{0.5f, {3, 0, 0}}, Case{NAN, {0, 0, 0}}}) {
        SCOPED_TRACE(c.t);
        EXPECT_TRUE(Vec::Approximately(s->GetPoint(c.t), c.expected));
    }
}

TEST_F(SplineTest, HandleModesKeepTheOppositeHandleInLine) {
    Spline* s = SevenPoints();
    s->SetControlPointMode(3, Mode::Mirrored);
    s->SetControlPoint(2, {2, 2, 0});
    // The mirror image of (2, 2, 0) about the knot at (3, 0, 0) is (4, -2, 0).
    EXPECT_TRUE(Vec::Approximately(s->GetControlPoint(4), Vector3(3, 0, 0) * 2.f - Vector3(2, 2, 0)));

    Spline* a = SevenPoints();
    a->SetControlPointMode(3, Mode::Aligned);
    // Aligned mode turns the opposite handle but keeps its length. That length, √2 here, is
    // measured before the edit because the edit moves point 4.
    const float keep = Vec::Distance(a->GetControlPoint(3), a->GetControlPoint(4));
    a->SetControlPoint(2, {2, 2, 0});
    Vector3 p4 = a->GetControlPoint(4);
    EXPECT_NEAR(Vec::Distance(a->GetControlPoint(3), p4), keep, 1e-5f);
    // On the line from point 2 through point 3, beyond point 3.
    Vector3 along = Vec::Normalized(Vector3(3, 0, 0) - Vector3(2, 2, 0));
    EXPECT_TRUE(Vec::Approximately(p4, Vector3(3, 0, 0) + along * keep));

    // The end knots of an open spline are never enforced.
    Spline* open = SevenPoints();
    open->SetControlPointMode(0, Mode::Mirrored);
    open->SetControlPoint(1, {1, 5, 0});
    // Points 1 and 5 are opposite handles only when the ends are joined, so on an open spline
    // point 5 must not move.
    EXPECT_EQ(open->GetControlPoint(5), Vector3(5, -1, 0));
}

TEST_F(SplineTest, MovingKnotZeroOfALoopCarriesBothNeighboursAndTheLastPoint) {
    Spline* s = SevenPoints();
    s->SetLoop(true);
    EXPECT_EQ(s->GetControlPoint(6), s->GetControlPoint(0));
    // Both neighbours are read after SetLoop, so that only the effect of moving the knot is
    // measured. The knot goes from (0, 0, 0) to (0, 2, 0), and both handles must shift by the same
    // amount.
    Vector3 p1 = s->GetControlPoint(1), p5 = s->GetControlPoint(5);
    s->SetControlPoint(0, {0, 2, 0});
    EXPECT_EQ(s->GetControlPoint(1), p1 + Vector3(0, 2, 0));
    EXPECT_EQ(s->GetControlPoint(5), p5 + Vector3(0, 2, 0));
    EXPECT_EQ(s->GetControlPoint(6), Vector3(0, 2, 0));
}

TEST_F(SplineTest, ClosestPointWithAccuracyZeroSamplesFifths) {
    Spline* s = SevenPoints();
    float t = 0.f;
    // The samples are 0, 0.2, 0.4, 0.6 and 0.8. The last lies 0.6 of the way through the second
    // segment, at (4.8, -0.72, 0), and is the nearest to the end knot. The parameter comes back
    // through t.
    Vector3 p = s->FindClosestPoint({6, 0, 0}, t, 0.f);
    EXPECT_FLOAT_EQ(t, 0.8f);  // τ = 1 is never sampled
    EXPECT_TRUE(Vec::Approximately(p, s->GetPoint(0.8f)));
    s->FindClosestPoint({-5, 0, 0}, t, 0.f);
    EXPECT_EQ(t, 0.f);
}

TEST_F(SplineTest, LengthMeasuresEitherWayAndEmptyRangesAreZero) {
    Spline* s = SevenPoints();
    float forward = s->GetLengthApproximately(0.2f, 0.9f);
    EXPECT_GT(forward, 0.f);
    EXPECT_EQ(s->GetLengthApproximately(0.9f, 0.2f), forward);
    // Bounds outside the curve are clamped first, so -3 to 5 measures the same as the whole
    // spline.
    EXPECT_EQ(s->GetLengthApproximately(-3.f, 5.f), s->GetLengthApproximately(0.f, 1.f));
    EXPECT_EQ(s->GetLengthApproximately(0.4f, 0.4f), 0.f);
    // 0.99999994 is the largest float below 1. A step finer than the float spacing would leave the
    // parameter where it was, so a loop waiting for it to reach 1 could run forever.
    EXPECT_EQ(s->GetLengthApproximately(0.99999994f, 1.f, 1000.f) >= 0.f, true);  // a sliver must not hang
}

TEST_F(SplineTest, VelocityIsTheWorldDerivativeWhereverTheSplineSits) {
    auto* s = Make("S", {10, 0, 0})->AddComponent<Spline>();
    // A derivative must not pick up the object's position: the result is (3, 0, 0) although the
    // object sits at x = 10. Rotation and scale do count: the quarter turn takes +x to -z and the
    // scale doubles 3 to 6. GetDirection drops the length again.
    EXPECT_EQ(s->GetVelocity(0.5f), Vector3(3, 0, 0));
    s->transform()->SetRotation(Quat::Euler(0, 90, 0));
    s->transform()->SetLocalScale({2, 2, 2});
    EXPECT_TRUE(Vec::Approximately(s->GetVelocity(0.5f), {0, 0, -6}, 1e-4f));
    EXPECT_TRUE(Vec::Approximately(s->GetDirection(0.5f), {0, 0, -1}));
}

TEST_F(SplineTest, PlacedCopiesSitAlongTheCurveAndFaceAlongIt) {
    Spline* s = QuarterCircle();
    s->transform()->SetPosition({20, 0, 0});  // a fault would show as copies facing towards the origin
    GameObject* bead = Make("Bead");
    GameObject* holder = Make("Placer");
    holder->SetActive(false);
    auto* placer = holder->AddComponent<SplinePlacer>();
    placer->m_spline = s;
    placer->m_objectToSpawn = bead;
    placer->m_density = 3.f;
    placer->m_faceDirection = true;
    // The placer spawns once it becomes active, so the spline, object, density and facing all have
    // to be set before this line.
    holder->SetActive(true);
    Frame();
    ASSERT_EQ(holder->transform()->childCount(), 3);
    // Density 3 spaces the copies at i / 3, so the first sits on the start and none sits on the
    // end.
    const float taus[] = {0.f, 1.f / 3.f, 2.f / 3.f};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Transform* copy = holder->transform()->GetChild(i);
        EXPECT_TRUE(Vec::Approximately(copy->position(), s->GetPoint(taus[i]), 1e-4f));
        Vector3 tangent = Vec::Normalized(s->GetVelocity(taus[i]));
        // A dot product above 0.9999 allows less than one degree of error. The curve is flat in
        // x–z, so the copies must also stay upright.
        EXPECT_GT(Vec::Dot(copy->forward(), tangent), 0.9999f);
        EXPECT_GT(Vec::Dot(copy->up(), Vec::Up()), 0.9999f);
    }
}

TEST_F(SplineTest, LengthSharesFollowEditsAndEvenOutByLength) {
    Spline* s = SevenPoints();
    s->m_distributedEvaluation = true;
    std::vector<float> before = s->SegmentDistribution();
    ASSERT_EQ(before.size(), 2u);
    EXPECT_NEAR(before[0], 0.5f, 1e-4f);
    // Stretch the second segment to three times its length: the shares must follow.
    for (int i = 4; i <= 6; ++i) {
        Vector3 p = s->GetControlPoint(i);
        // Writing to m_points bypasses the setters, so the shares have to follow the points
        // themselves and not only calls to SetControlPoint. Scaling about the knot at x = 3 moves
        // the end from x = 6 to x = 12 and leaves the first segment alone. The lengths are then 1
        // to 3, which gives shares of 0.25 and 0.75.
        s->m_points[static_cast<size_t>(i)] = Vector3(3.f + (p.x - 3.f) * 3.f, p.y * 3.f, 0.f);
    }
    std::vector<float> after = s->SegmentDistribution();
    EXPECT_NEAR(after[0], 0.25f, 0.01f);
    EXPECT_NEAR(after[0] + after[1], 1.f, 0.01f);
    // Halfway by length now lies inside the long second segment.
    EXPECT_GT(s->GetPoint(0.5f).x, 3.5f);
    EXPECT_TRUE(Vec::Approximately(s->GetPoint(after[0]), {3, 0, 0}, 1e-3f));
}

TEST_F(SplineTest, ASplineOfCoincidentPointsHasNoLengthAndNoNaN) {
    Spline* s = MakeSpline(std::vector<Vector3>(7, Vector3(2, 2, 2)));
    s->m_distributedEvaluation = true;
    EXPECT_EQ(s->GetLengthApproximately(0.f, 1.f), 0.f);
    // A total length of zero would make each share 0 / 0. The segments split the range evenly
    // instead, here into halves.
    for (float share : s->SegmentDistribution()) EXPECT_FLOAT_EQ(share, 0.5f);
    for (float t : {0.f, 0.3f, 0.5f, 0.99f, 1.f}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(s->GetPoint(t), Vector3(2, 2, 2));
        Vector3 d = s->GetDirection(t);
        EXPECT_FALSE(std::isnan(d.x) || std::isnan(d.y) || std::isnan(d.z));
    }
}

TEST_F(SplineTest, InsertingAKnotSplitsTheSegmentAndIgnoresMissingKnots) {
    auto* s = Make("S")->AddComponent<Spline>();
    // The segment ending at knot 1 is split at its midpoint, x = 2.5, with new handles one unit to
    // either side. Three points and one mode are added.
    s->AddPointAtIndex(1);
    ASSERT_EQ(s->ControlPointCount(), 7);
    EXPECT_EQ(s->GetControlPoint(3), Vector3(2.5f, 0, 0));
    EXPECT_EQ(s->GetControlPoint(2), Vector3(1.5f, 0, 0));
    EXPECT_EQ(s->GetControlPoint(4), Vector3(3.5f, 0, 0));
    EXPECT_EQ(s->m_modes.size(), 3u);
    // After the split the knots are 0 to 2. Knot 0 and -1 have no segment before them and knot 3
    // does not exist, so the list must stay as it is.
    for (int k : {0, -1, 3}) {
        SCOPED_TRACE(k);
        s->AddPointAtIndex(k);
        EXPECT_EQ(s->ControlPointCount(), 7);
    }
    // A malformed list of 6 points has no knot 2 (index 6): nothing is read past the end.
    Spline* bad = MakeSpline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}});
    bad->AddPointAtIndex(2);
    EXPECT_EQ(bad->ControlPointCount(), 6);
}

TEST_F(SplineTest, DrawerSamplesAccuracyPlusOnePoints) {
    Spline* s = SevenPoints();
    GameObject* go = Make("Drawer");
    go->SetActive(false);
    auto* drawer = go->AddComponent<SplineDrawer>();
    drawer->m_spline = s;
    drawer->m_accuracy = 4.f;
    drawer->m_lineMat = {true, Color::Red()};
    drawer->m_updateInRealtime = true;
    go->SetActive(true);
    Frame();
    LineRenderer* line = drawer->LineRender();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->gameObject()->GetName(), "LineRender");
    EXPECT_EQ(line->material()->color, Color::Red());
    // Accuracy 4 samples 0, 0.25, 0.5, 0.75 and 1, which is why index 2 is compared with the point
    // at 0.5.
    ASSERT_EQ(line->positionCount(), 5);
    EXPECT_TRUE(Vec::Approximately(line->GetPosition(2), s->GetPoint(0.5f)));
    s->transform()->SetPosition({0, 10, 0});
    Frame();  // refilled during the physics steps
    EXPECT_TRUE(Vec::Approximately(line->GetPosition(0), {0, 10, 0}));
}

TEST_F(SplineTest, MissingReferencesAreReportedAndNothingIsMade) {
    LogCapture capture;
    GameObject* go = Make("Tools");
    go->AddComponent<SplineDrawer>();
    go->AddComponent<SplinePlacer>();
    Frame();
    // Both components report the missing spline. The placer goes on to report its missing object
    // as well, so one run shows both of its problems.
    EXPECT_EQ(capture.Count(LogLevel::Error, "Spline is null"), 2);
    EXPECT_EQ(capture.Count(LogLevel::Error, "Object to spawn on spline is null"), 1);
    EXPECT_EQ(go->transform()->childCount(), 0);
}

}  // namespace
