#pragma once
#include <vector>

#include "battle/CharacterData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/Screen.h"

class CharacterManger;

/// The battle's screen: the crew tray (one button per crew type with its picture and the count
/// left), the ink gauge and the Drive button. The four tray lists are index-aligned with the
/// stage's crew list.
class GameScreen : public TamUserInterface::Screen {
public:
    std::vector<Ink::Ref<Ink::Image>> m_warrior1;
    std::vector<Ink::Ref<Ink::Text>> m_warrior1Text;
    std::vector<Ink::Ref<Ink::GameObject>> m_textHolder;
    std::vector<Ink::Ref<Ink::Button>> m_warrior1Button;  // each with an EventTrigger
    Ink::Ref<Ink::Image> m_slider;
    Ink::Ref<Ink::GameObject> m_DrawUi;
    Ink::Ref<Ink::GameObject> m_stick;  // the steering stick's picture, handed to the vehicle's joystick
    Ink::Ref<Ink::GameObject> m_resultBanner;  // shown when the fight ends, hidden until then
    Ink::Ref<Ink::Text> m_resultText;
    Ink::Color m_victoryColor = Ink::Color(1.f, 0.788f, 0.235f, 1.f);
    Ink::Color m_defeatColor = Ink::Color(1.f, 0.69f, 0.659f, 1.f);
    Ink::Ref<Ink::Button> m_driveButton;   // refused (greyed) until a crew member stands on the cart
    Ink::Ref<Ink::GameObject> m_driveHint;  // says why, while the Drive button is refused
    Ink::Color m_driveOffColor = Ink::Color(0.64f, 0.66f, 0.68f, 1.f);

    static constexpr const char* VICTORY_TEXT = "Victory";
    static constexpr const char* DEFEAT_TEXT = "Defeat";

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_warrior1", &GameScreen::m_warrior1)
            .Field("m_warrior1Text", &GameScreen::m_warrior1Text)
            .Field("m_textHolder", &GameScreen::m_textHolder)
            .Field("m_warrior1Button", &GameScreen::m_warrior1Button)
            .Field("m_slider", &GameScreen::m_slider)
            .Field("m_DrawUi", &GameScreen::m_DrawUi)
            .Field("m_stick", &GameScreen::m_stick)
            .Field("m_resultBanner", &GameScreen::m_resultBanner)
            .Field("m_resultText", &GameScreen::m_resultText)
            .Field("m_victoryColor", &GameScreen::m_victoryColor)
            .Field("m_defeatColor", &GameScreen::m_defeatColor)
            .Field("m_driveButton", &GameScreen::m_driveButton)
            .Field("m_driveHint", &GameScreen::m_driveHint)
            .Field("m_driveOffColor", &GameScreen::m_driveOffColor);
    }

    /// Subscribes to the crew list, the ink level and the end of the fight.
    void Awake() override;
    void OnDestroy() override;
    /// Keeps the Drive button refused while no crew member stands on the cart.
    void Update() override;

    /// Fills the tray: picture, "x" + count, and a pointer-down entry on each button.
    void Initilaise(const std::vector<CharacterData*>& data);
    /// A tray press: spawns a crew member of the type and shows how many are left ("X" + count);
    /// at none left the button goes dead and its label hides. Nothing without a crew manager.
    void CLicked(Ink::Text* label, Ink::Button* button, CharcterType type, Ink::GameObject* holder);
    /// The Drive button: hides the drawing controls and starts the drive; the driving vehicle's
    /// joystick then shows the stick picture under the finger. Refused (nothing happens but the
    /// hint) while no crew member of the player's stands on a platform.
    void Drive();
    /// True when the drive may start: a crew member stands on a platform, or the stage has no
    /// crew building at all.
    bool CanDrive();
    /// Sets the ink gauge to ink (1 = full).
    void DecreaseInk(float ink);
    /// The end of the fight: the banner says "Defeat" when the player's crew is wiped out,
    /// "Victory" otherwise, with the matching sting. The restart that follows is not touched.
    void ShowResult(bool playerLost);

private:
    void ShowDriveReady(bool ready);

    Ink::Ref<CharacterManger> m_crew;
    Ink::Color m_driveOnColor = Ink::Color::White();
    int m_driveShown = -1;  // what the button shows: -1 not yet, 0 refused, 1 ready
    bool m_driven = false;
};
