#pragma once

namespace TamCore {

/// States of the level progress analytics event.
enum class GameLevelProgressState { START = 0, COMPLETE = 1, FAIL = 2 };

/// Where the level progress store sends its analytics; the analytics layer implements it.
class IProgressAnalytics {
public:
    static constexpr const char* EVENT_NAME = "game_level_progress";
    virtual ~IProgressAnalytics() = default;
    /// One "game_level_progress" event; level and stage are 0-based.
    virtual void SendGameLevelProgress(int level, int stage, GameLevelProgressState state) = 0;
};

}  // namespace TamCore
