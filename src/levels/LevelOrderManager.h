#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/resources/Resources.h"
#include "flow/MonoSingleton.h"
#include "levels/GameRequests.h"

class ILevelData;

namespace TamGameplay {

using FilterByClientId = std::function<bool(const std::string&)>;

/// Turns level and stage into a scenario key and the stage's scene list, from the level data
/// source on the same object.
class LevelOrderManager : public TamCore::Utils::MonoSingleton<LevelOrderManager> {
public:
    enum class OrderType : int32_t {
        LEVELS = 0,
        LEVELS_WITH_STAGES = 1,
        LEVELS_WITH_CHUNKS = 2,
        LEVELS_WITH_STAGE_WITH_CHUNKS = 3,
        OVERRIDE = 4,
    };

    OrderType m_order = OrderType::LEVELS_WITH_STAGES;

    template <class B>
    static void Reflect(B& b) { b.Field("m_order", &LevelOrderManager::m_order); }

    OrderType Order() const { return m_order; }

    /// "l{level}s{stage}"; never consults the list.
    static std::string GetSenarioKey(int level, int stage);
    std::vector<std::string> GetScenes(int level, int stage) const;
    int GetStageCount(int level) const;
    std::string GetUniqueId(int level, int stage) const;
    GameRequests::Level GetServerLevelData(int level, int stage) const;
    int GetlevelCount() const;
    template <class T>
    T* GetLevelCustomData(int level) const { return dynamic_cast<T*>(CustomData(level)); }
    int LoopedLevelBuffer() const;
    std::vector<GameRequests::Level> GetAllLevels() const;
    void SetLevelDataFilter(FilterByClientId f);
    void SetStageDataFilter(FilterByClientId f);

    /// The data source, or none before Init found one.
    ILevelData* LevelData() const;

protected:
    void Init() override;

private:
    Ink::Asset* CustomData(int level) const;

    Ink::Ref<Ink::Component> m_levelData;  // the component implementing ILevelData
    FilterByClientId m_levelDataFilter;
    FilterByClientId m_stageDataFilter;
};

}  // namespace TamGameplay
