/*
 * Gathers the figures of an automated run in memory and turns them into one JSON text. Fights,
 * upgrades and looks all land in a per-stage record that StageFigures finds or makes, so they can
 * be recorded in any order. Totals keep growing for the whole run while the per-fight and
 * per-restart lists are capped. ToJson only reads these fields, and Write sends its text to a file
 * or standard output.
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
    j["pop_ups_closed"] = popUpsClosed;
    // The ratios fall back to 0 when no wall time was measured, which avoids a division by zero.
    // As an example, 120 game seconds in 4 wall seconds give 30.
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
    j["campaign"] = campaign;
    nlohmann::ordered_json stageList = nlohmann::ordered_json::array();
    for (const Stage& st : stages) {
        nlohmann::ordered_json o;
        o["level"] = st.level;
        o["stage"] = st.stage;
        o["scenario"] = st.scenario;
        o["fights"] = st.fights;
        o["wins"] = st.wins;
        o["losses"] = st.losses;
        o["timeouts"] = st.timeouts;
        o["stalls"] = st.stalls;
        // Shares and means come from the running totals, not from the capped lists, so they still
        // cover every recorded fight after the lists stop growing.
        o["stall_share"] = st.fights > 0 ? static_cast<double>(st.stalls) / st.fights : 0.0;
        o["seconds_mean"] = st.fights > 0 ? st.secondsTotal / st.fights : 0.0;
        o["crew_placed_total"] = st.crewPlacedTotal;
        o["crew_standing_total"] = st.crewStandingTotal;
        o["coins_total"] = st.coinsTotal;
        o["coins_spent"] = st.coinsSpent;
        o["upgrades_bought"] = st.upgradesBought;
        o["looks_bought"] = st.looksBought;
        o["seconds"] = st.seconds;
        o["crew_standing"] = st.crewStanding;
        o["coins"] = st.coins;
        stageList.push_back(std::move(o));
    }
    j["stages"] = std::move(stageList);
    if (campaign) {
        nlohmann::ordered_json levelList = nlohmann::ordered_json::array();
        for (const Level& lv : levels)
            levelList.push_back({{"level", lv.level}, {"fights", lv.fights}, {"finished", lv.finished}});
        j["levels"] = std::move(levelList);
        j["coins_after_fight"] = coinsAfterFight;
        j["coins_earned"] = coinsEarned;
    }
    return j.dump(2);
}

// Must see the old restart count first: zero means there is no earlier minimum or maximum to
// compare with, so both start at live. Raising restarts before these lines would leave the minimum
// stuck at its initial 0.
void AutoplayReport::RecordRestart(size_t live, std::map<std::string, int> listenerCounts) {
    liveObjectsMin = restarts == 0 ? live : std::min(liveObjectsMin, live);
    liveObjectsMax = restarts == 0 ? live : std::max(liveObjectsMax, live);
    ++restarts;
    if (liveObjects.size() < MAX_RECORDS) liveObjects.push_back(live);
    // The first record is the baseline and never counts as different. Later ones are compared with
    // that baseline, not with their predecessor, so a lasting change is counted at every restart.
    const bool differs = !listeners.empty() && listenerCounts != listeners.front();
    if (differs) ++listenersChanged;
    // The first 100 records are kept whatever they hold. After that only differing ones are added,
    // up to 200 in total, and the baseline at the front is never dropped.
    if (listeners.size() < MAX_RECORDS || (differs && listeners.size() < 2 * MAX_RECORDS))
        listeners.push_back(std::move(listenerCounts));
}

// Binary search over stages, which stays sorted by level and then stage because a new entry goes
// in exactly at the lower bound. With (0,0) and (1,0) present, (0,1) is inserted between them. The
// returned reference lasts only until the next insertion, which may move the vector's elements.
AutoplayReport::Stage& AutoplayReport::StageFigures(int level, int stage) {
    auto at = std::lower_bound(stages.begin(), stages.end(), std::pair{level, stage}, [](const Stage& s, std::pair<int, int> key) {
        return std::pair{s.level, s.stage} < key;
    });
    if (at != stages.end() && at->level == level && at->stage == stage) return *at;
    Stage fresh;
    fresh.level = level;
    fresh.stage = stage;
    return *stages.insert(at, std::move(fresh));
}

// Updates the stage and, in a campaign, the level; run-wide totals such as playerWins are not
// touched here. A timeout takes precedence over won, so wins, losses and timeouts add up to
// fights, while a stall is counted on top of the outcome.
void AutoplayReport::RecordFight(const Fight& fight) {
    Stage& st = StageFigures(fight.level, fight.stage);
    if (st.scenario.empty()) st.scenario = fight.scenario;
    ++st.fights;
    if (fight.timedOut) ++st.timeouts;
    else if (fight.won) ++st.wins;
    else ++st.losses;
    if (fight.stalled) ++st.stalls;
    st.secondsTotal += fight.seconds;
    st.crewPlacedTotal += fight.crewPlaced;
    st.crewStandingTotal += fight.crewStanding;
    st.coinsTotal += fight.coins;
    if (st.seconds.size() < MAX_RECORDS) {
        st.seconds.push_back(fight.seconds);
        st.crewStanding.push_back(fight.crewStanding);
        st.coins.push_back(fight.coins);
    }
    if (!campaign) return;
    // Opens a new entry whenever the level changes from the last one recorded: fights on levels 0,
    // 0, 1 give two entries, with 2 fights and 1 fight.
    if (levels.empty() || levels.back().level != fight.level) levels.push_back(Level{fight.level, 0, false});
    ++levels.back().fights;
}

void AutoplayReport::RecordUpgrade(int level, int stage, const std::string& name, int64_t cost) {
    Stage& st = StageFigures(level, stage);
    ++st.upgradesBought[name];
    st.coinsSpent += cost;
}

void AutoplayReport::RecordLook(int level, int stage, int64_t cost) {
    Stage& st = StageFigures(level, stage);
    ++st.looksBought;
    st.coinsSpent += cost;
}

// Has no effect for a level without a recorded fight, so the fight must be recorded first.
void AutoplayReport::FinishLevel(int level) {
    for (Level& lv : levels)
        if (lv.level == level) lv.finished = true;
}

bool AutoplayReport::Write(const std::string& path) const {
    std::string text = ToJson() + "\n";
    if (path == "-") {
        std::fputs(text.c_str(), stdout);
        std::fflush(stdout);
        return true;
    }
    std::ofstream out(path);
    if (!(out << text)) {
        Ink::Log::Error("Cannot write the autoplay report to " + path);
        return false;
    }
    return true;
}

// Reads the kernel's status text for this process. Where that file cannot be opened, the loop
// reads no line and the result is 0.
long AutoplayReport::PeakRssKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

}  // namespace InkApp
