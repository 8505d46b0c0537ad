#pragma once
#include <filesystem>

namespace TamCore::UnitTest {

/// The --unit-tests run: every registered edit-mode test, headless through the engine's frame
/// loop, on a fresh temporary data folder (the player's save is never opened).
class UnitTestCommand {
public:
    /// Seconds of real engine time one test may take in this run before it counts as failed.
    static constexpr float TEST_TIMEOUT = 60.f;
    /// Fixed frame length, as in the other headless runs.
    static constexpr float FRAME = 0.02f;

    /// Runs the tests and writes the results file under resultsFolder (empty: the data folder).
    /// Prints one summary line on standard output. Returns 0 when every test passed, else 1.
    static int Run(const std::filesystem::path& resultsFolder);
};

}  // namespace TamCore::UnitTest
