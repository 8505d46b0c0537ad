#pragma once
// Where the program's read-only data lives. An installed tree keeps it in <prefix>/share/inkconvoy
// next to <prefix>/bin, so a copied or relocated tree still finds it; a development build (a
// program in the build folder) reads the source tree it was configured from.
#include <string>

namespace Ink {

class InstallPaths {
public:
    InstallPaths() = delete;

    /// The content folder when none is given. A program inside the build folder (or one whose
    /// folder the platform cannot tell) reads the source tree's assets/; any other reads <program folder>/../share/inkconvoy/assets, else
    /// inkconvoy/assets in the first folder of $XDG_DATA_DIRS that has it. When none exists, the
    /// first candidate, so the caller's message names where the content was expected.
    static std::string AssetDir();
    /// A font file by name: inkconvoy/fonts/NAME beside the program or in $XDG_DATA_DIRS, else
    /// systemPath (the distribution's copy).
    static std::string FontFile(const std::string& name, const std::string& systemPath);
    /// The folder of the running program; empty where the platform cannot tell.
    static std::string ProgramDir();
    /// Where the program may keep what it can make again (compiled shaders): $XDG_CACHE_HOME/inkconvoy
    /// when that is an absolute path, else ~/.cache/inkconvoy; empty without a home folder.
    static std::string CacheDir();
};

}  // namespace Ink
