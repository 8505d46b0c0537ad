/*
 * Builds scored entries and a ranking widget in a live scene, then reads back the rows generated
 * under its layout. Entries come first and get a frame to be sorted; the table is created after
 * that and fills itself in the next frame. Rows turns the generated cells into plain values, so a
 * whole table is compared in one assertion.
 */
#include <string>
#include <vector>

#include "competition/RankedPlayer.h"
#include "competition/RankingCell.h"
#include "competition/RankingManager.h"
#include "competition/RankingWidget.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "CompetitionFixture.h"

namespace InkTest {
namespace {

using TamGameplay::RankedPlayer;
using TamGameplay::RankingCell;
using TamGameplay::RankingWidget;

/// One built row as the player reads it.
struct Row {
    std::string name, position, points;
    bool playerColour;
    bool operator==(const Row&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in Row's namespace. A failed
// comparison then prints rows such as "Me #2 45pts (player)" instead of raw bytes.
void PrintTo(const Row& r, std::ostream* os) {
    *os << r.name << " #" << r.position << " " << r.points << (r.playerColour ? " (player)" : "");
}

class RankingTableTest : public CompetitionFixture {
protected:
    RankedPlayer* Entry(const std::string& name, int points, bool isPlayer = false) {
        auto* p = Ink::GameObject::Create(name)->AddComponent<RankedPlayer>();
        p->Init(name, isPlayer);
        p->SetPoints(points);
        return p;
    }
    /// An inactive row model with its labels below it, as a designer lays one out.
    RankingCell* Model() {
        Ink::GameObject* row = Ink::GameObject::Create("RowModel");
        row->SetActive(false);
        auto* cell = row->AddComponent<RankingCell>();
        // Each part is parented to the row, so a copy of the row brings its own labels and icon
        // along.
        auto part = [&](const char* name) {
            Ink::GameObject* go = Ink::GameObject::Create(name);
            go->transform()->SetParent(row->transform());
            return go;
        };
        cell->m_nameText = part("Name")->AddComponent<Ink::Text>();
        cell->m_positionText = part("Position")->AddComponent<Ink::Text>();
        cell->m_pointsText = part("Points")->AddComponent<Ink::Text>();
        cell->m_icon = part("Icon")->AddComponent<Ink::Image>();
        cell->m_colorLocalPlayerDifferent = true;
        return cell;
    }
    // Without a layout m_layout stays unset, and Rows must not be called on that widget because it
    // dereferences it.
    RankingWidget* Table(RankingCell* model, bool withLayout = true) {
        Ink::GameObject* go = Ink::GameObject::Create("Table");
        auto* widget = go->AddComponent<RankingWidget>();
        widget->m_cellModel = model;
        if (withLayout) {
            Ink::GameObject* layout = Ink::GameObject::Create("Rows");
            widget->m_layout = layout->AddComponent<Ink::VerticalLayoutGroup>();
        }
        return widget;
    }
    static std::vector<Row> Rows(RankingWidget* widget, const RankingCell& defaults) {
        std::vector<Row> out;
        Ink::Transform* rows = widget->m_layout->transform();
        for (int i = 0; i < rows->childCount(); ++i) {
            Ink::GameObject* go = rows->GetChild(i)->gameObject();
            auto* cell = go->GetComponent<RankingCell>();
            // A non-fatal check, since ASSERT macros cannot be used in a function that returns a
            // value.
            EXPECT_TRUE(go->activeSelf()) << i;
            // The player's row is recognised by its name colour. This works because Model leaves
            // m_playerTextColor at the default that the caller's cell also holds.
            out.push_back({cell->m_nameText->text(), cell->m_positionText->text(), cell->m_pointsText->text(),
                           cell->m_nameText->color() == defaults.m_playerTextColor});
        }
        return out;
    }
};

// One row per entry, in rank order, each its own copy filled from its entry; the player's row in
// the player's colours; built once, so later score changes leave it as it was.
TEST_F(RankingTableTest, TheTableListsEveryEntryInRankOrderOnce) {
    // Creation order differs from rank order, so a table that merely followed creation would fail.
    Entry("Bo", 40);
    Entry("Ada", 50);
    RankedPlayer* me = Entry("Me", 45, true);
    Entry("Cy", 5);
    Frame();  // the manager sorts
    RankingCell* model = Model();
    RankingWidget* table = Table(model);
    Frame();
    const RankingCell defaults;
    const std::vector<Row> expected = {{"Ada", "1", "50pts", false}, {"Me", "2", "45pts", true},
                                       {"Bo", "3", "40pts", false}, {"Cy", "4", "5pts", false}};
    EXPECT_EQ(Rows(table, defaults), expected);
    EXPECT_FALSE(model->gameObject()->activeSelf()) << "the model itself stays hidden";
    EXPECT_EQ(model->m_nameText->text(), "") << "and unfilled";

    // 100 points would lift Me from second to first if the rows were rebuilt.
    me->SetPoints(100);
    Frame();
    Frame();
    EXPECT_EQ(Rows(table, defaults), expected) << "never refreshed";
}

TEST_F(RankingTableTest, WithoutAModelOrALayoutTheTableStaysEmptyAndSaysSo) {
    Entry("Ada", 50);
    Frame();
    // Capture starts after the sorting frame, so the count covers just the two incomplete tables.
    Ink::LogCapture log;
    RankingWidget* noModel = Table(nullptr);
    Table(Model(), false);
    Frame();
    EXPECT_EQ(log.Count(Ink::LogLevel::Error, "RankingWidget"), 2);
    // This table lacks its model but has a layout, so its children can be counted.
    EXPECT_EQ(noModel->m_layout->transform()->childCount(), 0);
}

}  // namespace
}  // namespace InkTest
