#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

/// Developer aid: on the first scene load after the level order manager exists, sets the
/// player's progress to the first level and stage whose scene list contains debugScene, then
/// removes itself (found or not).
class LevelStageOverrider : public Ink::Component {
public:
    std::string debugScene;

    template <class B>
    static void Reflect(B& b) { b.Field("debugScene", &LevelStageOverrider::debugScene); }

    void Awake() override;
    void OnDestroy() override;

    /// The first (level, stage) whose scenes contain the name; false when none does.
    static bool FindSceneLevelStage(const std::string& scene, int& level, int& stage);

private:
    void OnSceneLoaded(int handle, Ink::LoadSceneMode mode);
    bool m_subscribed = false;
};
