#pragma once
#include <vector>

namespace TamGameplay {

/// The component that shows a round's results; T is the game's competitor type.
template <class T>
class ITournamentResultsArea {
public:
    virtual ~ITournamentResultsArea() = default;
    virtual void HandleNonPlayerObjects(const std::vector<T>& objects) = 0;
    virtual void HandlePlayerObject(const T& player) = 0;
};

}  // namespace TamGameplay
