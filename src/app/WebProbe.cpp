// What the browser test reads from the running page: the current screen, where named UI elements
// and the cart's platforms are on the canvas, and the saved progress and settings. Browser only.
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

#include "battle/PLatFormId.h"
#include "battle/PlatFormContainer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAutomation.h"
#include "engine/world/Camera.h"
#include "engine/world/RenderSystem.h"
#include "flow/GameManager.h"
#include "flow/GameplayEvents.h"
#include "services/Canopy.h"
#include "services/CanopyAudio.h"
#include "services/CanopyGameCore.h"
#include "ui/IPopupHost.h"
#include "ui/ScreenManager.h"

namespace {

nlohmann::json Point(const Ink::Vector2& p) { return nlohmann::json::array({p.x, p.y}); }

// Fights finished since the page loaded, and how the last one ended (the result screen may be
// gone by the time the test looks).
int s_fights = 0;
bool s_lastLost = false;
void OnGameFinished(bool playerLost) {
    ++s_fights;
    s_lastLost = playerLost;
}

}  // namespace

// names: comma-separated object names. Positions are drawable pixels from the bottom-left corner.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ink_web_probe(const char* names) {
    static std::string s_answer;
    static const bool s_listening = [] {
        TamGameplay::GameplayEvents::GameFinished += Ink::Callback<void(bool)>(&OnGameFinished);
        return true;
    }();
    nlohmann::json out;
    out["fights"] = s_listening ? s_fights : 0;
    out["lastLost"] = s_lastLost;
    auto& render = Ink::RenderSystem::Get();
    out["width"] = render.ScreenWidth();
    out["height"] = render.ScreenHeight();
    std::string screen;
    if (TamUserInterface::ScreenManager::Exist())
        if (auto* s = TamUserInterface::ScreenManager::Instance()->GetCurrentScreen()) screen = s->gameObject()->GetName();
    out["screen"] = screen;
    nlohmann::json elements = nlohmann::json::object();
    std::stringstream list(names ? names : "");
    for (std::string name; std::getline(list, name, ',');)
        if (Ink::GameObject* go = Ink::UiAutomation::Find(name); go && go->activeInHierarchy())
            elements[name] = Point(Ink::UiAutomation::ScreenCenter(go));
    out["elements"] = elements;
    // What each tray button says it holds ("x3"), as the player reads it.
    nlohmann::json labels = nlohmann::json::object();
    for (const char* tray : {"Tray0", "Tray1"})
        if (Ink::GameObject* go = Ink::UiAutomation::Find(tray))
            if (auto* label = go->GetComponentInChildren<Ink::Text>()) labels[tray] = label->text();
    out["labels"] = labels;
    nlohmann::json platforms = nlohmann::json::array();
    auto* manager = TamGameplay::GameManager::Instance();
    Ink::Camera* cam = Ink::Camera::main();
    if (auto* container = manager ? manager->PLatform<PlatFormContainer>() : nullptr; container && cam)
        for (const auto& p : container->m_allPlatform)
            if (PLatFormId* id = p.Get()) {
                Ink::Vector3 s = cam->WorldToScreenPoint(id->transform()->position() + Ink::Vector3(0.f, 1.2f, 0.f));
                platforms.push_back(Point({s.x, s.y}));
            }
    out["platforms"] = platforms;
    // The two vehicles, so the test can steer towards the enemy as a player would.
    nlohmann::json fighters = nlohmann::json::object();
    if (manager && cam)
        for (auto [side, t] : {std::pair{"player", manager->Player()}, std::pair{"enemy", manager->Enemy()}})
            if (t) {
                Ink::Vector3 s = cam->WorldToScreenPoint(t->position());
                fighters[side] = Point({s.x, s.y});
            }
    out["fighters"] = fighters;
    out["restarting"] = manager && manager->IsRestarting();
    out["level"] = TamCore::Canopy::GameCore().GetCurrentLevel();
    out["stage"] = TamCore::Canopy::GameCore().GetCurrentStage();
    out["sfx"] = TamCore::UI::PopupHost::Get().SfxEnabled();
    out["music"] = TamCore::Canopy::Audio().MusicEnabled();
    // What the last frame drew, for the drawing-cost measurement.
    const Ink::RenderStats& drawn = render.Device().Stats();
    out["drawn"] = {{"drawCalls", drawn.drawCalls}, {"triangles", drawn.triangles}, {"meshes", drawn.meshes},
                    {"outlines", drawn.outlines}, {"glyphs", drawn.glyphs}};
    s_answer = out.dump();
    return s_answer.c_str();
}

// The flow's own stage completion, for a browser test whose fights were all lost: progress
// advances, is stored, and the stage-complete screen shows. Returns 0 when there is no game.
extern "C" EMSCRIPTEN_KEEPALIVE int ink_web_complete_stage() {
    auto* manager = TamGameplay::GameManager::Instance();
    if (!manager) return 0;
    manager->StageComplete();
    return 1;
}
// The settings pop-up switches sound effects only; music has its own switch in the shop demo.
// The test sets both, as a player silencing the game would.
extern "C" EMSCRIPTEN_KEEPALIVE void ink_web_audio_switches(int sfx, int music) {
    TamCore::Canopy::Audio().SetSFXEnabled(sfx != 0);
    TamCore::Canopy::Audio().SetMusicEnabled(music != 0);
}
#endif
