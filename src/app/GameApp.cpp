#include "app/GameApp.h"

#include "app/Autoplay.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <thread>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
extern "C" void ink_web_frame_done(double milliseconds);
#endif

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSdl.h"
#include "engine/input/SdlEventPump.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/GLRenderDevice.h"
#include "engine/ui/UiAutomation.h"
#include "engine/resources/Resources.h"
#include "engine/world/InputSystem.h"
#include "engine/world/PhysicsSystem.h"
#include "engine/world/RenderSystem.h"
#include "audio/StudioAudio.h"
#include "flow/StudioUiBridge.h"
#include "levels/LevelStageOverrider.h"
#include "motion/AccessorIndexStore.h"
#include "services/CanopyGameCore.h"
#include "services/Tamsel.h"

namespace InkApp {

namespace {
volatile std::sig_atomic_t s_signalled = 0;

// Whether the scene is a stage of the main scene's level list (then --scene picks a stage).
bool IsStageScene(const std::string& scene) {
    const nlohmann::json* main = Ink::Resources::LoadJson("Scenes/Main");
    if (!main || !main->contains("objects")) return false;
    for (const auto& o : (*main)["objects"])
        for (const auto& c : o.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "LevelDataLocal")
                for (const char* key : {"m_multiList", "m_simpleList"})
                    if (const nlohmann::json* list = c.contains(key) ? Ink::Resources::LoadJson(c[key].get<std::string>()) : nullptr)
                        for (const auto& level : list->value("levels", nlohmann::json::array())) {
                            std::string dump = level.dump();
                            if (dump.find("\"" + scene + "\"") != std::string::npos) return true;
                        }
    return false;
}

void OnSignal(int) { s_signalled = 1; }
// Headless frames match the fixed physics step: one step per frame, nothing wasted.
constexpr float FIXED_FRAME = 0.02f;
}  // namespace

GameApp::GameApp(const CommandLine& options) : m_options(options) {}
GameApp::~GameApp() = default;

int GameApp::Run() {
    if (!Boot()) return 1;
#if defined(__EMSCRIPTEN__)
    // The browser calls each frame from its animation frame; this does not come back.
    emscripten_set_main_loop_arg(&GameApp::BrowserFrame, this, 0, true);
#endif
    Loop();
    Shutdown();
    return m_exitCode;
}

bool GameApp::OpenDisplay() {
    const bool wantShot = !m_options.screenshot.empty();
    if (m_options.headless && !wantShot) {
        // Nothing will look at the frames: the null renderer skips building them.
        Ink::RenderSystem::Get().SetDrawing(false);
        return true;
    }
    Ink::GLDeviceOptions opts;
    opts.offscreen = m_options.headless;
    Ink::InputSdl::ConfigureHints();
    auto device = Ink::GLRenderDevice::Create(opts);
    if (!device) {
        if (wantShot) {
            std::fprintf(stderr, "inkconvoy: no GL context for the screenshot; see the line above\n");
            return false;
        }
        Ink::Log::Warning("No display could be opened: running headless instead");
        return true;
    }
    m_gl = device.get();
    m_windowed = !device->IsOffscreen();
    Ink::RenderSystem::Get().SetHasWindow(m_windowed);
    Ink::RenderSystem::Get().SetDevice(std::move(device));
    return true;
}

bool GameApp::Boot() {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (!m_options.dataDir.empty()) Ink::DataFolder::SetPath(m_options.dataDir);
    if (!m_options.assetDir.empty()) Ink::Resources::SetRoot(m_options.assetDir);
    if (!std::filesystem::is_directory(Ink::Resources::Root())) {
        std::fprintf(stderr, "inkconvoy: the content folder '%s' does not exist; pass --assets DIR\n",
                     Ink::Resources::Root().c_str());
        return false;
    }
    // Fixed order of the frame's systems: input, physics, then drawing.
    Ink::InputSystem::Get();
    Ink::PhysicsSystem::Get();
    Ink::RenderSystem::Get();
    if (!OpenDisplay()) return false;
    Ink::Random::InitState(m_options.seed);
    Ink::Resources::InstallSceneLoader();
    if (!Ink::SceneManager::IsInBuild(m_options.scene) || !Ink::Resources::LoadJson("Scenes/" + m_options.scene)) {
        std::fprintf(stderr, "inkconvoy: cannot read the scene '%s' from %s/Scenes; check the file\n",
                     m_options.scene.c_str(), Ink::Resources::Root().c_str());
        return false;
    }
    TamGameplay::Tamsel::Initialise();
    TamCore::StudioAudio::Options audio;
    // Headless runs (CI, the autoplay) mix into the null device: no sound card is probed.
    audio.openDevice = m_windowed;
    TamCore::StudioAudio::Start(std::move(audio));
    TamGameplay::StudioUiBridge::Install();
    TamGameplay::AccessorIndexStore::SetBucketStore(
        [](const std::string& key, int def, const std::string& sub) { return TamGameplay::Tamsel::GetInt(key, def, sub); },
        [](const std::string& key, int value, const std::string& sub) { TamGameplay::Tamsel::SetInt(key, value, sub); });
    if (m_options.level) TamCore::Canopy::GameCore().OverrideLevel(*m_options.level);
    if (m_options.stage) TamCore::Canopy::GameCore().OverrideStage(*m_options.stage);
    std::string first = m_options.scene;
    if (first != "Main" && IsStageScene(first)) {
        // A stage: boot the game and let the developer override pick its level and stage.
        Ink::GameObject::Create("LevelStageOverrider")->AddComponent<LevelStageOverrider>()->debugScene = first;
        first = "Main";
    }
    Ink::SceneManager::LoadSceneAsync(first, Ink::LoadSceneMode::Single);
    if (m_options.autoplay) {
        Ink::GameObject* bot = Ink::GameObject::Create("Autoplay", Ink::SceneManager::PersistentScene());
        auto* autoplay = bot->AddComponent<Autoplay>();
        autoplay->m_fights = m_options.fights;
        autoplay->m_seed = m_options.seed;
        m_autoplay = Ink::Ref<Autoplay>(autoplay);
    }
    return true;
}

bool GameApp::Frame(float realDelta) {
    if (m_windowed) {
        // Input in drawable pixels, the space the UI is laid out and hit-tested in.
        Ink::PumpResult r = Ink::SdlEventPump::Poll(m_gl->TargetWidth(), m_gl->TargetHeight());
        if (r.focusLost) Ink::Engine::SetPaused(true);
        if (r.focusGained) Ink::Engine::SetPaused(false);
        if (r.quit) return false;
    }
    Ink::Engine::Tick(realDelta);
    return true;
}

void GameApp::Loop() {
    using Clock = std::chrono::steady_clock;
    // Windowed play runs at real speed, paced to the target frame rate (there may be no vsync);
    // headless runs fixed frames as fast as the CPU allows.
    const bool realTime = m_windowed;
    auto last = Clock::now();
    int64_t limit = m_options.frames.value_or(m_options.screenshot.empty() ? -1 : 1);
    for (int64_t frame = 0; limit < 0 || frame < limit; ++frame) {
        if (!KeepRunning()) break;
        float dt = FIXED_FRAME;
        if (realTime) {
            int fps = Ink::Time::targetFrameRate() > 0 ? Ink::Time::targetFrameRate() : 60;
            auto next = last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
            std::this_thread::sleep_until(next);
            auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        if (!Step(frame, dt)) break;
    }
    Finish();
}

bool GameApp::KeepRunning() {
    if (s_signalled || Ink::Engine::QuitRequested()) return false;
    if (Autoplay* bot = m_autoplay.Get(); bot && (bot->Finished() || bot->Failed())) return false;
    return true;
}

bool GameApp::Step(int64_t frame, float dt) {
    for (const auto& [name, at] : m_options.taps)
        if (at == frame + 1 && !Ink::UiAutomation::Tap(name))
            Ink::Log::Warning("--tap: no active UI element named '" + name + "' at frame " + std::to_string(at));
    return Frame(dt);
}

#if defined(__EMSCRIPTEN__)
void GameApp::BrowserFrame(void* self) {
    auto* app = static_cast<GameApp*>(self);
    const double now = emscripten_get_now();
    // The first frame has no previous one; then real time between animation frames.
    float dt = app->m_lastFrameMs > 0 ? static_cast<float>((now - app->m_lastFrameMs) / 1000.0) : FIXED_FRAME;
    app->m_lastFrameMs = now;
    const int64_t limit = app->m_options.frames.value_or(-1);
    bool more = (limit < 0 || app->m_browserFrame < limit) && app->KeepRunning() && app->Step(app->m_browserFrame, dt);
    ++app->m_browserFrame;
    // A page can be closed at any moment without a quit: what changed is written about once a
    // second (nothing is written when nothing changed), then copied to IndexedDB.
    if (now - app->m_lastSaveMs >= 1000.0) {
        app->m_lastSaveMs = now;
        TamGameplay::Tamsel::Save();
    }
    ink_web_frame_done(emscripten_get_now() - now);
    if (more) return;
    emscripten_cancel_main_loop();
    app->Finish();
    app->Shutdown();
}
#endif

void GameApp::Finish() {
    if (Autoplay* bot = m_autoplay.Get()) {
        if (bot->Failed()) m_exitCode = 1;
        if (!m_options.report.empty() && !bot->Report().Write(m_options.report)) m_exitCode = 1;
    }
    // Same scene, inputs and seed give the same physics state: a line to compare runs by.
    char hash[32];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(Ink::PhysicsSystem::World().StateHash()));
    Ink::Log::Info("Physics state hash after " + std::to_string(Ink::Time::frameCount()) + " frames: " + hash);
    if (!m_options.screenshot.empty()) {
        if (!Ink::RenderSystem::Get().Device().Screenshot(m_options.screenshot)) m_exitCode = 1;
        else Ink::Log::Info("Screenshot written to " + m_options.screenshot);
    }
}

void GameApp::Shutdown() {
    Ink::Engine::DeliverQuit();
    // Quit listeners write their values first; then the settings file is flushed once.
    if (!Ink::PlayerPrefs::Save()) m_exitCode = 1;
    TamCore::StudioAudio::Stop();
    Ink::Engine::Reset();
    Ink::RenderSystem::Get().SetDevice(nullptr);
    Ink::Log::Info("Ink Convoy shut down cleanly");
}

}  // namespace InkApp
