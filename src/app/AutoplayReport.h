#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/world/PhysicsSystem.h"

namespace InkApp {

/// Figures of an autoplay run, written as one JSON object.
struct AutoplayReport {
    /// One finished fight, as the bot saw it.
    struct Fight {
        int level = 0, stage = 0;
        std::string scenario;  // the loaded scenario key, "l0s0"
        bool won = false;
        bool stalled = false;   // decided by the no-one-falls rule, both sides still standing
        bool timedOut = false;  // undecided when the bot gave up on it
        double seconds = 0.0;   // game seconds from Drive to the end
        int crewPlaced = 0;
        int crewStanding = 0;   // the player's crew left at the end
        int64_t coins = 0;      // balance change from the start tap to the next start screen
    };
    /// Figures of one stage over the run. Per-fight lists are kept for MAX_RECORDS fights a stage.
    struct Stage {
        int level = 0, stage = 0;
        std::string scenario;
        int fights = 0, wins = 0, losses = 0, stalls = 0, timeouts = 0;
        double secondsTotal = 0.0;
        int crewPlacedTotal = 0, crewStandingTotal = 0;
        int64_t coinsTotal = 0;
        std::vector<double> seconds;
        std::vector<int> crewStanding;
        std::vector<int64_t> coins;
        /// Upgrades bought between fights while this was the current stage, by name.
        std::map<std::string, int> upgradesBought;
        int looksBought = 0;
        int64_t coinsSpent = 0;
    };
    /// The campaign's course: fights needed per level, and the balance after each fight.
    struct Level {
        int level = 0;
        int fights = 0;
        bool finished = false;
    };
    std::vector<Stage> stages;  // in order of level, then stage
    std::vector<Level> levels;  // campaign runs only
    /// Campaign: the balance after each fight and the spending that followed it.
    std::vector<int64_t> coinsAfterFight;
    /// Campaign: what each fight paid, in order.
    std::vector<int64_t> coinsEarned;
    bool campaign = false;
    static constexpr size_t MAX_COIN_SERIES = 5000;

    /// Adds a fight to its stage's figures (and, in a campaign, to its level's).
    void RecordFight(const Fight& fight);
    /// Counts an upgrade bought while stage of level is current.
    void RecordUpgrade(int level, int stage, const std::string& name, int64_t cost);
    /// Counts a look bought in the shop while stage of level is current.
    void RecordLook(int level, int stage, int64_t cost);
    /// The figures of level/stage, made on first use.
    Stage& StageFigures(int level, int stage);
    /// Marks a campaign level finished.
    void FinishLevel(int level);

    int fights = 0;
    int playerWins = 0;
    int enemyWins = 0;
    int timeouts = 0;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    int64_t frames = 0;
    int64_t fixedSteps = 0;
    long peakRssKb = 0;
    int stageLoads = 0;
    /// Pop-ups the bot pressed away (offline earnings and the like).
    int popUpsClosed = 0;
    /// Per-restart records are kept for this many restarts only, so long runs stay flat in memory;
    /// later restarts are summarised (and a listener record that differs from the first is still kept).
    static constexpr size_t MAX_RECORDS = 100;
    /// Entry count of every GameplayEvents list after each recorded restart.
    std::vector<std::map<std::string, int>> listeners;
    /// Restarts whose listener counts differ from the first restart's, over the whole run.
    int listenersChanged = 0;
    /// Live scene objects when each recorded fight's start screen was ready (flat when nothing leaks).
    std::vector<size_t> liveObjects;
    /// Least and most live objects over every restart of the run.
    size_t liveObjectsMin = 0, liveObjectsMax = 0;
    int restarts = 0;

    /// Records one restart's live objects and listener counts.
    void RecordRestart(size_t live, std::map<std::string, int> listenerCounts);
    /// Physics bodies of the stage by kind at the busiest moment of any fight.
    Ink::PhysicsSystem::Census bodies;
    /// Wall time in the physics world's step alone, and in the whole fixed step around it.
    double physicsStepSeconds = 0.0;
    double physicsFixedStepSeconds = 0.0;

    std::string ToJson() const;
    /// Writes the JSON to path ("-" for standard output); false with one log line on failure.
    bool Write(const std::string& path) const;
    /// Peak resident memory of this process in KiB (VmHWM), 0 when unknown.
    static long PeakRssKb();
};

}  // namespace InkApp
