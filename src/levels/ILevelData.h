/*
 * Sets the contract through which LevelOrderManager asks for scene lists, ids, counts and custom
 * data without knowing where they are stored. The manager hands over its order type with SetOrder,
 * and that choice decides how the later level and stage queries are read.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "levels/LevelOrderManager.h"

/// A source of level data.
class ILevelData {
public:
    virtual ~ILevelData() = default;
    virtual std::vector<std::string> GetScenesInternal(int level, int stage) const = 0;
    virtual int LoopedLevelBuffer() const = 0;
    virtual int GetLevelSizeInternal(int level) const = 0;
    virtual std::string GetUniqueIdInternal(int level, int stage) const = 0;
    virtual void SetOrder(TamGameplay::LevelOrderManager::OrderType order) = 0;
    virtual GameRequests::Level GetSeverLevelData(int level, int stage) const = 0;
    virtual int GetLevelCount() const = 0;
    virtual void ApplyDataFilter(TamGameplay::FilterByClientId filter) = 0;
    virtual void ApplyStageFilter(TamGameplay::FilterByClientId filter) = 0;
    virtual Ink::CallbackList<void()>& LevelsUpdatedEvent() = 0;
    /// The level's custom configuration asset, or none; see GetLevelCustomData<T>.
    virtual Ink::Asset* GetLevelCustomDataAsset(int level) const = 0;
    // Gives null both when the level has no asset and when its asset is not a T.
    template <class T>
    T* GetLevelCustomData(int level) const { return dynamic_cast<T*>(GetLevelCustomDataAsset(level)); }
};
