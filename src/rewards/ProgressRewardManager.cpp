/*
 * Stores each item's progress percentage under one shared key plus the item's client ID, and
 * resolves which source supplies the items. Init settles that choice; before it runs,
 * ProgressRewardable returns null and TryDoUnlockFlow treats this like having no items left. The
 * progress and event functions are static, so they work without an instance.
 */
#include "rewards/ProgressRewardManager.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "rewards/CosmeticManager.h"
#include "rewards/IProgressRewardable.h"
#include "rewards/PopUpProgressReward.h"
#include "services/Tamsel.h"

namespace TamGameplay {

void ProgressRewardManager::Init() {
    for (const auto& component : gameObject()->Components()) {
        if (dynamic_cast<IProgressRewardable*>(component.get())) {
            // The first matching component wins. It is held as a plain component, so
            // ProgressRewardable has to cast it back on each call.
            m_progressRewardable = Ink::Ref<Ink::Component>(component.get());
            return;
        }
    }
    // Only a flag is set, so the cosmetic manager is looked up at each use and need not exist yet.
    m_useCosmetics = true;
}

IProgressRewardable* ProgressRewardManager::ProgressRewardable() const {
    if (m_useCosmetics) return CosmeticManager::Instance();
    return dynamic_cast<IProgressRewardable*>(m_progressRewardable.Get());
}

float ProgressRewardManager::GetRewardProgressFromClientID(const std::string& clientID) {
    const float progress = Tamsel::GetFloat(PROGRESS_KEY, 0.f, clientID);
    if (progress >= 0.f) return progress;
    // Progress only grows from 0: a negative (or NaN) value from outside could never reach the target.
    Ink::Log::Warning("Progress reward: the progress of '" + clientID + "' was " + std::to_string(progress) + "; set to 0");
    // Writing the 0 back keeps later reads from meeting the bad value again.
    Tamsel::SetFloat(PROGRESS_KEY, 0.f, clientID);
    return 0.f;
}

void ProgressRewardManager::SetNewProgressForClientID(const std::string& clientID, float progress) {
    // Stored unchecked: values above 100 stay as they are, and a negative one is reset at the next
    // read.
    Tamsel::SetFloat(PROGRESS_KEY, progress, clientID);
}

bool ProgressRewardManager::HasProgressedEnoughToUnlock(const std::string& clientID) {
    return GetRewardProgressFromClientID(clientID) >= TARGET_PERCENT;
}

void ProgressRewardManager::TryDoUnlockFlow(int32_t /*levelForOverride*/, const ResultCallback& callback) {
    IProgressRewardable* source = ProgressRewardable();
    if (!source || source->HasUnlockedAllProgressRewardItems()) {
        if (callback) callback(Result::PopupNotShown);
        return;
    }
    if (callback && !PopUpProgressReward::IsShowing()) callback(Result::PopupNotShown);
}

int32_t ProgressRewardManager::GetUnlockByIndex(int index) {
    // With 5 levels per reward, index 0 gives 4 and index 1 gives 9.
    return index < 0 ? 0 : (index + 1) * LEVELS_PER_REWARD - 1;
}

void ProgressRewardManager::SendItemFillStartedEvent() {
    if (ItemFillStartedEvent.Count() > 0) ItemFillStartedEvent.Raise();
}
void ProgressRewardManager::SendItemFillEndedEvent(const std::string& clientID, bool unlocked) {
    if (ItemFillEndedEvent.Count() > 0) ItemFillEndedEvent.Raise(clientID, unlocked);
}
void ProgressRewardManager::SendItemAtTargetPercent(const std::string& clientID) {
    if (ItemAtTargetPercent.Count() > 0) ItemAtTargetPercent.Raise(clientID);
}

}  // namespace TamGameplay

using TamGameplay::ProgressRewardManager;
INK_REGISTER_TYPE(ProgressRewardManager);
