/*
 * Builds one animated object from a JSON template and checks how AnimatorHelper plays states by
 * name, calls back when they end and follows the Animator when that changes state by itself. Time
 * moves in steps of 0.125 s, which a float holds exactly, so the end of a state falls on a known
 * frame. The callbacks made by Count all add to m_calls, so its value runs on through a test.
 */
#include "engine/ui/Animator.h"
#include "ui/AnimatorHelper.h"
#include "UiGameFixture.h"

using namespace Ink;
using TamGameplay::AnimatorHelper;

namespace {

class AnimatorHelperTest : public InkTest::UiGameFixture {
public:
    void SetUp() override {
        UiGameFixture::SetUp();
        // Two names are mismatched on purpose: Secret is a state of the controller but not in
        // m_states, and Missing is in m_states but not in the controller.
        const Prefab* t = Template("Animated", R"({"name": "Animated", "components": [
            {"type": "RectTransform"},
            {"type": "Animator", "m_layers": [{"name": "Base", "states": [
                {"name": "Idle", "length": 1, "loop": true, "tracks": [{"path": "", "property": "Scale", "keys": [{"time": 0, "value": 1}]}]},
                {"name": "Press", "length": 0.5, "tracks": [{"path": "", "property": "Scale", "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0.9}]}]},
                {"name": "Shake", "length": 0.5, "next": "Idle", "tracks": [{"path": "", "property": "Rotation", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 10}]}]},
                {"name": "Blink", "tracks": []},
                {"name": "Secret", "length": 1}]}]},
            {"type": "AnimatorHelper", "m_states": ["Idle", "Press", "Shake", "Blink", "Missing"]}]})");
        m_go = Instantiate(t, m_root->transform());
        m_helper = m_go->GetComponent<AnimatorHelper>();
        m_animator = m_go->GetComponent<Animator>();
        Frame(0.125f);
    }
    AnimatorHelper::Action Count() { return AnimatorHelper::Action::Lambda([this] { ++m_calls; }); }
    std::string Current() const { return std::string(m_animator->GetCurrentStateInfo(0).name); }

    GameObject* m_go = nullptr;
    AnimatorHelper* m_helper = nullptr;
    Animator* m_animator = nullptr;
    int m_calls = 0;
};

TEST_F(AnimatorHelperTest, PlaysNamedStatesAndCallsBackOnceAtTheEnd) {
    EXPECT_EQ(Current(), "Idle");
    EXPECT_EQ(m_helper->ActiveState(), "Idle") << "the default state is adopted";
    m_helper->Play("Press", Count());
    // Press lasts 0.5 s: three frames reach 0.375 s, and the fourth ends it.
    Frames(3, 0.125f);
    EXPECT_EQ(m_calls, 0);
    Frame(0.125f);
    EXPECT_EQ(m_calls, 1);
    Frames(4, 0.125f);
    EXPECT_EQ(m_calls, 1);
    m_helper->Play("Blink", Count());
    Frame(0.125f);
    EXPECT_EQ(m_calls, 2) << "a state without length finishes at once";
}

TEST_F(AnimatorHelperTest, RefusedPlaysChangeNothing) {
    // The preparing lambdas capture nothing, so they convert to plain function pointers and get
    // the fixture as an argument.
    struct Case { const char* name; void (*prepare)(AnimatorHelperTest&); const char* state; bool check; };
    const Case cases[] = {
        {"not a named state", [](AnimatorHelperTest&) {}, "Secret", false},
        {"named but not in the controller", [](AnimatorHelperTest&) {}, "Missing", false},
        {"already current with the check", [](AnimatorHelperTest&) {}, "Idle", true},
        {"controller disabled", [](AnimatorHelperTest& t) { t.m_animator->SetEnabled(false); }, "Press", false},
        {"object inactive", [](AnimatorHelperTest& t) { t.m_go->SetActive(false); }, "Press", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one object, so each starts by undoing what the previous one switched
        // off.
        m_animator->SetEnabled(true);
        m_go->SetActive(true);
        m_animator->Play("Idle");
        Frame(0.125f);
        c.prepare(*this);
        m_helper->Play(c.state, Count(), 0.f, c.check);
        EXPECT_EQ(Current(), "Idle");
        // Switched on again before time passes, so that a play merely put off would now show as a
        // callback. The 1.5 s that follow are longer than any state here.
        m_animator->SetEnabled(true);
        m_go->SetActive(true);
        Frames(12, 0.125f);
        EXPECT_EQ(m_calls, 0);
    }
}

TEST_F(AnimatorHelperTest, AnotherCurrentStateFinishesThePlayedOneAndIsAdopted) {
    m_helper->Play("Press", Count());
    Frame(0.125f);
    m_animator->Play("Shake");  // the controller changes state by itself
    Frame(0.125f);
    // Only 0.25 s have passed, half the length of Press, so the callback comes from the state
    // change and not from its end.
    EXPECT_EQ(m_calls, 1);
    EXPECT_EQ(m_helper->ActiveState(), "Shake");
    Frames(4, 0.125f);  // Shake ends and moves on to Idle, which is adopted without a callback
    EXPECT_EQ(Current(), "Idle");
    EXPECT_EQ(m_helper->ActiveState(), "Idle");
    EXPECT_EQ(m_calls, 1);
    // The last argument is a blend time, so the animator is in transition at once, without a
    // frame.
    m_helper->Play("Press", Count(), 0.f, false, 0.25f);
    EXPECT_TRUE(m_animator->IsInTransition(0));
}

}  // namespace
