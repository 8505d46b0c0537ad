/*
 * Builds small UI widgets from prefab JSON, steps the engine by frames, and reads back label
 * texts, active flags and counters. Build is the common way in: it creates the object under the
 * fixture's root and runs one frame, and Writer and Steps add what the typewriter tests need on
 * top of it. Steps turns an animation into a list of label texts, so a whole typing run can be
 * compared in one go. Some tests also drive state outside the widget, such as the audio settings,
 * the frame counter's clock or the bank, and check that the widget follows it.
 */
#include "RewardsFixture.h"

#include "engine/ui/UiAutomation.h"
#include "ui/FrameCounterWidget.h"
#include "ui/SoundToggleWidget.h"
#include "ui/StartScreenNotificationAlert.h"
#include "ui/TextWriter.h"

using namespace TamGameplay;

namespace {

class WidgetsTest : public InkTest::RewardsFixture {
protected:
    // The prefab goes into m_templates instead of a local variable so that it outlives this call.
    // Callers get the object after its first frame, so whatever the components do in that frame
    // has already happened.
    Ink::GameObject* Build(const std::string& json) {
        m_templates.push_back(std::make_unique<Ink::Prefab>("Test/Widget", nlohmann::json::parse(json)));
        Ink::GameObject* go = Ink::Instantiate(m_templates.back().get(), m_root->transform());
        Frame();
        return go;
    }
    TextWriter* Writer(bool sound) {
        return Build(std::string(R"({"name": "Writer", "components": [{"type": "RectTransform"}, {"type": "Text"},
            {"type": "TextWriter", "m_sound": )") + (sound ? "true" : "false") + "}]}")->GetComponent<TextWriter>();
    }
    /// The label after each typing step of text (the first runs at once; then one per frame).
    std::vector<std::string> Steps(TextWriter* writer, const std::string& text, bool* done = nullptr) {
        auto* label = writer->GetComponent<Ink::Text>();
        // A step is due every 0.01 s and each Frame below advances 0.011 s, just over one
        // interval, so a frame types one step. The lambda copies the done pointer, which may be
        // null.
        writer->SetText(text, 0.01f, TextWriter::Action::Lambda([done] { if (done) *done = true; }, Listener()));
        std::vector<std::string> out{label->text()};
        // The cap of 64 frames ends the loop even if the writer never stops typing; the longest
        // text used here needs 7 steps.
        for (int i = 0; i < 64 && writer->IsTyping(); ++i) {
            Frame(0.011f);
            if (out.back() != label->text()) out.push_back(label->text());
        }
        return out;
    }
};

TEST_F(WidgetsTest, SoundToggleFlipsMusicAndEffectsTogether) {
    auto& audio = TamCore::Canopy::Audio();
    audio.SetMusicEnabled(true);
    // The two settings start out different on purpose. One press must switch both off; flipping
    // each on its own would turn the effects on here.
    audio.SetSFXEnabled(false);
    Ink::GameObject* go = Build(R"({"name": "Toggle", "components": [{"type": "RectTransform"},
        {"type": "SoundToggleWidget", "m_on": {"$ref": "on"}, "m_off": {"$ref": "off"}}],
        "children": [{"name": "On", "id": "on"}, {"name": "Off", "id": "off"}]})");
    auto* toggle = go->GetComponent<SoundToggleWidget>();
    EXPECT_TRUE(Ink::UiAutomation::Find("On", true)->activeSelf());
    toggle->OnMusicTooglePressed();
    EXPECT_FALSE(audio.MusicEnabled());
    EXPECT_FALSE(audio.SFXEnabled());
    EXPECT_TRUE(Ink::UiAutomation::Find("Off", true)->activeSelf());
    EXPECT_FALSE(Ink::UiAutomation::Find("On", true)->activeSelf());
    toggle->OnMusicTooglePressed();
    EXPECT_TRUE(audio.MusicEnabled());
    EXPECT_TRUE(audio.SFXEnabled());
}

TEST_F(WidgetsTest, FrameCounterAveragesTheLastThirtyAndSkipsZeroGaps) {
    int64_t now = 1000;
    FrameCounterWidget::SetClock([&] { return now; });
    auto* counter = Build(R"({"name": "Fps", "components": [{"type": "RectTransform"}, {"type": "Text"},
        {"type": "FrameCounterWidget"}]})")->GetComponent<FrameCounterWidget>();
    // The build frame already sampled (a zero gap: skipped).
    EXPECT_EQ(counter->SampleCount(), 0u);
    now += 100;  // one slow frame: 10 fps
    Frame();
    for (int i = 0; i < 29; ++i) {
        now += 20;  // 50 fps
        Frame();
    }
    // The average is the mean of the per-frame rates: (10 + 29 * 50) / 30 = 48.67. Dividing 30
    // frames by the 680 ms they took would give about 44.1 and fail.
    EXPECT_NEAR(counter->Average(), (10.f + 29 * 50.f) / 30.f, 1e-3);
    Frame();  // same millisecond: no sample, no infinity
    EXPECT_TRUE(std::isfinite(counter->Average()));
    now += 20;
    Frame();
    EXPECT_FLOAT_EQ(counter->Average(), 50.f) << "the 31st sample pushed the slow one out";
    EXPECT_EQ(counter->GetComponent<Ink::Text>()->text(), "FPS: 50");
    // The clock lambda holds a reference to the local variable now, so it must be replaced before
    // this function returns.
    FrameCounterWidget::SetClock({});
}

TEST_F(WidgetsTest, TypewriterStepsAndTags) {
    TextWriter* writer = Writer(false);
    struct Case { const char* text; std::vector<std::string> steps; };
    // A tag with a matching end tag arrives in one step together with its content, as in
    // "<b>cd</b>". A '<' that starts no complete pair is typed one character at a time like other
    // text. The last row has a two-byte UTF-8 letter, which must count as one step and never be
    // split.
    const Case cases[] = {
        {"ab<b>cd</b>e", {"a", "ab", "ab<b>cd</b>", "ab<b>cd</b>e"}},
        {"a<3>", {"a", "a<", "a<3", "a<3>"}},
        {"x<", {"x", "x<"}},
        {"x<b", {"x", "x<", "x<b"}},
        {"<b>open", {"<", "<b", "<b>", "<b>o", "<b>op", "<b>ope", "<b>open"}},
        {"é!", {"é", "é!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        bool done = false;
        EXPECT_EQ(Steps(writer, c.text, &done), c.steps);
        EXPECT_TRUE(done);
    }
}

TEST_F(WidgetsTest, TypewriterTalksOnEverySecondCharacterOfEachMessage) {
    TextWriter* talker = Writer(true);
    Steps(talker, "abcde");
    EXPECT_EQ(talker->TalkSoundsPlayed(), 3) << "first, third and fifth";
    // Counting on across messages would sound only on the 7th and 9th characters and give 5 in
    // total instead of 6.
    Steps(talker, "abcde");
    EXPECT_EQ(talker->TalkSoundsPlayed(), 6) << "the rhythm restarts per message";
    TextWriter* quiet = Writer(false);
    Steps(quiet, "abcde");
    EXPECT_EQ(quiet->TalkSoundsPlayed(), 0);
}

TEST_F(WidgetsTest, FinishMessageShowsEverythingWithoutTheCallback) {
    TextWriter* writer = Writer(false);
    bool done = false;
    writer->SetText("hello", 0.05f, TextWriter::Action::Lambda([&] { done = true; }, Listener()));
    // One interval of 0.05 s has passed, so the message is still being typed when it is finished
    // early.
    Frame(0.06f);
    writer->FinishMessage();
    // A full second is far more than the five letters need, so a callback that was still pending
    // would have run by now.
    Run(1.f);
    EXPECT_EQ(writer->GetComponent<Ink::Text>()->text(), "hello");
    EXPECT_FALSE(done);
}

TEST_F(WidgetsTest, BadgesFollowRandomUnlockAffordability) {
    Category("hats", false, {100});
    Item("cap", "hats", 0, "d");
    Item("wizard", "hats", 0, "r");
    MakeManagers({Model({"hats"}, {"cap", "wizard"})});
    Build(R"({"name": "Start", "components": [{"type": "RectTransform"},
        {"type": "StartScreenNotificationAlert", "m_shopNotification": {"$ref": "badge"}}],
        "children": [{"name": "Badge", "id": "badge"}]})");
    Ink::GameObject* badge = Ink::UiAutomation::Find("Badge", true);
    EXPECT_FALSE(badge->activeSelf());
    // No frame is stepped between the bank calls and the checks, so the badge has to change with
    // the balance itself. Taking out a single coin switches it off again, which places the limit
    // exactly at the amount just reached.
    m_bank->AddMoney(100);
    EXPECT_TRUE(badge->activeSelf());
    m_bank->Purchase(1);
    EXPECT_FALSE(badge->activeSelf());
}

}  // namespace
