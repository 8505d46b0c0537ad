/*
 * Tracks a level and its XP against a table of targets. Init sets both and caches the current and
 * previous targets, GiveXP moves them on when a target is reached, and CurrentXPNormalized turns
 * them into a progress share. Awake starts at level 0 with no XP unless Init has already run.
 */
#include "economy/Experience.h"

#include <algorithm>

#include "economy/AmountMath.h"
#include "engine/base/Log.h"

namespace TamGameplay {

void Experience::Awake() {
    if (!m_initialized) Init(0, 0);
}

// Levels outside the table use its nearest row: with three rows, level -1 reads row 0 and level 5
// reads row 2. No table gives 0.
int32_t Experience::Target(int32_t level) const {
    const ExpData* data = m_xpData.Get();
    if (!data || data->levelData.empty()) return 0;
    const size_t last = data->levelData.size() - 1;
    return data->levelData[std::min(static_cast<size_t>(std::max(level, 0)), last)].nextLevelXP;
}

void Experience::Init(int32_t level, int32_t currentXP) {
    m_level = level;
    m_currentXP = currentXP;
    const ExpData* data = m_xpData.Get();
    m_maxLevel = data ? static_cast<int32_t>(data->levelData.size()) : 0;
    if (m_maxLevel == 0)
        Ink::Log::Error("Experience: the XP table '" + m_xpData.path + "' is missing or empty; give it at least one level");
    // The inner max keeps the upper bound at 0 for an empty table, since std::clamp needs low <=
    // high.
    const int32_t i = std::clamp(level, 0, std::max(m_maxLevel - 1, 0));
    m_currentXPTarget = Target(i);
    m_lastXPTarget = i == 0 ? 0 : Target(i - 1);
    m_initialized = true;
}

// Returns true when a level was gained, at most one per call. With 90 XP, a target of 100 and a
// gain of 30, accumulative mode keeps 120 and per-level mode carries over 20, unless the reset
// flag clears it.
bool Experience::GiveXP(int32_t xp) {
    // Without a table there is no target to reach, looping or not.
    if (m_maxLevel == 0) return false;
    if (m_level >= m_maxLevel && !m_loopLastLevel) return false;
    m_currentXP = AmountMath::Add32(m_currentXP, xp);
    if (m_currentXP < m_currentXPTarget) return false;
    if (!m_accumulativeXP) m_currentXP = AmountMath::Sub32(m_currentXP, m_currentXPTarget);
    if (m_resetXPOnLevelUp) m_currentXP = 0;
    m_level = AmountMath::Add32(m_level, 1);
    m_lastXPTarget = m_currentXPTarget;
    // A looping last level pushes m_level past the table, so the last row's target is used again.
    m_currentXPTarget = Target(std::min(m_level, m_maxLevel - 1));
    return true;
}

float Experience::CurrentXPNormalized() const {
    if (m_level >= m_maxLevel && !m_loopLastLevel) return 1.f;
    const int64_t span = m_accumulativeXP ? int64_t{m_currentXPTarget} - m_lastXPTarget : m_currentXPTarget;
    // In accumulative mode a repeated last level has equal targets and no span; returning full
    // avoids dividing by zero.
    if (span <= 0) return 1.f;
    // Accumulative example: previous target 100, current 250 and 160 XP give 60 / 150 = 0.4.
    const int64_t filled = m_accumulativeXP ? int64_t{m_currentXP} - m_lastXPTarget : m_currentXP;
    return static_cast<float>(filled) / static_cast<float>(span);
}

}  // namespace TamGameplay

using TamGameplay::Experience;
INK_REGISTER_TYPE_AS(Experience, "Experience");
