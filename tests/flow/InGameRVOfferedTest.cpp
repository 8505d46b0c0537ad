/*
 * Checks that a rewarded offer button sends one analytics event over its lifetime. Each pass
 * builds a button on a canvas, runs a frame so that the component gets its event key, sets the
 * reward and clicks or not. Destroying the object and running another frame sends the event to
 * m_sink, where its parameters are compared.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiAutomation.h"
#include "engine/ui/UiBuild.h"
#include "flow/InGameRVOfferedAnalyticsButton.h"
#include "services/CanopyGameCore.h"
#include "services/ServicesFixture.h"

using namespace Ink;
using TamCore::Canopy;

namespace {

class InGameRVOfferedTest : public InkTest::ServicesFixture {};

// The offer's button is pressed the way a player presses it: a click on the canvas.
TEST_F(InGameRVOfferedTest, OneEventPerOfferTellsWhetherTheButtonWasClicked) {
    // Level 2 and stage 1 come back below as int_0 and int_1.
    Canopy::GameCore().OverrideLevel(2);
    Canopy::GameCore().OverrideStage(1);
    Canvas* canvas = UiBuild::CreateCanvas("Canvas");
    for (bool clicked : {true, false}) {
        SCOPED_TRACE(clicked);
        m_sink.lines.clear();
        GameObject* go = UiBuild::Element("OfferButton", canvas->transform(), {0.5f, 0.5f}, {300.f, 120.f});
        go->AddComponent<Image>();
        go->AddComponent<Button>();
        auto* offer = go->AddComponent<TamGameplay::InGameRVOfferedAnalyticsButton>();
        Frames(1);
        EXPECT_GE(offer->m_evKey, 0);
        offer->SetOfferReward("coins_x3");
        if (clicked) {
            ASSERT_TRUE(UiAutomation::Click("OfferButton"));
        }
        // A click alone sends nothing; it only decides the bool_0 reported when the offer goes
        // away.
        EXPECT_TRUE(m_sink.lines.empty());
        Destroy(go);
        Frames(1);
        ASSERT_EQ(m_sink.lines.size(), 1u);
        EXPECT_EQ(m_sink.lines[0]["event"], "in_game_rv_offered");
        EXPECT_EQ(m_sink.lines[0]["params"], nlohmann::json({{"join_key", "in_game_rv_offered"},
                                                              {"string_0", "coins_x3"},
                                                              {"int_0", 2},
                                                              {"int_1", 1},
                                                              {"bool_0", clicked}}));
    }
    // Both offers, clicked and unclicked, must have closed their events.
    EXPECT_EQ(Canopy::Analytics().OpenEventCount(), 0);
}

}  // namespace
