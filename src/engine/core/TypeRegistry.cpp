#include "engine/core/TypeRegistry.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace Ink {

namespace {
struct Registry {
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};
Registry& R() {
    static Registry r;
    return r;
}
}  // namespace

const FieldInfo* TypeInfo::FindField(const std::string& field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

void TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    auto& r = R();
    // Files name types without their namespace.
    auto colon = info->name.rfind("::");
    if (colon != std::string::npos) info->name = info->name.substr(colon + 2);
    if (r.byName.count(info->name)) {
        Log::Error("Type '" + info->name + "' registered twice; give one of them another name with INK_REGISTER_TYPE_AS");
        return;
    }
    r.byType[info->type] = info.get();
    r.byName[info->name] = std::move(info);
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto it = R().byName.find(name);
    return it == R().byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto it = R().byType.find(type);
    return it == R().byType.end() ? nullptr : it->second;
}

const std::string& TypeRegistry::NameOf(const Object& object) {
    static const std::string unknown = "?";
    const TypeInfo* info = Find(std::type_index(typeid(object)));
    return info ? info->name : unknown;
}

std::vector<std::string> TypeRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [name, info] : R().byName) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

void LoadContext::RunFixups() {
    // Fix-ups may not add more, but walk by index to be safe.
    for (size_t i = 0; i < m_fixups.size(); ++i) m_fixups[i]();
    m_fixups.clear();
}

void LoadContext::Error(const std::string& message) {
    ++m_errors;
    Log::Error(m_file + ": " + (m_where.empty() ? "" : m_where + ": ") + message);
}

void LoadContext::Warning(const std::string& message) {
    Log::Warning(m_file + ": " + (m_where.empty() ? "" : m_where + ": ") + message);
}

GameObject* ReferenceOwner(Object* target) {
    if (auto* go = dynamic_cast<GameObject*>(target)) return go;
    if (auto* c = dynamic_cast<Component*>(target)) return c->gameObject();
    return nullptr;
}

Object* ResolveReference(Object* target, const std::function<Object*(Object*)>& asWanted) {
    if (!target) return nullptr;
    if (Object* direct = asWanted(target)) return direct;
    GameObject* owner = ReferenceOwner(target);
    if (!owner) return nullptr;
    if (Object* o = asWanted(owner)) return o;
    for (auto& c : owner->Components())
        if (Object* o = asWanted(c.get())) return o;
    return nullptr;
}

void Serializer<Quaternion>::Read(const nlohmann::json& j, Quaternion& q, LoadContext& ctx) {
    if (j.is_array() && j.size() == 3) {
        Vector3 e;
        if (detail::ReadFloats<3>(j, &e.x, ctx)) q = Quat::Euler(e);
    } else if (j.is_array() && j.size() == 4) {
        float v[4];
        if (detail::ReadFloats<4>(j, v, ctx)) q = Quat::Normalize(Quaternion(v[3], v[0], v[1], v[2]));
    } else {
        ctx.Error("expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
    }
}

void Serializer<Color>::Read(const nlohmann::json& j, Color& c, LoadContext& ctx) {
    if (j.is_string()) {
        if (!Color::FromHex(j.get<std::string>().c_str(), c)) ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float v[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) { ctx.Error("expected numbers in the colour"); return; }
            v[i] = j[i].get<float>();
        }
        c = Color(v[0], v[1], v[2], v[3]);
        return;
    }
    ctx.Error("expected a colour [r, g, b, a] or \"#RRGGBB\"");
}

}  // namespace Ink
