#pragma once
// Random picks and shuffles of lists, drawn from the engine's shared generator.
#include <utility>
#include <vector>

#include "engine/base/Random.h"

namespace TamGameplay {

class ListExtensions {
public:
    ListExtensions() = delete;

    /// A uniformly drawn element; a default value (none) for an empty list.
    template <class T>
    static T GetRandom(const std::vector<T>& list) {
        if (list.empty()) return T{};
        return list[static_cast<size_t>(Ink::Random::Range(0, static_cast<int>(list.size())))];
    }

    /// Shuffles in place (Fisher–Yates from the back); lists of fewer than two elements stay.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (int k = static_cast<int>(list.size()) - 1; k >= 1; --k) {
            int j = Ink::Random::Range(0, k + 1);
            std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(j)]);
        }
    }
};

}  // namespace TamGameplay
