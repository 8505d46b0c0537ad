/*
 * Gives the economy screen's buttons their effects and feeds its indicator layer. Awake registers
 * the resource and Start then hooks up the targets, while the button and timer methods act on
 * demand. The managers are looked up at each call, and a call that finds none gives nothing.
 */
#include "showcase/EconomyDemoDriver.h"

#include <algorithm>

#include "economy/BaseBank.h"
#include "economy/ExperienceManager.h"
#include "economy/ResourcesManager.h"
#include "economy/ScoreManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "ui/TimerWidget.h"

namespace TamGameplay {

INK_REGISTER_TYPE_AS(EconomyDemoDriver, "EconomyDemoDriver");
INK_REGISTER_METHOD(EconomyDemoDriver, GiveCoins);
INK_REGISTER_METHOD(EconomyDemoDriver, GiveManyCoins);
INK_REGISTER_METHOD(EconomyDemoDriver, GiveResource);
INK_REGISTER_METHOD(EconomyDemoDriver, GiveXP);
INK_REGISTER_METHOD(EconomyDemoDriver, AddScore);
INK_REGISTER_METHOD(EconomyDemoDriver, EndRun);
INK_REGISTER_METHOD(EconomyDemoDriver, TimerBonus);
INK_REGISTER_METHOD(EconomyDemoDriver, TimerXP);

void EconomyDemoDriver::Awake() {
    // Before the widgets of the screen read it.
    if (ResourcesManager* resources = ResourcesManager::Instance(); resources && !m_resourceId.empty())
        resources->RegisterResource(m_resourceId);
}

// Targets are matched by exact name among the scenes' root objects at this moment. A child object,
// or one created later, gets no indicator, while two roots sharing a listed name both do.
void EconomyDemoDriver::Start() {
    OnScreenIndicators* layer = m_indicators.Get();
    if (!layer) return;
    for (Ink::Scene* scene : Ink::SceneManager::EngineAllScenes()) {
        for (Ink::GameObject* target : scene->GetRootGameObjects()) {
            const std::string name = target->GetName();
            if (std::find(m_targetNames.begin(), m_targetNames.end(), name) == m_targetNames.end()) continue;
            // The name is captured by value because the callbacks run after this loop's string is
            // gone.
            auto enter = [this, name] { Caption(m_indicatorCaption, name + " is on screen"); };
            auto exit = [this, name] { Caption(m_indicatorCaption, name + " left the screen"); };
            layer->AddTarget(target, false, 0, OnScreenIndicators::Callback::Lambda(enter, this),
                             OnScreenIndicators::Callback::Lambda(exit, this));
        }
    }
}

// An unassigned label is skipped, so captions are optional.
void EconomyDemoDriver::Caption(const Ink::Ref<Ink::Text>& label, const std::string& text) {
    if (Ink::Text* caption = label.Get()) caption->SetText(text);
}

void EconomyDemoDriver::GiveCoins() {
    if (BaseBank* bank = BaseBank::Instance()) bank->AddMoney(250, std::string("demo"));
}

void EconomyDemoDriver::GiveManyCoins() {
    if (BaseBank* bank = BaseBank::Instance()) bank->AddMoney(5000, std::string("demo"));
}

void EconomyDemoDriver::GiveResource() {
    if (ResourcesManager* resources = ResourcesManager::Instance()) resources->Add(m_resourceId, 1250);
}

void EconomyDemoDriver::GiveXP() {
    if (ExperienceManager* xp = ExperienceManager::Instance()) xp->GiveXP(35);
}

void EconomyDemoDriver::AddScore() {
    if (ScoreManager* scores = ScoreManager::Instance()) scores->AddScore(15);
}

void EconomyDemoDriver::EndRun() {
    ScoreManager* scores = ScoreManager::Instance();
    if (!scores) return;
    // The records are updated before the event goes out, so listeners that redraw on it read the
    // new values.
    scores->UpdateScores();
    ScoreManager::SendPlacementChangedChangedEvent();
}

void EconomyDemoDriver::TimerBonus() {
    GiveCoins();
    // The 250 in the text is a literal repeating the amount in GiveCoins, so change both together.
    Caption(m_caption, "Time action at " + std::to_string(TimerWidget::ActionTime()) + " s: +250 coins");
}

void EconomyDemoDriver::TimerXP() {
    GiveXP();
    // Likewise tied to the 35 in GiveXP.
    Caption(m_caption, "Time action at " + std::to_string(TimerWidget::ActionTime()) + " s: +35 XP");
}

}  // namespace TamGameplay
