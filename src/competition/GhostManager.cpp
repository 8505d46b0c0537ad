/*
 * Samples a moving object into frames, saves the run as a numbered file and loads a level's files
 * back. StartRecording empties the buffers and writes frame 0, Record adds frames as they fall
 * due, and FinishRecording stamps the duration and saves. Events and data items wait in pending
 * queues until WriteFrame attaches them to the next frame. Loaded ghosts live in a separate list,
 * so building or emptying it does not touch the recording. File access goes through IsSafeId
 * first, and names count up from 0 without gaps because loading stops at the first missing number.
 */
#include "competition/GhostManager.h"

#include <algorithm>

#include "competition/GhostFile.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Time.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/TextResources.h"

namespace TamGameplay {

namespace fs = std::filesystem;

namespace {
std::function<float()>& Clock() {
    // A function-local static is built on first use, so the clock can be set from another file's
    // static initialiser without depending on initialisation order.
    static std::function<float()> clock;
    return clock;
}
}  // namespace

void GhostManager::SetClock(std::function<float()> clock) { Clock() = std::move(clock); }

float GhostManager::Now() { return Clock() ? Clock()() : Ink::Time::time(); }

bool GhostManager::RubberBandingOnPlay() {
    GhostManager* manager = Instance();
    return manager && manager->m_useRubberBandingOnPlay;
}

void GhostManager::Init() {
    m_record = false;
    EnsureResourceRoot();
}

fs::path GhostManager::WriteFolder() { return Ink::DataFolder::Path() / "Resources" / "GhostData"; }

void GhostManager::EnsureResourceRoot() {
    // Recordings are found by resource path like packaged ghosts; the data folder may change (tests).
    Ink::TextResources::AddRoot((Ink::DataFolder::Path() / "Resources").string());
}

bool GhostManager::IsSafeId(const std::string& id) {
    if (id.find("..") != std::string::npos) return false;
    // The loop variable is unsigned so that UTF-8 bytes from 0x80 up pass; as signed chars they
    // would be negative and count as control characters. An empty id passes too and gives names
    // such as "Track_l_g0".
    for (unsigned char c : id)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
    return true;
}

void GhostManager::StartRecording(const Ink::Vector3& pos, const Ink::Quaternion& rot) {
    m_ghostDataList.clear();
    m_frameCapReported = false;
    m_pendingEvents.clear();
    m_pendingMetadata.clear();
    m_frameDuration = m_frameRate > 0.f ? 1.f / m_frameRate : 1.f / 30.f;
    // Written after the queues are cleared, so frame 0 carries no events or items left from an
    // earlier run.
    WriteFrame(pos, rot);
    m_record = true;
    m_paused = false;
    // Frame 0 stands for time 0, so the next is due one duration later: about 0.033 s at 30 frames
    // per second.
    m_nextFrameTime = m_frameDuration;
    m_recordingStartTime = Now();
}

void GhostManager::Record(const Ink::Vector3& pos, const Ink::Quaternion& targetRotation) {
    if (!m_record || m_paused) return;
    float elapsed = Now() - m_recordingStartTime;
    // The due time advances by a fixed step, not from the current time, so a late call does not
    // shift the later samples. At 30 per second a call at 0.040 s writes frame 1 and leaves frame
    // 2 due at 0.067 s. After a long stall the overdue frames follow one per call, each with the
    // pose of its own call.
    if (elapsed > m_nextFrameTime) {
        WriteFrame(pos, targetRotation);
        m_nextFrameTime += m_frameDuration;
    }
}

void GhostManager::WriteFrame(const Ink::Vector3& pos, const Ink::Quaternion& rot) {
    // A recording stops growing where a file could no longer be read back.
    if (m_ghostDataList.size() >= GhostFile::MAX_FRAMES) {
        if (!m_frameCapReported)
            Ink::Log::Warning("GhostManager: the recording reached " + std::to_string(GhostFile::MAX_FRAMES) +
                              " frames; later frames are not kept");
        // The warning appears once per recording, as StartRecording resets the flag. The queues
        // are still emptied on each refused frame, or they would go on growing until the run ends.
        m_frameCapReported = true;
        m_pendingEvents.clear();
        m_pendingMetadata.clear();
        return;
    }
    Frame frame;
    frame.position = pos;
    frame.rotation = rot;
    // Events share a 32-bit mask: event 33 sets bit 1, the same as event 1, and an event queued
    // twice between two frames is stored once.
    for (int32_t e : m_pendingEvents) frame.events |= 1u << (static_cast<uint32_t>(e) & 31u);
    m_pendingEvents.clear();
    // GhostFile::Read refuses a whole file for one frame above this cap, so the surplus is cut
    // here, keeping the earliest items.
    if (m_pendingMetadata.size() > GhostFile::MAX_ITEMS_PER_FRAME) {
        Ink::Log::Warning("GhostManager: " + std::to_string(m_pendingMetadata.size()) + " data items in one frame; kept the first " +
                          std::to_string(GhostFile::MAX_ITEMS_PER_FRAME));
        m_pendingMetadata.resize(GhostFile::MAX_ITEMS_PER_FRAME);
    }
    // The pointer stays null when nothing was queued, so frames without items cost no allocation.
    if (!m_pendingMetadata.empty()) {
        frame.metadata = std::make_shared<std::vector<Metadata>>(std::move(m_pendingMetadata));
        // A moved-from vector has no specified content; clearing it makes it usable for the next
        // frame.
        m_pendingMetadata.clear();
    }
    m_ghostDataList.push_back(std::move(frame));
}

void GhostManager::RecordEvent(int recordedEvent) {
    // Tests only m_record, so events raised during a pause are queued as well and go into the next
    // frame written.
    if (m_record) m_pendingEvents.push_back(recordedEvent);
}

// The argument type picks the overload and with it the payload: 1 fills integerValue, 1.f fills
// floatValue. The other payloads stay zero.
void GhostManager::AddMetadata(int key, const Ink::Vector3& value) {
    if (m_record) m_pendingMetadata.emplace_back(key, value);
}
void GhostManager::AddMetadata(int key, float value) {
    if (m_record) m_pendingMetadata.emplace_back(key, value);
}
void GhostManager::AddMetadata(int key, int value) {
    if (m_record) m_pendingMetadata.emplace_back(key, static_cast<int32_t>(value));
}

void GhostManager::FinishRecording(const std::string& id) {
    if (!m_record) return;
    // Must come before the save, which copies m_finishingTime into the file.
    m_finishingTime = Now() - m_recordingStartTime;
    SaveGhostData(id);
    // The recording ends even if the save failed. The frames stay in memory until the next
    // StartRecording, so SaveGhostData can be called again.
    m_record = false;
}

std::string GhostManager::GhostName(const std::string& levelID, int number) {
    return "Track_l" + levelID + "_g" + std::to_string(number);
}

std::string GhostManager::NextFreeName(const std::string& levelID) const {
    EnsureResourceRoot();
    std::error_code ec;
    for (int g = 0;; ++g) {
        std::string name = GhostName(levelID, g);
        bool written = fs::exists(WriteFolder() / (name + FILE_EXTENSION), ec);
        // A name is taken if either a file or a resource has it. With packaged ghosts 0 and 1 the
        // first recording becomes number 2, which keeps the sequence unbroken for
        // BuildFileNamesForLevel.
        if (!written && !Ink::TextResources::Exists(STORE_PATH + name)) return name;
    }
}

bool GhostManager::SaveGhostData(const std::string& id) {
    if (!IsSafeId(id)) {
        Ink::Log::Error("GhostManager: refused level id '" + id +
                        "': ids name a file inside GhostData/ (no '/', '\\', '..' or control characters)");
        return false;
    }
    GhostData data;
    data.m_recordingTime = m_finishingTime;
    data.m_frameRate = m_frameRate;
    // Copies the frames, so RecordedFrames still works after saving; the item lists are shared
    // between the copies, not duplicated.
    data.m_frames = m_ghostDataList;
    fs::path folder = WriteFolder();
    if (!Ink::DataFolder::EnsureExists(folder)) {
        Ink::Log::Error("GhostManager: no folder " + folder.string() + "\n Cannot create file.");
        return false;
    }
    // The next free name is only free while no other instance writes to the folder.
    if (!Ink::PlayerPrefs::HoldFolderLock()) {
        Ink::Log::Error("GhostManager: another instance is using the data folder '" + Ink::DataFolder::Path().string() +
                        "'; the recording is not saved");
        return false;
    }
    // Chosen only once the lock is held; picked earlier, the name could be taken by another
    // instance before the write.
    data.m_fileName = NextFreeName(id);
    fs::path file = folder / (data.m_fileName + FILE_EXTENSION);
    std::string error;
    if (!Ink::AtomicFile::Write(file, GhostFile::Write(data), error)) {
        Ink::Log::Error("GhostManager: " + error + "\n Cannot write to file.");
        return false;
    }
    Ink::Log::Info("GhostManager: saved " + file.string());
    return true;
}

std::shared_ptr<GhostData> GhostManager::LoadGhostData(const std::string& fileName) {
    std::string path = STORE_PATH + fileName;
    if (!IsSafeId(fileName)) {
        Ink::Log::Error("GhostManager: refused ghost name '" + fileName + "'\n Cannot open file.");
        return nullptr;
    }
    EnsureResourceRoot();
    // Sized before reading: an oversized file is skipped without being loaded.
    std::error_code ec;
    const std::string found = Ink::TextResources::Find(path);
    // A resource that is not found counts as size 0 and is reported by the failed load below. If
    // the size cannot be read, ec skips this check, and GhostFile::Read still applies the same cap
    // to the text.
    const uintmax_t size = found.empty() ? 0 : fs::file_size(found, ec);
    if (!ec && size > GhostFile::MAX_FILE_BYTES) {
        Ink::Log::Error("GhostManager: " + found + " takes " + std::to_string(size) + " bytes, more than the " +
                        std::to_string(GhostFile::MAX_FILE_BYTES) + " a recording can; skipped");
        return nullptr;
    }
    std::optional<std::string> text = Ink::TextResources::Load(path);
    if (!text) {
        Ink::Log::Error(path + "\n Cannot open file.");
        return nullptr;
    }
    auto data = std::make_shared<GhostData>();
    std::string error;
    if (!GhostFile::Read(*text, *data, error)) {
        Ink::Log::Error("GhostManager: " + Ink::TextResources::Find(path) + " is not a ghost (" + error + "); skipped");
        return nullptr;
    }
    return data;
}

int GhostManager::BuildFileNamesForLevel(const std::string& levelID, CompareType compareType) {
    // Cleared before the id is checked, so a refused id leaves an empty list, not the previous
    // level's ghosts.
    m_loadedGhostFiles.clear();
    if (!IsSafeId(levelID)) {
        Ink::Log::Error("GhostManager: refused level id '" + levelID + "'; no ghosts loaded");
        return 0;
    }
    EnsureResourceRoot();
    int count = 0;
    while (Ink::TextResources::Exists(STORE_PATH + GhostName(levelID, count))) ++count;
    // A file that exists but cannot be read is skipped without ending the loop: if number 1 of 0
    // to 2 is damaged, two ghosts load and list positions no longer match file numbers.
    for (int g = 0; g < count; ++g)
        if (auto data = LoadGhostData(GhostName(levelID, g))) m_loadedGhostFiles.push_back(std::move(data));
    auto& list = m_loadedGhostFiles;
    switch (compareType) {
        case CompareType::TIME:
            // Shortest time first, while FRAMES below puts the longest recording first. std::sort
            // is not stable, so the order of equal ghosts is unspecified.
            std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->m_recordingTime < b->m_recordingTime; });
            break;
        case CompareType::FRAMES:
            std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->m_frames.size() > b->m_frames.size(); });
            break;
        case CompareType::RANDOM:
            // Shuffles from the last slot down, swapping each with a random slot at or below it.
            // The upper bound given to Range has to be exclusive, since k + 1 starts at the list
            // size. Lists of zero or one entry skip the loop.
            for (int k = static_cast<int>(list.size()) - 1; k > 0; --k)
                std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(Ink::Random::Range(0, k + 1))]);
            break;
    }
    return static_cast<int>(list.size());
}

std::shared_ptr<const GhostData> GhostManager::GetGhostData(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_loadedGhostFiles.size()) return nullptr;
    // The caller shares ownership, so the ghost outlives a later rebuild of the list.
    return m_loadedGhostFiles[static_cast<size_t>(index)];
}

std::shared_ptr<const GhostData> GhostManager::GetAndRemoveGhostData(int index) {
    if (index < 0 || static_cast<size_t>(index) >= m_loadedGhostFiles.size()) return nullptr;
    std::shared_ptr<const GhostData> data = m_loadedGhostFiles[static_cast<size_t>(index)];
    // Later entries move down by one: after removing index 0, the former index 1 is index 0.
    // Indices held by a caller must be adjusted.
    m_loadedGhostFiles.erase(m_loadedGhostFiles.begin() + index);
    return data;
}

}  // namespace TamGameplay

using TamGameplay::GhostManager;
INK_REGISTER_TYPE_AS(GhostManager, "GhostManager");
