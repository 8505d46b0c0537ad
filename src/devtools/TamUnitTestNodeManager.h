#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "devtools/GroupNameOrder.h"
#include "devtools/TamUnitTestNodeInfo.h"
#include "devtools/TamselUnitTestInfo.h"
#include "engine/core/Task.h"

namespace TamCore::UnitTest {

/// Group name to that group's tests in run order; groups in GroupNameOrder.
using TamUnitTestNodeGroup = std::map<std::string, std::vector<TamUnitTestNodeInfo>, GroupNameOrder>;

/// Finds the registered tests, groups them per mode and group, runs the edit-mode ones one after
/// another on the task scheduler and writes the results file. Main thread only; not copyable
/// (the nodes' callbacks point into it).
class TamUnitTestNodeManager {
public:
    /// Discovers every test registered with TAM_UNIT_TEST.
    TamUnitTestNodeManager();
    /// Discovers the given tests instead (registration order is the list's order).
    explicit TamUnitTestNodeManager(const std::vector<TamUnitTestEntry>& entries);
    ~TamUnitTestNodeManager();
    TamUnitTestNodeManager(const TamUnitTestNodeManager&) = delete;
    TamUnitTestNodeManager& operator=(const TamUnitTestNodeManager&) = delete;

    /// The edit-mode groups, or null when there is no edit-mode test.
    const TamUnitTestNodeGroup* NodeInfoGroupEDIT() const { return m_nodeInfoGroupEDIT.get(); }
    /// The play-mode groups, or null when there is no play-mode test.
    const TamUnitTestNodeGroup* NodeInfoGroupPLAY() const { return m_nodeInfoGroupPLAY.get(); }

    /// Seconds of real (unscaled) time a test may take before it is recorded as failed; 0, the
    /// default, waits for ever.
    void SetTestTimeout(float seconds) { m_testTimeout = seconds; }
    /// Starts the edit-mode run as a timed task (first test at once); stopped with the manager.
    Ink::TaskHandle StartEditModeTests();
    /// The edit-mode run: each test in order; the next starts in the frame the previous finished.
    Ink::Task RunEditModeTests();
    /// True once the edit-mode run has gone through every test.
    bool EditModeTestsDone() const { return m_editModeDone; }

    /// The results of a map in run order; none when the map is null.
    static NodeList Results(const TamUnitTestNodeGroup* map);
    /// The results file's path for the mode ("EDIT_MODE", "PLAY_MODE") under baseFolder.
    static std::filesystem::path ResultsPath(const std::filesystem::path& baseFolder, const std::string& modeType);
    /// Writes the map's results under baseFolder/TamTools/tmp; with no tests it writes nothing
    /// and removes an older file of that mode. False, with one error line, when the write fails.
    static bool SaveToJson(const TamUnitTestNodeGroup* map, const std::string& modeType,
                           const std::filesystem::path& baseFolder);
    /// Kept for callers of the tools; does nothing.
    void InvokeAllTestMethods() {}

private:
    void Discover(const std::vector<TamUnitTestEntry>& entries);
    static void InvokeGuarded(TamUnitTestNodeInfo& node);

    std::unique_ptr<TamUnitTestNodeGroup> m_nodeInfoGroupEDIT;
    std::unique_ptr<TamUnitTestNodeGroup> m_nodeInfoGroupPLAY;
    float m_testTimeout = 0.f;
    bool m_editModeDone = false;
    Ink::TaskHandle m_editRun;
};

}  // namespace TamCore::UnitTest
