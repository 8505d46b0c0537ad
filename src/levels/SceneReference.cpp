/*
 * Loads a scene reference from a bare string, null or an object, and saves it in the object form
 * only.
 */
#include "levels/SceneReference.h"

#include <nlohmann/json.hpp>

namespace Ink {

// A value of another shape is reported through ctx and leaves v.m_name unchanged.
void Serializer<SceneReference>::Read(const nlohmann::json& j, SceneReference& v, LoadContext& ctx) {
    if (j.is_string()) v.m_name = j.get<std::string>();
    else if (j.is_null()) v.m_name.clear();
    else if (j.is_object() && j.contains("m_name") && j["m_name"].is_string()) v.m_name = j["m_name"].get<std::string>();
    else ctx.Error(std::string("expected a scene name or {\"m_name\": \"...\"}, got ") + j.type_name());
}

void Serializer<SceneReference>::Write(const SceneReference& v, nlohmann::json& out, SaveContext&) {
    out = {{"m_name", v.m_name}};
}

}  // namespace Ink
