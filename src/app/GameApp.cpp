#include "app/GameApp.h"

#include "app/Autoplay.h"
#include "app/LevelListProbe.h"
#include "app/LiveReload.h"

#include <chrono>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
extern "C" void ink_web_frame_done(double milliseconds);
extern "C" void ink_web_first_frame();
extern "C" void ink_web_problem(const char* text);
namespace InkApp {
class GameApp;
namespace {
GameApp* s_browserApp = nullptr;
}  // namespace
}  // namespace InkApp
#endif

#include "engine/base/InstallPaths.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/input/InputSdl.h"
#include "engine/input/SdlEventPump.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/WebPersist.h"
#include "engine/render/GLRenderDevice.h"
#include "engine/ui/UiAutomation.h"
#include "engine/resources/Resources.h"
#include "engine/world/InputSystem.h"
#include "engine/world/PhysicsSystem.h"
#include "engine/world/RenderSystem.h"
#include "audio/AudioClipBank.h"
#include "audio/HapticsDesktop.h"
#include "audio/HapticsWeb.h"
#include "audio/StudioAudio.h"
#include "ui/economy/OfflineEarningsPopUpShower.h"
#include "flow/StudioUiBridge.h"
#include "levels/LevelStageOverrider.h"
#include "motion/AccessorIndexStore.h"
#include "services/CanopyGameCore.h"
#include "services/Tamsel.h"

namespace InkApp {

namespace {
volatile std::sig_atomic_t s_signalled = 0;

void OnSignal(int) { s_signalled = 1; }
// Headless frames match the fixed physics step: one step per frame, nothing wasted.
constexpr float FIXED_FRAME = 0.02f;
// Frames --list-taps runs before it lists: past the splash, on the start screen.
constexpr int64_t LIST_TAPS_FRAMES = 60;

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
bool HasDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(variable); value && *value) return true;
    return false;
}
#endif

bool Tappable(const std::string& name) {
    const auto names = Ink::UiAutomation::TappableNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}
}  // namespace

GameApp::GameApp(const CommandLine& options) : m_options(options) {}
GameApp::~GameApp() = default;

int GameApp::Run() {
    if (!Boot()) return m_exitCode != 0 ? m_exitCode : 1;
#if defined(__EMSCRIPTEN__)
    // The browser calls each frame from its animation frame; this does not come back.
    s_browserApp = this;
    emscripten_set_main_loop_arg(&GameApp::BrowserFrame, this, 0, true);
#endif
    Loop();
    Shutdown();
    return m_exitCode;
}

bool GameApp::OpenDisplay() {
    const bool wantShot = !m_options.screenshot.empty();
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // Without a display the window would be an invisible off-screen one that nobody can close.
    if (!Headless() && !HasDisplay()) {
        std::fprintf(stderr, "inkconvoy: no display (DISPLAY and WAYLAND_DISPLAY are unset); run headless with --headless, "
                             "e.g. inkconvoy --headless --autoplay --report -\n");
        m_exitCode = 1;
        return false;
    }
#endif
    if (Headless() && !wantShot) {
        // Nothing will look at the frames: the null renderer skips building them.
        Ink::RenderSystem::Get().SetDrawing(false);
        return true;
    }
    Ink::GLDeviceOptions opts;
    opts.offscreen = Headless();
    opts.keepFrame = wantShot;
    opts.programCacheDir = Ink::InstallPaths::CacheDir();
    Ink::InputSdl::ConfigureHints();
    auto device = Ink::GLRenderDevice::Create(opts);
    if (!device) {
#if defined(__EMSCRIPTEN__)
        // Nobody would see a game running on without its canvas.
        ink_web_problem("The game could not start its drawing (WebGL 2). Reload the page, or try an "
                        "up-to-date browser with hardware acceleration on.");
        return false;
#endif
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
    Ink::RenderSystem::Get().HoldFirstPresentUntilLoaded();
    Ink::RenderSystem::Get().SetDevice(std::move(device));
    return true;
}

bool GameApp::Boot() {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (!m_options.dataDir.empty()) Ink::DataFolder::SetPath(m_options.dataDir);
    // Told once, at start: a folder that cannot be written means a run that saves nothing.
    Ink::DataFolder::Writable();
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
    Ink::Random::InitState(m_options.seed);
    Ink::Resources::InstallSceneLoader();
    if (!Ink::SceneManager::IsInBuild(m_options.scene)) {
        std::string names;
        for (const std::string& name : Ink::SceneManager::BuildSceneNames()) names += " " + name;
        std::fprintf(stderr, "inkconvoy: there is no scene '%s' in %s/Scenes; the scenes are:%s\n", m_options.scene.c_str(),
                     Ink::Resources::Root().c_str(), names.c_str());
        m_exitCode = 2;
        return false;
    }
    LevelListProbe levels;
    // The scene opened first, and the main scene a stage boots through, must be scene files.
    std::vector<std::string> needed{m_options.scene};
    if (m_options.scene != "Main" && levels.IsStageScene(m_options.scene)) needed.push_back("Main");
    for (const std::string& name : needed) {
        const nlohmann::json* doc = Ink::SceneManager::IsInBuild(name) ? Ink::Resources::LoadJson("Scenes/" + name) : nullptr;
        if (!doc || !Ink::ObjectBuilder::IsSceneDocument(*doc)) {
            std::fprintf(stderr, "inkconvoy: cannot read the scene '%s' from %s/Scenes; check the file\n", name.c_str(),
                         Ink::Resources::Root().c_str());
            return false;
        }
    }
    TamGameplay::Tamsel::Initialise();
    if (!CheckProgressOverride(levels)) {
        m_exitCode = 2;
        return false;
    }
    // Usage is checked before a window opens: a refused command line never flashes one.
    if (!OpenDisplay()) return false;
    TamCore::StudioAudio::Options audio;
    // Headless runs (CI, the autoplay) mix into the null device: no sound card is probed.
    audio.openDevice = m_windowed;
    // Nor is a game controller opened for its rumble motor: nobody holds it.
    if (!m_windowed) audio.haptics = std::make_unique<HapticsDesktop>(nullptr);
#if defined(__EMSCRIPTEN__)
    // A phone's browser vibrates through the page.
    else audio.haptics = std::make_unique<HapticsWeb>();
#endif
    TamCore::StudioAudio::Start(std::move(audio));
    TamGameplay::StudioUiBridge::Install();
    TamGameplay::OfflineEarningsPopUpShower::Install();
    TamGameplay::AccessorIndexStore::SetBucketStore(
        [](const std::string& key, int def, const std::string& sub) { return TamGameplay::Tamsel::GetInt(key, def, sub); },
        [](const std::string& key, int value, const std::string& sub) { TamGameplay::Tamsel::SetInt(key, value, sub); });
    if (m_options.level) TamCore::Canopy::GameCore().OverrideLevel(*m_options.level);
    if (m_options.stage) TamCore::Canopy::GameCore().OverrideStage(*m_options.stage);
    std::string first = m_options.scene;
    if (first != "Main" && levels.IsStageScene(first)) {
        // A stage: boot the game and let the developer override pick its level and stage.
        Ink::GameObject::Create("LevelStageOverrider")->AddComponent<LevelStageOverrider>()->debugScene = first;
        first = "Main";
    }
    Ink::SceneManager::LoadSceneAsync(first, Ink::LoadSceneMode::Single);
    if (m_options.watch) m_liveReload = std::make_unique<LiveReload>(Ink::Resources::Root());
    if (m_options.autoplay) {
        Ink::GameObject* bot = Ink::GameObject::Create("Autoplay", Ink::SceneManager::PersistentScene());
        auto* autoplay = bot->AddComponent<Autoplay>();
        autoplay->m_fights = m_options.fights;
        autoplay->m_seed = m_options.seed;
        autoplay->m_campaign = m_options.campaign;
        autoplay->m_levelCount = levels.LevelCount();
        m_autoplay = Ink::Ref<Autoplay>(autoplay);
    }
    return true;
}

bool GameApp::CheckProgressOverride(const LevelListProbe& levels) const {
    if (!m_options.stage || !levels.Found()) return true;
    // Levels past the end of the list loop as in play, so only the stage can be out of range.
    const int level = m_options.level.value_or(TamCore::Canopy::GameCore().GetCurrentLevel());
    const int count = levels.StageCount(level);
    if (*m_options.stage < count) return true;
    std::fprintf(stderr, "inkconvoy: --stage %d is out of range: level %d has %s\n", *m_options.stage, level,
                 count > 0 ? ("stages 0 to " + std::to_string(count - 1)).c_str() : "no stages");
    return false;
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
    int64_t limit = m_options.frames.value_or(m_options.listTaps ? LIST_TAPS_FRAMES : m_options.screenshot.empty() ? -1 : 1);
    for (int64_t frame = 0; limit < 0 || frame < limit; ++frame) {
        if (!KeepRunning()) break;
        float dt = FIXED_FRAME;
        if (realTime) {
            int fps = Ink::Time::targetFrameRate() > 0 ? Ink::Time::targetFrameRate() : 60;
            const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
            // The first frame starts at once, as if one period had passed: nothing was shown yet.
            if (frame > 0) std::this_thread::sleep_until(last + period);
            auto now = Clock::now();
            dt = std::chrono::duration<float>(frame > 0 ? now - last : period).count();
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
        if (at == frame + 1 && !Ink::UiAutomation::Tap(name)) {
            Ink::Log::Warning("--tap: no active UI element named '" + name + "' at frame " + std::to_string(at));
            if (!Tappable(name)) m_missedTargets.insert(name);
        }
    for (const auto& hold : m_options.holds)
        if (hold.from == frame + 1 && !Ink::UiAutomation::Hold(hold.name, static_cast<uint64_t>(hold.to - hold.from))) {
            Ink::Log::Warning("--hold: no active UI element named '" + hold.name + "' at frame " + std::to_string(hold.from));
            if (!Tappable(hold.name)) m_missedTargets.insert(hold.name);
        }
    if (m_liveReload) m_liveReload->Update();
    if (!Frame(dt)) return false;
    if (!m_shownFirst && Ink::RenderSystem::Get().PresentedFrames() > 0) {
        m_shownFirst = true;
        Ink::Log::Info("First frame shown (frame " + std::to_string(frame + 1) + ")");
#if defined(__EMSCRIPTEN__)
        ink_web_first_frame();
#endif
    }
    return true;
}

#if defined(__EMSCRIPTEN__)
// The page hides or turns: what changed is saved, and no frame runs until it is back.
extern "C" EMSCRIPTEN_KEEPALIVE void ink_web_set_paused(int paused) {
    if (paused) {
        // A hidden page may be closed without another word: everything goes to IndexedDB now.
        TamGameplay::Tamsel::Save();
        Ink::PlayerPrefs::Save();
        Ink::WebPersist::Request();
        emscripten_pause_main_loop();
    } else {
        if (s_browserApp) s_browserApp->ResumeInBrowser();
        emscripten_resume_main_loop();
    }
}

// The browser gave the WebGL context back after losing it: the drawing is built again.
extern "C" EMSCRIPTEN_KEEPALIVE int ink_web_context_restored() {
    return s_browserApp && s_browserApp->RestoreDrawing() ? 1 : 0;
}

bool GameApp::RestoreDrawing() { return m_gl && m_gl->RestoreContext(); }

void GameApp::ResumeInBrowser() {
    // The time spent away is not game time.
    m_lastFrameMs = 0;
}

void GameApp::BrowserFrame(void* self) {
    auto* app = static_cast<GameApp*>(self);
    const double now = emscripten_get_now();
    // The first frame has no previous one; then real time between animation frames.
    float dt = app->m_lastFrameMs > 0 ? static_cast<float>((now - app->m_lastFrameMs) / 1000.0) : FIXED_FRAME;
    app->m_lastFrameMs = now;
    const int64_t limit = app->m_options.frames.value_or(-1);
    bool more = (limit < 0 || app->m_browserFrame < limit) && app->KeepRunning() && app->Step(app->m_browserFrame, dt);
    // The sound clips the warm-up would make on a thread, one a frame, the menu music first.
    TamAudio::AudioClipBank::WarmUpStep();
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
    if (m_options.listTaps)
        for (const std::string& name : Ink::UiAutomation::TappableNames()) std::printf("%s\n", name.c_str());
    ReportMissedTargets();
    // Same scene, inputs and seed give the same physics state: a line to compare runs by.
    char hash[32];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(Ink::PhysicsSystem::World().StateHash()));
    Ink::Log::Debug("Physics state hash after " + std::to_string(Ink::Time::frameCount()) + " frames: " + hash);
    if (!m_options.screenshot.empty()) {
        if (!Ink::RenderSystem::Get().Device().Screenshot(m_options.screenshot)) m_exitCode = 1;
        else Ink::Log::Info("Screenshot written to " + m_options.screenshot);
    }
}

void GameApp::ReportMissedTargets() {
    // A name that was not there when its tap came and is not there at the end is a typo, not a timing.
    std::string missed;
    for (const std::string& name : m_missedTargets)
        if (!Tappable(name)) missed += (missed.empty() ? "'" : ", '") + name + "'";
    if (missed.empty()) return;
    std::string names;
    for (const std::string& name : Ink::UiAutomation::TappableNames()) names += " " + name;
    std::fprintf(stderr, "inkconvoy: --tap/--hold: no UI element %s during the run; the tappable names are:%s\n",
                 missed.c_str(), names.empty() ? " (none)" : names.c_str());
    m_exitCode = 2;
}

void GameApp::Shutdown() {
    Ink::Engine::DeliverQuit();
    // Quit listeners write their values first; then the settings file is flushed once.
    // A run announced at start as not saving does not fail for it at the end.
    if (!Ink::PlayerPrefs::Save() && Ink::DataFolder::Writable()) m_exitCode = 1;
    TamCore::StudioAudio::Stop();
    Ink::Engine::Reset();
    Ink::RenderSystem::Get().SetDevice(nullptr);
    Ink::Log::Info("Ink Convoy shut down cleanly");
}

}  // namespace InkApp
