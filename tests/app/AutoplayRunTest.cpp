/*
 * Lets the bot play real fights in the built executable and checks the JSON report it prints. The
 * Autoplay helper runs the program and parses its standard output; the tests then compare the
 * report's figures with one another, so that totals, per-stage and per-level numbers must agree.
 * Few exact results are fixed, which leaves room for changes in game balance.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "AppShell.h"

namespace {

using InkTest::AppRun;
using InkTest::RunApp;
using nlohmann::json;

class AutoplayRunTest : public ::testing::Test {
protected:
    std::string With(const std::string& args) const { return args + " --data-dir '" + m_data.Path().string() + "'"; }
    // Uses EXPECT because the fatal ASSERT macros need a function returning void. After a failure
    // the caller still gets a value, possibly a discarded one, so tests check the report before
    // they index into it.
    json Autoplay(const std::string& args) {
        const AppRun run = RunApp(With("--autoplay --headless --report - " + args));
        EXPECT_EQ(run.code, 0) << run.err.substr(0, 2000);
        json report = json::parse(run.out, nullptr, false);
        EXPECT_FALSE(report.is_discarded()) << run.out.substr(0, 300);
        return report;
    }
    InkTest::TempFolder m_data;
};

// Offline earnings open over the start screen; the bot must press them away to get to a fight.
TEST_F(AutoplayRunTest, AfterTimeAwayTheBotClosesTheOfflinePopUpAndFights) {
    // Prepares the saved state in the same data folder that the autoplay run below then reads;
    // without it there would be no pop-up to close.
    ASSERT_EQ(RunApp(With("save away 7200")).code, 0);
    const json report = Autoplay("--fights 1");
    EXPECT_EQ(report.value("fights", 0), 1);
    EXPECT_GE(report.value("pop_ups_closed", 0), 1);
}

// Every fight lands in exactly one stage's figures, as a win, a loss or a timeout.
TEST_F(AutoplayRunTest, PerStageFiguresAddUpToTheRun) {
    struct Case {
        const char* args;
        int level, stage;
    };
    // The first case leaves the stage to the program and expects level 0, stage 0; the second pins
    // another one.
    for (const Case& c : {Case{"--fights 5 --seed 3", 0, 0}, Case{"--fights 4 --seed 5 --level 2 --stage 1", 2, 1}}) {
        SCOPED_TRACE(c.args);
        const json report = Autoplay(c.args);
        // Fatal, because indexing a const JSON object with an absent key is undefined.
        ASSERT_TRUE(report.contains("stages"));
        int fights = 0, wins = 0;
        for (const json& st : report["stages"]) {
            EXPECT_EQ(st["level"], c.level);
            EXPECT_EQ(st["stage"], c.stage) << "a pinned stage is played alone";
            const int n = st["fights"];
            // Five fights might split into 3 wins, 1 loss and 1 timeout. Stalls are no fourth
            // outcome: they are only bounded by the number of fights.
            EXPECT_EQ(st["wins"].get<int>() + st["losses"].get<int>() + st["timeouts"].get<int>(), n);
            EXPECT_LE(st["stalls"].get<int>(), n);
            EXPECT_EQ(st["seconds"].size(), static_cast<size_t>(n));
            EXPECT_EQ(st["crew_standing"].size(), static_cast<size_t>(n));
            int standing = 0;
            for (int s : st["crew_standing"]) standing += s;
            EXPECT_EQ(standing, st["crew_standing_total"].get<int>());
            EXPECT_LE(standing, st["crew_placed_total"].get<int>());
            for (double s : st["seconds"]) EXPECT_GT(s, 0.0);
            fights += n;
            wins += st["wins"].get<int>();
        }
        // Compared after all stages are summed, so a fight missing from the stages or counted in
        // two of them shows up here.
        EXPECT_EQ(fights, report["fights"].get<int>());
        EXPECT_EQ(wins, report["player_wins"].get<int>());
    }
}

// From a fresh folder the bot plays on through the levels, buying between fights; the balance it
// ends with is what the fights paid less what it spent.
TEST_F(AutoplayRunTest, ACampaignFromAFreshFolderReachesTheSecondLevelAndItsCoinsAddUp) {
    const json report = Autoplay("--campaign --fights 20 --seed 2");
    ASSERT_TRUE(report.value("campaign", false));
    // Fatal, since the lines below index the first two levels. The 20 fights must be enough for
    // the bot to finish level 0.
    ASSERT_GE(report["levels"].size(), 2u) << report["levels"].dump();
    EXPECT_EQ(report["levels"][0]["level"], 0);
    EXPECT_TRUE(report["levels"][0]["finished"].get<bool>());
    EXPECT_EQ(report["levels"][1]["level"], 1);
    int fights = 0, levelFights = 0;
    int64_t earned = 0, spent = 0;
    for (const json& st : report["stages"]) {
        fights += st["fights"].get<int>();
        earned += st["coins_total"].get<int64_t>();
        spent += st["coins_spent"].get<int64_t>();
    }
    for (const json& lv : report["levels"]) levelFights += lv["fights"].get<int>();
    EXPECT_EQ(fights, report["fights"].get<int>());
    EXPECT_EQ(levelFights, fights);
    // One balance is recorded per fight. The check is fatal because back() on an empty array is
    // undefined.
    ASSERT_EQ(report["coins_after_fight"].size(), static_cast<size_t>(fights));
    // Holds only from a fresh folder, where no earlier coins exist: 500 earned and 320 spent must
    // leave 180.
    EXPECT_EQ(report["coins_after_fight"].back().get<int64_t>(), earned - spent);
    EXPECT_GT(spent, 0) << "the bot bought something on the way";
}

}  // namespace
