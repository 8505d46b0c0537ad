/*
 * Reads the level list out of the Scenes/Main JSON without loading the scene, and answers
 * questions about it. The constructor fills a LevelDataLocal from the first object that carries
 * that component. The queries all go through m_data, which stays null when nothing was found, so
 * they then answer 0 or false.
 */
#include "app/LevelListProbe.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "levels/LevelDataLocal.h"

namespace InkApp {

using OrderType = TamGameplay::LevelOrderManager::OrderType;

const nlohmann::json* LevelListProbe::FindComponent(const nlohmann::json& object, const std::string& type) {
    auto components = object.find("components");
    if (components == object.end() || !components->is_array()) return nullptr;
    // A "type" that is no string matches nothing (value() would throw on it).
    for (const auto& c : *components)
        if (c.is_object() && c.contains("type") && (*c.find("type")) == type) return &c;
    return nullptr;
}

namespace {

// The value may be an enumerator's name or its integer. A missing component, a missing key or a
// value that matches neither keeps the default.
OrderType ReadOrder(const nlohmann::json* manager) {
    OrderType order = OrderType::LEVELS_WITH_STAGES;  // the manager's default
    if (!manager || !manager->contains("m_order")) return order;
    const nlohmann::json& value = (*manager)["m_order"];
    for (const auto& [name, number] : Ink::EnumNames<OrderType>::List())
        if ((value.is_string() && value.get<std::string>() == name) || (value.is_number_integer() && value.get<int>() == number))
            order = static_cast<OrderType>(number);
    return order;
}
}  // namespace

LevelListProbe::LevelListProbe() {
    const nlohmann::json* main = Ink::Resources::LoadJson("Scenes/Main");
    if (!main || !main->is_object() || !main->contains("objects") || !(*main)["objects"].is_array()) return;
    for (const auto& object : (*main)["objects"]) {
        const nlohmann::json* local = object.is_object() ? FindComponent(object, "LevelDataLocal") : nullptr;
        if (!local) continue;
        m_data = std::make_unique<LevelDataLocal>();
        m_data->m_simpleList.path = local->value("m_simpleList", "");
        m_data->m_multiList.path = local->value("m_multiList", "");
        m_data->m_loopedLevelBuffer = local->value("m_loopedLevelBuffer", 0);
        // The order is looked up on the same object as the level data; a manager on another object
        // has no effect.
        m_data->SetOrder(ReadOrder(FindComponent(object, "LevelOrderManager")));
        return;
    }
}

LevelListProbe::~LevelListProbe() = default;

int LevelListProbe::StageCount(int level) const {
    // An empty list or a negative level is answered here and never reaches GetLevelSizeInternal.
    return m_data && m_data->GetLevelCount() > 0 && level >= 0 ? m_data->GetLevelSizeInternal(level) : 0;
}

int LevelListProbe::LevelCount() const { return m_data ? m_data->GetLevelCount() : 0; }

bool LevelListProbe::IsStageScene(const std::string& scene) const {
    int level = 0, stage = 0;
    return Locate(scene, level, stage);
}

bool LevelListProbe::Locate(const std::string& scene, int& level, int& stage) const {
    if (!m_data) return false;
    // The out parameters are the loop counters, so a match leaves its zero-based position in them:
    // the second level's first stage gives level 1, stage 0. After a failed search they hold end
    // values, so use them only on true.
    for (level = 0; level < m_data->GetLevelCount(); ++level)
        for (stage = 0; stage < StageCount(level); ++stage) {
            const auto scenes = m_data->GetScenesInternal(level, stage);
            if (std::find(scenes.begin(), scenes.end(), scene) != scenes.end()) return true;
        }
    return false;
}

}  // namespace InkApp
