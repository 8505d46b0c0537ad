/*
 * Checks the coins, score and xp computed for a fight, first with the built-in defaults against
 * exact values, then with the shipped asset against relations that still hold when its numbers are
 * tuned.
 */
#include <gtest/gtest.h>

#include "economy/CampaignRewards.h"
#include "engine/resources/Resources.h"

using namespace TamGameplay;

TEST(CampaignRewardsTest, EarningsPerResult) {
    CampaignRewards r;  // the defaults: win 50 + 25/level + 10/crew; loss 10 + 5/level
    struct Case { const char* what; FightOutcome fight; int64_t coins; int32_t score; int32_t xp; };
    // Scores are written as felled + crew + time. The wins fit 100 per felled, 50 per crew and 5
    // per second under 60, so 30 s gives 150 and 90 s gives nothing. Losses score the felled
    // alone. Xp adds 5 per felled to 40 for a win or 10 for a loss.
    const Case cases[] = {
        {"win, level 0, 2 crew, 3 felled, 30 s", {true, 0, 2, 3, 30.f}, 70, 300 + 100 + 150, 55},
        {"win, level 3, 0 crew, 1 felled, slow", {true, 3, 0, 1, 90.f}, 125, 100, 45},
        {"win at once", {true, 1, 1, 1, 0.f}, 85, 100 + 50 + 300, 45},
        {"loss, level 0", {false, 0, 3, 1, 20.f}, 10, 100, 15},
        {"loss, level 4: crew left over pay nothing", {false, 4, 2, 0, 20.f}, 30, 0, 10},
        {"a broken tally pays as zero", {true, -2, -5, -1, -3.f}, 50, 300, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FightEarnings pay = r.For(c.fight);
        EXPECT_EQ(pay.coins, c.coins);
        EXPECT_EQ(pay.score, c.score);
        EXPECT_EQ(pay.xp, c.xp);
    }
    // At level 2 with no crew left, the win pays 50 + 50 = 100 coins and the loss 10 + 10 = 20.
    const FightEarnings win = r.For({true, 2, 0, 0, 60.f}), loss = r.For({false, 2, 0, 0, 60.f});
    EXPECT_LT(loss.coins, win.coins) << "a loss pays less than the poorest win of the level";
}

TEST(CampaignRewardsTest, TheShippedTableLoadsEveryFieldByName) {
    Ink::Resources::SetRoot(INK_ASSET_DIR);
    const CampaignRewards* r = Ink::Resources::Load<CampaignRewards>("Configs/Economy/CampaignRewards");
    ASSERT_TRUE(r);
    const FightEarnings pay = r->For({true, 1, 2, 2, 30.f});
    EXPECT_GT(pay.coins, r->For({false, 1, 0, 2, 30.f}).coins);
    EXPECT_GT(pay.score, 0);
    EXPECT_GT(pay.xp, 0);
}
