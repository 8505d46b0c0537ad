/*
 * Checks how the data folder is chosen: an override if set, else a path derived from the
 * environment. Choosing a path creates nothing; the folder appears when EnsureExists is called,
 * which returns false and logs an error if it cannot be made.
 */
#include "engine/base/Log.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

using Ink::DataFolder;
namespace fs = std::filesystem;

namespace {

class ScopedEnv {
public:
    // A null value removes the variable. The old value is copied into a string, since the pointer
    // from getenv may not survive the setenv that follows.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_old) ::setenv(m_name, m_old->c_str(), 1);
        else ::unsetenv(m_name);
    }

private:
    // Kept as a bare pointer, so the name must outlive the object; the callers pass literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

// An empty or relative XDG_DATA_HOME counts as unset and falls back to HOME.
TEST(DataFolder, DefaultFollowsXdgDataHomeThenHome) {
    const struct {
        const char* xdg;
        const char* expected;
    } cases[] = {
        {"/xdg/data", "/xdg/data/inkconvoy"},
        {nullptr, "/home/player/.local/share/inkconvoy"},
        {"", "/home/player/.local/share/inkconvoy"},
        {"relative/dir", "/home/player/.local/share/inkconvoy"},
    };
    ScopedEnv home("HOME", "/home/player");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DataFolder::DefaultPath(), fs::path(c.expected));
        EXPECT_EQ(DataFolder::Path(), fs::path(c.expected));
    }
}

TEST(DataFolder, OverrideWinsAndIsCreatedOnDemand) {
    InkTest::TempFolder root;
    const fs::path chosen = root.Path() / "a" / "b";
    DataFolder::SetPath(chosen);
    EXPECT_EQ(DataFolder::Path(), chosen);
    EXPECT_FALSE(fs::exists(chosen));
    EXPECT_TRUE(DataFolder::EnsureExists());
    EXPECT_TRUE(fs::is_directory(chosen));
    // An empty path removes the override, which would otherwise carry over into later tests in the
    // process.
    DataFolder::SetPath({});
    EXPECT_EQ(DataFolder::Path(), DataFolder::DefaultPath());
}

TEST(DataFolder, FileInTheWayIsReported) {
    InkTest::TempFolder root;
    InkTest::WriteFile(root.Path() / "file", "x");
    Ink::LogCapture log;
    // The parent is a regular file, so no folder can be created below it.
    EXPECT_FALSE(DataFolder::EnsureExists(root.Path() / "file" / "sub"));
    EXPECT_EQ(log.Count(Ink::LogLevel::Error, "Cannot create the data folder"), 1);
}

}  // namespace
