/*
 * Plays back the stored result of the last fight as an animation, without changing balances. Start
 * puts the widgets in their state from before the fight, then launches the Count coroutine, which
 * waits, runs the numbers up and writes the exact totals. Only when the reward has reached its
 * target does Count go on to the pop-up. Scene references are tested before use, so a panel
 * lacking some widgets still works.
 */
#include "flow/FightResultPanel.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "flow/GameManager.h"
#include "economy/InventoryItemData.h"
#include "rewards/PopUpProgressReward.h"
#include "rewards/ProgressRewardItem.h"
#include "rewards/ProgressRewardManager.h"
#include "ui/CoinWidget.h"
#include "ui/ExperienceWidget.h"

namespace TamGameplay {

INK_REGISTER_TYPE(FightResultPanel);

namespace {
// Replaces the first "{0}" only; a format without it comes back unchanged.
std::string Fill(const std::string& format, int64_t value) {
    std::string out = format;
    const size_t at = out.find("{0}");
    if (at != std::string::npos) out.replace(at, 3, std::to_string(value));
    return out;
}
}  // namespace

void FightResultPanel::WriteEarned(int64_t coins, int64_t xp) {
    if (Ink::Text* t = m_coinsEarned.Get()) t->SetText(Fill(m_coinsFormat, coins));
    if (Ink::Text* t = m_xpEarned.Get()) t->SetText(Fill(m_xpFormat, xp));
}

void FightResultPanel::WriteReward(float percent) {
    if (Ink::Image* bar = m_rewardBar.Get()) bar->SetFillAmount(percent / ProgressRewardManager::TARGET_PERCENT);
    // The cast drops the fraction, so 99.9 reads 99 and the text can't announce a full reward
    // early.
    if (Ink::Text* t = m_rewardText.Get()) t->SetText(Fill(m_rewardFormat, static_cast<int64_t>(percent)));
}

void FightResultPanel::OfferReward(const std::string& clientID) {
    if (PopUpProgressReward::IsShowing()) return;
    auto* popup = TamCore::UI::PopUpBase::ShowPopup<PopUpProgressReward>(PopUpProgressReward::PREFAB_NAME);
    if (!popup) return;
    // The pop-up passes over an item found already full (offered before and left); this one
    // filled just now, so it is offered from below full and then filled.
    const float percent = ProgressRewardManager::GetRewardProgressFromClientID(clientID);
    // The stored progress is zero only while Config runs. Leaving between this call and the
    // restoring one would lose the player's progress.
    ProgressRewardManager::SetNewProgressForClientID(clientID, 0.f);
    popup->Config(0);
    ProgressRewardManager::SetNewProgressForClientID(clientID, percent);
    const InventoryItemData* shown = popup->ItemToUnlock();
    if (auto* item = popup->gameObject()->GetComponentInChildren<ProgressRewardItem>(true))
        item->UpdateDisplay(shown && shown->clientID == clientID ? percent : 0.f);
    // The pop-up may have picked another item; that one is shown at 0 and its flow is reported as
    // not complete.
    popup->ProgressFlowComplete(shown && shown->clientID == clientID &&
                                ProgressRewardManager::HasProgressedEnoughToUnlock(clientID));
}

void FightResultPanel::Start() {
    if (Ink::GameObject* tag = m_levelUpTag.Get()) tag->SetActive(false);
    const GameManager::FightResult* fight = GameManager::Exist() ? &GameManager::Instance()->LastFight() : nullptr;
    const bool reward = fight && fight->valid && !fight->rewardItem.empty();
    if (Ink::GameObject* row = m_rewardRow.Get()) row->SetActive(reward);
    if (reward) WriteReward(fight->rewardBefore);
    if (!fight || !fight->valid) {
        WriteEarned(0, 0);
        return;
    }
    // The pay is already in the bank: the widgets start from before it and count to it.
    if (CoinWidget* coins = m_coins.Get()) coins->SetValue(fight->coinsBefore, false);
    if (ExperienceWidget* bar = m_xpBar.Get()) bar->SetValue(fight->xpFillBefore, false);
    WriteEarned(0, 0);
    StartCoroutine(Count());
}

Ink::Task FightResultPanel::Count() {
    // A copy, since the coroutine lives across frames and must not depend on the manager's record
    // staying the same.
    const GameManager::FightResult fight = GameManager::Instance()->LastFight();
    for (float t = 0.f; t < m_delay; t += Ink::Time::deltaTime()) co_await Ink::NextFrame{};
    if (CoinWidget* coins = m_coins.Get()) coins->SetValue(fight.coinsAfter, true);
    const bool levelUp = fight.xpLevelAfter > fight.xpLevelBefore;
    // On a level-up the new fill can be lower than the old, say 0.8 to 0.1, so the bar runs to
    // full instead of backwards.
    if (ExperienceWidget* bar = m_xpBar.Get()) bar->SetValue(levelUp ? 1.f : fight.xpFillAfter, true);
    for (float t = 0.f; t < m_countSeconds; t += Ink::Time::deltaTime()) {
        // With 50 coins over 0.8 s, t = 0.4 gives k = 0.5 and shows 25.
        const float k = m_countSeconds > 0.f ? std::min(t / m_countSeconds, 1.f) : 1.f;
        WriteEarned(static_cast<int64_t>(static_cast<float>(fight.pay.coins) * k),
                    static_cast<int64_t>(static_cast<float>(fight.pay.xp) * k));
        if (!fight.rewardItem.empty()) WriteReward(fight.rewardBefore + (fight.rewardAfter - fight.rewardBefore) * k);
        co_await Ink::NextFrame{};
    }
    // The loop ends before k is written as 1, and is skipped for a zero duration, so the final
    // amounts are set here.
    WriteEarned(fight.pay.coins, fight.pay.xp);
    if (Ink::GameObject* tag = m_levelUpTag.Get()) tag->SetActive(levelUp);
    if (fight.rewardItem.empty()) co_return;
    WriteReward(fight.rewardAfter);
    if (fight.rewardAfter >= ProgressRewardManager::TARGET_PERCENT) OfferReward(fight.rewardItem);
}

}  // namespace TamGameplay
