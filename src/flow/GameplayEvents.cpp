/*
 * Takes a snapshot of how many entries each event list holds, paired with the list's name.
 */
#include "flow/GameplayEvents.h"

namespace TamGameplay {

std::vector<std::pair<const char*, int>> GameplayEvents::ListenerCounts() {
    // The pairs are written out by hand in declaration order, so a list added to the hub needs its
    // own pair here.
    return {{"DummyEvent", DummyEvent.Count()},   {"SpawnEnemy", SpawnEnemy.Count()},
            {"Data", Data.Count()},               {"Ink", Ink.Count()},
            {"DriveVehicle", DriveVehicle.Count()}, {"SpwanPlayer", SpwanPlayer.Count()},
            {"PlayerDie", PlayerDie.Count()},     {"GameFinished", GameFinished.Count()},
            {"LevelComplete", LevelComplete.Count()}, {"StageComplete", StageComplete.Count()},
            {"GameOver", GameOver.Count()},       {"RestartedGame", RestartedGame.Count()},
            {"GameStarted", GameStarted.Count()}, {"LevelGeneratedEvent", LevelGeneratedEvent.Count()}};
}

}  // namespace TamGameplay
