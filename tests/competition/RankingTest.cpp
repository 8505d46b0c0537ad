/*
 * Checks the competition ranking from single entries up to the rows on screen. Entries register
 * with a shared manager, a frame lets it re-sort and raise its event, and the widget then fills
 * its cells, whose text, colours and active flags are read back. Order and positions are therefore
 * checked after Frame(), because a read before it still sees the previous sort. A static counter
 * tells how many sorts were announced.
 */
#include <string>
#include <vector>

#include "competition/RankedPlayer.h"
#include "competition/RankingCell.h"
#include "competition/RankingManager.h"
#include "competition/RealTimeRankingWidget.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "CompetitionFixture.h"

namespace InkTest {
namespace {

using TamGameplay::RankedPlayer;
using TamGameplay::RankingCell;
using TamGameplay::RankingManager;
using TamGameplay::RealTimeRankingWidget;

// RankingChanged belongs to the manager class and not to one instance, so a subscription left
// behind would carry over into the next test. TearDown removes it through a second Callback built
// from the same function address, which is why CountEvent is a plain static function and its
// counter is static too.
class RankingTest : public CompetitionFixture {
protected:
    void SetUp() override {
        CompetitionFixture::SetUp();
        RankingManager::RankingChanged += Ink::Callback<void()>(&CountEvent);
        // The counter outlives each fixture object, so it has to start from zero here.
        s_events = 0;
    }
    void TearDown() override {
        RankingManager::RankingChanged -= Ink::Callback<void()>(&CountEvent);
        CompetitionFixture::TearDown();
    }
    static void CountEvent() { ++s_events; }

    // Init must come before SetPoints, because Init clears the score. The new order shows only
    // after the next Frame().
    RankedPlayer* Entry(const std::string& name, int points, bool isPlayer = false) {
        auto* p = Ink::GameObject::Create(name)->AddComponent<RankedPlayer>();
        p->Init(name, isPlayer);
        p->SetPoints(points);
        return p;
    }
    // Empty slots are skipped, so this can be shorter than SortedPlayers() itself.
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (const auto& e : RankingManager::Instance()->SortedPlayers())
            if (e) names.push_back(e->Name());
        return names;
    }
    // The texts and the icon sit on objects of their own; the row object is the one whose active
    // flag the widget tests read.
    RankingCell* Cell(const std::string& name) {
        Ink::GameObject* row = Ink::GameObject::Create(name);
        auto* cell = row->AddComponent<RankingCell>();
        cell->m_nameText = Ink::GameObject::Create(name + "Name")->AddComponent<Ink::Text>();
        cell->m_positionText = Ink::GameObject::Create(name + "Pos")->AddComponent<Ink::Text>();
        cell->m_pointsText = Ink::GameObject::Create(name + "Pts")->AddComponent<Ink::Text>();
        cell->m_icon = Ink::GameObject::Create(name + "Icon")->AddComponent<Ink::Image>();
        return cell;
    }

    static inline int s_events = 0;
};

TEST_F(RankingTest, CompareIsAStrictWeakOrderForEveryKindOfPair) {
    struct Row { const char* name; int points; bool player; };
    // Rows 0 and 5 are equal on purpose, to get a tie between two different objects. Rows 3 and 4
    // are both players, so neither wins by that rule and "You" goes before "Me" by name.
    const Row rows[] = {{"Bert", 10, false}, {"anna", 10, false}, {"Chloe", 20, false}, {"Me", 10, true},
                          {"You", 10, true},   {"Bert", 10, false}, {"민준", 10, false},  {"Zed", 5, true}};
    std::vector<RankedPlayer*> all;
    for (const Row& s : rows) all.push_back(Entry(s.name, s.points, s.player));
    struct Expect { int x, y, sign; const char* why; };
    const Expect cases[] = {
        {2, 0, -1, "more points first"},
        {0, 1, -1, "equal points: later name in collation first (Bert after anna, whatever the case)"},
        {3, 0, -1, "equal points: the player first"},
        {0, 3, 1, "equal points: the player first, either side"},
        {3, 4, 1, "two players with equal points fall through to the name rule"},
        {0, 5, 0, "equal points and names"},
        {0, 0, 0, "an entry with itself"},
    };
    for (const Expect& c : cases) {
        SCOPED_TRACE(c.why);
        int r = RankingManager::Compare(*all[c.x], *all[c.y]);
        // Reduces the result to its sign, so a comparison that returns 7 counts as 1 here.
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
    }
    for (RankedPlayer* a : all)
        for (RankedPlayer* b : all) {
            // Compares values and not just signs: 2 one way needs -2 the other. With a and b the
            // same entry, only 0 can pass.
            EXPECT_EQ(RankingManager::Compare(*a, *b), -RankingManager::Compare(*b, *a)) << a->Name() << " / " << b->Name();
            for (RankedPlayer* c : all) {
                // Tries all 8 x 8 x 8 triples, since sorting with an order that is not transitive
                // has no defined result.
                if (RankingManager::Compare(*a, *b) < 0 && RankingManager::Compare(*b, *c) < 0) {
                    EXPECT_LT(RankingManager::Compare(*a, *c), 0) << a->Name() << " < " << b->Name() << " < " << c->Name();
                }
            }
        }
}

TEST_F(RankingTest, ManyChangesInOneFrameCostOneSortAndOneEvent) {
    RankedPlayer* a = Entry("Ada", 0);
    RankedPlayer* b = Entry("Bo", 0);
    RankedPlayer* me = Entry("Me", 0, true);
    Frame();
    EXPECT_EQ(s_events, 1);
    // All three have 0 points, so the player leads and the later name, Bo, goes before Ada.
    EXPECT_EQ(Order(), (std::vector<std::string>{"Me", "Bo", "Ada"}));
    // Ten steps of 3 give Ada 30 points against Bo's 20, yet together with Bo's change they cost a
    // single event.
    for (int i = 0; i < 10; ++i) a->AddPoints(3);
    b->SetPoints(20);
    EXPECT_EQ(me->GetPosition(), 0);  // positions change only at the re-sort
    Frame();
    EXPECT_EQ(s_events, 2);
    EXPECT_EQ(Order(), (std::vector<std::string>{"Ada", "Bo", "Me"}));
    EXPECT_EQ(me->GetPosition(), 2);
    Frame();
    EXPECT_EQ(s_events, 2);  // nothing changed: no sort, no event

    // Reset and Init change scores without a re-sort; the next change brings the order up to date.
    a->Reset();
    // Init takes Bo's 20 points back to 0, just as Reset did with Ada's 30, but the old order
    // stays.
    b->Init("Bo", false);
    Frame();
    EXPECT_EQ(s_events, 2);
    EXPECT_EQ(Order(), (std::vector<std::string>{"Ada", "Bo", "Me"}));
    // Adding zero leaves the total as it was but still asks for a sort, which now finds all three
    // at 0 points.
    me->AddPoints(0);
    Frame();
    EXPECT_EQ(Order(), (std::vector<std::string>{"Me", "Bo", "Ada"}));
}

TEST_F(RankingTest, RegistrationAndDestructionKeepTheListSound) {
    RankedPlayer* a = Entry("Ada", 1);
    // The entry is already in the list from its creation, so registering it again must not add a
    // duplicate.
    RankingManager::Instance()->RegisterElement(a);
    EXPECT_EQ(RankingManager::Instance()->SortedPlayers().size(), 1u);
    // Destroy takes effect during the frame, so the list is checked after it.
    Ink::Destroy(a->gameObject());
    Frame();
    EXPECT_TRUE(RankingManager::Instance()->SortedPlayers().empty());
    RankedPlayer* loose = Ink::GameObject::Create("Loose")->AddComponent<RankedPlayer>();
    RankingManager::Instance()->DeregisterElement(loose);
    EXPECT_EQ(loose->GetPosition(), -1);
}

TEST_F(RankingTest, EntriesOutlivingTheManagerLeaveWithoutRecreatingIt) {
    Entry("Ada", 1);
    RankedPlayer* late = Entry("Bo", 2);
    // The entries are still alive here. When one is destroyed later it has no manager to leave,
    // and that must not bring a new one into being.
    Ink::DestroyImmediate(RankingManager::Instance());
    EXPECT_FALSE(RankingManager::Exist());
    Ink::DestroyImmediate(late);
    EXPECT_FALSE(RankingManager::Exist());
    EXPECT_EQ(late->GetPosition(), -1);
    Ink::Engine::Reset();  // shutdown order: whatever is left goes in one sweep
    EXPECT_FALSE(RankingManager::Exist());
}

TEST_F(RankingTest, RealTimeRowsAndTheExtraPlayerRow) {
    RealTimeRankingWidget* widget = Ink::GameObject::Create("Widget")->AddComponent<RealTimeRankingWidget>();
    widget->m_elements = {Cell("R0"), Cell("R1"), Cell("R2")};
    RankingCell* extra = Cell("Extra");
    widget->m_extraElement = extra;
    Entry("Ada", 50);
    Entry("Bo", 40);
    Entry("Cy", 30);
    Entry("Di", 20);
    // Fifth of five with only three rows, so the player needs the extra row. Positions count from
    // 0 inside and from 1 on screen, hence "5".
    RankedPlayer* me = Entry("Me", 10, true);
    Frame();
    EXPECT_EQ(widget->m_elements[0]->m_nameText->text(), "Ada");
    EXPECT_EQ(widget->m_elements[2]->m_positionText->text(), "3");
    EXPECT_EQ(widget->m_elements[1]->m_pointsText->text(), "40pts");
    ASSERT_TRUE(extra->gameObject()->activeSelf());
    EXPECT_EQ(extra->m_nameText->text(), "Me");
    EXPECT_EQ(extra->m_positionText->text(), "5");

    // 45 points fall between Ada's 50 and Bo's 40, so the player moves to the second row and the
    // extra one hides.
    me->SetPoints(45);
    Frame();
    EXPECT_FALSE(extra->gameObject()->activeSelf());
    EXPECT_EQ(widget->m_elements[1]->m_nameText->text(), "Me");

    Ink::DestroyImmediate(me);
    widget->UpdateScore();  // no player entry: the extra row shows again and keeps its old content
    EXPECT_TRUE(extra->gameObject()->activeSelf());
    EXPECT_EQ(extra->m_nameText->text(), "Me");
}

TEST_F(RankingTest, RowsWithFewerEntriesHideAndColoursFollowThePosition) {
    RealTimeRankingWidget* widget = Ink::GameObject::Create("Widget")->AddComponent<RealTimeRankingWidget>();
    widget->m_elements = {Cell("R0"), Cell("R1"), Cell("R2"), Cell("R3")};
    Entry("Ada", 5);
    Entry("Bo", 4);
    Frame();
    EXPECT_TRUE(widget->m_elements[1]->gameObject()->activeSelf());
    EXPECT_FALSE(widget->m_elements[2]->gameObject()->activeSelf());
    // A cell with default values supplies the expected colours, so the test follows any change to
    // them.
    const RankingCell defaults;
    EXPECT_EQ(widget->m_elements[0]->m_icon->color(), defaults.m_firstColor);
    EXPECT_EQ(widget->m_elements[1]->m_icon->color(), defaults.m_secondColor);
}

TEST_F(RankingTest, NameFontShrinksPerPositionButNeverBelowOne) {
    RankingCell* cell = Cell("Row");
    cell->m_fontSizeChangePerPosition = 4;
    cell->m_nameText->SetFontSize(30.f);
    RankedPlayer* p = Entry("Ada", 1);
    // The size is 30 - 4 x position, held at 1 or more: position 7 gives 2, position 8 would give
    // -2 and becomes 1. The last case goes back to position 1 after 500 and expects 26, so the
    // size must be worked out from the original 30 and not from the size last set.
    const struct { int position; float size; } cases[] = {{0, 30.f}, {2, 22.f}, {7, 2.f}, {8, 1.f}, {500, 1.f}, {1, 26.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        cell->Init(*p, c.position);
        EXPECT_EQ(cell->m_nameText->fontSize(), c.size);
    }
}

// A format without a placeholder comes back unchanged, and a negative number keeps its sign.
TEST(RankingCellFormat, PointsFormatReplacesEveryPlaceholder) {
    EXPECT_EQ(RankingCell::FormatPoints("{0}pts", 12), "12pts");
    EXPECT_EQ(RankingCell::FormatPoints("{0} / {0}", -3), "-3 / -3");
    EXPECT_EQ(RankingCell::FormatPoints("no number", 7), "no number");
}

}  // namespace
}  // namespace InkTest
