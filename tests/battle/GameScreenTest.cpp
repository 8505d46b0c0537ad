/*
 * Tests the battle screen against a real stage: the crew tray, the drive button, the result banner
 * and the ink gauge, along with the battle sounds. Show builds the stage, puts the screen prefab
 * on a canvas and then announces the start of the game. After that, tests act through simulated
 * pointer input or raise gameplay events, and read the widgets back. Steps between input and check
 * give the UI time to respond.
 */
#include "StageBuilder.h"
#include "battle/BattleSfx.h"
#include "battle/GameScreen.h"
#include "battle/PlayerTyre.h"
#include "engine/base/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAutomation.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSystem.h"
#include "input/TouchArea.h"
#include "input/VirtualJoystick.h"

using namespace Ink;
using TamGameplay::GameplayEvents;

namespace BattleTest {

class GameScreenTest : public PlacementFixture {
protected:
    // The tray entries become slots in the order given, so index 0 is the first data asset. The
    // start event is sent after the screen has been created, so that the screen can receive it.
    void Show(const std::vector<std::string>& tray) {
        UiSystem::Get();
        BuildStage(tray);
        Canvas* canvas = UiBuild::CreateCanvas("Canvas");
        // These stages hold no bank: the screen's coin counter reports that, which is not looked at here.
        LogCapture noBank;
        GameObject* go = Instantiate(Resources::LoadPrefab("Prefabs/Battle/GameScreen"), canvas->transform());
        screen = go->GetComponent<GameScreen>();
        GameplayEvents::SendGameStartedEvent();
        Step();
    }
    Text* Label(int i) const { return screen->m_warrior1Text[static_cast<size_t>(i)].Get(); }
    Button* TrayButton(int i) const { return screen->m_warrior1Button[static_cast<size_t>(i)].Get(); }
    // Presses through the pointer at the button's centre instead of calling its handler, so a
    // covered or disabled button behaves as it would for a player. The steps let the press and the
    // release be seen separately.
    void PressTray(int i) {
        const Vector2 at = UiAutomation::ScreenCenter(TrayButton(i)->gameObject());
        ScriptedInput::PointerDown(at);
        Step(2);
        ScriptedInput::PointerUp(at);
        Step(2);
    }

    GameScreen* screen = nullptr;
};

TEST_F(GameScreenTest, TheTrayShowsEachTypesPictureAndCountThenCountsDownOnPresses) {
    Show({"Prefabs/Battle/Data/Archer3", "Prefabs/Battle/Data/Sword2"});
    EXPECT_EQ(Label(0)->text(), "x3");
    EXPECT_EQ(Label(1)->text(), "x2");
    EXPECT_EQ(screen->m_warrior1[0]->sprite(), "Prefabs/Battle/Sprites/Archer");
    PressTray(0);
    // The comparison is exact: the starting count is written with a small x, and counts after a
    // press with a capital X.
    EXPECT_EQ(Label(0)->text(), "X2");
    EXPECT_EQ(FindObjectsOfType<Characters>().size(), 1u) << "the press spawned a crew member under the finger";

    struct Press { const char* label; bool live; };
    // The slot starts with two. The first press leaves one, the second empties it and turns off
    // button, label and badge, and the third must change nothing.
    const Press presses[] = {{"X1", true}, {"X0", false}, {"X0", false}};
    for (const Press& p : presses) {
        SCOPED_TRACE(p.label);
        PressTray(1);
        EXPECT_EQ(Label(1)->text(), p.label);
        EXPECT_EQ(TrayButton(1)->interactable(), p.live);
        EXPECT_EQ(Label(1)->gameObject()->activeSelf(), p.live);
        EXPECT_EQ(screen->m_textHolder[1]->activeSelf(), p.live);
    }
    // One archer and two swordsmen; the press on the empty slot must not add a fourth.
    EXPECT_EQ(FindObjectsOfType<Characters>().size(), 3u) << "a press on an empty slot spawns nothing";
}

TEST_F(GameScreenTest, TrayCaptionAndCountNeverShareSpace) {
    Show({"Prefabs/Battle/Data/Archer3", "Prefabs/Battle/Data/Sword2"});
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        Transform* button = TrayButton(i)->transform();
        const Rect caption = button->Find("Name")->GetComponent<RectTransform>()->ScreenRect();
        const Rect count = screen->m_textHolder[static_cast<size_t>(i)]->GetComponent<RectTransform>()->ScreenRect();
        // Two rectangles are apart when one ends before the other begins on either axis. Edges
        // that merely touch count as apart.
        const bool apart = caption.XMax() <= count.x || count.XMax() <= caption.x || caption.YMax() <= count.y ||
                           count.YMax() <= caption.y;
        EXPECT_TRUE(apart) << "caption and count badge overlap";
    }
}

TEST_F(GameScreenTest, TheFightsEndShowsWhoWonUntilTheRestart) {
    Show({"Prefabs/Battle/Data/Archer3"});
    EXPECT_FALSE(screen->m_resultBanner->activeSelf()) << "hidden while placing and fighting";
    struct Case { bool playerLost; const char* text; };
    for (const Case& c : {Case{true, "Defeat"}, Case{false, "Victory"}}) {
        SCOPED_TRACE(c.text);
        // Voices and banner are cleared for each case; otherwise the leftovers of the defeat could
        // satisfy the checks for the victory, or break the one that expects no other sting.
        BattleSfx::Reset();
        screen->m_resultBanner->SetActive(false);
        GameplayEvents::GameFinished.Invoke(c.playerLost);
        Step();
        EXPECT_TRUE(screen->m_resultBanner->activeInHierarchy());
        EXPECT_EQ(screen->m_resultText->text(), c.text);
        EXPECT_EQ(BattleSfx::Voices(c.playerLost ? BattleSound::Defeat : BattleSound::Victory), 1) << "its sting plays";
        EXPECT_EQ(BattleSfx::Voices(c.playerLost ? BattleSound::Victory : BattleSound::Defeat), 0);
    }
}

TEST_F(GameScreenTest, AVolleyOfOneClipSoundsWithAtMostItsVoiceCap) {
    BattleSfx::Reset();
    for (int i = 0; i < 5; ++i) BattleSfx::Play(BattleSound::Shot);
    // Five plays in the same frame yield three voices; the two beyond the cap are not heard.
    EXPECT_EQ(BattleSfx::Voices(BattleSound::Shot), 3) << "the shipped cap";
    BattleSfx::Play(BattleSound::Hit);
    EXPECT_EQ(BattleSfx::Voices(BattleSound::Hit), 1) << "each clip has its own voices";
    Step(15);  // 0.3 s: the 0.2 s shot clips have ended
    EXPECT_EQ(BattleSfx::Voices(BattleSound::Shot), 0);
    // Voices that have ended give their place back, so a new shot counts as one again.
    BattleSfx::Play(BattleSound::Shot);
    EXPECT_EQ(BattleSfx::Voices(BattleSound::Shot), 1);
}

TEST_F(GameScreenTest, WithNoCrewManagerAPressLeavesTheTrayAsItWas) {
    Show({"Prefabs/Battle/Data/Archer3"});
    Destroy(manager->gameObject());
    Step();
    PressTray(0);
    // Still the small x of the starting label: the press did not rewrite the text, let alone lower
    // the count.
    EXPECT_EQ(Label(0)->text(), "x3");
    EXPECT_TRUE(TrayButton(0)->interactable());
}

TEST_F(GameScreenTest, DriveHidesTheDrawingControlsButNotTheTouchAreaAndTheGaugeShowsTheInk) {
    Show({"Prefabs/Battle/Data/Archer3"});
    // Someone must stand on the cart, or the drive button would refuse the click below.
    Place(CharcterType::Archer, 1);
    // The driving vehicle: its joystick steers the player's tyres.
    GameObject* vehicle = Make("PlayerVehicle");
    GameObject* tyre = Make("Tyre");
    AddBody(tyre, false, false);
    tyre->SetActive(true);
    auto* tyres = vehicle->AddComponent<PlayerTyre>();
    tyres->m_tyre.emplace_back(tyre->GetComponent<Rigidbody>());
    vehicle->AddComponent<TamGameplay::VirtualJoystick>();
    vehicle->SetActive(true);
    Step();
    GameplayEvents::Ink.Invoke(0.4f);
    EXPECT_FLOAT_EQ(screen->m_slider->fillAmount(), 0.4f);
    int drives = 0;
    auto counter = Callback<void()>::Lambda([&] { ++drives; });
    GameplayEvents::DriveVehicle += counter;
    EXPECT_TRUE(UiAutomation::Click("Drive"));
    // The callback refers to the local counter, so it has to leave the event before the test
    // returns.
    GameplayEvents::DriveVehicle -= counter;
    EXPECT_EQ(drives, 1);
    EXPECT_FALSE(screen->m_DrawUi->activeSelf());
    auto* area = FindObjectOfType<TamGameplay::TouchArea>();
    ASSERT_TRUE(area);
    EXPECT_TRUE(area->IsActiveAndEnabled());
    ScriptedInput::PointerDown({270, 480});
    Step(2);
    EXPECT_TRUE(TamGameplay::TouchArea::IsInputDown()) << "presses still reach the touch area";
    EXPECT_TRUE(screen->m_stick->activeSelf()) << "the stick shows under the finger";
    // The finger moves 130 pixels to the right of where it went down, and that lean becomes the
    // steering direction. Lifting it must hide the stick and clear the click flag.
    ScriptedInput::PointerMove({400, 480});
    Step(2);
    EXPECT_TRUE(tyres->m_clickFlag);
    EXPECT_GT(tyres->m_moveDir.x, 0.2f) << "leaning right drives right";
    ScriptedInput::PointerUp({400, 480});
    Step(2);
    EXPECT_FALSE(screen->m_stick->activeSelf());
    EXPECT_FALSE(tyres->m_clickFlag);
}

TEST_F(GameScreenTest, DriveIsRefusedWithAHintUntilACrewMemberStandsOnTheCart) {
    Show({"Prefabs/Battle/Data/Archer3"});
    Button* drive = screen->m_driveButton.Get();
    ASSERT_TRUE(drive);
    Image* face = drive->GetComponent<Image>();
    const Color ready = Color(0.239f, 0.745f, 0.361f, 1.f);  // the template's green
    int drives = 0;
    auto counter = Callback<void()>::Lambda([&] { ++drives; });
    GameplayEvents::DriveVehicle += counter;
    // Tries both ways in: a click on the button and a direct call of Drive(). The second shows
    // that the screen checks for itself and does not rely on the button being disabled.
    auto refused = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_FALSE(drive->IsInteractable());
        EXPECT_EQ(face->color(), screen->m_driveOffColor) << "greyed";
        EXPECT_TRUE(screen->m_driveHint->activeInHierarchy()) << "with the hint";
        UiAutomation::Click("Drive");
        Step();
        screen->Drive();
        EXPECT_EQ(drives, 0);
        EXPECT_TRUE(screen->m_DrawUi->activeSelf()) << "the drawing controls stay";
    };
    refused("an empty cart");
    // A crew member dropped beside the cart falls to the ground and is out: still no one aboard.
    GameObject* ground = Make("Ground", {0, -3, 0});
    // The ground layer makes the landing count as a fall. The box's top lies at y = -2.5, below
    // the cart.
    ground->SetLayer(11);
    AddBox(ground, {40, 1, 40});
    ground->SetActive(true);
    PressAndDrag(CharcterType::Archer, {-2, 3, 0}, {-2, 1.5f, 0});
    // Fetched while the crew member is still held, since this is the manager's reference to the
    // one being dragged.
    Characters* dropped = manager->m_clickedCharcter.Get();
    Release({-2, 1.5f, 0});
    StepSeconds(1.5f);
    ASSERT_TRUE(dropped);
    EXPECT_TRUE(dropped->isDie);
    refused("a crew member on the ground");

    Place(CharcterType::Archer, 2);
    Step();
    EXPECT_TRUE(drive->IsInteractable());
    // Compared with a tolerance and without alpha, because only the return from grey to green
    // matters.
    EXPECT_TRUE(Vec::Approximately(Vector3(face->color().r, face->color().g, face->color().b), Vector3(ready.r, ready.g, ready.b), 0.01f));
    EXPECT_FALSE(screen->m_driveHint->activeInHierarchy());
    EXPECT_TRUE(UiAutomation::Click("Drive"));
    Step();
    GameplayEvents::DriveVehicle -= counter;
    EXPECT_EQ(drives, 1);
    EXPECT_FALSE(screen->m_DrawUi->activeSelf());
}

}  // namespace BattleTest
