/*
 * Drives the test runner with small test bodies of known behaviour and checks its order, timing,
 * timeouts and results file. Bodies that report do so at once or from an engine task some frames
 * later, and note their tag and frame in the list behind Calls(). A typical test builds a manager,
 * starts the edit-mode run, ticks the engine as far as needed and then compares that list or the
 * results. The fixture resets the engine and clears the list first, because both outlive a single
 * test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "devtools/TamUnitTestNodeManager.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "../engine/prefs/TempFolder.h"

using namespace TamCore::UnitTest;

namespace {

// What each test body did: its tag and the frame it was invoked in.
struct Call {
    int tag;
    int64_t frame;
    // Lets whole call lists be compared at once, tag and frame together.
    bool operator==(const Call&) const = default;
};
std::vector<Call>& Calls() {
    static std::vector<Call> calls;
    return calls;
}

// The tag is a template argument because the runner is given a plain function, which has no place
// to carry a value; each tag makes a function of its own.
template <int TAG>
void Passes(TamUnitTestCallback& callback) {
    Calls().push_back({TAG, Ink::Time::frameCount()});
    callback.Success();
}

template <int TAG>
void Fails(TamUnitTestCallback& callback) {
    Calls().push_back({TAG, Ink::Time::frameCount()});
    callback.Failed();
}

// Adds nothing to Calls(), so this test shows only in the results and the log.
void Throws(TamUnitTestCallback&) { throw std::runtime_error("broken fixture"); }
void NeverReports(TamUnitTestCallback&) {}

// The callback is held by pointer across the wait, so it must stay alive until the report, even if
// the runner has moved on by then.
template <int FRAMES>
Ink::Task ReportAfter(TamUnitTestCallback* callback) {
    co_await Ink::WaitForFrameCount{FRAMES};
    callback->Success();
}
// The number of frames doubles as the tag, so a wait of three frames is listed as tag 3.
template <int FRAMES>
void PassesAfterFrames(TamUnitTestCallback& callback) {
    Calls().push_back({FRAMES, Ink::Time::frameCount()});
    Ink::TaskScheduler::Start(ReportAfter<FRAMES>(&callback), {});
}

TamUnitTestEntry Edit(const std::string& group, const std::string& name, int priority, TamUnitTestMethod method) {
    return {"RunnerTest", name, TamUnitTestAttribute(UnitTestType::EDIT_MODE, group, name, priority), method};
}

std::vector<std::string> GroupNames(const TamUnitTestNodeGroup& map) {
    std::vector<std::string> names;
    for (const auto& [group, nodes] : map) names.push_back(group);
    return names;
}

class UnitTestRunner : public ::testing::Test {
protected:
    void SetUp() override {
        Ink::Engine::Reset();
        Calls().clear();
    }
    void TearDown() override { Ink::Engine::Reset(); }
    void Frames(int n) {
        // 0.25 is exact in binary, so four ticks add up to exactly one second with no rounding.
        for (int i = 0; i < n; ++i) Ink::Engine::Tick(0.25f);
    }
};

TEST_F(UnitTestRunner, GroupsInCollationOrderAndPrioritiesAscending) {
    // Byte order would put "Banana" and "Donut" first and "Éclair" last of all.
    TamUnitTestNodeManager manager({Edit("cherry", "c", 0, &Passes<5>), Edit("Banana", "b5", 5, &Passes<3>),
                                    Edit("\u00c9clair", "e", 0, &Passes<7>), Edit("Banana", "b-1", -1, &Passes<2>),
                                    Edit("apple", "a", 0, &Passes<1>), Edit("Banana", "b5 again", 5, &Passes<4>),
                                    Edit("Donut", "d", 0, &Passes<6>)});
    ASSERT_NE(manager.NodeInfoGroupEDIT(), nullptr);
    EXPECT_EQ(GroupNames(*manager.NodeInfoGroupEDIT()),
              (std::vector<std::string>{"apple", "Banana", "cherry", "Donut", "\u00c9clair"}));

    // The engine isn't ticked in this test, so the whole run has to happen inside
    // StartEditModeTests().
    const int64_t frame = Ink::Time::frameCount();
    manager.StartEditModeTests();
    EXPECT_TRUE(manager.EditModeTestsDone()) << "tests that report at once cost no frame";
    std::vector<Call> expected;
    // The tags were given out in the expected running order, from apple (1) through the three
    // Banana tests (2 to 4) to the last group (7).
    for (int tag = 1; tag <= 7; ++tag) expected.push_back({tag, frame});
    EXPECT_EQ(Calls(), expected) << "-1 before 5; equal priorities in registration order";
}

TEST_F(UnitTestRunner, LateReportHoldsTheNextTestExactlyThoseFrames) {
    TamUnitTestNodeManager manager(
        {Edit("G", "first", 0, &Passes<1>), Edit("G", "three frames", 1, &PassesAfterFrames<3>), Edit("G", "last", 2, &Passes<9>)});
    const int64_t start = Ink::Time::frameCount();
    manager.StartEditModeTests();
    Frames(2);
    EXPECT_EQ(Calls().size(), 2u) << "the third test waits while the second has not reported";
    Frames(1);
    // The second test begins in the starting frame, because the first reports at once. Its own
    // report comes three frames later, and the last test runs in that same frame rather than the
    // one after.
    EXPECT_EQ(Calls(), (std::vector<Call>{{1, start}, {3, start}, {9, start + 3}}));
    EXPECT_TRUE(manager.EditModeTestsDone());
}

TEST_F(UnitTestRunner, PlayModeTestsAreKeptApartAndNotRunInEditMode) {
    TamUnitTestNodeManager editOnly({Edit("G", "e", 0, &Passes<1>)});
    // A mode without tests has no group map at all, so callers must check for null before they use
    // it.
    EXPECT_EQ(editOnly.NodeInfoGroupPLAY(), nullptr);

    TamUnitTestNodeManager mixed({{"RunnerTest", "p", TamUnitTestAttribute(UnitTestType::PLAY_MODE, "G", "p"), &Passes<2>}});
    EXPECT_EQ(mixed.NodeInfoGroupEDIT(), nullptr);
    ASSERT_NE(mixed.NodeInfoGroupPLAY(), nullptr);
    EXPECT_EQ(mixed.NodeInfoGroupPLAY()->at("G").front().Priority(), -1) << "the attribute's default priority";
    // With no edit-mode tests the run counts as done straight away, and the play-mode body isn't
    // called.
    mixed.StartEditModeTests();
    EXPECT_TRUE(mixed.EditModeTestsDone());
    EXPECT_TRUE(Calls().empty());
}

TEST_F(UnitTestRunner, NoTestsOfAModeWritesNoFileAndRemovesAStaleOne) {
    InkTest::TempFolder base;
    TamUnitTestNodeManager manager({Edit("G", "e", 0, &Passes<1>)});
    const auto stale = TamUnitTestNodeManager::ResultsPath(base.Path(), "PLAY_MODE");
    // Having nothing to write counts as success, so the null map still gives true.
    EXPECT_TRUE(TamUnitTestNodeManager::SaveToJson(manager.NodeInfoGroupPLAY(), "PLAY_MODE", base.Path()));
    EXPECT_FALSE(std::filesystem::exists(base.Path() / "TamTools")) << "nothing is written, not even the folder";

    // The folder has to be made by hand, as the save above created none.
    std::filesystem::create_directories(stale.parent_path());
    InkTest::WriteFile(stale, "{\"UnitTestInfo\": [{\"Result\": true}]}");
    EXPECT_TRUE(TamUnitTestNodeManager::SaveToJson(manager.NodeInfoGroupPLAY(), "PLAY_MODE", base.Path()));
    EXPECT_FALSE(std::filesystem::exists(stale)) << "an old pass must not stand for a run without tests";
}

// Pins the text byte for byte: four spaces per level, the order of the keys, escaped quotes and no
// line break at the end. Bank comes first although Save was registered before it, and each result
// is the one its body reported.
TEST_F(UnitTestRunner, ResultsFileHasTheExactLayout) {
    InkTest::TempFolder base;
    TamUnitTestNodeManager manager({Edit("Save", "Round \"trip\"", 2, &Fails<1>), Edit("Bank", "Purchase", -1, &Passes<2>)});
    manager.StartEditModeTests();
    ASSERT_TRUE(TamUnitTestNodeManager::SaveToJson(manager.NodeInfoGroupEDIT(), "EDIT_MODE", base.Path()));
    EXPECT_EQ(InkTest::ReadFile(base.Path() / "TamTools/tmp/TamselUnitTestResults_EDIT_MODE.json"),
              "{\n"
              "    \"UnitTestInfo\": [\n"
              "        {\n"
              "            \"GroupName\": \"Bank\",\n"
              "            \"TestName\": \"Purchase\",\n"
              "            \"Priority\": -1,\n"
              "            \"Result\": true\n"
              "        },\n"
              "        {\n"
              "            \"GroupName\": \"Save\",\n"
              "            \"TestName\": \"Round \\\"trip\\\"\",\n"
              "            \"Priority\": 2,\n"
              "            \"Result\": false\n"
              "        }\n"
              "    ]\n"
              "}");
}

TEST_F(UnitTestRunner, TimeoutAndThrowingTestFailAndTheRunGoesOn) {
    Ink::LogCapture log;
    TamUnitTestNodeManager manager({Edit("G", "throws", 0, &Throws), Edit("G", "silent", 1, &NeverReports),
                                    Edit("G", "late", 2, &PassesAfterFrames<10>), Edit("G", "fine", 3, &Passes<1>)});
    manager.SetTestTimeout(1.f);  // four frames of 0.25 s
    manager.StartEditModeTests();
    // The throwing test fails at once, and the silent and the late one use up about four frames
    // each. Twenty frames also cover the late report, ten frames after its start, which must not
    // turn the failure into a pass.
    Frames(20);
    ASSERT_TRUE(manager.EditModeTestsDone());
    const NodeList results = TamUnitTestNodeManager::Results(manager.NodeInfoGroupEDIT());
    std::vector<bool> passed;
    for (const auto& r : results.UnitTestInfo) passed.push_back(r.Result);
    EXPECT_EQ(passed, (std::vector<bool>{false, false, false, true})) << "a report after the timeout does not count";
    EXPECT_EQ(log.Count(Ink::LogLevel::Error, "G / throws threw: broken fixture"), 1);
    // Two timeouts, for "silent" and "late"; the throwing test has its own message and isn't
    // counted here.
    EXPECT_EQ(log.Count(Ink::LogLevel::Error, "did not finish"), 2);
}

TEST_F(UnitTestRunner, WithoutTimeoutASilentTestKeepsTheRunnerWaiting) {
    TamUnitTestNodeManager manager({Edit("G", "silent", 0, &NeverReports), Edit("G", "next", 1, &Passes<1>)});
    manager.StartEditModeTests();
    // 200 frames are 50 seconds of engine time, so no time limit applies unless one is set. The
    // list stays empty because the silent body notes nothing and the next one is never reached.
    Frames(200);
    EXPECT_FALSE(manager.EditModeTestsDone());
    EXPECT_TRUE(Calls().empty());
}

}  // namespace
