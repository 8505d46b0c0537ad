/*
 * Checks two visible parts of the reward system against real game objects built from inline JSON.
 * Key cells are driven through their animation calls while a recording audio service notes each
 * sound, so the order of animation, sound and callback can be compared. The customisable car needs
 * the managers as well: equipping through the model raises events, and its controller answers by
 * showing or hiding the parts. Time moves only through Frame and Run, so whatever holds before the
 * first of them happened inside the call itself.
 */
#include "RewardsFixture.h"

#include "common/RecordingAudio.h"
#include "engine/ui/UiAnimator.h"
#include "rewards/ObjectCustomisationController.h"
#include "rewards/ObjectCustomisationItem.h"
#include "rewards/PrizeBoxKeyCell.h"
#include "services/Canopy.h"

using namespace TamGameplay;
using Calls = std::vector<std::string>;

namespace {

/// The reward fixture with a recording audio service and the paint category: red (default),
/// blue 100, green 300.
class PrizeBoxAndPartsTest : public InkTest::RewardsFixture {
protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        // The recorder logs clips by name, so this text is what the expected call strings contain.
        m_audio.list.PrizeBoxKeyUnlocked.audioClip = "KeyUnlocked";
        // Installed after the base SetUp, which starts the studio audio, so that the sounds of the
        // test reach m_audio.
        TamCore::Canopy::Audio().SetService(&m_audio);
        Category("paint");
        Item("red", "paint", 0, "d");
        Item("blue", "paint", 100);
        Item("green", "paint", 300);
    }
    void TearDown() override {
        // Unhooked before the fixture goes away, because the service is a plain pointer to one of
        // its members.
        TamCore::Canopy::Audio().SetService(nullptr);
        RewardsFixture::TearDown();
    }
    // Called by the parts test alone; the key cells work without any manager.
    void LaunchModel() { MakeManagers({Model({"paint"}, {"red", "blue", "green"}), {{"type", "ProgressRewardManager"}}}); }
    // Turns JSON into a live object under the root canvas. The prefab is kept in m_templates so
    // that it outlives the instance, and the list's size makes the name unique: after LaunchModel
    // has stored the managers, the first one is "Test/Built1".
    Ink::GameObject* Build(const std::string& json) {
        m_templates.push_back(std::make_unique<Ink::Prefab>("Test/Built" + std::to_string(m_templates.size()),
                                                            nlohmann::json::parse(json)));
        return Ink::Instantiate(m_templates.back().get(), m_root->transform());
    }
    // Builds a key cell with or without an animator. The animator text ends in a comma because the
    // cell component follows it, and both fragments are empty together, so m_anim never refers to
    // a missing component. The 0.5 s length of the awarded state is what the timing checks count
    // on.
    PrizeBoxKeyCell* Cell(bool withAnimator = true) {
        const std::string animator = withAnimator ? R"({"type": "UiAnimator", "id": "anim", "m_states": [
            {"name": "PrizeChest-KeyIdle", "length": 0.2, "loop": true}, {"name": "PrizeChest-KeyAwarded", "length": 0.5},
            {"name": "PrizeChest-KeyLocked", "length": 0.2}, {"name": "PrizeChest-KeyUnlocked", "length": 0.2}]},)"
                                                  : "";
        const std::string ref = withAnimator ? R"(, "m_anim": {"$ref": "anim"})" : "";
        return Build(R"({"name": "Key", "components": [{"type": "RectTransform"}, )" + animator +
                     R"({"type": "PrizeBoxKeyCell")" + ref + "}]}")
            ->GetComponent<PrizeBoxKeyCell>();
    }

    InkTest::RecordingAudio m_audio;
};

// The awarded key plays its animation to the end, then the key sound, then the caller goes on.
TEST_F(PrizeBoxAndPartsTest, ARewardedKeySoundsAfterItsAnimationThenCallsBack) {
    PrizeBoxKeyCell* cell = Cell();
    Calls log;
    // The callback looks at the recorded sounds as it runs, so the log shows the order and not
    // merely that both happened.
    cell->PlayRewardedAnim(PrizeBoxKeyCell::Action::Lambda(
        [&] { log.push_back(m_audio.calls.empty() ? "callback before the sound" : "callback"); }, Listener()));
    EXPECT_EQ(cell->GetComponent<Ink::UiAnimator>()->CurrentState(), PrizeBoxKeyCell::ANIM_PRIZECHEST_KEYAWARDED);
    // 0.4 s is still inside the 0.5 s clip; the further 0.2 s below passes its end.
    Run(0.4f);
    EXPECT_EQ(m_audio.calls, Calls{});
    EXPECT_EQ(log, Calls{});
    Run(0.2f);
    EXPECT_EQ(m_audio.calls, Calls{"one-shot KeyUnlocked ch2"});
    EXPECT_EQ(log, Calls{"callback"});
    Run(1.f);
    EXPECT_EQ(log.size(), 1u) << "once";

    // Without an animator there is nothing to wait for.
    m_audio.calls.clear();
    int called = 0;
    Cell(false)->PlayRewardedAnim(PrizeBoxKeyCell::Action::Lambda([&] { ++called; }, Listener()));
    // No frame has run since the call, so without an animator the sound and the callback both come
    // before PlayRewardedAnim returns.
    EXPECT_EQ(m_audio.calls, Calls{"one-shot KeyUnlocked ch2"});
    EXPECT_EQ(called, 1);
}

TEST_F(PrizeBoxAndPartsTest, KeyCellStatesAndVisibility) {
    PrizeBoxKeyCell* cell = Cell();
    auto* anim = cell->GetComponent<Ink::UiAnimator>();
    cell->PlayLockedAnim();
    EXPECT_EQ(anim->CurrentState(), PrizeBoxKeyCell::ANIM_PRIZECHEST_KEYLOCKED);
    cell->PlayUnlockedAnim();
    EXPECT_EQ(anim->CurrentState(), PrizeBoxKeyCell::ANIM_PRIZECHEST_KEYUNLOCKED);
    cell->UseKey();
    EXPECT_FALSE(cell->gameObject()->activeSelf());
    cell->ShowKey();
    EXPECT_TRUE(cell->gameObject()->activeSelf());
    // One second outlasts the 0.2 s locked and unlocked clips, so a sound tied to their end would
    // have been recorded by now.
    Run(1.f);
    EXPECT_EQ(m_audio.calls, Calls{}) << "only the awarded key sounds";
}

// A customisable object shows each part exactly while its item is equipped, parts that start
// hidden and nested ones included; a part set to manual keeps what it is told.
TEST_F(PrizeBoxAndPartsTest, ThePartsFollowTheEquippedItems) {
    // The managers come before the car, so red is already equipped when the parts first ask.
    LaunchModel();
    Ink::GameObject* car = Build(R"({"name": "Car", "components": [{"type": "ObjectCustomisationController"}],
      "children": [
        {"name": "Red", "components": [{"type": "ObjectCustomisationItem", "m_data": "Test/Item/red"}]},
        {"name": "Blue", "active": false, "components": [{"type": "ObjectCustomisationItem", "m_data": "Test/Item/blue"}]},
        {"name": "Body", "children": [
          {"name": "BlueTrim", "components": [{"type": "ObjectCustomisationItem", "m_data": "Test/Item/blue"}]}]},
        {"name": "Manual", "components": [{"type": "ObjectCustomisationItem", "m_data": "Test/Item/green",
                                           "m_automaticallyUpdate": false}]}]})");
    auto* controller = car->GetComponent<ObjectCustomisationController>();
    Frame();
    // Reads the object's own active flag, not that of its parents, so BlueTrim is judged apart
    // from Body.
    auto shown = [&](const char* path) { return car->transform()->Find(path)->gameObject()->activeSelf(); };
    EXPECT_TRUE(shown("Red"));
    EXPECT_FALSE(shown("Blue"));
    EXPECT_FALSE(shown("Body/BlueTrim"));
    EXPECT_TRUE(shown("Manual")) << "not equipped, but not updated automatically";
    // Blue and Body/BlueTrim: a hidden part and a nested one are both registered.
    EXPECT_EQ(controller->PartsOf("blue").size(), 2u);
    EXPECT_EQ(controller->GetCurrentCustomization(), car->transform()->Find("Red")->gameObject());

    // True equips as well. The parts switch within this call, since the checks below run without a
    // frame in between.
    Model().UnlockCustomisationWithClientID("blue", true);
    EXPECT_FALSE(shown("Red"));
    EXPECT_TRUE(shown("Blue"));
    EXPECT_TRUE(shown("Body/BlueTrim"));
    // Two parts belong to blue; the one returned is Blue, not the nested trim.
    EXPECT_EQ(controller->GetCurrentCustomization(), car->transform()->Find("Blue")->gameObject());

    auto* manual = car->transform()->Find("Manual")->gameObject()->GetComponent<ObjectCustomisationItem>();
    manual->ManuallyUpdate(false);
    EXPECT_FALSE(shown("Manual"));
    Model().UnlockCustomisationWithClientID("green", true);
    EXPECT_FALSE(shown("Manual")) << "equipping does not override a manual part";

    // Gone with its object: equip events reach no destroyed part.
    Ink::Destroy(car);
    Frame();
    // green is equipped at this point, so toggling red is a real change and raises the event with
    // the car already gone.
    Model().ToggleEquipped(Model().FindItem("red"));
    EXPECT_TRUE(Model().IsEquipped("red"));
}

}  // namespace
