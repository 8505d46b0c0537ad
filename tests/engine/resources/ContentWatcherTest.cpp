#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/prefs/TempFolder.h"
#include "engine/resources/ContentWatcher.h"

namespace {

namespace fs = std::filesystem;
using Ink::ContentWatcher;

// What the watcher reports within two seconds, once it reports anything.
std::vector<std::string> NextChanges(ContentWatcher& watcher) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < until) {
        if (auto changed = watcher.Poll(); !changed.empty()) return changed;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
}

class ContentWatcherTest : public ::testing::TestWithParam<ContentWatcher::Mode> {};

TEST_P(ContentWatcherTest, ReportsWrittenCreatedRenamedAndDeletedContentFilesByAssetPath) {
    InkTest::TempFolder root;
    fs::create_directories(root.Path() / "Scenes");
    InkTest::WriteFile(root.Path() / "Scenes/Old.json", "{}");
    ContentWatcher watcher(root.Path(), GetParam());
    EXPECT_TRUE(watcher.Poll().empty()) << "what was there at the start is no change";
    if (GetParam() == ContentWatcher::Mode::Poll) {
        EXPECT_FALSE(watcher.Notified());
    }

    InkTest::WriteFile(root.Path() / "Scenes/Old.json", "{\"objects\": []}");
    EXPECT_EQ(NextChanges(watcher), std::vector<std::string>{"Scenes/Old"});

    // Saved the way many editors do: a new file renamed over the old one.
    InkTest::WriteFile(root.Path() / "Scenes/.Old.json.swp", "{}");
    fs::rename(root.Path() / "Scenes/.Old.json.swp", root.Path() / "Scenes/Old.json");
    EXPECT_EQ(NextChanges(watcher), std::vector<std::string>{"Scenes/Old"});

    // A new folder and what is written into it; other files are no content.
    fs::create_directories(root.Path() / "Prefabs/New");
    InkTest::WriteFile(root.Path() / "Prefabs/New/Thing.json", "{}");
    InkTest::WriteFile(root.Path() / "Prefabs/New/notes.txt", "not content");
    std::vector<std::string> changed = NextChanges(watcher);
    // A folder made before its watch was set may come in two reports.
    if (changed.empty()) changed = NextChanges(watcher);
    EXPECT_EQ(changed, std::vector<std::string>{"Prefabs/New/Thing"});

    fs::remove(root.Path() / "Scenes/Old.json");
    EXPECT_EQ(NextChanges(watcher), std::vector<std::string>{"Scenes/Old"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(watcher.Poll().empty()) << "each change is told once";
}

INSTANTIATE_TEST_SUITE_P(Modes, ContentWatcherTest,
                         ::testing::Values(ContentWatcher::Mode::Notify, ContentWatcher::Mode::Poll),
                         [](const auto& info) { return info.param == ContentWatcher::Mode::Notify ? "Notify" : "Poll"; });

}  // namespace
