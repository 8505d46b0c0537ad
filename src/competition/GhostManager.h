#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "competition/GhostData.h"
#include "flow/MonoSingleton.h"

namespace TamGameplay {

/// Records one run at a time as a ghost (frames at m_frameRate with events and data items),
/// writes it as "Track_l<level>_g<n>.bytes" under the data folder's "Resources/GhostData/", and
/// loads a level's ghosts back through TextResources ("GhostData/<name>") for playback.
class GhostManager : public TamCore::Utils::MonoSingleton<GhostManager> {
public:
    using Metadata = GhostMetadata;
    using Frame = GhostFrame;
    enum class CompareType : int32_t { TIME = 0, FRAMES = 1, RANDOM = 2 };

    static constexpr const char* STORE_PATH = "GhostData/";
    static constexpr const char* FILE_EXTENSION = ".bytes";

    float m_frameRate = 30.f;
    bool m_useRubberBandingOnPlay = false;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_frameRate", &GhostManager::m_frameRate).Field("m_useRubberBandingOnPlay", &GhostManager::m_useRubberBandingOnPlay);
    }

    static bool RubberBandingOnPlay();

    /// Starts a new recording with frame 0 at (pos, rot).
    void StartRecording(const Ink::Vector3& pos, const Ink::Quaternion& rot);
    /// Call every frame while recording: writes at most one frame, when one is due.
    void Record(const Ink::Vector3& pos, const Ink::Quaternion& targetRotation);
    /// Queues an event (its number mod 32) for the next frame; ignored when not recording.
    void RecordEvent(int recordedEvent);
    void AddMetadata(int key, const Ink::Vector3& value);
    void AddMetadata(int key, float value);
    void AddMetadata(int key, int value);
    void PauseRecording() { m_paused = true; }
    void ResumeRecording() { m_paused = false; }
    bool IsRecording() const { return m_record; }
    bool IsPaused() const { return m_paused; }
    /// Ends the recording and saves it for level id; ignored when not recording.
    void FinishRecording(const std::string& id);
    /// Writes the recording as the next free ghost number of level id (atomically). False, with
    /// one error line, for an id that could leave the ghost folder or when the write fails.
    bool SaveGhostData(const std::string& id);

    /// Loads every ghost of the level (numbers from 0 up to the first missing) in that order;
    /// unreadable files are logged and skipped. Returns how many loaded.
    int BuildFileNamesForLevel(const std::string& levelID, CompareType compareType);
    int GetNumLoadedRecordings() const { return static_cast<int>(m_loadedGhostFiles.size()); }
    /// The loaded ghost at index; none for an empty list or an index outside it.
    std::shared_ptr<const GhostData> GetGhostData(int index) const;
    std::shared_ptr<const GhostData> GetAndRemoveGhostData(int index);
    /// One ghost by file name (no folder, no extension); none, with one error line, on failure.
    std::shared_ptr<GhostData> LoadGhostData(const std::string& fileName);

    /// "Track_l" + levelID + "_g" + number.
    static std::string GhostName(const std::string& levelID, int number);
    /// The next name nothing is stored under yet: neither a resource nor a file written this run.
    std::string NextFreeName(const std::string& levelID) const;
    /// The folder recordings are written to.
    static std::filesystem::path WriteFolder();
    /// True when id (or a file name) is safe to put in a file name: no separator, "..", or control character.
    static bool IsSafeId(const std::string& id);

    /// Frames of the running (or last) recording.
    const std::vector<Frame>& RecordedFrames() const { return m_ghostDataList; }
    float FinishingTime() const { return m_finishingTime; }

    /// Replaces the clock (seconds of game time) for tests; empty restores the engine's.
    static void SetClock(std::function<float()> clock);

protected:
    void Init() override;

private:
    static float Now();
    void WriteFrame(const Ink::Vector3& pos, const Ink::Quaternion& rot);
    static void EnsureResourceRoot();

    bool m_record = false;
    bool m_paused = false;
    std::vector<int32_t> m_pendingEvents;
    std::vector<Metadata> m_pendingMetadata;
    std::vector<Frame> m_ghostDataList;
    float m_frameDuration = 1.f / 30.f;
    float m_nextFrameTime = 0.f;
    float m_recordingStartTime = 0.f;
    bool m_frameCapReported = false;
    float m_finishingTime = -1.f;
    std::vector<std::shared_ptr<GhostData>> m_loadedGhostFiles;
};

}  // namespace TamGameplay
