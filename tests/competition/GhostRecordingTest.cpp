/*
 * Takes ghosts through recording, saving, numbering and loading on a clock the test moves, and
 * checks both the frames in memory and the files on disk. StartRecording writes the first frame,
 * Record adds those that are due, and events and data items wait for the next frame written.
 * Finishing saves under the level's next free number, and BuildFileNamesForLevel reads that
 * level's files back in the order asked for, best match at index 0. Tests of loading write their
 * files directly and need no recording.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include "competition/GhostFile.h"
#include "competition/GhostManager.h"
#include "engine/base/Log.h"
#include "engine/prefs/TempFolder.h"
#include "GhostFixture.h"

namespace InkTest {
namespace {

namespace fs = std::filesystem;
using TamGameplay::GhostData;
using TamGameplay::GhostFile;
using TamGameplay::GhostManager;

// RecordRun goes through the manager, while WriteGhostFile and GhostText bypass it to put chosen
// content under a chosen name.
class GhostRecordingTest : public GhostFixture {
protected:
    /// A recording of n frames, one per 1/30 s, along x.
    void RecordRun(int frames, float start = 0.f) {
        m_now = start;
        m_ghosts->StartRecording({0.f, 0.f, 0.f}, Ink::Quat::Identity());
        for (int i = 1; i < frames; ++i) {
            // Half a frame past the due time, so each call writes exactly one frame. With 20
            // frames the clock ends at start + 19.5 / 30 = start + 0.65 s.
            m_now = start + (static_cast<float>(i) + 0.5f) / 30.f;
            m_ghosts->Record({static_cast<float>(i), 0.f, 0.f}, Ink::Quat::Identity());
        }
    }
    // The text is written as given, so it can also be a broken file.
    void WriteGhostFile(const std::string& name, const std::string& text) {
        fs::create_directories(GhostManager::WriteFolder());
        WriteFile(GhostManager::WriteFolder() / (name + ".bytes"), text);
    }
    // The frames are blank; the frame count and the time are what tell one ghost from another when
    // they are sorted.
    std::string GhostText(int frames, float recordingTime) {
        GhostData data;
        data.m_recordingTime = recordingTime;
        data.m_frames.resize(static_cast<size_t>(frames));
        return GhostFile::Write(data);
    }

};

TEST_F(GhostRecordingTest, FramesAreWrittenOnlyOnceTheirTimeHasStrictlyPassed) {
    // A start of 1/64 s keeps start + 1/30 s exact in float, so the frame is due to the last bit.
    const float start = 1.f / 64.f;
    m_now = start;
    m_ghosts->StartRecording({1.f, 2.f, 3.f}, Ink::Quat::Identity());
    ASSERT_EQ(m_ghosts->RecordedFrames().size(), 1u);
    EXPECT_EQ(m_ghosts->RecordedFrames()[0].position, Ink::Vector3(1.f, 2.f, 3.f));
    m_now = start + 1.f / 30.f;
    // Guards the next check: if the subtraction were off by one bit, the test would measure
    // rounding and not the strict comparison.
    ASSERT_EQ(m_now - start, 1.f / 30.f);
    m_ghosts->Record({9.f, 0.f, 0.f}, Ink::Quat::Identity());
    EXPECT_EQ(m_ghosts->RecordedFrames().size(), 1u);  // exactly 1/30 s: not yet
    // 0.034 s is just past 1/30 s = 0.0333 s, so the second frame is now due.
    m_now = start + 0.034f;
    m_ghosts->Record({9.f, 0.f, 0.f}, Ink::Quat::Identity());
    EXPECT_EQ(m_ghosts->RecordedFrames().size(), 2u);

    // A long stall is caught up one frame per call; a pause writes nothing.
    m_now = 3.f;
    // At 3 s about 90 frames are due, yet three calls take the count only from 2 to 5.
    for (int i = 0; i < 3; ++i) m_ghosts->Record({}, Ink::Quat::Identity());
    EXPECT_EQ(m_ghosts->RecordedFrames().size(), 5u);
    m_ghosts->PauseRecording();
    m_ghosts->Record({}, Ink::Quat::Identity());
    EXPECT_EQ(m_ghosts->RecordedFrames().size(), 5u);
    m_ghosts->ResumeRecording();
    // The clock has not moved since the pause, so the recording is still behind and the first call
    // after resuming writes at once.
    m_ghosts->Record({}, Ink::Quat::Identity());
    EXPECT_EQ(m_ghosts->RecordedFrames().size(), 6u);
}

TEST_F(GhostRecordingTest, EventsMergeIntoOneMaskBitPerEventNumber) {
    // The bit is the event number's low five bits: 37 & 31 = 5, so 5, 5 and 37 all set bit 5 and
    // give 32. Both -32 and 64 have low bits of 0 and give 1.
    const struct { std::vector<int> events; uint32_t mask; } cases[] = {
        {{5, 5, 37}, 32u},
        {{0, 31}, 0x80000001u},
        {{-1}, 0x80000000u},  // -1 & 31 = 31, no undefined shift
        {{-32, 64}, 1u},
        {{}, 0u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.events));
        m_now = 0.f;
        m_ghosts->StartRecording({}, Ink::Quat::Identity());
        for (int e : c.events) m_ghosts->RecordEvent(e);
        m_now = 0.1f;
        m_ghosts->Record({}, Ink::Quat::Identity());
        ASSERT_EQ(m_ghosts->RecordedFrames().size(), 2u);
        EXPECT_EQ(m_ghosts->RecordedFrames()[1].events, c.mask);
        // The first frame was written by StartRecording before the events were queued, so it
        // carries none.
        EXPECT_EQ(m_ghosts->RecordedFrames()[0].events, 0u);
    }
}

TEST_F(GhostRecordingTest, DataItemsGoToTheNextFrameInOrder) {
    m_ghosts->AddMetadata(1, 5);  // not recording: ignored
    // Also dropped, as recording has not started; the check of frames[1].events at the end would
    // otherwise see bit 3.
    m_ghosts->RecordEvent(3);
    m_now = 0.f;
    m_ghosts->StartRecording({}, Ink::Quat::Identity());
    m_ghosts->AddMetadata(7, Ink::Vector3(1.f, 2.f, 3.f));
    m_ghosts->AddMetadata(8, 2.5f);
    m_ghosts->AddMetadata(9, 4);
    m_now = 0.04f;
    m_ghosts->Record({}, Ink::Quat::Identity());
    // Past 2/30 s = 0.0667 s, so a third frame is written. Its Items() must be null, which shows
    // that the data went out once with the frame before.
    m_now = 0.07f;
    m_ghosts->Record({}, Ink::Quat::Identity());
    const auto& frames = m_ghosts->RecordedFrames();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].Items(), nullptr);
    ASSERT_NE(frames[1].Items(), nullptr);
    EXPECT_EQ(*frames[1].Items(), (std::vector<GhostManager::Metadata>{{7, Ink::Vector3(1.f, 2.f, 3.f)}, {8, 2.5f}, {9, 4}}));
    EXPECT_EQ(frames[2].Items(), nullptr);
    EXPECT_EQ(frames[1].events, 0u);
}

TEST_F(GhostRecordingTest, RecordingsOfOneLevelTakeTheNextFreeNumbers) {
    RecordRun(10);
    m_now = 0.5f;
    m_ghosts->FinishRecording("1");
    EXPECT_FALSE(m_ghosts->IsRecording());
    EXPECT_FLOAT_EQ(m_ghosts->FinishingTime(), 0.5f);
    // This run ends at 0.65 s against 0.5 s for the first, and has 20 frames against 10. FRAMES
    // puts the longer one first and TIME the quicker one, so the two orders pick different ghosts.
    RecordRun(20);
    m_ghosts->FinishRecording("1");  // same level, same run: never overwrites the first
    EXPECT_TRUE(fs::exists(GhostManager::WriteFolder() / "Track_l1_g0.bytes"));
    EXPECT_TRUE(fs::exists(GhostManager::WriteFolder() / "Track_l1_g1.bytes"));
    for (const auto& entry : fs::directory_iterator(GhostManager::WriteFolder()))
        EXPECT_EQ(entry.path().extension(), ".bytes") << entry.path();  // no temp file left behind
    m_ghosts->FinishRecording("1");  // not recording: nothing
    EXPECT_FALSE(fs::exists(GhostManager::WriteFolder() / "Track_l1_g2.bytes"));

    ASSERT_EQ(m_ghosts->BuildFileNamesForLevel("1", GhostManager::CompareType::FRAMES), 2);
    EXPECT_EQ(m_ghosts->GetGhostData(0)->m_frames.size(), 20u);
    EXPECT_EQ(m_ghosts->GetGhostData(0)->m_fileName, "Track_l1_g1");
    ASSERT_EQ(m_ghosts->BuildFileNamesForLevel("1", GhostManager::CompareType::TIME), 2);
    EXPECT_FLOAT_EQ(m_ghosts->GetGhostData(0)->m_recordingTime, 0.5f);
}

TEST_F(GhostRecordingTest, NumbersStopAtTheFirstGapAndANewRecordingFillsIt) {
    WriteGhostFile("Track_l3_g0", GhostText(3, 2.f));
    WriteGhostFile("Track_l3_g1", GhostText(4, 1.f));
    WriteGhostFile("Track_l3_g3", GhostText(5, 3.f));
    // Number 2 is missing, so the scan ends after 0 and 1 and never reaches the file numbered 3.
    // Once the new recording fills the gap, all four are found and the next free number is 4.
    EXPECT_EQ(m_ghosts->BuildFileNamesForLevel("3", GhostManager::CompareType::TIME), 2);
    EXPECT_FLOAT_EQ(m_ghosts->GetGhostData(0)->m_recordingTime, 1.f);
    EXPECT_EQ(m_ghosts->NextFreeName("3"), "Track_l3_g2");
    RecordRun(3);
    m_ghosts->FinishRecording("3");
    EXPECT_TRUE(fs::exists(GhostManager::WriteFolder() / "Track_l3_g2.bytes"));
    EXPECT_EQ(m_ghosts->NextFreeName("3"), "Track_l3_g4");
    EXPECT_EQ(m_ghosts->BuildFileNamesForLevel("3", GhostManager::CompareType::RANDOM), 4);
}

TEST_F(GhostRecordingTest, PackagedGhostsAndRecordedOnesShareTheNumbering) {
    fs::create_directories(m_assets.Path() / "GhostData");
    WriteFile(m_assets.Path() / "GhostData" / "Track_lP_g0.bytes", GhostText(6, 1.f));
    UseAssetRoot(m_assets.Path());
    // Number 0 is taken by the file under the asset root, so the first recorded ghost gets 1
    // although the write folder has none yet.
    EXPECT_EQ(m_ghosts->NextFreeName("P"), "Track_lP_g1");
    RecordRun(3);
    m_ghosts->FinishRecording("P");
    EXPECT_EQ(m_ghosts->BuildFileNamesForLevel("P", GhostManager::CompareType::FRAMES), 2);
    EXPECT_EQ(m_ghosts->GetGhostData(0)->m_frames.size(), 6u);
    EXPECT_EQ(m_ghosts->GetGhostData(1)->m_fileName, "Track_lP_g1");
}

TEST_F(GhostRecordingTest, CorruptAndEmptyFilesAreLoggedAndSkipped) {
    WriteGhostFile("Track_lC_g0", GhostText(3, 1.f));
    WriteGhostFile("Track_lC_g1", "");
    WriteGhostFile("Track_lC_g2", "{\"m_fileName\": \"x\", \"m_frames\": [");
    WriteGhostFile("Track_lC_g3", "{\"m_fileName\": 5}");
    WriteGhostFile("Track_lC_g4", GhostText(2, 1.f));
    Ink::LogCapture log;
    // An empty, a cut-off and a wrongly typed file each log an error, but unlike a missing number
    // they do not end the scan: number 4 still loads.
    EXPECT_EQ(m_ghosts->BuildFileNamesForLevel("C", GhostManager::CompareType::TIME), 2);
    EXPECT_EQ(log.Count(Ink::LogLevel::Error, "is not a ghost"), 3);
    EXPECT_EQ(m_ghosts->LoadGhostData("Track_lC_g9"), nullptr);
    EXPECT_TRUE(log.Contains("GhostData/Track_lC_g9\n Cannot open file."));
}

TEST_F(GhostRecordingTest, IdsThatCouldLeaveTheGhostFolderAreRefused) {
    TempFolder outside;
    // Covers both separators, the parent folder and control characters. The id with a zero byte
    // needs an explicit length, or it would end at that byte, and its literal is split so that the
    // 1 is not read as part of the octal escape.
    const std::string ids[] = {"../x", "a/b", "a\\b", "..", "l\n1", std::string("l\0" "1", 3), "\x7f"};
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        // There is a recording to save on every pass, so the failure can only come from the id.
        RecordRun(3);
        Ink::LogCapture log;
        EXPECT_FALSE(m_ghosts->SaveGhostData(id));
        EXPECT_EQ(log.Count(Ink::LogLevel::Error, "refused"), 1);
        EXPECT_EQ(m_ghosts->BuildFileNamesForLevel(id, GhostManager::CompareType::TIME), 0);
        EXPECT_EQ(m_ghosts->LoadGhostData("../" + id), nullptr);
    }
    // The ids are turned down before the folder is created, not merely before the file is.
    EXPECT_FALSE(fs::exists(GhostManager::WriteFolder()));
    EXPECT_FALSE(fs::exists(m_device.Path() / "Resources" / "x.bytes"));
    // No new recording is made here: the one from the last pass is still held after its refused
    // save.
    EXPECT_TRUE(m_ghosts->SaveGhostData("level 1 (hard)"));  // any other text is fine
}

TEST_F(GhostRecordingTest, AFailedWriteLeavesNoFileAndSaysSo) {
    fs::create_directories(GhostManager::WriteFolder().parent_path());
    // A plain file takes the folder's path, so neither the folder nor anything in it can be
    // created.
    WriteFile(GhostManager::WriteFolder(), "a file where the folder should be");
    RecordRun(3);
    Ink::LogCapture log;
    EXPECT_FALSE(m_ghosts->SaveGhostData("1"));
    EXPECT_TRUE(log.Contains("Cannot create file."));
    // Nothing has been loaded, so index 0 is out of range; that and a negative index both give
    // null.
    EXPECT_EQ(m_ghosts->GetGhostData(0), nullptr);
    EXPECT_EQ(m_ghosts->GetAndRemoveGhostData(-1), nullptr);
}

}  // namespace
}  // namespace InkTest
