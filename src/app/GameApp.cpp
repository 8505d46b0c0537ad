#include "app/GameApp.h"

#include <csignal>
#include <cstdio>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"

namespace InkApp {

namespace {
volatile std::sig_atomic_t s_signalled = 0;
void OnSignal(int) { s_signalled = 1; }
constexpr float HEADLESS_FRAME = 1.f / 60.f;
}  // namespace

int GameApp::Run() {
    if (!Boot()) return 1;
    Loop();
    Shutdown();
    return 0;
}

bool GameApp::Boot() {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (!m_options.assetDir.empty()) Ink::Resources::SetRoot(m_options.assetDir);
    if (!std::filesystem::is_directory(Ink::Resources::Root())) {
        std::fprintf(stderr, "inkconvoy: the content folder '%s' does not exist; pass --assets DIR\n",
                     Ink::Resources::Root().c_str());
        return false;
    }
    Ink::Random::InitState(m_options.seed);
    Ink::Resources::InstallSceneLoader();
    if (!Ink::SceneManager::IsInBuild(m_options.scene) || !Ink::Resources::LoadJson("Scenes/" + m_options.scene)) {
        std::fprintf(stderr, "inkconvoy: cannot read the scene '%s' from %s/Scenes; check the file\n",
                     m_options.scene.c_str(), Ink::Resources::Root().c_str());
        return false;
    }
    Ink::SceneManager::LoadSceneAsync(m_options.scene, Ink::LoadSceneMode::Single);
    return true;
}

void GameApp::Loop() {
    for (int64_t frame = 0;; ++frame) {
        if (m_options.frames && frame >= *m_options.frames) break;
        if (s_signalled || Ink::Engine::QuitRequested()) break;
        Ink::Engine::Tick(HEADLESS_FRAME);
    }
}

void GameApp::Shutdown() {
    Ink::Engine::DeliverQuit();
    Ink::Engine::Reset();
    Ink::Log::Info("Ink Convoy shut down cleanly");
}

}  // namespace InkApp
