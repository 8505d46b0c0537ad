/*
 * Plays whole fights with scripted touches, in place of a player, and gathers figures about them.
 * Start subscribes to the game's events and launches Run, which awaits PlayOneFight until the
 * wanted number is reached or something fails. Each fight waits for the start screen, taps it,
 * drags crew from the trays, may draw a stroke, then drives and steers until the result event sets
 * m_fightOver or time runs out. Random choices come from m_rng, and results collect in m_report.
 * Fail only sets a flag, so each coroutine must return by itself and its caller must look at
 * m_failed.
 */
#include "app/Autoplay.h"

#include "battle/BattleDirectory.h"
#include "battle/CharacterManger.h"
#include "battle/Characters.h"
#include "battle/FightManager.h"
#include "battle/PLatFormId.h"
#include "battle/PlatFormContainer.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAutomation.h"
#include "engine/world/Camera.h"
#include "engine/world/PhysicsSystem.h"
#include "engine/world/Rigidbody.h"
#include "engine/world/RenderSystem.h"
#include "flow/FlowScreens.h"
#include "flow/GameManager.h"
#include "flow/GameplayEvents.h"
#include "ui/ScreenManager.h"

namespace InkApp {

using namespace Ink;
using TamGameplay::GameplayEvents;

namespace {
// Measured in game time: DriveAndSteer adds up frame deltas, so a run faster than real time still
// gives a fight its full length.
constexpr float FIGHT_TIMEOUT_SECONDS = 120.f;

Vector2 ScreenCentre() {
    return {RenderSystem::Get().ScreenWidth() * 0.5f, RenderSystem::Get().ScreenHeight() * 0.5f};
}

// Asks Exist first, so the check simply answers false while there is no screen manager.
bool CurrentScreenIs(const char* name) {
    if (!TamUserInterface::ScreenManager::Exist()) return false;
    auto* s = TamUserInterface::ScreenManager::Instance()->GetCurrentScreen();
    return s && s->gameObject()->GetName() == name;
}

// How many crew of the tray button remain, read from its label ("x3" / "X0").
int TrayCount(const std::string& button) {
    GameObject* go = UiAutomation::Find(button);
    if (!go) return 0;
    auto* label = go->GetComponentInChildren<Text>();
    if (!label || label->text().size() < 2) return 0;
    // Skips the leading letter: "x3" gives 3 and "X0" gives 0. A missing button, a missing label
    // or a text shorter than two characters also counts as none left.
    return std::atoi(label->text().c_str() + 1);
}
}  // namespace

void Autoplay::Start() {
    m_rng.Seed(m_seed ^ 0xA5A5A5A5u);
    m_startWall = std::chrono::steady_clock::now();
    // The physics timers are running totals, so their values now are kept as baselines and Report
    // gives only the time spent since Start.
    m_startStepSeconds = PhysicsSystem::Get().StepSeconds();
    m_startFixedStepSeconds = PhysicsSystem::Get().FixedStepSeconds();
    GameplayEvents::GameFinished += Callback<void(bool)>(this, &Autoplay::OnGameFinished);
    SceneManager::sceneLoaded() += Callback<void(int, LoadSceneMode)>(this, &Autoplay::OnSceneLoaded);
    StartCoroutine(Run());
}

void Autoplay::OnDestroy() {
    // Removes the same two subscriptions Start made, so that neither event calls into a destroyed
    // object.
    GameplayEvents::GameFinished -= Callback<void(bool)>(this, &Autoplay::OnGameFinished);
    SceneManager::sceneLoaded() -= Callback<void(int, LoadSceneMode)>(this, &Autoplay::OnSceneLoaded);
}

void Autoplay::OnGameFinished(bool playerLost) {
    // The first result of a fight stands; later events are ignored until PlayOneFight clears the
    // flag.
    if (m_fightOver) return;
    m_fightOver = true;
    m_playerLost = playerLost;
}

void Autoplay::OnSceneLoaded(int handle, LoadSceneMode) {
    // Counts every load of a scene other than "Main", restarts that load a stage again included.
    if (Scene* s = SceneManager::GetSceneByHandle(handle); s && s->name() != "Main") ++m_report.stageLoads;
}

void Autoplay::Fail(const std::string& why) {
    Log::Error("Autoplay: " + why);
    m_failed = true;
}

AutoplayReport Autoplay::Report() const {
    // Works on a copy, so it can be asked for in the middle of a run without disturbing the
    // running counts.
    AutoplayReport r = m_report;
    r.gameSeconds = Time::time();
    r.frames = Time::frameCount();
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_startWall).count();
    r.peakRssKb = AutoplayReport::PeakRssKb();
    r.physicsStepSeconds = PhysicsSystem::Get().StepSeconds() - m_startStepSeconds;
    r.physicsFixedStepSeconds = PhysicsSystem::Get().FixedStepSeconds() - m_startFixedStepSeconds;
    return r;
}

void Autoplay::SampleBodies() {
    PhysicsSystem::Census c = PhysicsSystem::Get().CountBodies();
    auto& peak = m_report.bodies;
    // Compares totals and keeps the whole census of one moment, not the highest figure of each
    // kind. With a peak of 10 dynamic and 5 static, a later 12 and 3 also makes 15 and does not
    // replace it.
    if (c.dynamic + c.kinematic + c.statics + c.triggers <= peak.dynamic + peak.kinematic + peak.statics + peak.triggers)
        return;
    peak = c;
}

Task Autoplay::Run() {
    while (m_report.fights < m_fights && !m_failed) {
        co_await PlayOneFight();
    }
    // Set after a failure too, so m_finished alone does not mean that all fights were played.
    m_finished = true;
}

Task Autoplay::WaitForStartScreen() {
    // The stage is ready once its crew manager exists and no restart is under way.
    float waited = 0.f;
    float sinceTap = 0.f;
    while (!(CurrentScreenIs("StartScreen") && FindObjectOfType<CharacterManger>() &&
             !TamGameplay::GameManager::Instance()->IsRestarting())) {
        // A campaign fight ends on its result screen: NEXT or TRY AGAIN goes on.
        const bool result = CurrentScreenIs("StageCompleteScreen") || CurrentScreenIs("LevelCompleteScreen") ||
                            CurrentScreenIs("GameOverScreen");
        // Time spent on a result screen; any other screen sets it back to zero. A tap therefore
        // comes only after more than 1.5 s on such a screen, and the next one no sooner than that
        // again.
        sinceTap = result ? sinceTap + Time::deltaTime() : 0.f;
        if (sinceTap > 1.5f) {
            // A free item offered over the result: take it, then go on.
            if (!UiAutomation::Tap("VideoButton")) UiAutomation::Tap("ResetButton");
            sinceTap = 0.f;
        }
        // Runs over the whole wait, result screens included, and taps do not reset it, so a screen
        // that never goes away ends in a failure instead of an endless loop.
        waited += Time::deltaTime();
        if (waited > 30.f) {
            Fail("the start screen with a loaded stage never appeared");
            co_return;
        }
        co_await NextFrame{};
    }
}

Task Autoplay::Drag(Vector2 from, Vector2 to, int frames) {
    ScriptedInput::PointerDown(from);
    co_await NextFrame{};
    // Counts from 1 so that the last move lands exactly on the target: with 24 frames, t goes from
    // 1/24 to 1. Press and release take a frame each, so such a drag lasts 26 frames.
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        ScriptedInput::PointerMove(from + (to - from) * t);
        co_await NextFrame{};
    }
    ScriptedInput::PointerUp(to);
    co_await NextFrame{};
}

Task Autoplay::PlaceCrew() {
    auto* container = TamGameplay::GameManager::Instance()->PLatform<PlatFormContainer>();
    Camera* cam = Camera::main();
    if (!container || !cam) {
        Fail("no platform container or camera on the stage");
        co_return;
    }
    std::vector<Vector3> platforms;
    // Empty references are skipped, so a slot number below is an index into platforms, not into
    // m_allPlatform.
    for (const auto& p : container->m_allPlatform)
        if (PLatFormId* id = p.Get()) platforms.push_back(id->transform()->position());
    // One fight in twelve drives with an empty vehicle: that is a lost fight, and must end.
    // Otherwise one crew member per platform; swords reach only from the front platform.
    int wanted = m_rng.Range(0, 12) == 0 ? 0 : m_rng.Range(1, static_cast<int>(platforms.size()) + 1);
    std::vector<bool> used(platforms.size(), false);
    for (int placed = 0; placed < wanted; ++placed) {
        // The coin is tossed only while slot 0 is free and Tray1 still has crew, so the number of
        // random draws depends on the state of the fight.
        bool sword = !used[0] && TrayCount("Tray1") > 0 && m_rng.Range(0, 2) == 0;
        std::string tray = sword ? "Tray1" : "Tray0";
        // Labels are read afresh for each placement. Tray1 was found to have crew just above, so
        // in practice this stops the placing when Tray0 runs out.
        if (TrayCount(tray) <= 0) break;
        size_t slot = 0;
        if (!sword) {
            std::vector<size_t> free;
            for (size_t i = 1; i < platforms.size(); ++i)
                if (!used[i]) free.push_back(i);
            // Slot 0 is the last resort for Tray0 crew. With three platforms, slots 1 and 2 fill
            // first in random order, and slot 0 is offered only once both are taken.
            if (free.empty() && !used[0]) free.push_back(0);
            if (free.empty()) break;
            slot = free[static_cast<size_t>(m_rng.Range(0, static_cast<int>(free.size())))];
        }
        used[slot] = true;
        // Not null here: TrayCount has just read a positive number from this same button, with no
        // frame in between.
        GameObject* button = UiAutomation::Find(tray);
        // Aims 1.2 units above the platform, with a little sideways scatter, so the crew member
        // falls onto it.
        Vector3 screen = cam->WorldToScreenPoint(platforms[slot] + Vector3(m_rng.Range(-0.2f, 0.2f), 1.2f, 0.f));
        co_await Drag(UiAutomation::ScreenCenter(button), {screen.x, screen.y}, 18 + m_rng.Range(0, 12));
        for (int i = 0; i < 30; ++i) co_await NextFrame{};  // the crew member drops and sticks
    }
}

Task Autoplay::DrawStroke() {
    Vector2 c = ScreenCentre();
    float w = static_cast<float>(RenderSystem::Get().ScreenWidth());
    // The stroke runs from 20% to 80% of the screen width, for example from x = 108 to x = 432 on
    // a screen 540 wide, with each end up to 120 pixels above or below the centre.
    Vector2 from = c + Vector2(-0.3f * w, m_rng.Range(-120.f, 120.f));
    Vector2 to = c + Vector2(0.3f * w, m_rng.Range(-120.f, 120.f));
    co_await Drag(from, to, 24);
}

Task Autoplay::DriveAndSteer() {
    if (!UiAutomation::Tap("Drive")) {
        Fail("no Drive button on the game screen");
        co_return;
    }
    for (int i = 0; i < 20; ++i) co_await NextFrame{};
    // Steer with the joystick: hold on the touch area and lean towards the enemy.
    Vector2 base = ScreenCentre() + Vector2(0.f, -260.f);
    // How far the pointer is held from the press point, in pixels. It is drawn once, as is the
    // wobble, so each fight has its own steady way of steering.
    float lean = m_rng.Range(60.f, 160.f);
    float wobble = m_rng.Range(0.f, 1.f);
    ScriptedInput::PointerDown(base);
    co_await NextFrame{};
    float fightTime = 0.f;
    while (!m_fightOver && fightTime < FIGHT_TIMEOUT_SECONDS) {
        // Straight right is the fallback when the camera or either side is missing, or when the
        // two are within a pixel of each other on screen and give no usable direction.
        Vector2 dir(1.f, 0.f);
        Camera* cam = Camera::main();
        Transform* player = TamGameplay::GameManager::Instance()->Player();
        Transform* enemy = TamGameplay::GameManager::Instance()->Enemy();
        if (cam && player && enemy) {
            Vector3 a = cam->WorldToScreenPoint(player->position());
            Vector3 b = cam->WorldToScreenPoint(enemy->position());
            Vector2 d(b.x - a.x, b.y - a.y);
            if (Vec::Magnitude(d) > 1.f) dir = Vec::Normalized(d);
        }
        float sway = wobble * 40.f * Mathf::Sin(fightTime * 2.f);
        ScriptedInput::PointerMove(base + dir * lean + Vector2(0.f, sway));
        // Bodies are counted on every 25th frame only, so a short peak between two samples can go
        // unseen.
        if (Time::frameCount() % 25 == 0) SampleBodies();
        fightTime += Time::deltaTime();
        co_await NextFrame{};
    }
    // Reached after a result and after a timeout alike, so the pointer is never left held down for
    // the next fight.
    ScriptedInput::PointerUp(base);
    co_await NextFrame{};
}

// What a stalled fight looks like, for the timeout line.
std::string Autoplay::FightState() {
    std::string text;
    if (FightManager* fight = FindObjectOfType<FightManager>())
        text = "counted crew: player " + std::to_string(fight->playerCount) + ", enemy " + std::to_string(fight->EnemyCount);
    // Passing true brings in inactive crew as well, which is why the text below can mark one as
    // inactive; the dead are left out.
    for (Characters* crew : FindObjectsOfType<Characters>(true)) {
        const Vector3 p = crew->transform()->position();
        if (crew->isDie) continue;
        text += std::string("; ") + (crew->m_player ? "player" : "enemy") + " alive" +
                (crew->gameObject()->activeInHierarchy() ? "" : " inactive") + " at (" + std::to_string(p.x) + ", " +
                std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
        if (Transform* parent = crew->transform()->parent()) text += " on " + parent->gameObject()->GetName();
        if (Rigidbody* body = crew->m_body.Get())
            text += std::string(body->isKinematic() ? " kinematic" : "") + " v=(" + std::to_string(body->velocity().x) +
                    ", " + std::to_string(body->velocity().y) + ")";
        text += " hits " + std::to_string(crew->noofhit) + (crew->m_assign ? " armed" : " unarmed");
        if (Transform* weapon = crew->m_weappon.Get())
            text += " weapon " + weapon->gameObject()->GetName() + (weapon->gameObject()->activeInHierarchy() ? "" : " off") +
                    " at (" + std::to_string(weapon->position().x) + ", " + std::to_string(weapon->position().y) + ")";
    }
    for (auto [side, tyre] : {std::pair{"player", BattleDirectory::Player()}, std::pair{"enemy", BattleDirectory::Enemy()}})
        if (tyre) text += std::string("; ") + side + " tyre at (" + std::to_string(tyre->position().x) + ", " +
                          std::to_string(tyre->position().y) + ")";
    return text;
}

Task Autoplay::PlayOneFight() {
    co_await WaitForStartScreen();
    if (m_failed) co_return;
    std::map<std::string, int> listeners;
    for (auto& [name, count] : GameplayEvents::ListenerCounts()) listeners[name] = count;
    // Taken at the same point of every fight, on the start screen with a fresh stage, so counts
    // that climb from one fight to the next show objects or listeners that outlived a restart.
    m_report.RecordRestart(Engine::LiveObjectCount(), std::move(listeners));
    for (int i = m_rng.Range(3, 15); i > 0; --i) co_await NextFrame{};
    // Cleared before the tap that starts the fight, so a late result from the previous stage is
    // dropped and even a very early one from this fight is kept.
    m_fightOver = false;
    ScriptedInput::Tap(ScreenCentre());
    for (int i = 0; i < 120 && !CurrentScreenIs("GameScreen"); ++i) co_await NextFrame{};
    if (!CurrentScreenIs("GameScreen")) {
        Fail("tapping the start screen did not show the game screen");
        co_return;
    }
    for (int i = 0; i < 10; ++i) co_await NextFrame{};
    co_await PlaceCrew();
    if (m_rng.Range(0, 2) == 0) co_await DrawStroke();
    co_await DriveAndSteer();
    // A failure while placing or driving leaves the fight out of every count.
    if (m_failed) co_return;
    // Counted before the outcome is sorted, so fights equals timeouts plus the wins of both sides.
    ++m_report.fights;
    if (!m_fightOver) {
        ++m_report.timeouts;
        Log::Warning("Fight " + std::to_string(m_report.fights) + ": undecided after 120 s (" + FightState() +
                     "), restarting the stage");
        // An undecided fight brings up no result screen for WaitForStartScreen to tap through, so
        // the restart is asked for here, after FightState has described the old stage.
        TamGameplay::GameManager::Instance()->Restart();
    } else if (m_playerLost) {
        ++m_report.enemyWins;
    } else {
        ++m_report.playerWins;
    }
}

}  // namespace InkApp
