/*
 * Checks how anchors, pivot, size and offset become rectangles on screen, and when that work is
 * redone. The tests build elements under the fixture's canvas, change a setting, then run a layout
 * pass or a frame so that the rectangles they read are up to date. Rectangles are written as left,
 * bottom, width and height, with y pointing up. A static counter of recomputed elements is shared
 * by all transforms, so it is reset before a new measurement.
 */
#include "engine/ui/UiGeometry.h"
#include "UiFixture.h"

using namespace Ink;

namespace {

class RectTransformTest : public InkTest::UiFixture {};

TEST_F(RectTransformTest, AnchorsPivotSizeAndOffsetPlaceTheRectangle) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, position;
        Rect expected;
    };
    // Size is the anchor span in the parent plus sizeDelta, and the pivot sits at its anchor point
    // plus the offset. For the top bar the span is 1000 by 0, giving 1000 by 80; its pivot is the
    // top edge at 500 - 10 = 490, so the bottom is 410.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {450, 225, 100, 50}},
        {"bottom-left pivot", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {10, 20, 100, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-5, -5}, {895, 445, 100, 50}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {10, 20, 980, 460}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {0, -10}, {0, 410, 1000, 80}},
        {"stretch moved by offset", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {30, -30}, {30, -30, 1000, 500}},
    };
    GameObject* parent = Box("Parent", 0, 0, 1000, 500);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = UiBuild::Element(c.name, parent->transform());
        RectTransform* r = go->GetComponent<RectTransform>();
        r->SetAnchorMin(c.anchorMin);
        r->SetAnchorMax(c.anchorMax);
        r->SetPivot(c.pivot);
        r->SetSizeDelta(c.sizeDelta);
        r->SetAnchoredPosition(c.position);
        UiSystem::Get().UpdateLayout();
        // With the parent at the origin and a scale of 1, both calls give the same numbers.
        EXPECT_EQ(r->rect(), c.expected);
        EXPECT_EQ(r->ScreenRect(), c.expected);
    }
}

TEST_F(RectTransformTest, CanvasScaleMapsReferenceUnitsToScreenPixels) {
    // The screen is half of 1080 by 1920 in both directions, so the scale of 0.5 halves position
    // and size alike.
    RenderSystem::Get().SetDevice(std::make_unique<NullRenderDevice>(540, 960));
    GameObject* box = Box("Box", 100, 200, 300, 400);
    UiSystem::Get().UpdateLayout();
    EXPECT_EQ(m_canvas->RectSize(), Vector2(1080, 1920));
    EXPECT_EQ(box->GetComponent<RectTransform>()->ScreenRect(), Rect(50, 100, 150, 200));
}

TEST_F(RectTransformTest, TurnAndScaleAboutThePivotMoveTheHitArea) {
    GameObject* bar = UiBuild::Element("Bar", Root(), {0.5f, 0.5f}, {400, 100});
    RectTransform* r = bar->GetComponent<RectTransform>();
    bar->transform()->SetLocalEulerAngles({0, 0, 90});
    UiSystem::Get().UpdateLayout();
    // ScreenRect is the upright box around the turned bar, so 400 by 100 reads as 100 by 400.
    const Rect bounds = r->ScreenRect();
    EXPECT_NEAR(bounds.width, 100.f, 1e-3f);
    EXPECT_NEAR(bounds.height, 400.f, 1e-3f);
    // Both points lie 180 from the centre at (540, 960): inside the half length of 200, outside
    // the half width of 50.
    EXPECT_TRUE(r->ContainsScreenPoint({540, 960 + 180}));
    EXPECT_FALSE(r->ContainsScreenPoint({540 + 180, 960}));
    bar->transform()->SetLocalScale({0.5f, 0.5f, 1.f});
    UiSystem::Get().UpdateLayout();
    EXPECT_NEAR(r->ScreenRect().height, 200.f, 1e-3f);
}

TEST_F(RectTransformTest, LayoutIsRecomputedOnlyBelowWhatChanged) {
    GameObject* a = Box("A", 0, 0, 500, 500);
    GameObject* b = Box("B", 10, 10, 200, 200, a->transform());
    GameObject* c = Box("C", 10, 10, 50, 50, b->transform());
    Box("Sibling", 600, 0, 100, 100);
    // Settles the first layout so that it stays out of the count.
    Frame();
    RectTransform::ResetLayoutCount();
    Frames(3);
    EXPECT_EQ(RectTransform::LayoutCount(), 0) << "a steady canvas recomputes nothing";

    c->GetComponent<RectTransform>()->SetSizeDelta({60, 60});
    Frame();
    EXPECT_EQ(RectTransform::LayoutCount(), 1) << "a leaf change recomputes the leaf";

    RectTransform::ResetLayoutCount();
    a->GetComponent<RectTransform>()->SetAnchoredPosition({5, 5});
    Frame();
    EXPECT_EQ(RectTransform::LayoutCount(), 3) << "a moved parent recomputes its branch, not its sibling";

    RectTransform::ResetLayoutCount();
    b->transform()->SetLocalScale({2, 2, 1});
    Frame();
    EXPECT_EQ(RectTransform::LayoutCount(), 2);

    RectTransform::ResetLayoutCount();
    a->GetComponent<RectTransform>()->SetAnchoredPosition({5, 5});
    Frame();
    EXPECT_EQ(RectTransform::LayoutCount(), 0) << "writing the same value is no change";
    // C starts at 5 from A, 10 from B and its own 10 doubled by B's scale; its size of 60 doubles
    // to 120.
    EXPECT_EQ(c->GetComponent<RectTransform>()->ScreenRect(), Rect(5 + 10 + 20, 5 + 10 + 20, 120, 120));
}

TEST_F(RectTransformTest, ScreenResizeReachesEveryElement) {
    GameObject* stretched = UiBuild::Stretched("Full", Root());
    // Lays out at the old size first, so the new device itself has to cause the change.
    Frame();
    RenderSystem::Get().SetDevice(std::make_unique<NullRenderDevice>(1080, 2400));
    Frame();
    // Scale follows the blend of width (1) and height (1.25) ratios: exp2(lerp(0, log2 1.25, 0.5)).
    const float s = std::sqrt(1.25f);
    EXPECT_NEAR(stretched->GetComponent<RectTransform>()->ScreenRect().height, 2400.f, 1e-2f);
    EXPECT_NEAR(m_canvas->scaleFactor(), s, 1e-5f);
}

}  // namespace
