#pragma once
#include <cstdint>

#include "economy/ExpData.h"
#include "engine/core/Component.h"
#include "engine/resources/Resources.h"

namespace TamGameplay {

/// Experience points levelling up against a table of targets (m_xpData). With accumulative XP the
/// points keep growing and the targets are totals; otherwise the points restart at every level
/// (the rest carries over) and the targets are per level. One GiveXP levels up at most once.
class Experience : public Ink::Component {
public:
    Ink::AssetRef<ExpData> m_xpData;
    bool m_accumulativeXP = true;
    bool m_resetXPOnLevelUp = false;
    /// Keep levelling past the last table entry, against the last target.
    bool m_loopLastLevel = false;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_xpData", &Experience::m_xpData)
            .Field("m_accumulativeXP", &Experience::m_accumulativeXP)
            .Field("m_resetXPOnLevelUp", &Experience::m_resetXPOnLevelUp)
            .Field("m_loopLastLevel", &Experience::m_loopLastLevel);
    }

    /// Init(0, 0) unless already initialised.
    void Awake() override;
    /// Sets level (from 0) and XP and reads the targets around level from the table. An empty or
    /// missing table is reported once per call and leaves no levels to gain.
    void Init(int32_t level, int32_t currentXP);
    /// Adds xp (pinned to the int32 range) and levels up once when the target is reached; true on a level-up.
    bool GiveXP(int32_t xp);

    /// Current level (from 0), XP and number of table entries.
    int32_t Level() const { return m_level; }
    int32_t CurrentXP() const { return m_currentXP; }
    int32_t MaxLevel() const { return m_maxLevel; }
    /// Fill of the current level, from 0; 1 once the table is finished (and not looping) or when
    /// the level has no XP span to fill.
    float CurrentXPNormalized() const;
    bool IsInitialized() const { return m_initialized; }

private:
    int32_t Target(int32_t level) const;

    bool m_initialized = false;
    int32_t m_level = 0;
    int32_t m_currentXP = 0;
    int32_t m_currentXPTarget = 0;
    int32_t m_lastXPTarget = 0;
    int32_t m_maxLevel = 0;
};

}  // namespace TamGameplay
