#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/world/PhysicsSystem.h"

namespace InkApp {

/// Figures of an autoplay run, written as one JSON object.
struct AutoplayReport {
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
