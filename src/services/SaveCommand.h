#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace TamCore {

/// The "save dump" and "save reset" commands of the executable, for inspecting and clearing a
/// device's save store.
class SaveCommand {
public:
    SaveCommand() = delete;

    /// args are the command words ("save", "dump" | "reset"); dataDir (empty: the default folder)
    /// is the data folder. dump prints every bucket's table as JSON with each value's stored kind;
    /// reset deletes the settings file after a y/N answer on in, or at once with yes.
    /// Returns the exit code: 0 done (also when the answer was no), 1 failed (an unreadable store
    /// to dump, no answer on in, a failed delete), 2 bad words.
    static int Run(const std::vector<std::string>& args, const std::string& dataDir, bool yes);
    /// Run with explicit streams (tests).
    static int Run(const std::vector<std::string>& args, const std::string& dataDir, bool yes, std::istream& in,
                   std::ostream& out, std::ostream& err);
    /// The dump of the store in the current data folder, as printed by "save dump". Reads only:
    /// an unreadable store is named in the dump and in problem; an unreadable bucket in its entry.
    static std::string DumpText(std::string& problem);
};

}  // namespace TamCore
