/*
 * Runs the edit-mode tests against a scratch data folder and turns the outcome into an exit code.
 * The data folder is shared state, so it is swapped before the services start and put back only
 * after they have shut down. In between, a manager starts the run and the engine is ticked until
 * every test has an outcome. Results are copied out as plain values, which lets the summary be
 * printed once the manager is gone.
 */
#include "devtools/UnitTestCommand.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "devtools/TamUnitTestNodeManager.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/Canopy.h"

namespace TamCore::UnitTest {

namespace {

/// A fresh folder under the system's temp folder, standing in for the data folder while the
/// tests run; removed with its content afterwards.
class ScratchDataFolder {
public:
    ScratchDataFolder() {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "inkconvoy-unit-tests-XXXXXX").string();
        // mkdtemp overwrites the X characters in place, hence the writable string. On failure
        // m_path stays empty, which is how Run learns of it.
        if (!ec && ::mkdtemp(pattern.data())) m_path = pattern;
    }
    ~ScratchDataFolder() {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing out of a
        // destructor.
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

int CountFailed(const NodeList& results) {
    int failed = 0;
    for (const TamselUnitTestInfo& info : results.UnitTestInfo) failed += info.Result ? 0 : 1;
    return failed;
}

}  // namespace

int UnitTestCommand::Run(const std::filesystem::path& resultsFolder) {
    // Resolved before the swap below; afterwards an empty resultsFolder would mean the scratch
    // folder, and the results would be deleted with it.
    const std::filesystem::path folder = resultsFolder.empty() ? Ink::DataFolder::Path() : resultsFolder;
    const std::filesystem::path playerFolder = Ink::DataFolder::Path();
    ScratchDataFolder scratch;
    if (scratch.Path().empty()) {
        std::fprintf(stderr, "inkconvoy: cannot make a temporary data folder for the unit tests\n");
        // Nothing has been swapped or started yet, so there is nothing to undo.
        return 1;
    }
    Ink::DataFolder::SetPath(scratch.Path());
    Ink::PlayerPrefs::Reset();
    Canopy::Initialise();

    NodeList results;
    bool written = false;
    {
        // The inner block destroys the manager, and so stops its run, before the services and the
        // engine are torn down.
        TamUnitTestNodeManager manager;
        // Without a limit, a test that never reports would keep the tick loop below going for
        // ever.
        manager.SetTestTimeout(TEST_TIMEOUT);
        manager.StartEditModeTests();
        while (!manager.EditModeTestsDone()) Ink::Engine::Tick(FRAME);
        results = TamUnitTestNodeManager::Results(manager.NodeInfoGroupEDIT());
        written = TamUnitTestNodeManager::SaveToJson(manager.NodeInfoGroupEDIT(), UnitTestTypeName(UnitTestType::EDIT_MODE), folder);
    }
    Canopy::Shutdown();
    Ink::Engine::Reset();
    Ink::PlayerPrefs::Reset();
    Ink::DataFolder::SetPath(playerFolder);

    const int failed = CountFailed(results);
    const int total = static_cast<int>(results.UnitTestInfo.size());
    std::printf("unit tests: %d passed, %d failed; results in %s\n", total - failed, failed,
                TamUnitTestNodeManager::ResultsPath(folder, UnitTestTypeName(UnitTestType::EDIT_MODE)).c_str());
    // A failed write gives 1 even when every test passed. With no tests at all the result is 0,
    // provided any old results file could be removed.
    return failed == 0 && written ? 0 : 1;
}

}  // namespace TamCore::UnitTest
