/*
 * Defines the list assets that levels are authored in, and the rule for looping them. A simple
 * list holds one scene per level and a multi list holds several, each with optional custom data
 * and shared scenes placed around the level's own. Lookups take a raw level number and a loop
 * buffer, wrap the number to an entry and return references into the asset, so callers should not
 * keep them past a change to the list.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "levels/GameRequests.h"
#include "levels/SceneReference.h"

namespace TamGameplay {

/// Which list entry a level plays: past the end, the last `buffer` entries repeat (buffer <= 0:
/// the whole list). count must be above 0.
int LoopedLevelIndex(int levelIndex, int buffer, int count);

/// Authoring data carried with a multi list; nothing reads it at run time.
class StageDifficultyData : public Ink::Asset {
public:
    struct LevelDifficulty {
        std::vector<int32_t> difficulties;
        template <class B>
        static void Reflect(B& b) { b.Field("difficulties", &LevelDifficulty::difficulties); }
    };
    std::vector<std::string> difficultyList{"Easy", "Easy medium", "Medium", "Medium Hard", "Hard"};
    std::vector<LevelDifficulty> levels;
    template <class B>
    static void Reflect(B& b) {
        b.Field("difficultyList", &StageDifficultyData::difficultyList).Field("levels", &StageDifficultyData::levels);
    }
};

/// One scene per level.
class SimpleSceneListData : public Ink::Asset {
public:
    // One level: its scene and an optional asset with settings for that level.
    struct SceneData {
        SceneReference scene;
        Ink::AssetRef<Ink::Asset> m_customData;
        template <class T>
        T* GetCustomData() const { return dynamic_cast<T*>(m_customData.Get()); }
        template <class B>
        static void Reflect(B& b) { b.Field("scene", &SceneData::scene).Field("m_customData", &SceneData::m_customData); }
    };
    // Loaded before and after the level's own scene; a reference that does not exist is left out
    // of the scene list.
    SceneReference startScene;
    SceneReference finalScene;
    std::vector<SceneData> levels;
    template <class B>
    static void Reflect(B& b) {
        b.Field("startScene", &SimpleSceneListData::startScene)
            .Field("finalScene", &SimpleSceneListData::finalScene)
            .Field("levels", &SimpleSceneListData::levels);
    }

    // Gives the entry index for a level, so callers can tell which authored level a looped one
    // repeats.
    int LoopedLevel(int levelIndex, int buffer) const;
    const SceneReference& GetScene(int levelIndex, int buffer) const;
    // An index that does not resolve logs an error and gives a shared empty entry, so the
    // reference is valid even then.
    const SceneData& GetSceneData(int levelIndex, int buffer) const;
    // The authored length, which is also the point where looping starts: with 10 entries, level 10
    // is the first repeat.
    int GetLevelCount() const { return static_cast<int>(levels.size()); }
    /// Not implemented by the local source: logs an error and returns an empty record.
    GameRequests::Level GetLevelData(int level, int buffer) const;
};

/// Several scenes per level (stages, or chunks loaded together).
class MultiSceneListData : public Ink::Asset {
public:
    // One level with its scenes in play order. Each scene is a separate stage under
    // LEVELS_WITH_STAGES, and under LEVELS_WITH_CHUNKS they are loaded together as one level.
    struct SceneData {
        std::string clientId;
        std::vector<SceneReference> scenes;
        Ink::AssetRef<Ink::Asset> m_customData;
        template <class T>
        T* GetCustomData() const { return dynamic_cast<T*>(m_customData.Get()); }
        template <class B>
        static void Reflect(B& b) {
            b.Field("clientId", &SceneData::clientId).Field("scenes", &SceneData::scenes).Field("m_customData", &SceneData::m_customData);
        }
    };
    bool isDifficultyScaleData = false;
    Ink::AssetRef<StageDifficultyData> stageDifficultyData;
    SceneReference startScene;
    // Placed between neighbouring chunks under LEVELS_WITH_CHUNKS; the stage order does not use
    // it.
    SceneReference inbetweenScene;
    SceneReference finalScene;
    std::vector<SceneData> levels;
    template <class B>
    static void Reflect(B& b) {
        b.Field("isDifficultyScaleData", &MultiSceneListData::isDifficultyScaleData)
            .Field("stageDifficultyData", &MultiSceneListData::stageDifficultyData)
            .Field("startScene", &MultiSceneListData::startScene)
            .Field("inbetweenScene", &MultiSceneListData::inbetweenScene)
            .Field("finalScene", &MultiSceneListData::finalScene)
            .Field("levels", &MultiSceneListData::levels);
    }

    int LoopedLevel(int levelIndex, int buffer) const;
    // The size of the result is the level's stage or chunk count; it is empty for an entry that
    // does not resolve.
    const std::vector<SceneReference>& GetScenes(int levelIndex, int buffer) const;
    const SceneData& GetSceneData(int levelIndex, int buffer) const;
    // Takes a level number like the other lookups, so a looped level returns the id of the entry
    // it repeats.
    const std::string& GetClientId(int index, int buffer) const;
    int GetLevelCount() const { return static_cast<int>(levels.size()); }
    // Logs an error and returns an empty record, as in the simple list.
    GameRequests::Level GetLevelData(int level, int buffer) const;
};

}  // namespace TamGameplay
