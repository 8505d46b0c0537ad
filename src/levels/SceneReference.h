#pragma once
#include <string>

#include "engine/core/TypeRegistry.h"

/// A scene named by its engine name. Files may give it as {"m_name": "Stage1"} or as "Stage1".
class SceneReference {
public:
    std::string m_name;

    const std::string& GetName() const { return m_name; }
    /// True when the name is neither null nor empty.
    bool Exists() const { return !m_name.empty(); }
    void OnBeforeSerialize() {}
    void OnAfterDeserialize() {}

    template <class B>
    static void Reflect(B& b) { b.Field("m_name", &SceneReference::m_name); }
};

namespace Ink {
template <>
struct Serializer<SceneReference> {
    static void Read(const nlohmann::json& j, SceneReference& v, LoadContext& ctx);
    static void Write(const SceneReference& v, nlohmann::json& out, SaveContext&);
};
}  // namespace Ink
