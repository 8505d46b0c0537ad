/*
 * Declares the component that serves level data from list assets. The buffer and both list
 * references are reflected fields, while the order arrives through SetOrder, which
 * LevelOrderManager calls during its Init. The const queries then combine these fields on each
 * call and cache nothing.
 */
#pragma once
#include "engine/core/Component.h"
#include "levels/ILevelData.h"
#include "levels/SceneListData.h"

/// The level source built from the two list assets; the order type picks the list and how it reads.
class LevelDataLocal : public Ink::Component, public ILevelData {
public:
    using OrderType = TamGameplay::LevelOrderManager::OrderType;

    // How many entries at the end of the list repeat once the levels run out; 0 or less repeats
    // the whole list. SetOrder may lower it.
    int32_t m_loopedLevelBuffer = 0;
    Ink::AssetRef<TamGameplay::SimpleSceneListData> m_simpleList;
    Ink::AssetRef<TamGameplay::MultiSceneListData> m_multiList;
    OrderType m_order = OrderType::LEVELS;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_loopedLevelBuffer", &LevelDataLocal::m_loopedLevelBuffer)
            .Field("m_simpleList", &LevelDataLocal::m_simpleList)
            .Field("m_multiList", &LevelDataLocal::m_multiList);
    }

    std::vector<std::string> GetScenesInternal(int level, int stage) const override;
    int LoopedLevelBuffer() const override { return m_loopedLevelBuffer; }
    int GetLevelSizeInternal(int level) const override;
    std::string GetUniqueIdInternal(int level, int stage) const override;
    void SetOrder(OrderType order) override;
    GameRequests::Level GetSeverLevelData(int level, int stage) const override;
    int GetLevelCount() const override;
    // Filters are accepted and ignored, so the lists are served whole.
    void ApplyDataFilter(TamGameplay::FilterByClientId) override {}
    void ApplyStageFilter(TamGameplay::FilterByClientId) override {}
    Ink::CallbackList<void()>& LevelsUpdatedEvent() override { return m_levelsUpdated; }
    Ink::Asset* GetLevelCustomDataAsset(int level) const override;

private:
    // Both accessors return null for a missing list and for an empty one, and log an error just
    // for the missing one.
    const TamGameplay::SimpleSceneListData* Simple() const;
    const TamGameplay::MultiSceneListData* Multi() const;
    Ink::CallbackList<void()> m_levelsUpdated;
};
