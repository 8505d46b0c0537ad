#pragma once
#include <string>

#include "engine/core/Callback.h"
#include "flow/MonoSingleton.h"

namespace TamGameplay {

/// Loads and unloads the current stage: the progress store's level and stage, turned into a
/// scenario key and scene list by the level order, loaded by the scenario loader.
class LevelManager : public TamCore::Utils::MonoSingleton<LevelManager> {
public:
    using Callback = Ink::Callback<void()>;

    /// Loads the current stage; callback runs once it has loaded (one frame later). A stored
    /// stage past the level's last (an older save, a changed level list) is clamped first.
    void LoadCurrentStage(Callback callback);
    /// Unloads the stage loaded last; callback runs one frame later. With nothing loaded the
    /// callback still comes (one frame later), so a restart before the first load still loads.
    void UnloadLastStage(Callback callback);
    bool IsLastStage() const;
    int CurrentLevelSize() const;
    int ReturnCurrentLevel() const;
    const std::string& LoadedScenarioKey() const { return m_loadedScenarioKey; }

protected:
    void Init() override {}

private:
    Ink::Task CallNextFrame(Callback callback);
    /// Moves a stored level below 0 to 0 and a stage outside the level to its nearest stage, with
    /// one warning, so the stage always exists.
    void RepairProgress();
    std::string m_loadedScenarioKey;
};

}  // namespace TamGameplay
