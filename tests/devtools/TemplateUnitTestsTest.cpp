/*
 * Checks that the test macro registers a method with its details, and that the command runs the
 * registered edit-mode tests and records their results. The first test calls the registered method
 * directly with a recording delegate; the others run the command on temporary folders and parse
 * the JSON it leaves. The registry and the data folder path are shared by the whole process, so a
 * test that changes them puts them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "devtools/TamUnitTestNodeManager.h"
#include "devtools/UnitTestCommand.h"
#include "engine/prefs/DataFolder.h"
#include "../engine/prefs/TempFolder.h"

using namespace TamCore::UnitTest;

// Play mode, so the edit-mode run of the command below does not pick it up.
constexpr int MACRO_LINE = __LINE__ + 1;
// Keep the body on this one line, directly below MACRO_LINE: the reported line is that of the
// Success() call.
TAM_UNIT_TEST(MacroTests, ReportsItsCaller, UnitTestType::PLAY_MODE, "Macro", "Reports its caller", 3) { callback.Success(); }

namespace {

// Keeps just the latest report; an empty "what" means that none has arrived.
struct Reported : TamUnitTestCallback::IDelegate {
    void OnSuccess(const std::string& name, const std::string& path, int line) override { Note("success", name, path, line); }
    void OnFailure(const std::string& name, const std::string& path, int line) override { Note("failure", name, path, line); }
    void Note(const char* kind, const std::string& name, const std::string& path, int line) {
        what = kind;
        caller = name;
        file = path;
        this->line = line;
    }
    std::string what, caller, file;
    int line = 0;
};

TEST(UnitTestRegistration, MacroRegistersTheMethodWithItsCaller) {
    const auto& entries = TamUnitTestRegistry::Entries();
    auto it = std::find_if(entries.begin(), entries.end(), [](const TamUnitTestEntry& e) { return e.className == "MacroTests"; });
    ASSERT_NE(it, entries.end());
    EXPECT_EQ(it->methodName, "ReportsItsCaller");
    EXPECT_EQ(it->attribute.TestType(), UnitTestType::PLAY_MODE);
    EXPECT_EQ(it->attribute.GroupName(), "Macro");
    EXPECT_EQ(it->attribute.TestName(), "Reports its caller");
    EXPECT_EQ(it->attribute.Priority(), 3);

    Reported reported;
    TamUnitTestCallback callback;
    it->method(callback);
    EXPECT_TRUE(reported.what.empty()) << "no delegate: the report goes nowhere";
    callback.Initialise(&reported);
    it->method(callback);
    EXPECT_EQ(reported.what, "success");
    // Searches for the name because the text for a function may hold more than its bare name,
    // depending on the compiler. The file is checked by its ending for a similar reason, as the
    // folder in front depends on the build.
    EXPECT_NE(reported.caller.find("ReportsItsCaller"), std::string::npos) << reported.caller;
    EXPECT_TRUE(reported.file.ends_with("TemplateUnitTestsTest.cpp")) << reported.file;
    EXPECT_EQ(reported.line, MACRO_LINE);
}

TEST(UnitTestCommandRun, TemplateTestsAllPassOnAScratchDataFolder) {
    InkTest::TempFolder player, results;
    Ink::DataFolder::SetPath(player.Path());
    EXPECT_EQ(UnitTestCommand::Run(results.Path()), 0);
    EXPECT_EQ(Ink::DataFolder::Path(), player.Path()) << "the player's folder is back after the run";
    EXPECT_TRUE(std::filesystem::is_empty(player.Path())) << "the run never writes into the player's folder";
    Ink::DataFolder::SetPath({});

    const auto json = nlohmann::json::parse(
        InkTest::ReadFile(TamUnitTestNodeManager::ResultsPath(results.Path(), "EDIT_MODE")));
    std::vector<std::string> groups;
    for (const auto& r : json["UnitTestInfo"]) {
        SCOPED_TRACE(r.dump());
        EXPECT_TRUE(r["Result"].get<bool>());
        // Adds a name only when it differs from the one before, so a group split in two would show
        // up twice and fail the comparison.
        if (groups.empty() || groups.back() != r["GroupName"]) groups.push_back(r["GroupName"]);
    }
    EXPECT_EQ(groups, (std::vector<std::string>{"Bank", "Ease", "Save", "Tasks"}));
}

TEST(UnitTestCommandRun, AFailingTestFailsTheRunAndIsRecorded) {
    const size_t before = TamUnitTestRegistry::Entries().size();
    // No priority is given, so the record below shows the default of -1.
    TamUnitTestRegistry::Register({"CommandTests", "Fails", TamUnitTestAttribute(UnitTestType::EDIT_MODE, "Zed", "fails"),
                                   [](TamUnitTestCallback& callback) { callback.Failed(); }});
    InkTest::TempFolder player, results;
    Ink::DataFolder::SetPath(player.Path());
    const int exitCode = UnitTestCommand::Run(results.Path());
    // The clean-up comes before the file is parsed, so a parse that throws can't leave the failing
    // entry to later tests.
    Ink::DataFolder::SetPath({});
    TamUnitTestRegistry::Truncate(before);
    EXPECT_EQ(exitCode, 1);

    const auto json = nlohmann::json::parse(
        InkTest::ReadFile(TamUnitTestNodeManager::ResultsPath(results.Path(), "EDIT_MODE")));
    // "Zed" sorts after the template groups Bank, Ease, Save and Tasks, which makes its record the
    // last one.
    EXPECT_EQ(json["UnitTestInfo"].back(),
              (nlohmann::json{{"GroupName", "Zed"}, {"TestName", "fails"}, {"Priority", -1}, {"Result", false}}));
}

}  // namespace
