// Ghost files and recordings past what a recording can hold, and two instances on one data folder.
#include <filesystem>
#include <string>

#include "competition/GhostFile.h"
#include "competition/GhostManager.h"
#include "engine/base/Log.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/FolderLock.h"
#include "GhostFixture.h"

namespace InkTest {
namespace {

namespace fs = std::filesystem;
using Ink::LogCapture;
using Ink::LogLevel;
using TamGameplay::GhostData;
using TamGameplay::GhostFile;
using TamGameplay::GhostManager;

// Adds a recorder of blank frames and a count of the files in the write folder to the hand-moved
// clock.
class GhostLimitsTest : public GhostFixture {
protected:
    // StartRecording writes the first frame, so the loop adds frames - 1 more. Each call comes
    // half a frame late, which keeps rounding from leaving a frame not yet due: frame 1 is asked
    // for at 1.5 / 30 = 0.05 s, after its due time of 0.033 s.
    void Record(size_t frames) {
        m_now = 0.f;
        m_ghosts->StartRecording({}, Ink::Quat::Identity());
        for (size_t i = 1; i < frames; ++i) {
            m_now = (static_cast<float>(i) + 0.5f) / 30.f;
            m_ghosts->Record({}, Ink::Quat::Identity());
        }
    }
    // A write folder that does not exist sets ec and counts as 0 files, where the overload without
    // ec would throw.
    size_t FilesWritten() const {
        std::error_code ec;
        size_t n = 0;
        for (auto it = fs::directory_iterator(GhostManager::WriteFolder(), ec); !ec && it != fs::directory_iterator(); ++it) ++n;
        return n;
    }
};

// Joins n copies with commas: "{}" three times gives "{},{},{}", and n = 0 gives an empty string.
std::string Repeated(const std::string& item, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += (i ? "," : "") + item;
    return out;
}

TEST(GhostFileLimits, FilesBeyondWhatARecordingHoldsAreRefusedBeforeTheyAreRead) {
    const std::string head = R"({"m_fileName":"a","m_recordingTime":1,"m_frameRate":30,"m_frames":[)";
    const std::string frame = R"({"position":{"x":0,"y":0,"z":0},"rotation":{"x":0,"y":0,"z":0,"w":1},"events":0,"metadata":[)";
    // Each text goes over one limit and is otherwise well formed; the last is padded with spaces,
    // which JSON allows after the value. The expected message names the limit, so a refusal for
    // another reason fails. The 108000 and 256 are written out, so changing those constants shows
    // up here.
    const struct { const char* name; std::string text; const char* error; } cases[] = {
        {"frames", head + Repeated("{}", GhostFile::MAX_FRAMES + 1) + "]}", "frames, more than the 108000"},
        {"items", head + frame + Repeated("{}", GhostFile::MAX_ITEMS_PER_FRAME + 1) + "]}]}", "data items, more than the 256"},
        {"bytes", head + "]}" + std::string(GhostFile::MAX_FILE_BYTES, ' '), "bytes, more than the"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GhostData data;
        std::string error;
        EXPECT_FALSE(GhostFile::Read(c.text, data, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST_F(GhostLimitsTest, AnOversizedFileIsSkippedWithAMessageAndTheOthersLoad) {
    Record(3);
    m_ghosts->FinishRecording("1");
    Record(4);
    m_ghosts->FinishRecording("1");
    ASSERT_EQ(FilesWritten(), 2u);
    // Sparse: the size is there without the bytes.
    fs::resize_file(GhostManager::WriteFolder() / (GhostManager::GhostName("1", 0) + GhostManager::FILE_EXTENSION),
                    GhostFile::MAX_FILE_BYTES + 1);
    LogCapture log;
    // The oversized file is number 0, so finding one ghost shows that the scan goes on past a
    // skipped file to number 1.
    EXPECT_EQ(m_ghosts->BuildFileNamesForLevel("1", GhostManager::CompareType::TIME), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "a recording can; skipped"), 1);
}

TEST_F(GhostLimitsTest, ARecordingStopsGrowingAtTheFrameCapWithOneWarning) {
    LogCapture log;
    m_now = 0.f;
    m_ghosts->StartRecording({}, Ink::Quat::Identity());
    // Far behind the clock, every call writes one frame.
    m_now = 1e6f;
    // The first frame comes from StartRecording, so the cap is reached after MAX_FRAMES - 1 calls.
    // The remaining 41 calls must add nothing and share a single warning.
    for (size_t i = 0; i < GhostFile::MAX_FRAMES + 40; ++i) m_ghosts->Record({}, Ink::Quat::Identity());
    EXPECT_EQ(m_ghosts->RecordedFrames().size(), GhostFile::MAX_FRAMES);
    EXPECT_EQ(log.Count(LogLevel::Warning, "later frames are not kept"), 1);
}

TEST_F(GhostLimitsTest, ASecondInstanceOnTheDataFolderSavesNoRecordingAndSaysSo) {
    // The folder must be there before the other lock can be taken on it.
    fs::create_directories(Ink::DataFolder::Path());
    Ink::PlayerPrefs::Reset();  // this process lets go; the other takes the folder
    Ink::FolderLock other;
    std::string error;
    ASSERT_EQ(other.Acquire(Ink::DataFolder::Path(), error), Ink::FolderLock::Result::Locked) << error;
    LogCapture log;
    Record(3);
    m_ghosts->FinishRecording("1");
    EXPECT_EQ(FilesWritten(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error, "another instance is using the data folder"), 1);
}

}  // namespace
}  // namespace InkTest
