/*
 * Answers level and stage queries from two scene list assets, with m_order choosing the list and
 * the way its entries are read. SetOrder should run before the queries, since it also caps the
 * loop buffer that the lookups pass on. Scene, id and custom data lookups go through Simple() or
 * Multi(), which turn a missing or empty list into null, so those queries fall back to an empty
 * result. Level numbers past the end of a list are wrapped by the list itself.
 */
#include "levels/LevelDataLocal.h"

#include <algorithm>
#include <cassert>

#include "engine/base/Log.h"

using TamGameplay::MultiSceneListData;
using TamGameplay::SimpleSceneListData;

INK_REGISTER_TYPE(LevelDataLocal);

namespace {
// Drops references that do not exist, so a list may leave its start, in-between or final scene
// unset.
void Add(std::vector<std::string>& out, const SceneReference& s) {
    if (s.Exists()) out.push_back(s.GetName());
}
}  // namespace

const SimpleSceneListData* LevelDataLocal::Simple() const {
    const SimpleSceneListData* list = m_simpleList.Get();
    if (!list) Ink::Log::Error("LevelDataLocal: the simple scene list '" + m_simpleList.path + "' is missing; set m_simpleList");
    // An empty list counts as no list, which keeps callers away from the index lookup that asserts
    // on a count of 0.
    return list && list->GetLevelCount() > 0 ? list : nullptr;
}

const MultiSceneListData* LevelDataLocal::Multi() const {
    const MultiSceneListData* list = m_multiList.Get();
    if (!list) Ink::Log::Error("LevelDataLocal: the multi scene list '" + m_multiList.path + "' is missing; set m_multiList");
    return list && list->GetLevelCount() > 0 ? list : nullptr;
}

// Stores the order, then caps the buffer at the length of the list that order uses. A buffer
// larger than the list would wrap to a negative entry: with 4 levels and a buffer of 6, level 4
// would map to 4 - 6 + 0 = -2, while the capped buffer of 4 maps it to 0. A missing or empty list
// brings a positive buffer down to 0. The cap overwrites the field, so a later switch to a longer
// list does not restore the old value.
void LevelDataLocal::SetOrder(OrderType order) {
    m_order = order;
    int count = 0;
    if (order == OrderType::LEVELS) {
        if (auto* s = m_simpleList.Get()) count = s->GetLevelCount();
    } else if (auto* m = m_multiList.Get()) {
        count = m->GetLevelCount();
    }
    m_loopedLevelBuffer = std::min(count, m_loopedLevelBuffer);
}

// Builds the load order for one request. With LEVELS and LEVELS_WITH_CHUNKS the stage is ignored,
// because the whole level is loaded at once.
std::vector<std::string> LevelDataLocal::GetScenesInternal(int level, int stage) const {
    std::vector<std::string> out;
    const int buffer = m_loopedLevelBuffer;
    switch (m_order) {
        case OrderType::LEVELS:
            if (auto* s = Simple()) {
                Add(out, s->startScene);
                Add(out, s->GetScene(level, buffer));
                Add(out, s->finalScene);
            }
            break;
        case OrderType::LEVELS_WITH_STAGES:
            if (auto* m = Multi()) {
                const auto& scenes = m->GetScenes(level, buffer);
                assert(stage >= 0 && stage < static_cast<int>(scenes.size()) && "stage beyond the level's scene count");
                // Repeats the assert's test for builds where asserts are compiled out. A bad stage
                // yields an empty list, without even the start and final scenes.
                if (stage < 0 || stage >= static_cast<int>(scenes.size())) {
                    Ink::Log::Error("LevelDataLocal: level " + std::to_string(level) + " has no stage " + std::to_string(stage));
                    break;
                }
                Add(out, m->startScene);
                Add(out, scenes[static_cast<size_t>(stage)]);
                Add(out, m->finalScene);
            }
            break;
        case OrderType::LEVELS_WITH_CHUNKS:
            if (auto* m = Multi()) {
                const auto& scenes = m->GetScenes(level, buffer);
                Add(out, m->startScene);
                for (size_t i = 0; i < scenes.size(); ++i) {
                    // The in-between scene separates neighbours: chunks A, B, C give start, A,
                    // between, B, between, C, final.
                    if (i > 0) Add(out, m->inbetweenScene);
                    Add(out, scenes[i]);
                }
                Add(out, m->finalScene);
            }
            break;
        case OrderType::LEVELS_WITH_STAGE_WITH_CHUNKS:
        case OrderType::OVERRIDE:
            break;
    }
    return out;
}

int LevelDataLocal::GetLevelSizeInternal(int level) const {
    // A simple list has one scene per level, so the size is 1 without looking at the list.
    if (m_order == OrderType::LEVELS) return 1;
    auto* m = Multi();
    return m ? static_cast<int>(m->GetScenes(level, m_loopedLevelBuffer).size()) : 0;
}

// Counts authored entries, not the endless looped levels, and reads the asset directly, so a
// missing list gives 0 without the error that Simple() and Multi() log.
int LevelDataLocal::GetLevelCount() const {
    if (m_order == OrderType::LEVELS) {
        auto* s = m_simpleList.Get();
        return s ? s->GetLevelCount() : 0;
    }
    auto* m = m_multiList.Get();
    return m ? m->GetLevelCount() : 0;
}

// The id is the name of the scene the level loops to, so a repeated level shares its id with the
// entry it repeats.
std::string LevelDataLocal::GetUniqueIdInternal(int level, int stage) const {
    switch (m_order) {
        case OrderType::LEVELS:
            if (auto* s = Simple()) return s->GetScene(level, m_loopedLevelBuffer).GetName();
            return {};
        case OrderType::LEVELS_WITH_CHUNKS:
            if (auto* m = Multi()) {
                const auto& scenes = m->GetScenes(level, m_loopedLevelBuffer);
                assert(stage >= 0 && stage < static_cast<int>(scenes.size()) && "stage beyond the level's chunk count");
                if (stage >= 0 && stage < static_cast<int>(scenes.size())) return scenes[static_cast<size_t>(stage)].GetName();
            }
            return {};
        default:
            return {};
    }
}

GameRequests::Level LevelDataLocal::GetSeverLevelData(int level, int stage) const {
    (void)stage;
    if (m_order == OrderType::LEVELS) {
        if (auto* s = Simple()) return s->GetLevelData(level, m_loopedLevelBuffer);
    } else if (m_order == OrderType::LEVELS_WITH_CHUNKS) {
        if (auto* m = Multi()) return m->GetLevelData(level, m_loopedLevelBuffer);
    }
    return {};
}

// Custom data belongs to the level entry, so the stages or chunks of a level share one asset and a
// looped level gets that of the entry it repeats.
Ink::Asset* LevelDataLocal::GetLevelCustomDataAsset(int level) const {
    if (m_order == OrderType::LEVELS) {
        if (auto* s = Simple()) return s->GetSceneData(level, m_loopedLevelBuffer).m_customData.Get();
        return nullptr;
    }
    if (m_order == OrderType::LEVELS_WITH_STAGES || m_order == OrderType::LEVELS_WITH_CHUNKS)
        if (auto* m = Multi()) return m->GetSceneData(level, m_loopedLevelBuffer).m_customData.Get();
    return nullptr;
}
