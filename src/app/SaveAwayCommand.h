#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace InkApp {

/// "save away SECONDS": a developer aid that moves the saved away stamp SECONDS into the past, as if
/// the game had gone to the background that long ago, so the next start offers offline earnings.
class SaveAwayCommand {
public:
    SaveAwayCommand() = delete;

    /// True for the words this command takes ("save", "away", ...).
    static bool Matches(const std::vector<std::string>& args);
    /// Writes now − SECONDS (0 to 10 years) under the away stamp in the store of dataDir (empty: the
    /// default folder) and saves. Returns the exit code: 0 done, 1 the store could not be written, 2 bad words.
    static int Run(const std::vector<std::string>& args, const std::string& dataDir, std::ostream& out,
                   std::ostream& err);
};

}  // namespace InkApp
