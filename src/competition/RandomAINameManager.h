#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace TamGameplay {

/// The pool of computer opponents' display names: a main list and a separate restricted list,
/// filled from built-in tables on first use and read in order from one shared cursor. Names are
/// random only after ShuffleList. Main thread only.
class RandomAINameManager {
public:
    RandomAINameManager() = delete;

    /// With newSeed > 0, reseeds the shared random generator first (every later draw changes);
    /// then shuffles the main list, then the restricted list. The cursor stays.
    static void ShuffleList(int newSeed);
    /// The main list's entry at the cursor, advancing it; wraps to 0 at the end. Empty list: "".
    static std::string GetRandomName();
    /// The same on the restricted list with the same cursor.
    static std::string GetRandomNameRestricted();
    static void AddName(const std::string& name, bool includeRestricted);
    static void AddNames(const std::vector<std::string>& names, bool includeRestricted);
    static void ClearRestricted();
    static void ClearNonRestriced();

    static const std::vector<std::string>& NameList();
    static const std::vector<std::string>& NameListRestricted();
    static int32_t CurrentIndex();
    /// Refills both lists from the built-in tables and rewinds the cursor (tests).
    static void ResetToBuiltIn();

    /// The built-in tables, in their fixed order.
    static std::vector<std::string> BuiltInNames();
    static std::vector<std::string> BuiltInNamesRestricted();

private:
    static std::string Next(const std::vector<std::string>& list);
};

}  // namespace TamGameplay
