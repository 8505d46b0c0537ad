#include "engine/core/ObjectBuilder.h"

#include <string_view>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace Ink {

using nlohmann::json;

bool Prefab::RootHasComponent(const std::string& typeName) const {
    if (!m_root.contains("components") || !m_root["components"].is_array()) return false;
    for (const auto& c : m_root["components"])
        if (c.is_object() && c.value("type", std::string()) == typeName) return true;
    return false;
}

namespace {
// Views, so a key compares by length first (checked for every key of every object built).
constexpr std::string_view OBJECT_KEYS[] = {"name",  "id",    "active",     "tag",      "layer", "position",
                                           "rotation", "scale", "components", "children", "prefab"};

ObjectBuilder::PrefabResolver& Resolver() {
    static ObjectBuilder::PrefabResolver resolver;
    return resolver;
}

// A "prefab" entry: the template's root with the entry's keys on top and its children appended.
bool ExpandPrefab(const json& node, json& out, LoadContext& ctx) {
    std::string path = node["prefab"].is_string() ? node["prefab"].get<std::string>() : std::string();
    const json* base = Resolver() && !path.empty() ? Resolver()(path) : nullptr;
    if (!base || !base->is_object()) {
        ctx.Error("template '" + path + "' not found; the object is skipped");
        return false;
    }
    out = *base;
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (it.key() == "prefab") continue;
        if ((it.key() == "children" || it.key() == "components") && it->is_array() && out.contains(it.key()))
            for (const auto& extra : *it) out[it.key()].push_back(extra);
        else out[it.key()] = *it;
    }
    return true;
}

bool IsObjectKey(const std::string& k) {
    for (std::string_view o : OBJECT_KEYS)
        if (k == o) return true;
    return false;
}

void ReadTransform(const json& node, Transform* t, LoadContext& ctx) {
    if (auto it = node.find("position"); it != node.end()) {
        Vector3 p(0.f);
        Serializer<Vector3>::Read(*it, p, ctx);
        t->SetLocalPosition(p);
    }
    if (auto it = node.find("rotation"); it != node.end()) {
        Quaternion q = Quat::Identity();
        Serializer<Quaternion>::Read(*it, q, ctx);
        t->SetLocalRotation(q);
    }
    if (auto it = node.find("scale"); it != node.end()) {
        Vector3 s(1.f);
        if (it->is_number()) s = Vector3(it->get<float>());
        else Serializer<Vector3>::Read(*it, s, ctx);
        t->SetLocalScale(s);
    }
}

void BuildComponents(const json& list, GameObject* go, LoadContext& ctx, const std::string& where) {
    if (!list.is_array()) {
        ctx.Where() = where;
        ctx.Error("\"components\" must be an array");
        return;
    }
    for (const auto& cnode : list) {
        std::string type = cnode.is_object() ? cnode.value("type", std::string()) : std::string();
        // Built in place: the buffer keeps its capacity from component to component.
        ctx.Where().assign(where).append(" > component '").append(type).append("'");
        const TypeInfo* info = type.empty() ? nullptr : TypeRegistry::Find(type);
        if (!info || !info->create) {
            ctx.Error(type.empty() ? "component without a \"type\"; skipped" : "unknown component type; skipped");
            continue;
        }
        std::unique_ptr<Object> made = info->create();
        auto* comp = dynamic_cast<Component*>(made.get());
        if (!comp) {
            ctx.Error("type is not a component; skipped");
            continue;
        }
        made.release();
        std::unique_ptr<Component> owned(comp);
        if (cnode.contains("enabled") && cnode["enabled"].is_boolean()) comp->SetEnabled(cnode["enabled"].get<bool>());
        if (cnode.contains("id") && cnode["id"].is_string()) ctx.RegisterId(cnode["id"].get<std::string>(), comp);
        go->AttachComponent(std::move(owned), false);
        ObjectBuilder::ApplyFields(comp, *info, cnode, ctx);
    }
}
}  // namespace

void ObjectBuilder::ApplyFields(Object* object, const TypeInfo& type, const json& node, LoadContext& ctx) {
    void* self = type.adjust ? type.adjust(object) : object;
    std::string base = ctx.Where();
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type" || key == "id" || key == "enabled") continue;
        const FieldInfo* f = type.FindField(key);
        // Built in place: no allocation per field once the buffer has grown.
        ctx.Where().assign(base).append(" > field '").append(key).append("'");
        if (!f) {
            ctx.Warning("unknown field ignored");
            continue;
        }
        try {
            f->read(self, it.value(), ctx);
        } catch (const std::exception& e) {
            ctx.Error(std::string("unreadable value: ") + e.what());
        }
    }
    ctx.Where() = base;
}

json ObjectBuilder::WriteFields(const Object* object, const TypeInfo& type, SaveContext& ctx) {
    json out = json::object();
    const void* self = type.adjust ? type.adjust(const_cast<Object*>(object)) : object;
    for (const FieldInfo& f : type.fields) f.write(self, out[f.name], ctx);
    return out;
}

void ObjectBuilder::SetPrefabResolver(PrefabResolver resolver) { Resolver() = std::move(resolver); }

GameObject* ObjectBuilder::Build(const json& node, Scene* scene, Transform* parent, LoadContext& ctx) {
    if (!node.is_object()) {
        ctx.Error("an object must be a JSON object; skipped");
        return nullptr;
    }
    if (node.contains("prefab")) {
        json expanded;
        if (!ExpandPrefab(node, expanded, ctx)) return nullptr;
        if (expanded.contains("prefab")) {
            ctx.Error("a template may not itself be a \"prefab\" entry; skipped");
            return nullptr;
        }
        return Build(expanded, scene, parent, ctx);
    }
    std::string name = node.value("name", std::string("GameObject"));
    std::string where = ctx.Where().empty() ? "object '" + name + "'" : ctx.Where() + " > object '" + name + "'";
    ctx.Where() = where;
    for (auto it = node.begin(); it != node.end(); ++it)
        if (!IsObjectKey(it.key())) ctx.Warning("unknown object key '" + it.key() + "' ignored");

    GameObject* go = GameObject::Create(name, parent ? parent->gameObject()->GetScene() : scene);
    bool activeSelf = node.value("active", true);
    bool parentActive = parent ? parent->gameObject()->activeInHierarchy() : true;
    go->EngineSetActiveSilently(activeSelf, activeSelf && parentActive);
    if (parent) go->transform()->SetParent(parent, false);
    if (node.contains("tag") && node["tag"].is_string()) go->SetTag(node["tag"].get<std::string>());
    if (node.contains("layer") && node["layer"].is_number_integer()) go->SetLayer(node["layer"].get<int>());
    if (node.contains("id") && node["id"].is_string()) ctx.RegisterId(node["id"].get<std::string>(), go);
    ReadTransform(node, go->transform(), ctx);
    if (auto it = node.find("components"); it != node.end()) BuildComponents(*it, go, ctx, where);
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            ctx.Where() = where;
            ctx.Error("\"children\" must be an array");
        } else {
            for (const auto& child : *it) {
                ctx.Where() = where;
                Build(child, scene, go->transform(), ctx);
            }
        }
    }
    ctx.Where() = parent ? ctx.Where() : std::string();
    return go;
}

bool ObjectBuilder::BuildScene(const json& file, Scene& scene, const std::string& fileName) {
    LoadContext ctx(fileName);
    if (!file.is_object() || !file.contains("objects") || !file["objects"].is_array()) {
        ctx.Error("a scene file is an object with an \"objects\" array");
        return false;
    }
    std::vector<GameObject*> roots;
    for (const auto& node : file["objects"]) {
        ctx.Where().clear();
        if (GameObject* go = Build(node, &scene, nullptr, ctx)) roots.push_back(go);
    }
    ctx.Where().clear();
    ctx.RunFixups();
    for (GameObject* go : roots) go->EngineDeliverCreation();
    return true;
}

namespace {
void AssignIds(const GameObject* go, SaveContext& ctx, int& next) {
    ctx.Assign(go, "o" + std::to_string(next++));
    for (auto& c : go->Components()) ctx.Assign(c.get(), "c" + std::to_string(next++));
    for (Transform* child : go->transform()->EngineChildren())
        if (!child->gameObject()->IsDestroyed()) AssignIds(child->gameObject(), ctx, next);
}

json WriteObject(const GameObject* go, SaveContext& ctx) {
    json node;
    node["name"] = go->GetName();
    node["id"] = *ctx.IdOf(go);
    node["active"] = go->activeSelf();
    node["tag"] = go->tag();
    node["layer"] = go->layer();
    const Transform* t = go->transform();
    Vector3 p = t->localPosition(), s = t->localScale();
    Quaternion q = t->localRotation();
    node["position"] = {p.x, p.y, p.z};
    node["rotation"] = {q.x, q.y, q.z, q.w};
    node["scale"] = {s.x, s.y, s.z};
    json comps = json::array();
    for (auto& c : go->Components()) {
        if (dynamic_cast<const Transform*>(c.get()) || c->State().destroyed) continue;
        const Component& comp = *c;
        const TypeInfo* info = TypeRegistry::Find(std::type_index(typeid(comp)));
        if (!info) {
            Log::Error("Instantiate: component of '" + go->GetName() + "' has an unregistered type (" +
                       typeid(comp).name() + "); register it with INK_REGISTER_TYPE to make it copyable");
            continue;
        }
        json cj = ObjectBuilder::WriteFields(c.get(), *info, ctx);
        cj["type"] = info->name;
        cj["id"] = *ctx.IdOf(c.get());
        cj["enabled"] = c->IsEnabled();
        comps.push_back(std::move(cj));
    }
    node["components"] = std::move(comps);
    json children = json::array();
    for (Transform* child : t->EngineChildren())
        if (!child->gameObject()->IsDestroyed()) children.push_back(WriteObject(child->gameObject(), ctx));
    node["children"] = std::move(children);
    return node;
}

GameObject* BuildCopy(const json& node, const std::string& source, Transform* parent, bool useWorldPose,
                      const Vector3& position, const Quaternion& rotation) {
    LoadContext ctx(source);
    Scene* scene = parent ? parent->gameObject()->GetScene() : SceneManager::GetActiveScene();
    GameObject* go = ObjectBuilder::Build(node, scene, nullptr, ctx);
    if (!go) return nullptr;
    if (parent) {
        // Activation follows the new parent; hooks are delivered below.
        go->transform()->SetParent(parent, false);
        go->EngineSetActiveSilently(go->activeSelf(), go->activeSelf() && parent->gameObject()->activeInHierarchy());
    }
    if (useWorldPose) go->transform()->SetPositionAndRotation(position, rotation);
    ctx.RunFixups();
    go->EngineDeliverCreation();
    return go;
}
}  // namespace

json ObjectBuilder::Write(const GameObject* root) {
    SaveContext ctx;
    int next = 1;
    AssignIds(root, ctx, next);
    return WriteObject(root, ctx);
}

GameObject* Instantiate(const Prefab* prefab, Transform* parent) {
    if (!prefab) { Log::Error("Instantiate: the template is none; check its path"); return nullptr; }
    return BuildCopy(prefab->Root(), prefab->Path(), parent, false, {}, {});
}

GameObject* Instantiate(const Prefab* prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    if (!prefab) { Log::Error("Instantiate: the template is none; check its path"); return nullptr; }
    return BuildCopy(prefab->Root(), prefab->Path(), parent, true, position, rotation);
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original || original->IsDestroyed()) { Log::Error("Instantiate: the original is none or destroyed"); return nullptr; }
    json node = ObjectBuilder::Write(original);
    Transform* t = original->transform();
    return BuildCopy(node, "copy of '" + original->GetName() + "'", parent, worldPositionStays, t->position(), t->rotation());
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    if (!original || original->IsDestroyed()) { Log::Error("Instantiate: the original is none or destroyed"); return nullptr; }
    return BuildCopy(ObjectBuilder::Write(original), "copy of '" + original->GetName() + "'", parent, true, position, rotation);
}

}  // namespace Ink
