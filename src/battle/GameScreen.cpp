/*
 * Turns gameplay events into what the battle screen shows, and button presses into gameplay
 * events. The Data event fills the tray; each tray press then asks SpawnEnemy for a crew member
 * and shows the count it returns. Until the drive, Update polls CanDrive, and ShowDriveReady
 * paints the Drive button to match. An accepted Drive latches m_driven, which ends the polling,
 * and raises DriveVehicle. GameFinished brings up the result banner.
 */
#include "battle/GameScreen.h"

#include <cassert>
#include <string>

#include "battle/BattleSfx.h"
#include "battle/CharacterManger.h"
#include "battle/TweenPunch.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/ui/AuthorEvent.h"
#include "engine/ui/EventTrigger.h"
#include "flow/GameplayEvents.h"
#include "input/VirtualJoystick.h"

using namespace Ink;
using TamGameplay::GameplayEvents;

INK_REGISTER_TYPE(GameScreen);
INK_REGISTER_METHOD(GameScreen, Drive);

void GameScreen::Awake() {
    // Each subscription here has its removal in OnDestroy, built from the same object and method;
    // an event added to one needs its line in the other.
    GameplayEvents::Data += Callback<void(const std::vector<CharacterData*>&)>(this, &GameScreen::Initilaise);
    GameplayEvents::Ink += Callback<void(float)>(this, &GameScreen::DecreaseInk);
    GameplayEvents::GameFinished += Callback<void(bool)>(this, &GameScreen::ShowResult);
}

void GameScreen::OnDestroy() {
    GameplayEvents::Data -= Callback<void(const std::vector<CharacterData*>&)>(this, &GameScreen::Initilaise);
    GameplayEvents::Ink -= Callback<void(float)>(this, &GameScreen::DecreaseInk);
    GameplayEvents::GameFinished -= Callback<void(bool)>(this, &GameScreen::ShowResult);
}

void GameScreen::Initilaise(const std::vector<CharacterData*>& data) {
    const size_t n = data.size();
    // The loop reads all four lists with the same index, so each must cover every i below n. With
    // 3 crew types and 2 buttons nothing is filled, not even the first 2 slots; spare slots beyond
    // n are left as they are.
    const bool fits = m_warrior1.size() >= n && m_warrior1Text.size() >= n && m_textHolder.size() >= n &&
                      m_warrior1Button.size() >= n;
    assert(fits && "GameScreen: the tray needs an image, label, holder and button for every crew type offered");
    if (!fits) {
        Log::Error("GameScreen: the tray has fewer slots than the stage offers crew types; tray left empty");
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        const CharacterData* entry = data[i];
        // A null entry leaves its slot untouched but still uses up the index, so later entries
        // stay lined up with their widgets.
        if (!entry) continue;
        if (Image* picture = m_warrior1[i].Get()) picture->SetSprite(entry->Warrior);
        if (Text* label = m_warrior1Text[i].Get()) label->SetText("x" + std::to_string(entry->Number));
        Button* button = m_warrior1Button[i].Get();
        EventTrigger* trigger = button ? button->GetComponent<EventTrigger>() : nullptr;
        if (!trigger) continue;
        // The listener runs long after this call, so it keeps Refs, resolved at each press, and a
        // copy of the type instead of the entry pointer.
        Ref<Text> label = m_warrior1Text[i];
        Ref<Button> pressed(button);
        Ref<GameObject> holder = m_textHolder[i];
        const CharcterType type = entry->Characters;
        trigger->AddListener(EventTriggerType::PointerDown,
                             EventTrigger::PointerCallback::Lambda(
                                 [this, label, pressed, holder, type](const PointerEventData&) {
                                     CLicked(label.Get(), pressed.Get(), type, holder.Get());
                                 },
                                 this));
    }
}

void GameScreen::CLicked(Text* label, Button* button, CharcterType type, GameObject* holder) {
    Log::Debug("Clicked");
    // No crew manager listening: the press does nothing and the label stays as it was.
    if (GameplayEvents::SpawnEnemy.Empty()) return;
    const int left = GameplayEvents::SpawnEnemy.Invoke(type);
    if (left <= 0) {
        if (button) button->SetInteractable(false);
        if (label) label->gameObject()->SetActive(false);
        if (holder) holder->SetActive(false);
    }
    if (label) label->SetText("X" + std::to_string(left));
}

bool GameScreen::CanDrive() {
    if (!m_crew) m_crew = Ref<CharacterManger>(FindObjectOfType<CharacterManger>());
    const CharacterManger* crew = m_crew.Get();
    return !crew || crew->PlacedCount() > 0;
}

void GameScreen::Update() {
    if (!m_driven) ShowDriveReady(CanDrive());
}

void GameScreen::ShowDriveReady(bool ready) {
    // Acts only on a change, as Update calls it every frame. The initial -1 equals neither 0 nor
    // 1, so the first call always paints.
    if (m_driveShown == static_cast<int>(ready)) return;
    Button* button = m_driveButton.Get();
    Image* face = button ? button->GetComponent<Image>() : nullptr;
    // The authored colour is saved before the first SetColor; read later, it could be the refused
    // one.
    if (face && m_driveShown == -1) m_driveOnColor = face->color();
    m_driveShown = static_cast<int>(ready);
    if (button) button->SetInteractable(ready);
    if (face) face->SetColor(ready ? m_driveOnColor : m_driveOffColor);
    if (GameObject* hint = m_driveHint.Get()) hint->SetActive(!ready);
}

void GameScreen::Drive() {
    if (m_driven) return;
    if (!CanDrive()) {
        Log::Info("Drive refused: no crew member stands on the cart");
        ShowDriveReady(false);
        if (GameObject* hint = m_driveHint.Get(); hint && gameObject()->activeInHierarchy())
            StartCoroutine(TweenPunch::PunchScale(hint->transform(), Vector3(0.2f, 0.2f, 0.f), 0.3f, 1, 1.f,
                                                  TamGameplay::TamEase::Type::OUT_BACK));
        return;
    }
    // Latched before the event, so a further press returns at the top, and Update no longer greys
    // the button when crew fall during the fight.
    m_driven = true;
    if (GameObject* controls = m_DrawUi.Get()) controls->SetActive(false);
    // SwitchVehicle activates the driving vehicles in answer to this event, so the joystick search
    // below has to follow it.
    GameplayEvents::DriveVehicle.Invoke();
    // The joystick is stage content and cannot name the screen's picture itself.
    if (GameObject* stick = m_stick.Get())
        for (TamGameplay::VirtualJoystick* joystick : FindObjectsOfType<TamGameplay::VirtualJoystick>())
            joystick->RegisterUIVisuals(stick);
}

void GameScreen::DecreaseInk(float ink) {
    if (Image* gauge = m_slider.Get()) gauge->SetFillAmount(ink);
}

void GameScreen::ShowResult(bool playerLost) {
    BattleSfx::Play(playerLost ? BattleSound::Defeat : BattleSound::Victory);
    GameObject* banner = m_resultBanner.Get();
    if (!banner) return;
    if (Text* text = m_resultText.Get()) {
        text->SetText(playerLost ? DEFEAT_TEXT : VICTORY_TEXT);
        text->SetColor(playerLost ? m_defeatColor : m_victoryColor);
    }
    banner->SetActive(true);
    // With the screen inactive the banner is still switched on, just without the punch.
    if (gameObject()->activeInHierarchy())
        StartCoroutine(TweenPunch::PunchScale(banner->transform(), Vector3(0.25f, 0.25f, 0.f), 0.35f, 1, 1.f,
                                              TamGameplay::TamEase::Type::OUT_BACK));
}
