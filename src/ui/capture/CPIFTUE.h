#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "input/TouchArea.h"

namespace Ink {
class UiAnimator;
}

/// The first-time hint of the capture scene: shown while no finger is down, gone for good after the
/// completion event. Its UI animator should run on real time so the hint moves at time scale 0.
class CPIFTUE : public Ink::Component {
public:
    static constexpr const char* ANIM_CPI_FTUE_IN = "CPI_FTUE_In";
    static constexpr const char* ANIM_CPI_FTUE_OUT = "CPI_FTUE_Out";

    void Awake() override;
    void OnDestroy() override;

private:
    void OnInput(TamGameplay::TouchArea::PressType press);
    void OnLevelComplete();
    void PlayState(const char* state);

    Ink::Ref<Ink::UiAnimator> m_uiAnimator;
};
