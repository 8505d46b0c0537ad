/*
 * Resolves a level number to an entry of a scene list asset. Lookups in both list types run
 * through LoopedLevelIndex, which wraps levels past the end, and then through Entry, which checks
 * the range and hands back an empty default on failure. The narrower getters build on
 * GetSceneData, so they share this handling.
 */
#include "levels/SceneListData.h"

#include <cassert>

#include "engine/base/Log.h"

namespace TamGameplay {

INK_REGISTER_TYPE(StageDifficultyData);
INK_REGISTER_TYPE(SimpleSceneListData);
INK_REGISTER_TYPE(MultiSceneListData);

// With 10 levels and a buffer of 3, levels 10, 11, 12 play entries 7, 8, 9, and level 13 is 7 + (3
// % 3) = 7 again. The buffer must not exceed count, which LevelDataLocal::SetOrder ensures by
// capping it. A negative level passes through unchanged and is caught by Entry.
int LoopedLevelIndex(int levelIndex, int buffer, int count) {
    assert(count > 0 && "the level list is empty; author at least one level");
    // Where asserts are compiled out, this prevents a modulo by zero; Entry then reports index 0
    // as missing.
    if (count <= 0) return 0;
    if (buffer <= 0) buffer = count;
    if (levelIndex < count) return levelIndex;
    return (count - buffer) + ((levelIndex - count) % buffer);
}

namespace {
template <class T>
const T& Entry(const std::vector<T>& levels, int index, const char* list) {
    // Static because a reference to it is returned; there is one shared empty value per entry
    // type.
    static const T none{};
    assert(index >= 0 && index < static_cast<int>(levels.size()) && "level entry out of range");
    if (index < 0 || index >= static_cast<int>(levels.size())) {
        Ink::Log::Error(std::string(list) + ": level entry " + std::to_string(index) + " does not exist; the list has " +
                        std::to_string(levels.size()) + " levels");
        return none;
    }
    return levels[static_cast<size_t>(index)];
}
}  // namespace

int SimpleSceneListData::LoopedLevel(int levelIndex, int buffer) const {
    return LoopedLevelIndex(levelIndex, buffer, GetLevelCount());
}

const SimpleSceneListData::SceneData& SimpleSceneListData::GetSceneData(int levelIndex, int buffer) const {
    return Entry(levels, LoopedLevel(levelIndex, buffer), "SimpleSceneListData");
}

const SceneReference& SimpleSceneListData::GetScene(int levelIndex, int buffer) const {
    return GetSceneData(levelIndex, buffer).scene;
}

GameRequests::Level SimpleSceneListData::GetLevelData(int, int) const {
    Ink::Log::Error("SimpleSceneListData.GetLevelData is not implemented for the local level source");
    return {};
}

int MultiSceneListData::LoopedLevel(int levelIndex, int buffer) const {
    return LoopedLevelIndex(levelIndex, buffer, GetLevelCount());
}

const MultiSceneListData::SceneData& MultiSceneListData::GetSceneData(int levelIndex, int buffer) const {
    return Entry(levels, LoopedLevel(levelIndex, buffer), "MultiSceneListData");
}

const std::vector<SceneReference>& MultiSceneListData::GetScenes(int levelIndex, int buffer) const {
    return GetSceneData(levelIndex, buffer).scenes;
}

const std::string& MultiSceneListData::GetClientId(int index, int buffer) const {
    return GetSceneData(index, buffer).clientId;
}

GameRequests::Level MultiSceneListData::GetLevelData(int, int) const {
    Ink::Log::Error("MultiSceneListData.GetLevelData is not implemented for the local level source");
    return {};
}

}  // namespace TamGameplay
