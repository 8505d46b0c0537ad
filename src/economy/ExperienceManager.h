#pragma once
#include <cstdint>

#include "economy/Experience.h"
#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "flow/GameplayEvents.h"
#include "flow/MonoSingleton.h"

namespace TamGameplay {

/// Gives XP to the Experience component on its own scene object and broadcasts the fill of the
/// current level and every level-up. With m_saveBetweenBoots, level and XP are kept in the store
/// ("current_level", "current_xp") and resumed at the next start.
class ExperienceManager : public TamCore::Utils::MonoSingleton<ExperienceManager> {
public:
    using FloatDelegate = Ink::Callback<void(float)>;
    using LevelUpDelegate = Ink::Callback<void(int32_t)>;

    static constexpr const char* LEVEL_KEY = "current_level";
    static constexpr const char* XP_KEY = "current_xp";

    /// The fill of the current level (1 on a level-up).
    static inline EventList<void(float), ExperienceManager> XPChanged;
    /// The new level.
    static inline EventList<void(int32_t), ExperienceManager> LevelUp;

    bool m_saveBetweenBoots = false;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_saveBetweenBoots", &ExperienceManager::m_saveBetweenBoots);
    }

    /// Gives xp; raises LevelUp and XPChanged(1) on a level-up, else XPChanged with the fill.
    void GiveXP(int32_t xp);

    /// The Experience component's level, XP, table size and fill (0 without one).
    int32_t Level() const;
    int32_t CurrentXP() const;
    int32_t MaxLevel() const;
    float CurrentXPNormalized() const;

    /// Raise the matching event when anybody listens.
    static void SendXPChangedEvent(float normalizedValue);
    static void SendLevelUpEvent(int32_t newLevelValue);

protected:
    /// Takes the sibling Experience and, when saving, resumes it from the store.
    void Init() override;

private:
    Experience* Xp(const char* operation) const;

    Ink::Ref<Experience> m_xp;
};

}  // namespace TamGameplay
