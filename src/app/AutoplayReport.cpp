/*
 * Keeps the per-restart records of an autoplay run within bounds and turns all its figures into
 * JSON for a file or standard output. RecordRestart is called once per fight start, while the
 * other fields are filled in from outside before ToJson reads them.
 */
#include "app/AutoplayReport.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"

namespace InkApp {

std::string AutoplayReport::ToJson() const {
    nlohmann::ordered_json j;
    j["fights"] = fights;
    j["player_wins"] = playerWins;
    j["enemy_wins"] = enemyWins;
    j["timeouts"] = timeouts;
    j["game_seconds"] = gameSeconds;
    j["wall_seconds"] = wallSeconds;
    j["frames"] = frames;
    j["fixed_steps"] = fixedSteps;
    j["peak_rss_kb"] = peakRssKb;
    j["stage_loads"] = stageLoads;
    // With no wall time the ratios are 0 instead of a division by zero. 600 game seconds in 30
    // wall seconds give 20.
    j["game_seconds_per_wall_second"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
    j["physics_step_share"] = wallSeconds > 0.0 ? physicsStepSeconds / wallSeconds : 0.0;
    j["physics_fixed_step_share"] = wallSeconds > 0.0 ? physicsFixedStepSeconds / wallSeconds : 0.0;
    j["bodies"] = {{"dynamic", bodies.dynamic}, {"kinematic", bodies.kinematic}, {"static", bodies.statics},
                   {"triggers", bodies.triggers}};
    j["restarts"] = restarts;
    j["listeners"] = listeners;
    j["listeners_changed"] = listenersChanged;
    j["live_objects"] = liveObjects;
    j["live_objects_min"] = liveObjectsMin;
    j["live_objects_max"] = liveObjectsMax;
    return j.dump(2);
}

void AutoplayReport::RecordRestart(size_t live, std::map<std::string, int> listenerCounts) {
    // The first call takes the value as it is, since a minimum starting at 0 would stay there;
    // restarts must therefore go up afterwards.
    liveObjectsMin = restarts == 0 ? live : std::min(liveObjectsMin, live);
    liveObjectsMax = restarts == 0 ? live : std::max(liveObjectsMax, live);
    ++restarts;
    if (liveObjects.size() < MAX_RECORDS) liveObjects.push_back(live);
    const bool differs = !listeners.empty() && listenerCounts != listeners.front();
    if (differs) ++listenersChanged;
    // Matching records stop at 100 entries and differing ones at 200. The first entry is never
    // dropped, as later calls compare against it.
    if (listeners.size() < MAX_RECORDS || (differs && listeners.size() < 2 * MAX_RECORDS))
        listeners.push_back(std::move(listenerCounts));
}

bool AutoplayReport::Write(const std::string& path) const {
    std::string text = ToJson() + "\n";
    if (path == "-") {
        std::fputs(text.c_str(), stdout);
        std::fflush(stdout);
        return true;
    }
    std::ofstream out(path);
    // A failed open is caught here as well, because the stream then refuses the text.
    if (!(out << text)) {
        Ink::Log::Error("Cannot write the autoplay report to " + path);
        return false;
    }
    return true;
}

long AutoplayReport::PeakRssKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // The number starts after the six characters of the prefix; strtol skips the blanks and stops
    // at the unit.
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

}  // namespace InkApp
