/*
 * Checks what text and layout groups hand on to drawing. The text tests set up a label, draw one
 * frame and read the recorded draws: their text, font size, rectangle and baseline. The layout
 * test runs a table of group kinds over the same children and compares where they land on screen.
 * It then repeats the pass to show that a settled group causes no more work.
 */
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "UiFixture.h"

using namespace Ink;

namespace {

class TextAndLayoutTest : public InkTest::UiFixture {};

TEST_F(TextAndLayoutTest, LabelsAreLaidOutAtScreenSize) {
    // Half the reference size gives a canvas scale of 0.5.
    RenderSystem::Get().SetDevice(std::make_unique<NullRenderDevice>(540, 960));
    GameObject* go = UiBuild::Element("Label", Root(), {0, 0}, {600, 100}, {100, 100});
    go->GetComponent<RectTransform>()->SetPivot({0, 0});
    Text* text = go->AddComponent<Text>();
    text->SetText("<b>Ink</b> Convoy");
    text->SetFontSize(40);
    text->SetAlignment(TextAlign::MiddleCenter);
    text->SetColor({0, 0, 1, 1});
    RenderFrame f = Drawn();
    ASSERT_EQ(f.ui.size(), 1u);
    const UiDraw& d = f.ui[0];
    EXPECT_EQ(d.kind, UiDrawKind::Text);
    EXPECT_EQ(f.TextOf(d), "<b>Ink</b> Convoy");
    EXPECT_FLOAT_EQ(d.style.size, 20.f) << "half-size screen: the font is rasterised at 20 px";
    // Position and size are halved with the screen. The scale goes into the rectangle and the font
    // size, so the transform stays the identity.
    EXPECT_EQ(d.rect, Rect(50, 50, 300, 50));
    EXPECT_EQ(d.transform, glm::mat3(1.f));
    EXPECT_TRUE(d.style.richText);
    EXPECT_EQ(d.style.align, TextAlign::MiddleCenter);
    EXPECT_GT(text->PreferredSize().x, 0.f);
}

TEST_F(TextAndLayoutTest, SizeTagsSplitIntoRunsOnOneBaseline) {
    GameObject* go = UiBuild::Element("Label", Root(), {0, 0}, {1000, 300}, {0, 0});
    go->GetComponent<RectTransform>()->SetPivot({0, 0});
    Text* text = go->AddComponent<Text>();
    // The size tag is used up in splitting the text, while the colour tag stays inside its run.
    // The line break starts the fourth run.
    text->SetText("Level <size=80><color=red>5</color></size> of 9\nnext");
    text->SetFontSize(40);
    RenderFrame f = Drawn();
    std::vector<const UiDraw*> runs;
    for (const UiDraw& d : f.ui)
        if (d.kind == UiDrawKind::Text) runs.push_back(&d);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(f.TextOf(*runs[0]), "Level ");
    EXPECT_EQ(f.TextOf(*runs[1]), "<color=red>5</color>");
    EXPECT_EQ(f.TextOf(*runs[2]), " of 9");
    EXPECT_EQ(f.TextOf(*runs[3]), "next");
    EXPECT_FLOAT_EQ(runs[1]->style.size, 80.f);
    EXPECT_FLOAT_EQ(runs[2]->style.size, 40.f);
    const FontSet& fonts = RenderSystem::Get().Device().Fonts();
    // With y pointing up, the baseline is the top of the run less the ascent at that run's own
    // size, which makes runs of 40 and 80 comparable.
    auto baseline = [&](const UiDraw* d) { return d->rect.YMax() - fonts.Metrics(FontFace::Regular, d->style.size).ascent; };
    EXPECT_FLOAT_EQ(baseline(runs[0]), baseline(runs[1]));
    EXPECT_FLOAT_EQ(baseline(runs[1]), baseline(runs[2]));
    EXPECT_GT(runs[1]->rect.x, runs[0]->rect.x);
    // The second line sits lower and starts again at the left edge.
    EXPECT_LT(baseline(runs[3]), baseline(runs[0]));
    EXPECT_EQ(runs[3]->rect.x, 0.f);
}

TEST_F(TextAndLayoutTest, LayoutGroupsPlaceActiveChildren) {
    // kind picks the group built below: 0 a row, 1 a column, 2 an expanded row, 3 a grid. The
    // first child's bottom is 400 - 20 - 50 = 330, and x steps by 100 + 10. Expanded, 600 less 20
    // of padding and 20 of spacing leaves 560, or 186.67 for each of three children, at a height
    // of 400 - 20 = 380.
    struct Case { const char* name; int kind; std::vector<Rect> expected; };
    // Group at (0, 0) 600 × 400, padding left 10, right 10, top 20, bottom 0; children 100 × 50.
    const Case cases[] = {
        {"row", 0, {{10, 330, 100, 50}, {120, 330, 100, 50}, {230, 330, 100, 50}}},
        {"column", 1, {{10, 330, 100, 50}, {10, 270, 100, 50}, {10, 210, 100, 50}}},
        {"row expanded", 2, {{10, 0, 186.666672f, 380}, {206.666672f, 0, 186.666672f, 380}, {403.333344f, 0, 186.666672f, 380}}},
        {"grid of two columns", 3, {{10, 330, 100, 50}, {120, 330, 100, 50}, {10, 270, 100, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset drops the previous case's objects, so the canvas has to be made anew before
        // Box builds on it.
        Engine::Reset();
        m_canvas = UiBuild::CreateCanvas("Canvas");
        GameObject* group = Box("Group", 0, 0, 600, 400);
        LayoutGroup* layout = nullptr;
        if (c.kind == 3) {
            auto* grid = group->AddComponent<GridLayoutGroup>();
            grid->SetCellSize({100, 50});
            grid->SetSpacing({10, 10});
            grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 2);
            layout = grid;
        } else {
            // The two pointer types have no common type for the conditional operator, so one side
            // is cast to the shared base and the other converts to it.
            HorizontalOrVerticalLayoutGroup* line = c.kind == 1 ? static_cast<HorizontalOrVerticalLayoutGroup*>(
                                                                      group->AddComponent<VerticalLayoutGroup>())
                                                                : group->AddComponent<HorizontalLayoutGroup>();
            line->SetSpacing(10);
            if (c.kind == 2) line->SetChildForceExpand(true, true);
            layout = line;
        }
        layout->SetPadding({10, 10, 20, 0});
        std::vector<RectTransform*> children;
        for (int i = 0; i < 4; ++i) children.push_back(Box("Child" + std::to_string(i), 0, 0, 100, 50, group->transform())->GetComponent<RectTransform>());
        children[2]->gameObject()->SetActive(false);  // inactive children take no place
        UiSystem::Get().UpdateLayout();
        // With child 2 inactive, child 3 must move up into the third expected place.
        const RectTransform* shown[] = {children[0], children[1], children[3]};
        for (size_t i = 0; i < 3; ++i) {
            const Rect r = shown[i]->ScreenRect();
            EXPECT_NEAR(r.x, c.expected[i].x, 1e-3f) << i;
            EXPECT_NEAR(r.y, c.expected[i].y, 1e-3f) << i;
            EXPECT_NEAR(r.width, c.expected[i].width, 1e-3f) << i;
            EXPECT_NEAR(r.height, c.expected[i].height, 1e-3f) << i;
        }
        RectTransform::ResetLayoutCount();
        UiSystem::Get().UpdateLayout();
        EXPECT_EQ(RectTransform::LayoutCount(), 0) << "a settled layout group writes nothing";
    }
}

}  // namespace
