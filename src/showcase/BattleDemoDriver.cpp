/*
 * Plays a battle stage unattended by feeding scripted pointer input. Start launches one coroutine
 * that drops the crew in list order, draws the optional stroke, starts the drive and then steers
 * until either vehicle is gone. Each stage is awaited before the next begins, so two scripted
 * presses never overlap. World points pass through the main camera first, because the pointer
 * calls work in screen coordinates.
 */
#include "showcase/BattleDemoDriver.h"

#include "battle/BattleDirectory.h"
#include "battle/CharacterManger.h"
#include "battle/GameScreen.h"
#include "battle/PLatFormId.h"
#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/UiAutomation.h"
#include "engine/world/Camera.h"
#include "engine/world/RenderSystem.h"
#include "flow/GameplayEvents.h"
#include "input/TouchArea.h"

using namespace Ink;
using TamGameplay::GameplayEvents;

INK_REGISTER_TYPE(BattleDemoDriver);

namespace {
Vector2 ScreenOf(const Vector3& world) {
    Camera* cam = Camera::main();
    Vector3 s = cam ? cam->WorldToScreenPoint(world) : Vector3(0.f);
    return {s.x, s.y};
}

// A linear scan: with duplicate ids the first platform found wins, and an unknown id gives null,
// which Place and Stroke take as a reason to skip their step.
PLatFormId* FindPlatform(int id) {
    for (PLatFormId* p : FindObjectsOfType<PLatFormId>())
        if (p->Id() == id) return p;
    return nullptr;
}

// The tray button of a crew type on the game screen, or none without a screen.
Button* TrayButton(CharcterType type) {
    GameScreen* screen = FindObjectOfType<GameScreen>();
    CharacterManger* crew = FindObjectOfType<CharacterManger>();
    if (!screen || !crew) return nullptr;
    // Crew entries and tray buttons are paired by index, so both lists must keep the same order.
    // The shorter list bounds the search, and a type without a button gives null, which sends
    // Place down its trayless path.
    std::vector<CharacterData*> data = crew->DataList();
    for (size_t i = 0; i < data.size() && i < screen->m_warrior1Button.size(); ++i)
        if (data[i]->Characters == type) return screen->m_warrior1Button[i].Get();
    return nullptr;
}
}  // namespace

void BattleDemoDriver::Start() { StartCoroutine(Play()); }

Task BattleDemoDriver::Play() {
    co_await WaitForSeconds{m_startDelay};
    // Stands in for the tap on the start screen.
    GameplayEvents::SendGameStartedEvent();
    // The loop holds its position in m_placements across many frames, so the list must not be
    // changed while the demo is placing crew.
    for (const CrewPlacement& p : m_placements) co_await Place(p);
    if (m_stroke) co_await Stroke();
    co_await WaitForSeconds{0.4f};
    if (GameObject* drive = UiAutomation::Find("Drive")) {
        ScriptedInput::Tap(UiAutomation::ScreenCenter(drive));
        co_await WaitForFrameCount{3};
    } else {
        GameplayEvents::DriveVehicle.Invoke();
    }
    co_await Steer();
}

Task BattleDemoDriver::Place(CrewPlacement placement) {
    PLatFormId* platform = FindPlatform(placement.platform);
    if (!platform) co_return;
    // The position is copied before the first wait, so the drag keeps its target even if the
    // platform moves or disappears meanwhile.
    const Vector3 top = platform->transform()->position();
    const Vector2 to = ScreenOf(top + Vector3(0.f, 1.0f, 0.f));
    Vector2 from = ScreenOf(top + Vector3(-0.6f, 2.2f, 0.f));
    if (Button* button = TrayButton(placement.type)) {
        from = UiAutomation::ScreenCenter(button->gameObject());
        ScriptedInput::PointerDown(from);
    } else {
        // No tray on screen: the press stands in for one, so it must not reach the touch area.
        std::vector<Ref<GameObject>> areas;
        // The list remembers which areas were switched off here, so the same ones come back after
        // the drag. Refs are used because an area may be destroyed during those frames.
        for (TamGameplay::TouchArea* area : FindObjectsOfType<TamGameplay::TouchArea>()) {
            areas.emplace_back(area->gameObject());
            area->gameObject()->SetActive(false);
        }
        // The pointer is moved a frame ahead, so that it is already at the start point when
        // SpawnEnemy is raised.
        Input::QueueMouseMove(from);
        co_await NextFrame{};
        GameplayEvents::SpawnEnemy.Invoke(placement.type);
        ScriptedInput::PointerDown(from);
        for (int i = 1; i <= 14; ++i) {
            // One fourteenth of the way per frame: from x 100 to x 380 the pointer moves 20 a
            // frame, reaching 120 at i = 1 and exactly 380 at i = 14.
            co_await NextFrame{};
            ScriptedInput::PointerMove(from + (to - from) * (static_cast<float>(i) / 14.f));
        }
        co_await NextFrame{};
        ScriptedInput::PointerUp(to);
        co_await NextFrame{};
        for (const Ref<GameObject>& area : areas)
            if (GameObject* go = area.Get()) go->SetActive(true);
        co_await WaitForSeconds{0.6f};
        co_return;
    }
    for (int i = 1; i <= 14; ++i) {
        co_await NextFrame{};
        ScriptedInput::PointerMove(from + (to - from) * (static_cast<float>(i) / 14.f));
    }
    co_await NextFrame{};
    ScriptedInput::PointerUp(to);
    co_await WaitForSeconds{0.6f};
}

Task BattleDemoDriver::Stroke() {
    PLatFormId* first = FindPlatform(1);
    PLatFormId* last = FindPlatform(4);
    if (!first || !last) co_return;
    const Vector3 a = first->transform()->position() + Vector3(0.5f, -0.55f, 0.f);
    const Vector3 b = last->transform()->position() + Vector3(-0.5f, -0.55f, 0.f);
    const int steps = 45;
    ScriptedInput::PointerDown(ScreenOf(a));
    for (int i = 1; i <= steps; ++i) {
        co_await NextFrame{};
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        // The sine runs through two full waves and is zero at both ends, so the stroke still
        // starts at a and ends at b. At i = 15, t is 1/3 and the line dips by about 0.19.
        const Vector3 p = a + (b - a) * t + Vector3(0.f, 0.22f * Mathf::Sin(t * 4.f * Mathf::PI), 0.f);
        ScriptedInput::PointerMove(ScreenOf(p));
    }
    co_await NextFrame{};
    ScriptedInput::PointerUp(ScreenOf(b));
    co_await NextFrame{};
}

Task BattleDemoDriver::Steer() {
    co_await WaitForSeconds{0.3f};
    // Holds a finger on the touch area (the vehicle's joystick reads it) and leans it towards a
    // distance from the enemy that changes every few seconds, as a player bringing archers into range would.
    const float width = static_cast<float>(RenderSystem::Get().ScreenWidth());
    const Vector2 base(0.5f * width, 0.3f * static_cast<float>(RenderSystem::Get().ScreenHeight()));
    ScriptedInput::PointerDown(base);
    // The stick's base is where the finger lands: lean only once the press has arrived.
    co_await WaitForFrameCount{2};
    float wanted = 3.f;
    for (int tick = 0;; ++tick) {
        Transform* player = BattleDirectory::Player();
        Transform* enemy = BattleDirectory::Enemy();
        if (!player || !enemy) break;
        // Six ticks of half a second: a new distance is drawn every 3 seconds, starting with the
        // first tick.
        if (tick % 6 == 0) wanted = Random::Range(1.f, 7.f);
        const float gap = enemy->position().x - player->position().x;
        float lean = 0.f;
        // The half-unit band on each side stops constant back and forth. With wanted = 3, a gap of
        // 4 leans forward, 3.2 stays centred and 2 leans back; at m_steer 0.25 and a width of
        // 1080, forward puts the pointer 270 to the right of base.
        if (gap > wanted + 0.5f) lean = m_steer;
        else if (gap < wanted - 0.5f) lean = -m_steer;
        ScriptedInput::PointerMove(base + Vector2(lean * width, 0.f));
        co_await WaitForSeconds{0.5f};
    }
    ScriptedInput::PointerUp(base);
}
