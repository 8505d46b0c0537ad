/*
 * Keeps the studio services in one lazily created static object and ties them to the engine's
 * pause and quit events. An access call starts the services if needed, makes sure the hook object
 * exists and returns a reference that is good until Shutdown. Pause and quit reach the save store
 * through the host component.
 */
#include "services/Canopy.h"

#include <chrono>
#include <memory>

#include "engine/core/Engine.h"
#include "services/ProjectSaveDataInterface.h"

namespace TamCore {

namespace {

// Member order matters: core keeps a reference to store, and gameCore is built from store and
// analytics. Members die in reverse order, so the users go before what they use.
struct Services {
    SaveData::SaveDataManager store;
    CanopyAnalytics analytics;
    CanopyAudio audio;
    CanopyHaptics haptics;
    std::unique_ptr<CanopyCore> core;
    std::unique_ptr<CanopyGameCore> gameCore;
    Ink::Ref<CanopyHost> host;
};

std::unique_ptr<Services>& Live() {
    static std::unique_ptr<Services> services;
    return services;
}

// Engine::Reset removes every object; the hooks must come back with the next use.
void EnsureHost(Services& services) {
    if (services.host) return;
    Ink::GameObject* go = Ink::GameObject::Create(CanopyHost::OBJECT_NAME, Ink::SceneManager::PersistentScene());
    services.host = Ink::Ref<CanopyHost>(go->AddComponent<CanopyHost>());
}

Services& Get() {
    if (!Live()) Canopy::Initialise();
    EnsureHost(*Live());
    return *Live();
}

}  // namespace

void Canopy::Initialise(SaveData::SaveDataInterface* project) {
    if (!Live()) {
        auto services = std::make_unique<Services>();
        // Lives only until the end of this block, so the store must be done with the pointer when
        // its Initialise returns.
        TamGameplay::ProjectSaveDataInterface gameBuckets;
        services->store.Initialise(project ? project : &gameBuckets);
        services->core = std::make_unique<CanopyCore>(services->store);
        services->gameCore = std::make_unique<CanopyGameCore>(services->store, services->analytics);
        // Inside the creation branch, so a repeated Initialise does not count a second session.
        services->core->RecordSessionStart(std::chrono::duration_cast<std::chrono::seconds>(
                                               std::chrono::system_clock::now().time_since_epoch())
                                               .count());
        // Published last: until here Live() is null, and a constructor above that called
        // Canopy::Core() would enter Initialise again. Startup code has to use the references it
        // is given.
        Live() = std::move(services);
    }
    EnsureHost(*Live());
}

bool Canopy::IsInitialised() { return Live() != nullptr; }

void Canopy::Shutdown() {
    if (!Live()) return;
    // The host may already be gone after an engine reset, hence the null check.
    if (CanopyHost* host = Live()->host.Get()) Ink::Destroy(host->gameObject());
    Live().reset();
}

CanopyCore& Canopy::Core() { return *Get().core; }
CanopyAudio& Canopy::Audio() { return Get().audio; }
CanopyHaptics& Canopy::Haptics() { return Get().haptics; }
CanopyAnalytics& Canopy::Analytics() { return Get().analytics; }
CanopyGameCore& Canopy::GameCore() { return *Get().gameCore; }

void CanopyHost::OnApplicationPause(bool paused) {
    // Checked first because Core() would otherwise start the services again when a pause arrives
    // after Shutdown.
    if (Canopy::IsInitialised()) Canopy::Core().Store().OnApplicationPause(paused);
}

void CanopyHost::OnApplicationQuit() {
    if (Canopy::IsInitialised()) Canopy::Core().Store().OnApplicationQuit();
}

}  // namespace TamCore

using TamCore::CanopyHost;
INK_REGISTER_TYPE_AS(CanopyHost, "CanopyHost");
