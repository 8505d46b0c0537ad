#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "flow/BaseBehaviour.h"
#include "ui/OnScreenIndicators.h"

namespace TamGameplay {

/// The economy showcase's buttons and set-up: registers the shown resource, puts the moving
/// targets (root objects found by name) on the indicator layer, and gives coins, the resource, XP and score on demand.
class EconomyDemoDriver : public TamCore::BaseBehaviour {
public:
    void Awake() override;
    void Start() override;

    void GiveCoins();
    void GiveManyCoins();
    void GiveResource();
    void GiveXP();
    void AddScore();
    /// Closes the run: a better score becomes the best; the score panels show the new records.
    void EndRun();
    /// Time actions of the timer: a coin bonus and an XP bonus, with a caption of when they fired.
    void TimerBonus();
    void TimerXP();

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_resourceId", &EconomyDemoDriver::m_resourceId)
            .Field("m_indicators", &EconomyDemoDriver::m_indicators)
            .Field("m_targetNames", &EconomyDemoDriver::m_targetNames)
            .Field("m_caption", &EconomyDemoDriver::m_caption)
            .Field("m_indicatorCaption", &EconomyDemoDriver::m_indicatorCaption);
    }

    std::string m_resourceId = "gems";
    Ink::Ref<OnScreenIndicators> m_indicators;
    /// Root objects of the loaded scenes that the indicators follow.
    std::vector<std::string> m_targetNames;
    Ink::Ref<Ink::Text> m_caption;           // what the timer's actions did
    Ink::Ref<Ink::Text> m_indicatorCaption;  // which target entered or left the screen

private:
    static void Caption(const Ink::Ref<Ink::Text>& label, const std::string& text);
};

}  // namespace TamGameplay
