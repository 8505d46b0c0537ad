/*
 * Checks the flat trigger space, in which circles and boxes report overlaps but nothing is pushed
 * apart. Colliders are created from descriptions, a step compares them, and the enter and exit
 * lists then hold what changed in that step. One test reaches the space through a physics world,
 * whose own step must drive it; the other steps a space directly.
 */
#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

namespace Ink {
namespace {

Collider2DDesc Circle(Vector2 c, float r, bool trigger, bool body) {
    Collider2DDesc d;
    d.type = Shape2DType::Circle;
    d.center = c;
    d.radius = r;
    d.isTrigger = trigger;
    d.hasBody = body;
    return d;
}

// Sets no type, so it relies on a box being the default of the description.
Collider2DDesc Box(Vector2 c, Vector2 size, bool trigger, bool body) {
    Collider2DDesc d;
    d.center = c;
    d.size = size;
    d.isTrigger = trigger;
    d.hasBody = body;
    return d;
}

TEST(TriggerSpace2D, PairsNeedATriggerABodyAndAnOverlap) {
    struct Case {
        const char* name;
        Collider2DDesc a, b;
        int enters;
    };
    // The corner row puts the circle 0.42 from the corner with a radius of 0.4, so testing
    // bounding boxes alone would wrongly report it. Edges that merely meet at x = 1 do not count
    // as an overlap.
    const Case cases[] = {
        {"circle in box trigger", Box({0, 0}, {2, 2}, true, false), Circle({1.2f, 0}, 0.3f, false, true), 1},
        {"circle just outside the corner", Box({0, 0}, {2, 2}, true, false), Circle({1.3f, 1.3f}, 0.4f, false, true), 0},
        {"circles overlapping", Circle({0, 0}, 1, false, true), Circle({1.5f, 0}, 1, true, false), 1},
        {"boxes touching edge to edge", Box({0, 0}, {2, 2}, true, true), Box({2, 0}, {2, 2}, false, true), 0},
        {"no trigger", Box({0, 0}, {2, 2}, false, true), Box({1, 0}, {2, 2}, false, true), 0},
        {"no body", Box({0, 0}, {2, 2}, true, false), Box({1, 0}, {2, 2}, false, false), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w;
        TriggerSpace2D& s = w.Triggers2D();
        s.Create(c.a);
        s.Create(c.b);
        w.Step(0.02f);
        EXPECT_EQ(int(s.Enters().size()), c.enters);
        w.Step(0.02f);
        EXPECT_TRUE(s.Enters().empty()) << "an overlap enters once";
    }
}

TEST(TriggerSpace2D, MovingOutExitsAndLayersFilter) {
    TriggerSpace2D s;
    Collider2DDesc zoneDesc = Box({0, 0}, {2, 2}, true, false);
    zoneDesc.userId = 9;
    Collider2DId zone = s.Create(zoneDesc);
    Collider2DDesc moverDesc = Circle({0, 0}, 0.5f, false, true);
    moverDesc.userId = 4;
    moverDesc.layer = 2;
    Collider2DId mover = s.Create(moverDesc);
    s.Step();
    ASSERT_EQ(s.Enters().size(), 1u);
    EXPECT_EQ(s.Enters()[0].a, zone);
    EXPECT_EQ(s.Enters()[0].userB, 4u);
    s.SetCenter(mover, {5, 0});
    s.Step();
    ASSERT_EQ(s.Exits().size(), 1u);
    EXPECT_EQ(s.Exits()[0].b, mover);
    // Switches off the pair of the zone's layer 0 and the mover's layer 2, so going back to the
    // centre must not enter again.
    s.Layers().Set(0, 2, false);
    s.SetCenter(mover, {0, 0});
    s.Step();
    EXPECT_TRUE(s.Enters().empty());
    s.Destroy(mover);
    EXPECT_FALSE(s.IsValid(mover));
    LogCapture log;
    // A negative radius is refused with an empty id and one logged error.
    EXPECT_TRUE(s.Create(Circle({0, 0}, -1.f, true, true)).IsNone());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace Ink
