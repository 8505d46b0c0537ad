#pragma once
#include <vector>

#include "battle/CharacterData.h"
#include "engine/core/Component.h"

/// One crew member the demo places: its type and the id of the platform it is dropped on.
struct CrewPlacement {
    CharcterType type = CharcterType::Archer;
    int platform = 1;

    template <class B>
    static void Reflect(B& b) { b.Field("type", &CrewPlacement::type).Field("platform", &CrewPlacement::platform); }
};

/// Developer aid for stand-alone stage scenes: plays the drawing phase as a player would (tray
/// presses and drags with scripted pointer input, a stroke), presses Drive, then steers the
/// player's vehicle towards changing distances from the enemy.
class BattleDemoDriver : public Ink::Component {
public:
    std::vector<CrewPlacement> m_placements;
    bool m_stroke = true;
    float m_startDelay = 0.5f;
    float m_steer = 0.25f;  // joystick offset used to close in, screen widths

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_placements", &BattleDemoDriver::m_placements)
            .Field("m_stroke", &BattleDemoDriver::m_stroke)
            .Field("m_startDelay", &BattleDemoDriver::m_startDelay)
            .Field("m_steer", &BattleDemoDriver::m_steer);
    }

    void Start() override;

private:
    Ink::Task Play();
    Ink::Task Place(CrewPlacement placement);
    Ink::Task Stroke();
    Ink::Task Steer();
};
