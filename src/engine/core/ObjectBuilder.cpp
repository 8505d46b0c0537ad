#include "engine/core/ObjectBuilder.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonNesting.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace Ink {

using nlohmann::json;

Prefab::Prefab(std::string path, json root)
    : m_path(std::move(path)),
      m_root(std::make_unique<const json>(std::move(root))),
      m_withinNesting(JsonNestingDepth(*m_root) <= MAX_JSON_NESTING) {}

Prefab::~Prefab() = default;

bool Prefab::RootHasComponent(const std::string& typeName) const {
    const json& root = *m_root;
    if (!root.contains("components") || !root["components"].is_array()) return false;
    for (const auto& c : root["components"])
        if (c.is_object() && c.contains("type") && c["type"].is_string() && c["type"].get_ref<const std::string&>() == typeName)
            return true;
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

// The templates being expanded around the object being built (to name a cycle) and its depth.
struct BuildState {
    std::vector<std::string> templates;
    int depth = 0;
};

// Reads one key of an object or component entry with the field codecs (wrong types: one error).
template <class T>
bool ReadKey(const json& node, const char* key, T& v, LoadContext& ctx) {
    auto it = node.find(key);
    if (it == node.end()) return false;
    // The key goes on the end of the place and comes off again (readers restore what they find):
    // no copy of the place for every key read.
    std::string& where = ctx.Where();
    const size_t saved = where.size();
    where.append(saved == 0 ? "\"" : " > \"").append(key).append("\"");
    int errors = ctx.ErrorCount();
    Serializer<T>::Read(*it, v, ctx);
    ctx.Where().resize(saved);
    return ctx.ErrorCount() == errors;
}

// A "prefab" entry: the template's root with the entry's keys on top and its children appended.
bool ExpandPrefab(const json& node, const std::string& path, json& out, LoadContext& ctx) {
    const json* base = Resolver() && !path.empty() ? Resolver()(path) : nullptr;
    if (!base || !base->is_object()) {
        ctx.Error("template '" + path + "' not found; the object is skipped");
        return false;
    }
    out = *base;
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (it.key() == "prefab") continue;
        json& mine = out[it.key()];
        if ((it.key() == "children" || it.key() == "components") && it->is_array() && mine.is_array())
            for (const auto& extra : *it) mine.push_back(extra);
        else mine = *it;
    }
    return true;
}

std::string Chain(const std::vector<std::string>& templates, const std::string& again) {
    std::string chain;
    auto first = std::find(templates.begin(), templates.end(), again);
    for (auto it = first; it != templates.end(); ++it) chain += *it + " -> ";
    return chain + again;
}

bool IsObjectKey(const std::string& k) {
    for (std::string_view o : OBJECT_KEYS)
        if (k == o) return true;
    return false;
}

void ReadTransform(const json& node, Transform* t, LoadContext& ctx) {
    Vector3 p(0.f);
    if (ReadKey(node, "position", p, ctx)) t->SetLocalPosition(p);
    Quaternion q = Quat::Identity();
    if (ReadKey(node, "rotation", q, ctx)) t->SetLocalRotation(q);
    if (auto it = node.find("scale"); it != node.end()) {
        Vector3 s(1.f);
        float uniform = 1.f;
        if (!it->is_number()) {
            if (ReadKey(node, "scale", s, ctx)) t->SetLocalScale(s);
        } else if (ReadKey(node, "scale", uniform, ctx)) {
            t->SetLocalScale(Vector3(uniform));
        }
    }
}

void BuildComponents(const json& list, GameObject* go, LoadContext& ctx, const std::string& where) {
    if (!list.is_array()) {
        ctx.Where() = where;
        ctx.Error(std::string("\"components\": expected an array, got ") + list.type_name());
        return;
    }
    for (const auto& cnode : list) {
        ctx.Where().assign(where).append(" > component");
        if (!cnode.is_object()) {
            ctx.Error(std::string("expected an object, got ") + cnode.type_name() + "; skipped");
            continue;
        }
        std::string type;
        if (!ReadKey(cnode, "type", type, ctx)) {
            if (!cnode.contains("type")) ctx.Error("component without a \"type\"; skipped");
            continue;
        }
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
        bool enabled = true;
        if (ReadKey(cnode, "enabled", enabled, ctx)) comp->SetEnabled(enabled);
        std::string id;
        if (ReadKey(cnode, "id", id, ctx) && !id.empty()) ctx.RegisterId(id, comp);
        go->AttachComponent(std::move(owned), false);
        ObjectBuilder::ApplyFields(comp, *info, cnode, ctx);
    }
}

GameObject* BuildTree(const json& node, Scene* scene, Transform* parent, LoadContext& ctx, BuildState& state) {
    if (!node.is_object()) {
        ctx.Error(std::string("an object must be a JSON object, got ") + node.type_name() + "; skipped");
        return nullptr;
    }
    if (node.contains("prefab")) {
        std::string path;
        if (!ReadKey(node, "prefab", path, ctx)) return nullptr;
        if (std::find(state.templates.begin(), state.templates.end(), path) != state.templates.end()) {
            ctx.Error("template cycle " + Chain(state.templates, path) + "; the object is skipped");
            return nullptr;
        }
        json expanded;
        if (!ExpandPrefab(node, path, expanded, ctx)) return nullptr;
        if (expanded.contains("prefab")) {
            ctx.Error("a template may not itself be a \"prefab\" entry; skipped");
            return nullptr;
        }
        state.templates.push_back(path);
        GameObject* go = BuildTree(expanded, scene, parent, ctx, state);
        state.templates.pop_back();
        return go;
    }
    std::string name = "GameObject";
    ReadKey(node, "name", name, ctx);
    std::string where = ctx.Where().empty() ? "object '" + name + "'" : ctx.Where() + " > object '" + name + "'";
    ctx.Where() = where;
    for (auto it = node.begin(); it != node.end(); ++it)
        if (!IsObjectKey(it.key())) ctx.Warning("unknown object key '" + it.key() + "' ignored");

    GameObject* go = GameObject::Create(name, parent ? parent->gameObject()->GetScene() : scene);
    bool activeSelf = true;
    ReadKey(node, "active", activeSelf, ctx);
    bool parentActive = parent ? parent->gameObject()->activeInHierarchy() : true;
    go->EngineSetActiveSilently(activeSelf, activeSelf && parentActive);
    if (parent) go->transform()->SetParent(parent, false);
    std::string tag;
    if (ReadKey(node, "tag", tag, ctx)) go->SetTag(tag);
    int layer = 0;
    if (ReadKey(node, "layer", layer, ctx)) go->SetLayer(layer);
    std::string id;
    if (ReadKey(node, "id", id, ctx) && !id.empty()) ctx.RegisterId(id, go);
    ReadTransform(node, go->transform(), ctx);
    if (auto it = node.find("components"); it != node.end()) BuildComponents(*it, go, ctx, where);
    if (auto it = node.find("children"); it != node.end()) {
        ctx.Where() = where;
        if (!it->is_array()) {
            ctx.Error(std::string("\"children\": expected an array, got ") + it->type_name());
        } else if (!it->empty() && state.depth + 1 >= ObjectBuilder::MAX_DEPTH) {
            // Checked before going deeper: content never chooses how deep the builder recurses.
            ctx.Error("objects nested deeper than " + std::to_string(ObjectBuilder::MAX_DEPTH) +
                      " levels; the children are skipped");
        } else {
            ++state.depth;
            for (const auto& child : *it) {
                ctx.Where() = where;
                BuildTree(child, scene, go->transform(), ctx, state);
            }
            --state.depth;
        }
    }
    ctx.Where() = parent ? ctx.Where() : std::string();
    return go;
}

// Builds with a last guard: a value no reader expected is one error, not the end of the load.
GameObject* GuardedBuild(const json& node, Scene* scene, Transform* parent, LoadContext& ctx, BuildState& state) {
    try {
        return BuildTree(node, scene, parent, ctx, state);
    } catch (const std::exception& e) {
        ctx.Error(std::string("unreadable object: ") + e.what());
        return nullptr;
    }
}

bool ReportNesting(bool within, LoadContext& ctx) {
    if (within) return true;
    ctx.Error("the document nests deeper than " + std::to_string(MAX_JSON_NESTING) + " levels; nothing is built");
    return false;
}

bool WithinNesting(const json& doc, LoadContext& ctx) { return ReportNesting(JsonNestingDepth(doc) <= MAX_JSON_NESTING, ctx); }

GameObject* BuildWithin(const json& node, Scene* scene, LoadContext& ctx, const std::string& templatePath) {
    BuildState state;
    if (!templatePath.empty()) state.templates.push_back(templatePath);
    return GuardedBuild(node, scene, nullptr, ctx, state);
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
        ctx.Where().assign(base).append(base.empty() ? "" : " > ").append("field '").append(key).append("'");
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

GameObject* ObjectBuilder::Build(const json& node, Scene* scene, Transform* parent, LoadContext& ctx,
                                 const std::string& templatePath) {
    if (!WithinNesting(node, ctx)) return nullptr;
    BuildState state;
    if (!templatePath.empty()) state.templates.push_back(templatePath);
    return GuardedBuild(node, scene, parent, ctx, state);
}

bool ObjectBuilder::IsSceneDocument(const json& file) {
    return file.is_object() && file.contains("objects") && file["objects"].is_array();
}

bool ObjectBuilder::BuildScene(const json& file, Scene& scene, const std::string& fileName, bool deliverCreation) {
    LoadContext ctx(fileName);
    if (!IsSceneDocument(file)) {
        ctx.Error("a scene file is an object with an \"objects\" array");
        return false;
    }
    if (!WithinNesting(file, ctx)) return false;
    std::vector<GameObject*> roots;
    for (const auto& node : file["objects"]) {
        ctx.Where().clear();
        BuildState state;
        if (GameObject* go = GuardedBuild(node, &scene, nullptr, ctx, state)) roots.push_back(go);
    }
    ctx.Where().clear();
    ctx.RunFixups();
    if (deliverCreation)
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

// nestingOk: the caller knows the document's nesting (a template checked it once); otherwise it is checked here.
GameObject* BuildCopy(const json& node, const std::string& source, Transform* parent, bool useWorldPose,
                      const Vector3& position, const Quaternion& rotation, const std::string& templatePath = {},
                      std::optional<bool> nestingOk = {}) {
    LoadContext ctx(source);
    Scene* scene = parent ? parent->gameObject()->GetScene() : SceneManager::GetActiveScene();
    if (!(nestingOk ? ReportNesting(*nestingOk, ctx) : WithinNesting(node, ctx))) return nullptr;
    GameObject* go = BuildWithin(node, scene, ctx, templatePath);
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
    return BuildCopy(prefab->Root(), prefab->Path(), parent, false, {}, {}, prefab->Path(), prefab->WithinNesting());
}

GameObject* Instantiate(const Prefab* prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    if (!prefab) { Log::Error("Instantiate: the template is none; check its path"); return nullptr; }
    return BuildCopy(prefab->Root(), prefab->Path(), parent, true, position, rotation, prefab->Path(), prefab->WithinNesting());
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
