/*
 * Passes XP on to the Experience component of the same scene object and tells listeners what came
 * of it. Init looks that component up and, when saving is on, loads the stored level and XP into
 * it. GiveXP then drives it, raises the events and writes the new values to the store, while the
 * getters read the same component through m_xp.
 */
#include "economy/ExperienceManager.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "services/Tamsel.h"

namespace TamGameplay {

void ExperienceManager::Init() {
    m_xp = Ink::Ref<Experience>(gameObject()->GetComponent<Experience>());
    Experience* xp = Xp("Init");
    // A key not stored yet reads as 0, so a first start begins at level 0 with no XP.
    if (xp && m_saveBetweenBoots) xp->Init(Tamsel::GetInt(LEVEL_KEY, 0), Tamsel::GetInt(XP_KEY, 0));
}

Experience* ExperienceManager::Xp(const char* operation) const {
    Experience* xp = m_xp.Get();
    if (!xp)
        Ink::Log::Error(std::string("ExperienceManager.") + operation +
                        ": no Experience component; put one on the manager's scene object, before the manager");
    return xp;
}

void ExperienceManager::GiveXP(int32_t xp) {
    Experience* experience = Xp("GiveXP");
    if (!experience) return;
    if (experience->GiveXP(xp)) {
        SendLevelUpEvent(experience->Level());
        if (m_saveBetweenBoots) Tamsel::SetInt(LEVEL_KEY, experience->Level());
        // A level-up reports a full bar, not the fill of the new level; CurrentXPNormalized
        // already gives the latter, including any XP carried over.
        SendXPChangedEvent(1.f);
    } else {
        SendXPChangedEvent(experience->CurrentXPNormalized());
    }
    if (m_saveBetweenBoots) Tamsel::SetInt(XP_KEY, experience->CurrentXP());
}

// This and the getters below read m_xp directly, not through Xp, so asking without a component
// gives 0 and logs nothing.
int32_t ExperienceManager::Level() const {
    const Experience* xp = m_xp.Get();
    return xp ? xp->Level() : 0;
}
int32_t ExperienceManager::CurrentXP() const {
    const Experience* xp = m_xp.Get();
    return xp ? xp->CurrentXP() : 0;
}
int32_t ExperienceManager::MaxLevel() const {
    const Experience* xp = m_xp.Get();
    return xp ? xp->MaxLevel() : 0;
}
float ExperienceManager::CurrentXPNormalized() const {
    const Experience* xp = m_xp.Get();
    return xp ? xp->CurrentXPNormalized() : 0.f;
}

void ExperienceManager::SendXPChangedEvent(float normalizedValue) {
    if (XPChanged.Count() > 0) XPChanged.Raise(normalizedValue);
}

void ExperienceManager::SendLevelUpEvent(int32_t newLevelValue) {
    if (LevelUp.Count() > 0) LevelUp.Raise(newLevelValue);
}

}  // namespace TamGameplay

using TamGameplay::ExperienceManager;
INK_REGISTER_TYPE_AS(ExperienceManager, "ExperienceManager");
