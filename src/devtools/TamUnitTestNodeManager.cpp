/*
 * Turns registered entries into two maps of nodes, one per mode, and runs the edit-mode map as a
 * coroutine spread over frames. Discovery happens once, in the constructor, and settles the run
 * order. The run then walks the map, invokes each body and waits for that node's finished flag
 * before going on. Results reads the same nodes back in the same order, and SaveToJson writes them
 * out. Since the coroutine works on nodes owned by the manager, the run must be stopped before the
 * maps go away.
 */
#include "devtools/TamUnitTestNodeManager.h"

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/DataFolder.h"

namespace TamCore::UnitTest {

namespace {

void SortByGroup(std::vector<TamUnitTestNodeInfo>& nodes) {
    // Stable, so equal groups keep registration order for the priority sort below.
    std::stable_sort(nodes.begin(), nodes.end(), [](const TamUnitTestNodeInfo& a, const TamUnitTestNodeInfo& b) {
        return GroupNameOrder()(a.GroupName(), b.GroupName());
    });
}

// No nodes gives null, which the run and Results both take as "no tests". Within a group the
// lowest priority number runs first, and the stable sort keeps registration order for ties: A with
// 1, B with 0 and C with 0 run as B, C, A.
std::unique_ptr<TamUnitTestNodeGroup> BuildGroups(const std::vector<TamUnitTestNodeInfo>& nodes) {
    if (nodes.empty()) return nullptr;
    auto map = std::make_unique<TamUnitTestNodeGroup>();
    for (const TamUnitTestNodeInfo& node : nodes) (*map)[node.GroupName()].push_back(node);
    for (auto& [group, list] : *map)
        std::stable_sort(list.begin(), list.end(), [](const TamUnitTestNodeInfo& a, const TamUnitTestNodeInfo& b) {
            return a.Priority() < b.Priority();
        });
    return map;
}

}  // namespace

TamUnitTestNodeManager::TamUnitTestNodeManager() { Discover(TamUnitTestRegistry::Entries()); }

TamUnitTestNodeManager::TamUnitTestNodeManager(const std::vector<TamUnitTestEntry>& entries) { Discover(entries); }

// The coroutine uses this object and holds references into its maps, so it has to end before the
// members are destroyed.
TamUnitTestNodeManager::~TamUnitTestNodeManager() { Ink::TaskScheduler::Stop(m_editRun); }

void TamUnitTestNodeManager::Discover(const std::vector<TamUnitTestEntry>& entries) {
    std::vector<TamUnitTestNodeInfo> all;
    all.reserve(entries.size());
    for (const TamUnitTestEntry& entry : entries) all.emplace_back(entry);
    SortByGroup(all);
    std::vector<TamUnitTestNodeInfo> edit, play;
    // Any type other than PLAY_MODE lands in the edit list. Nodes are copied from list to list
    // here, and each copy binds its callback to itself, so the nodes that end up in the maps
    // receive their own reports.
    for (const TamUnitTestNodeInfo& node : all) (node.TestType() == UnitTestType::PLAY_MODE ? play : edit).push_back(node);
    SortByGroup(edit);
    SortByGroup(play);
    m_nodeInfoGroupEDIT = BuildGroups(edit);
    m_nodeInfoGroupPLAY = BuildGroups(play);
}

Ink::TaskHandle TamUnitTestNodeManager::StartEditModeTests() {
    // Ends a run still in progress, so that two coroutines never walk the same nodes.
    Ink::TaskScheduler::Stop(m_editRun);
    m_editRun = Ink::TaskScheduler::Start(RunEditModeTests(), {});
    return m_editRun;
}

void TamUnitTestNodeManager::InvokeGuarded(TamUnitTestNodeInfo& node) {
    // A throwing test is a failed test; the run goes on with the next one.
    try {
        node.Invoke();
    } catch (const std::exception& e) {
        Ink::Log::Error("Unit test " + node.DisplayName() + " threw: " + e.what());
        // A body that reported before it threw keeps that first report, because Finish ignores a
        // second one.
        node.Finish(false);
    } catch (...) {
        Ink::Log::Error("Unit test " + node.DisplayName() + " threw an unknown exception");
        node.Finish(false);
    }
}

Ink::Task TamUnitTestNodeManager::RunEditModeTests() {
    m_editModeDone = false;
    if (m_nodeInfoGroupEDIT) {
        for (auto& [group, nodes] : *m_nodeInfoGroupEDIT) {
            for (TamUnitTestNodeInfo& node : nodes) {
                InvokeGuarded(node);
                // Read after the body has returned, so the limit covers only the waiting that
                // follows, not the time spent inside Invoke.
                const float started = Ink::Time::unscaledTime();
                // A test that reported during Invoke skips this loop, and the next one starts in
                // the same frame.
                while (!node.OnFinishedCallback()) {
                    co_await Ink::NextFrame{};
                    // The report may have come in during the frame just awaited, so the flag is
                    // checked again before the clock. The continue returns to the loop condition,
                    // which leaves when the test is finished and otherwise waits on without a
                    // limit.
                    if (node.OnFinishedCallback() || m_testTimeout <= 0.f) continue;
                    if (Ink::Time::unscaledTime() - started >= m_testTimeout) {
                        Ink::Log::Error("Unit test " + node.DisplayName() + " did not finish within " +
                                        std::to_string(m_testTimeout) + " s: recorded as failed");
                        // Sets the finished flag as well, which is what ends the waiting loop and
                        // lets the run reach the next test.
                        node.Finish(false);
                    }
                }
            }
        }
    }
    // Reached without any edit-mode tests too, so a caller that ticks until EditModeTestsDone does
    // not hang on an empty map.
    m_editModeDone = true;
}

NodeList TamUnitTestNodeManager::Results(const TamUnitTestNodeGroup* map) {
    NodeList list;
    if (!map) return list;
    // A test that has not reported yet is listed with Result false, the flag's initial value.
    for (const auto& [group, nodes] : *map)
        for (const TamUnitTestNodeInfo& node : nodes)
            list.UnitTestInfo.push_back({node.GroupName(), node.TestName(), node.Priority(), node.OutputCallback()});
    return list;
}

std::filesystem::path TamUnitTestNodeManager::ResultsPath(const std::filesystem::path& baseFolder,
                                                          const std::string& modeType) {
    return baseFolder / "TamTools" / "tmp" / ("TamselUnitTestResults_" + modeType + ".json");
}

bool TamUnitTestNodeManager::SaveToJson(const TamUnitTestNodeGroup* map, const std::string& modeType,
                                        const std::filesystem::path& baseFolder) {
    const std::filesystem::path path = ResultsPath(baseFolder, modeType);
    const NodeList list = Results(map);
    if (list.UnitTestInfo.empty()) {
        // An old file would still report the last run's passes for tests that no longer exist.
        std::error_code ec;
        // A file that does not exist is no error for this overload, so a first run without tests
        // still returns true.
        std::filesystem::remove(path, ec);
        if (ec) Ink::Log::Error("Cannot remove the old unit-test results " + path.string() + ": " + ec.message());
        return !ec;
    }
    // The ordered variant keeps keys in insertion order, so GroupName comes first in each record;
    // the plain json type would sort them.
    nlohmann::ordered_json records = nlohmann::ordered_json::array();
    for (const TamselUnitTestInfo& info : list.UnitTestInfo)
        records.push_back(
            {{"GroupName", info.GroupName}, {"TestName", info.TestName}, {"Priority", info.Priority}, {"Result", info.Result}});
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    root["UnitTestInfo"] = std::move(records);
    // Indents by four spaces. The replace handler substitutes invalid UTF-8 in a name, where the
    // default handler would throw and lose the whole file.
    const std::string text = root.dump(4, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::string error;
    // The folder has to exist before the write, and the short-circuit skips the write when it
    // cannot be made.
    if (!Ink::DataFolder::EnsureExists(path.parent_path(), error) || !Ink::AtomicFile::Write(path, text, error)) {
        Ink::Log::Error("Cannot write the unit-test results " + path.string() + ": " + error);
        return false;
    }
    return true;
}

}  // namespace TamCore::UnitTest
