/*
 * Forwards level queries to the data source found on the manager's own object. Init looks up that
 * source and passes it the order type; from then on each query fetches it through LevelData().
 * Without a source, queries return empty values, 0 or null, so callers see a game with no levels.
 */
#include "levels/LevelOrderManager.h"

#include "engine/base/Log.h"
#include "levels/ILevelData.h"
#include "levels/LevelDataLocal.h"

namespace TamGameplay {

INK_REGISTER_TYPE(LevelOrderManager);

// The initializer runs the registration during static initialization; the numbers must stay equal
// to the OrderType values.
const bool s_orderNames = Ink::EnumNames<LevelOrderManager::OrderType>::Register(
    {{"LEVELS", 0}, {"LEVELS_WITH_STAGES", 1}, {"LEVELS_WITH_CHUNKS", 2}, {"LEVELS_WITH_STAGE_WITH_CHUNKS", 3}, {"OVERRIDE", 4}});

void LevelOrderManager::Init() {
    if (auto* local = gameObject()->GetComponent<LevelDataLocal>()) {
        m_levelData = Ink::Ref<Ink::Component>(local);
        // Must follow the lookup at once: the source starts out as LEVELS and caps its loop buffer
        // for the order given here.
        local->SetOrder(m_order);
    } else {
        Ink::Log::Error("LevelOrderManager: no LevelDataLocal on '" + gameObject()->GetName() + "'; add one beside the manager");
    }
}

// The reference is held as a Component, so this casts across to the interface; a null component
// gives null.
ILevelData* LevelOrderManager::LevelData() const { return dynamic_cast<ILevelData*>(m_levelData.Get()); }

// The letters keep the numbers apart: level 1 stage 12 gives "l1s12", level 11 stage 2 gives
// "l11s2".
std::string LevelOrderManager::GetSenarioKey(int level, int stage) {
    return "l" + std::to_string(level) + "s" + std::to_string(stage);
}

std::vector<std::string> LevelOrderManager::GetScenes(int level, int stage) const {
    ILevelData* d = LevelData();
    return d ? d->GetScenesInternal(level, stage) : std::vector<std::string>{};
}

int LevelOrderManager::GetStageCount(int level) const {
    ILevelData* d = LevelData();
    return d ? d->GetLevelSizeInternal(level) : 0;
}

std::string LevelOrderManager::GetUniqueId(int level, int stage) const {
    ILevelData* d = LevelData();
    return d ? d->GetUniqueIdInternal(level, stage) : std::string();
}

GameRequests::Level LevelOrderManager::GetServerLevelData(int level, int stage) const {
    ILevelData* d = LevelData();
    return d ? d->GetSeverLevelData(level, stage) : GameRequests::Level{};
}

int LevelOrderManager::GetlevelCount() const {
    ILevelData* d = LevelData();
    return d ? d->GetLevelCount() : 0;
}

Ink::Asset* LevelOrderManager::CustomData(int level) const {
    ILevelData* d = LevelData();
    return d ? d->GetLevelCustomDataAsset(level) : nullptr;
}

int LevelOrderManager::LoopedLevelBuffer() const {
    ILevelData* d = LevelData();
    return d ? d->LoopedLevelBuffer() : 0;
}

// Asks for stage 0 of each authored level; looped repeats are left out.
std::vector<GameRequests::Level> LevelOrderManager::GetAllLevels() const {
    std::vector<GameRequests::Level> out;
    for (int level = 0; level < GetlevelCount(); ++level) out.push_back(GetServerLevelData(level, 0));
    return out;
}

void LevelOrderManager::SetLevelDataFilter(FilterByClientId f) {
    // The copy has to come first, because the move below may leave f empty.
    m_levelDataFilter = f;
    if (ILevelData* d = LevelData()) d->ApplyDataFilter(std::move(f));
}

void LevelOrderManager::SetStageDataFilter(FilterByClientId f) {
    m_stageDataFilter = f;
    if (ILevelData* d = LevelData()) d->ApplyStageFilter(std::move(f));
}

}  // namespace TamGameplay
