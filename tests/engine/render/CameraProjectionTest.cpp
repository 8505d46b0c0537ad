/*
 * Checks the camera math that turns world points into pixels and back, builds rays and yields
 * matrices. The first tests use numbers worked by hand; later ones hold the conversions against
 * the matrices, the rays and their own inverses. Lens() sets up the cameras and ExpectNear()
 * compares vectors. A pose written {} stands at the origin and looks along +z, and pixel y counts
 * up from the bottom. A screen point's z is its depth along the view, which the way back to the
 * world needs.
 */
#include "engine/render/CameraProjection.h"

#include <gtest/gtest.h>

#include <vector>

namespace Ink {
namespace {

// Used for pixels and world units alike; tests with larger coordinates or longer chains of float
// steps pass a wider one.
constexpr float TOLERANCE = 1e-3f;

// Comparing each component separately makes a failure show which axis is off.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = TOLERANCE) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// At the default 90 degrees the half height of the view equals the depth, since tan 45 is 1. At
// depth 10 a 100 pixel high screen therefore spans 20 units, or 5 pixels a unit.
CameraProjection Lens(Vector2 screen, float fov = 90.f) {
    CameraProjection c;
    c.fieldOfView = fov;
    c.screenSize = screen;
    return c;
}

struct Case {
    const char* name;
    CameraProjection lens;
    CameraPose pose;
    Vector3 world;
    Vector3 screen;  // computed by hand
};

// Worked example, "lower right quarter": x 5 at depth 10 is 0.5 of the half width, so 50 + 0.5 *
// 50 = 75, and y -5 gives 50 - 25 = 25.
std::vector<Case> HandCases() {
    CameraProjection square = Lens({100, 100});
    // With aspect 2 the half width at depth 10 is 20, so x 10 lands halfway from the centre to the
    // edge: 100 + 50 = 150.
    CameraProjection wide = Lens({200, 100});
    CameraProjection rightHalf = Lens({200, 100});
    // The view covers pixels 100 to 200 and is square again, which puts its centre at 150 and its
    // right edge at 200.
    rightHalf.viewport = {0.5f, 0.f, 0.5f, 1.f};
    CameraProjection ortho = Lens({100, 100});
    ortho.orthographic = true;
    // This is half the visible height in world units: y 5 reaches the top at 100 pixels and x 2.5
    // lands on 75, whatever the depth.
    ortho.orthographicSize = 5.f;
    CameraPose origin;
    // The point {11, 2, -2} is (10, 0, -5) from this camera: 10 deep along +x and 5 to the right,
    // hence pixel 75.
    CameraPose yawed{{1, 2, 3}, Quat::Euler(0, 90, 0)};      // looks along +x, right is -z
    CameraPose lookingDown{{0, 10, 0}, Quat::Euler(90, 0, 0)};  // looks along -y, screen up is +z
    return {
        {"centre", square, origin, {0, 0, 10}, {50, 50, 10}},
        {"right edge", square, origin, {10, 0, 10}, {100, 50, 10}},
        {"lower right quarter", square, origin, {5, -5, 10}, {75, 25, 10}},
        {"farther and up", square, origin, {0, 10, 20}, {50, 75, 20}},
        {"wide aspect halves x", wide, origin, {10, 0, 10}, {150, 50, 10}},
        {"yawed camera centre", square, yawed, {11, 2, 3}, {50, 50, 10}},
        {"yawed camera right is -z", square, yawed, {11, 2, -2}, {75, 50, 10}},
        {"looking down, +z is up", square, lookingDown, {0, 0, 5}, {50, 75, 10}},
        {"viewport offset centre", rightHalf, origin, {0, 0, 10}, {150, 50, 10}},
        {"viewport offset edge", rightHalf, origin, {10, 0, 10}, {200, 50, 10}},
        {"orthographic", ortho, origin, {2.5f, 5, 3}, {75, 100, 3}},
        {"orthographic ignores depth", ortho, origin, {-5, 0, 7}, {0, 50, 7}},
    };
}

TEST(CameraProjection, WorldAndScreenMatchHandComputedPoints) {
    for (const Case& c : HandCases()) {
        SCOPED_TRACE(c.name);
        ExpectNear(c.lens.WorldToScreenPoint(c.pose, c.world), c.screen);
        // Each row is also read backwards, so a conversion and its inverse cannot share an error
        // unnoticed.
        ExpectNear(c.lens.ScreenToWorldPoint(c.pose, c.screen), c.world);
    }
}

TEST(CameraProjection, ViewportPointsAreRelativeToTheCameraRect) {
    CameraProjection c = Lens({200, 100});
    c.viewport = {0.5f, 0.f, 0.5f, 1.f};
    EXPECT_EQ(c.PixelRect(), Rect(100, 0, 100, 100));
    EXPECT_FLOAT_EQ(c.Aspect(), 1.f);
    ExpectNear(c.WorldToViewportPoint({}, {10, 0, 10}), {1.f, 0.5f, 10.f});
    ExpectNear(c.ScreenToViewportPoint({150, 25, 4}), {0.5f, 0.25f, 4.f});
    ExpectNear(c.ViewportToScreenPoint({0.5f, 0.25f, 4.f}), {150, 25, 4});
    ExpectNear(c.ViewportToWorldPoint({}, {1.f, 0.5f, 10.f}), {10, 0, 10});
    // 20 of 200 pixels is the fraction 0.1, which a float cannot hold exactly, so the rectangle is
    // compared with a tolerance.
    c.SetPixelRect({20, 10, 60, 40});
    Rect r = c.PixelRect();
    ExpectNear({r.x, r.y, r.width}, {20, 10, 60});
    EXPECT_NEAR(r.height, 40.f, TOLERANCE);
    // The pixel rectangle is now 60 by 40, a ratio of 1.5; an aspect set by hand wins over it.
    c.aspect = 2.f;
    EXPECT_FLOAT_EQ(c.Aspect(), 2.f);
}

TEST(CameraProjection, PointBehindTheCameraHasNegativeDepth) {
    CameraProjection c = Lens({100, 100});
    Vector3 s = c.WorldToScreenPoint({}, {2, 0, -10});
    EXPECT_FLOAT_EQ(s.z, -10.f);
    // 2 / -10 is -0.2 of the half width, so the point lands near pixel 40, left of the centre
    // although it lies to the right.
    EXPECT_LT(s.x, 50.f);  // mirrored through the centre, as a projective divide gives
    // Depth 0 would divide by zero; the result has no useful position but must stay finite.
    Vector3 inPlane = c.WorldToScreenPoint({}, {1, 1, 0});
    EXPECT_TRUE(std::isfinite(inPlane.x) && std::isfinite(inPlane.y));
}

TEST(CameraProjection, RaysStartOnTheNearPlane) {
    CameraProjection c = Lens({100, 100});
    Ray centre = c.ScreenPointToRay({}, {50, 50, 0});
    ExpectNear(centre.origin, {0, 0, c.nearClip});
    ExpectNear(centre.direction, {0, 0, 1});
    Ray corner = c.ScreenPointToRay({}, {100, 100, 0});
    ExpectNear(corner.direction, Vec::Normalized(Vector3(1, 1, 1)));
    // The origin lies on the near plane, not at that distance from the camera: its z is nearClip,
    // and at 90 degrees x and y match it.
    ExpectNear(corner.origin, Vector3(1, 1, 1) * c.nearClip);

    CameraPose yawed{{1, 2, 3}, Quat::Euler(0, 90, 0)};
    Ray turned = c.ScreenPointToRay(yawed, {50, 50, 0});
    ExpectNear(turned.direction, {1, 0, 0});
    // The target is 10 units from the camera and the ray starts on the near plane, so 9.7 relies
    // on the default nearClip being 0.3.
    ExpectNear(turned.GetPoint(9.7f), {11, 2, 3});

    c.orthographic = true;
    // Orthographic rays all run parallel to the view, so the pixel moves the origin instead of the
    // direction. The default half height of 5 gives the same 2.5 and 5 as the table above.
    Ray ortho = c.ScreenPointToRay({}, {75, 100, 0});
    ExpectNear(ortho.origin, {2.5f, 5.f, c.nearClip});
    ExpectNear(ortho.direction, {0, 0, 1});
}

// A phone taller than 9:16 sees as much across as a 9:16 one, and more above and below; at 9:16
// and wider the field of view stays vertical.
TEST(CameraProjection, TallScreensKeepThePortraitWidth) {
    const Vector3 rightEdgeAt916{10.f * 9.f / 16.f, 0.f, 10.f};  // 90 degrees: half height 1 at depth 1
    struct Screen {
        const char* name;
        Vector2 size;
        float expectedX;  // pixel column of the 9:16 right edge
    };
    // The point is 5.625 units to the right. On the square screen the half width at depth 10 is
    // 10, so it lands at 250 + 250 * 0.5625 = 390.625; on the tall ones it sits exactly on the
    // right edge.
    for (const Screen& c : {Screen{"9:16", {540, 960}, 540.f}, Screen{"19.5:9", {390, 845}, 390.f},
                            Screen{"21:9", {360, 840}, 360.f}, Screen{"square", {500, 500}, 250.f + 250.f * 9.f / 16.f}}) {
        SCOPED_TRACE(c.name);
        CameraProjection lens = Lens(c.size);
        Vector3 screen = lens.WorldToScreenPoint({}, rightEdgeAt916);
        EXPECT_NEAR(screen.x, c.expectedX, 0.05f);
        EXPECT_NEAR(screen.y, c.size.y * 0.5f, 0.05f);
        ExpectNear(lens.ScreenToWorldPoint({}, screen), rightEdgeAt916);
    }
    CameraProjection fixedHeight = Lens({390, 845});
    // Zero turns the width rule off. The half width at depth 10 shrinks to 10 * 390 / 845, about
    // 4.6, and the point falls near pixel 433, outside the screen.
    fixedHeight.keepWidthBelowAspect = 0.f;
    EXPECT_GT(fixedHeight.WorldToScreenPoint({}, rightEdgeAt916).x, 390.f) << "cut off at the sides";
}

TEST(CameraProjection, MatricesAgreeWithTheConversions) {
    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        CameraProjection c = Lens({300, 200}, 50.f);
        c.orthographic = orthographic;
        c.nearClip = 0.5f;
        c.farClip = 80.f;
        CameraPose pose{{3, 4, -6}, Quat::Euler(20, -35, 10)};
        Matrix4x4 vp = c.ViewProjectionMatrix(pose);
        Vector3 forward = pose.rotation * Vec::Forward();
        // These points are given in camera space between the two clip planes, so local.z is
        // directly the depth to expect.
        for (Vector3 local : {Vector3(0.2f, -0.1f, 5), Vector3(-1, 0.5f, 12), Vector3(2, 1, 30)}) {
            Vector3 world = pose.position + pose.rotation * local;
            Vector4 clip = vp * Vector4(world, 1.f);
            Vector3 viewport = c.WorldToViewportPoint(pose, world);
            // Dividing by w gives -1 to 1 across the view; halving and adding 0.5 turns that into
            // the viewport's 0 to 1.
            EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, viewport.x, 1e-4f);
            EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, viewport.y, 1e-4f);
            EXPECT_NEAR(viewport.z, local.z, 1e-4f);
        }
        // The clip planes must map to depths -1 and 1, the OpenGL range; a 0 to 1 depth range
        // would fail here.
        Vector4 nearPoint = vp * Vector4(pose.position + forward * c.nearClip, 1.f);
        Vector4 farPoint = vp * Vector4(pose.position + forward * c.farClip, 1.f);
        EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.f, 1e-4f);
        EXPECT_NEAR(farPoint.z / farPoint.w, 1.f, 1e-3f);
    }
}

TEST(CameraProjection, ScreenAndWorldRoundTrip) {
    uint32_t seed = 12345;
    // A fixed seed repeats the same points on each run. Unsigned overflow wraps by definition, and
    // the upper 24 bits divided by 2^24 give a fraction from 0 to just below 1 that a float holds
    // exactly.
    auto next = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        CameraProjection c = Lens({540, 960}, 60.f);
        c.orthographic = orthographic;
        c.viewport = {0.1f, 0.2f, 0.8f, 0.6f};
        CameraPose pose{{-2, 7, -9}, Quat::Euler(35, 10, 0)};
        for (int i = 0; i < 50; ++i) {
            // With this pose the whole range lies more than 6 units ahead of the camera, so no
            // point comes near the divide by zero depth.
            Vector3 world(next(-5, 5), next(-1, 3), next(-3, 8));
            Vector3 screen = c.WorldToScreenPoint(pose, world);
            ExpectNear(c.ScreenToWorldPoint(pose, screen), world, 2e-3f);
            Vector3 viewport = c.ScreenToViewportPoint(screen);
            ExpectNear(c.ViewportToScreenPoint(viewport), screen, 2e-3f);
            ExpectNear(c.ViewportToWorldPoint(pose, viewport), world, 2e-3f);
            // The ray through a point's screen position passes through the point.
            Ray ray = c.ScreenPointToRay(pose, screen);
            Vector3 toPoint = world - ray.origin;
            // The direction has unit length, so the dot product is the distance along the ray to
            // the spot nearest the point. That spot equals the point if the ray really passes
            // through it.
            ExpectNear(ray.GetPoint(Vec::Dot(toPoint, ray.direction)), world, 2e-3f);
        }
    }
}

}  // namespace
}  // namespace Ink
