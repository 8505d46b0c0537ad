/*
 * Turns JSON documents into scene objects and live objects back into JSON. Two routes build the
 * same tree: the general builder walks the document and reports problems as it goes, while a tree
 * that reads without errors or warnings is prepared once, with its types and fields looked up, and
 * built from that form. Components are attached without hooks and ids are registered in a
 * LoadContext, so the order is fixed: build the whole tree, run the fixups, then deliver creation.
 * Copying a live object writes it to JSON and builds the result. Placed templates come through a
 * resolver, which must be set before a "prefab" entry can be expanded.
 */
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

// A template as the builder will use it: keys read, types and fields found, places named.
// Field values stay in the template's document and are read at every copy.
struct PreparedField {
    // Neither pointer owns anything. field points into the type's field list and value into the
    // template's document or an expanded copy, so both must stay in place and unchanged while the
    // prepared tree is in use.
    const FieldInfo* field = nullptr;
    const json* value = nullptr;
    std::string where;
};

struct PreparedComponent {
    const TypeInfo* type = nullptr;
    std::string where;
    // Separates a key that was read from the default, so SetEnabled is called only when the entry
    // has the key, as in the general builder.
    bool hasEnabled = false;
    bool enabled = true;
    std::string id;
    std::vector<PreparedField> fields;
};

struct PreparedObject {
    std::string name = "GameObject";
    bool active = true;
    bool hasTag = false;
    std::string tag;
    bool hasLayer = false;
    int layer = 0;
    std::string id;
    // The has flags record that a key was present and readable. Without them a build could not
    // tell "position": [0, 0, 0] from no position at all.
    bool hasPosition = false;
    Vector3 position{0.f};
    bool hasRotation = false;
    Quaternion rotation = Quat::Identity();
    bool hasScale = false;
    Vector3 scale{1.f};
    std::vector<PreparedComponent> components;
    std::vector<PreparedObject> children;
    // Held by pointer so the document keeps its address when a growing children vector moves this
    // object; the fields' value pointers depend on that.
    std::unique_ptr<json> expanded;  // a placed template with the entry's keys on top, which fields point into
    bool ownIds = false;              // a placed template: its ids are its own (a scope of the load)
};

// The depth is measured once here and kept, so making a copy does not walk the document again. The
// document is held by const pointer, since prepared fields point into it.
Prefab::Prefab(std::string path, json root)
    : m_path(std::move(path)),
      m_root(std::make_unique<const json>(std::move(root))),
      m_withinNesting(JsonNestingDepth(*m_root) <= MAX_JSON_NESTING) {}

Prefab::~Prefab() = default;

namespace {
std::unique_ptr<PreparedObject> Prepare(const json& root, const std::string& file, const std::string& templatePath);
}  // namespace

// Prepares at the first request and keeps the outcome, failure included. The flag is set before
// the attempt, so a template that cannot be prepared is not tried again at every copy; null then
// sends the caller to the general builder.
const PreparedObject* Prefab::Prepared() const {
    if (!m_prepareTried) {
        m_prepareTried = true;
        if (m_withinNesting) m_prepared = Prepare(*m_root, m_path, m_path);
    }
    return m_prepared.get();
}

// Looks only at the root's own "components" list. Children are not searched and a "prefab" key is
// not expanded. The name must match exactly; base classes do not count.
bool Prefab::RootHasComponent(const std::string& typeName) const {
    const json& root = *m_root;
    if (!root.contains("components") || !root["components"].is_array()) return false;
    // The tests run from left to right for a reason: reading a key of a const document with []
    // requires that the key exists, so contains comes first.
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
    // Created at the first call, so it can be set at any time during startup. It starts empty,
    // which ExpandPrefab treats as "template not found".
    static ObjectBuilder::PrefabResolver resolver;
    return resolver;
}

// The templates being expanded around the object being built (to name a cycle) and its depth.
struct BuildState {
    std::vector<std::string> templates;
    // Counts levels of "children" only. Placing a template does not add to it; that recursion ends
    // because a path may occur only once in templates.
    int depth = 0;
};

// Reads one key of an object or component entry with the field codecs (wrong types: one error).
template <class T>
bool ReadKey(const json& node, const char* key, T& v, LoadContext& ctx) {
    // False means either that the key is missing, with v untouched and no error, or that the value
    // was refused, with an error already reported. A caller that must tell the two apart checks
    // for the key itself.
    auto it = node.find(key);
    if (it == node.end()) return false;
    // The key goes on the end of the place and comes off again (readers restore what they find):
    // no copy of the place for every key read.
    std::string& where = ctx.Where();
    // For key "layer", the place "object 'Door'" becomes "object 'Door' > "layer"" for the read
    // and is then cut back to its 13 characters.
    const size_t saved = where.size();
    where.append(saved == 0 ? "\"" : " > \"").append(key).append("\"");
    // Read returns nothing here, so a rise in the error count is what shows that the value was
    // refused.
    int errors = ctx.ErrorCount();
    Serializer<T>::Read(*it, v, ctx);
    ctx.Where().resize(saved);
    return ctx.ErrorCount() == errors;
}

// Lays keys over an object or component entry: lists of children and components grow, nested
// overrides of a placed template join, every other key is replaced.
void MergeKeys(const json& keys, json& out, std::initializer_list<std::string_view> skip) {
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        if (std::find(skip.begin(), skip.end(), it.key()) != skip.end()) continue;
        // Creates a null entry when out lacks the key. Null is neither an array nor an object, so
        // such a key falls through to the plain assignment below.
        json& mine = out[it.key()];
        if ((it.key() == "children" || it.key() == "components") && it->is_array() && mine.is_array())
            for (const auto& extra : *it) mine.push_back(extra);
        else if (it.key() == "overrides" && it->is_object() && mine.is_object())
            for (auto o = it->begin(); o != it->end(); ++o) mine[o.key()] = *o;
        else mine = *it;
    }
}

// The object or component entry with that id in a template's tree (templates it places are
// not looked into: their entries are, and take overrides of their own).
json* FindById(json& node, const std::string& id) {
    // Uses its own stack in place of recursion. The pointers stay valid because nothing is
    // inserted into the tree during the search.
    std::vector<json*> todo{&node};
    while (!todo.empty()) {
        json* n = todo.back();
        todo.pop_back();
        if (!n->is_object()) continue;
        if (auto it = n->find("id"); it != n->end() && it->is_string() && it->get_ref<const std::string&>() == id)
            return n;
        // Pushed in reverse so they come off in document order. Children were pushed last and come
        // off first, so with a repeated id an entry in the children's subtrees is found before one
        // among this node's components.
        for (const char* key : {"components", "children"})
            if (auto it = n->find(key); it != n->end() && it->is_array())
                for (auto c = it->rbegin(); c != it->rend(); ++c) todo.push_back(&*c);
    }
    return nullptr;
}

// A "prefab" entry: the template's root with the entry's keys on top and its children appended;
// "overrides" ({"id": {keys}}) lays keys over the objects and components of the template by id.
bool ExpandPrefab(const json& node, const std::string& path, json& out, LoadContext& ctx) {
    const json* base = Resolver() && !path.empty() ? Resolver()(path) : nullptr;
    if (!base || !base->is_object()) {
        ctx.Error("template '" + path + "' not found; the object is skipped");
        return false;
    }
    // A deep copy: the keys and overrides laid on top must not change the template that other
    // copies share.
    out = *base;
    // "prefab" is left out so the result builds as a plain object, and "overrides" because it is
    // instructions for the code below, not a key of the object.
    MergeKeys(node, out, {"prefab", "overrides"});
    auto overrides = node.find("overrides");
    if (overrides == node.end()) return true;
    if (!overrides->is_object()) {
        ctx.Error(std::string("\"overrides\": expected an object of ids, got ") + overrides->type_name());
        // The object is still built, only without its overrides, hence true after an error. The
        // same holds for a single bad override in the loop below.
        return true;
    }
    for (auto it = overrides->begin(); it != overrides->end(); ++it) {
        // Searches the merged tree, so children and components that the entry itself added can be
        // overridden too.
        json* target = FindById(out, it.key());
        if (!target) {
            ctx.Error("\"overrides\": template '" + path + "' has no object or component with id '" + it.key() + "'");
        } else if (!it->is_object()) {
            ctx.Error("\"overrides\" > \"" + it.key() + "\": expected an object of keys, got " + it->type_name());
        } else {
            // An entry with a "type" counts as a component. Its type cannot be overridden and such
            // a key is skipped without a message; its fields, id and enabled flag can.
            const bool component = target->contains("type");
            MergeKeys(*it, *target, component ? std::initializer_list<std::string_view>{"type"}
                                              : std::initializer_list<std::string_view>{});
        }
    }
    return true;
}

// Names only the loop, not the way into it: with templates a, b, c open and b placed again, the
// text is "b -> c -> b".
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
    // A single number scales evenly, so "scale": 2 gives (2, 2, 2); anything else goes to the
    // vector reader. The two cases are split first because each reader would report the other's
    // form as an error.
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

// where must be a string of its own and not ctx.Where(), which is rewritten for every component in
// the loop.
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
            // Only a missing key needs a message here; an unreadable one was reported by the
            // codec.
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
        // Ownership moves only after the cast has succeeded. On the failed path above, made still
        // frees the object.
        made.release();
        std::unique_ptr<Component> owned(comp);
        bool enabled = true;
        // Applied before attaching, so the component reaches the object with its final flag.
        if (ReadKey(cnode, "enabled", enabled, ctx)) comp->SetEnabled(enabled);
        std::string id;
        if (ReadKey(cnode, "id", id, ctx) && !id.empty()) ctx.RegisterId(id, comp);
        // No hooks yet: Awake would otherwise run before the fields on the next line are read.
        // They follow from EngineDeliverCreation once the whole tree is built.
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
        // A template's root must be a plain object, though its children may place templates of
        // their own. Refusing this keeps the call below to one expansion per entry.
        if (expanded.contains("prefab")) {
            ctx.Error("a template may not itself be a \"prefab\" entry; skipped");
            return nullptr;
        }
        // Stays on the list while the template's whole subtree is built, so placing the same
        // template again inside it is a cycle, while placing it twice side by side is not.
        state.templates.push_back(path);
        // Each placed copy keeps its own ids.
        const int outer = ctx.OpenScope();
        GameObject* go = BuildTree(expanded, scene, parent, ctx, state);
        ctx.SetScope(outer);
        state.templates.pop_back();
        return go;
    }
    std::string name = "GameObject";
    ReadKey(node, "name", name, ctx);
    // A copy, because every read below rewrites ctx.Where(). Nested objects give places such as
    // "object 'House' > object 'Door'".
    std::string where = ctx.Where().empty() ? "object '" + name + "'" : ctx.Where() + " > object '" + name + "'";
    ctx.Where() = where;
    // An unknown key is only a warning and the object is still built, whereas a "prefab" entry
    // that cannot be resolved costs the whole object.
    for (auto it = node.begin(); it != node.end(); ++it)
        if (!IsObjectKey(it.key())) ctx.Warning("unknown object key '" + it.key() + "' ignored");

    GameObject* go = GameObject::Create(name, parent ? parent->gameObject()->GetScene() : scene);
    bool activeSelf = true;
    ReadKey(node, "active", activeSelf, ctx);
    bool parentActive = parent ? parent->gameObject()->activeInHierarchy() : true;
    // Set without hooks, since nothing has been read yet. An object with "active": true below an
    // inactive parent keeps its own flag but counts as inactive in the hierarchy.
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
            // The root is at depth 0. With a limit of 4, the fourth level would still be built and
            // a fifth refused. The count goes back down after the loop, so it limits depth and not
            // the number of siblings.
            ++state.depth;
            for (const auto& child : *it) {
                // The previous child left its own place behind. A child that was skipped returns
                // null, which is ignored here, and its siblings are still built.
                ctx.Where() = where;
                BuildTree(child, scene, go->transform(), ctx, state);
            }
            --state.depth;
        }
    }
    // A root clears the place so the next root does not appear nested in it. A child can leave it
    // as it is, because the parent's loop sets it again.
    ctx.Where() = parent ? ctx.Where() : std::string();
    return go;
}

// Builds with a last guard: a value no reader expected is one error, not the end of the load.
GameObject* GuardedBuild(const json& node, Scene* scene, Transform* parent, LoadContext& ctx, BuildState& state) {
    // An exception thrown inside a placed template jumps over the line that restores the id scope,
    // so the scope is remembered here and put back in the handler.
    const int scope = ctx.Scope();
    try {
        return BuildTree(node, scene, parent, ctx, state);
    } catch (const std::exception& e) {
        ctx.SetScope(scope);
        ctx.Error(std::string("unreadable object: ") + e.what());
        return nullptr;
    }
}

// Takes the finished verdict, so a caller that measured the depth earlier gives the same error
// without a second walk.
bool ReportNesting(bool within, LoadContext& ctx) {
    if (within) return true;
    ctx.Error("the document nests deeper than " + std::to_string(MAX_JSON_NESTING) + " levels; nothing is built");
    return false;
}

bool WithinNesting(const json& doc, LoadContext& ctx) { return ReportNesting(JsonNestingDepth(doc) <= MAX_JSON_NESTING, ctx); }

// Does not check the nesting; the caller must have done so. The template's own path goes on the
// list first, so a template that places itself is reported as a cycle.
GameObject* BuildWithin(const json& node, Scene* scene, LoadContext& ctx, const std::string& templatePath) {
    BuildState state;
    if (!templatePath.empty()) state.templates.push_back(templatePath);
    return GuardedBuild(node, scene, nullptr, ctx, state);
}

// Reads node the way BuildTree does, into out, without building anything. False when the
// general builder has to run (it then reports what is wrong, at every copy as before).
bool PrepareTree(const json& node, PreparedObject& out, LoadContext& ctx, BuildState& state) {
    // Each false below gives up the whole prepared tree, not just this node, so out may be left
    // half filled and is then thrown away.
    if (!node.is_object()) return false;
    if (node.contains("prefab")) {
        std::string path;
        if (!ReadKey(node, "prefab", path, ctx)) return false;
        if (std::find(state.templates.begin(), state.templates.end(), path) != state.templates.end()) return false;
        // The placed template is copied in once, here, instead of at every build.
        out.expanded = std::make_unique<json>();
        if (!ExpandPrefab(node, path, *out.expanded, ctx) || out.expanded->contains("prefab")) return false;
        state.templates.push_back(path);
        out.ownIds = true;
        // Fills the same out from the expanded document, which out owns, so the field pointers
        // collected here live as long as the prepared object.
        bool ok = PrepareTree(*out.expanded, out, ctx, state);
        state.templates.pop_back();
        return ok;
    }
    // Results ignored here and below are not lost: a refused value raises the error count, which
    // the last line of this function checks.
    ReadKey(node, "name", out.name, ctx);
    const std::string where = ctx.Where().empty() ? "object '" + out.name + "'" : ctx.Where() + " > object '" + out.name + "'";
    ctx.Where() = where;
    // The general builder warns about an unknown key, so the tree is left to it and the warning
    // comes with every copy.
    for (auto it = node.begin(); it != node.end(); ++it)
        if (!IsObjectKey(it.key())) return false;
    ReadKey(node, "active", out.active, ctx);
    out.hasTag = ReadKey(node, "tag", out.tag, ctx);
    out.hasLayer = ReadKey(node, "layer", out.layer, ctx);
    ReadKey(node, "id", out.id, ctx);
    out.hasPosition = ReadKey(node, "position", out.position, ctx);
    out.hasRotation = ReadKey(node, "rotation", out.rotation, ctx);
    if (auto it = node.find("scale"); it != node.end()) {
        float uniform = 1.f;
        if (!it->is_number()) {
            out.hasScale = ReadKey(node, "scale", out.scale, ctx);
        } else if (ReadKey(node, "scale", uniform, ctx)) {
            out.hasScale = true;
            out.scale = Vector3(uniform);
        }
    }
    if (auto list = node.find("components"); list != node.end()) {
        if (!list->is_array()) return false;
        for (const auto& cnode : *list) {
            ctx.Where() = where;
            if (!cnode.is_object()) return false;
            PreparedComponent& comp = out.components.emplace_back();
            std::string type;
            if (!ReadKey(cnode, "type", type, ctx) || type.empty()) return false;
            comp.where = where + " > component '" + type + "'";
            comp.type = TypeRegistry::Find(type);
            if (!comp.type || !comp.type->create) return false;
            ctx.Where() = comp.where;
            comp.hasEnabled = ReadKey(cnode, "enabled", comp.enabled, ctx);
            ReadKey(cnode, "id", comp.id, ctx);
            // Only the field names are checked. A value that its reader refuses does not stop the
            // preparation; its error is reported by BuildPrepared at every copy.
            for (auto it = cnode.begin(); it != cnode.end(); ++it) {
                const std::string& key = it.key();
                if (key == "type" || key == "id" || key == "enabled") continue;
                const FieldInfo* f = comp.type->FindField(key);
                if (!f) return false;
                comp.fields.push_back({f, &it.value(), comp.where + " > field '" + key + "'"});
            }
        }
    }
    if (auto list = node.find("children"); list != node.end()) {
        if (!list->is_array()) return false;
        if (!list->empty() && state.depth + 1 >= ObjectBuilder::MAX_DEPTH) return false;
        ++state.depth;
        for (const auto& child : *list) {
            ctx.Where() = where;
            // The reference to the new child stays valid because the recursion only adds to that
            // child's own lists. The early return leaves depth raised, which does no harm since
            // state is dropped with the failed attempt.
            if (!PrepareTree(child, out.children.emplace_back(), ctx, state)) return false;
        }
        --state.depth;
    }
    // The counts cover everything read with this context, so one warning anywhere sends the whole
    // tree to the general builder.
    return ctx.ErrorCount() == 0 && ctx.WarningCount() == 0;
}

// Returns null when the tree cannot be prepared; that is an ordinary outcome and not a failed
// load. The context is quiet because the general builder reports the same problems when it runs.
std::unique_ptr<PreparedObject> Prepare(const json& root, const std::string& file, const std::string& templatePath) {
    LoadContext ctx(file);
    ctx.SetQuiet(true);
    auto out = std::make_unique<PreparedObject>();
    BuildState state;
    if (!templatePath.empty()) state.templates.push_back(templatePath);
    try {
        if (PrepareTree(root, *out, ctx, state)) return out;
    } catch (const std::exception&) {
        // The general builder reports it.
    }
    return nullptr;
}

// BuildTree for a prepared tree: the same objects, calls and messages, without the lookups.
GameObject* BuildPrepared(const PreparedObject& p, Scene* scene, Transform* parent, LoadContext& ctx) {
    // A placed template gets a new id scope at every build, so two copies can use the same ids.
    // For other objects outer is the current scope and restoring it changes nothing.
    const int outer = p.ownIds ? ctx.OpenScope() : ctx.Scope();
    GameObject* go = GameObject::Create(p.name, parent ? parent->gameObject()->GetScene() : scene);
    bool parentActive = parent ? parent->gameObject()->activeInHierarchy() : true;
    go->EngineSetActiveSilently(p.active, p.active && parentActive);
    Transform* t = go->transform();
    if (parent) t->SetParent(parent, false);
    if (p.hasTag) go->SetTag(p.tag);
    if (p.hasLayer) go->SetLayer(p.layer);
    if (!p.id.empty()) ctx.RegisterId(p.id, go);
    if (p.hasPosition) t->SetLocalPosition(p.position);
    if (p.hasRotation) t->SetLocalRotation(p.rotation);
    if (p.hasScale) t->SetLocalScale(p.scale);
    for (const PreparedComponent& c : p.components) {
        std::unique_ptr<Object> made = c.type->create();
        auto* comp = dynamic_cast<Component*>(made.get());
        // Checked here because preparing only made sure that a create function exists and never
        // called it.
        if (!comp) {
            ctx.Where() = c.where;
            ctx.Error("type is not a component; skipped");
            continue;
        }
        made.release();
        std::unique_ptr<Component> owned(comp);
        if (c.hasEnabled) comp->SetEnabled(c.enabled);
        if (!c.id.empty()) ctx.RegisterId(c.id, comp);
        go->AttachComponent(std::move(owned), false);
        // The readers take a void pointer and cannot correct an offset. Without adjust, the
        // component is therefore passed as its Object base, the same address that ApplyFields
        // uses.
        void* self = c.type->adjust ? c.type->adjust(comp) : static_cast<Object*>(comp);
        for (const PreparedField& f : c.fields) {
            ctx.Where() = f.where;
            // Guarded field by field: a value that throws costs one error, and the remaining
            // fields, components and children are still built.
            try {
                f.field->read(self, *f.value, ctx);
            } catch (const std::exception& e) {
                ctx.Error(std::string("unreadable value: ") + e.what());
            }
        }
    }
    // No depth check is needed, since PrepareTree refused trees beyond the limit.
    for (const PreparedObject& child : p.children) BuildPrepared(child, scene, t, ctx);
    ctx.SetScope(outer);
    return go;
}

GameObject* GuardedBuildPrepared(const PreparedObject& p, Scene* scene, LoadContext& ctx) {
    const int scope = ctx.Scope();
    try {
        // Built as a root. BuildCopy moves it under a parent afterwards if there is one.
        return BuildPrepared(p, scene, nullptr, ctx);
    } catch (const std::exception& e) {
        ctx.SetScope(scope);
        ctx.Error(std::string("unreadable object: ") + e.what());
        return nullptr;
    }
}
}  // namespace

// Used for components by the general builder. Keys absent from node leave the object's fields as
// they were, so the defaults of the C++ type hold.
void ObjectBuilder::ApplyFields(Object* object, const TypeInfo& type, const json& node, LoadContext& ctx) {
    void* self = type.adjust ? type.adjust(object) : object;
    std::string base = ctx.Where();
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& key = it.key();
        // These three belong to the entry itself and are read by the caller; as field names they
        // would only raise warnings.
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
    // adjust takes a pointer to non-const, hence the cast; the result goes back into a const
    // pointer before the writers see it.
    const void* self = type.adjust ? type.adjust(const_cast<Object*>(object)) : object;
    // out[f.name] creates the entry before the writer runs, so every field of the type has a key
    // in the result.
    for (const FieldInfo& f : type.fields) f.write(self, out[f.name], ctx);
    return out;
}

void ObjectBuilder::SetPrefabResolver(PrefabResolver resolver) { Resolver() = std::move(resolver); }

// Neither runs the fixups nor delivers creation hooks. The caller does both with the same ctx,
// fixups first, once everything it wants to build exists.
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

namespace {
// prepared: one entry per root of the file (null: built by the general builder), or none.
bool BuildSceneFrom(const json& file, Scene& scene, const std::string& fileName, bool deliverCreation,
                    std::optional<bool> nestingOk, const std::vector<std::unique_ptr<PreparedObject>>* prepared) {
    LoadContext ctx(fileName);
    if (!ObjectBuilder::IsSceneDocument(file)) {
        ctx.Error("a scene file is an object with an \"objects\" array");
        return false;
    }
    if (!(nestingOk ? ReportNesting(*nestingOk, ctx) : WithinNesting(file, ctx))) return false;
    std::vector<GameObject*> roots;
    size_t index = 0;
    for (const auto& node : file["objects"]) {
        ctx.Where().clear();
        // A missing or null entry means that this root was not prepared; the general builder then
        // handles it while its neighbours still take the short route.
        const PreparedObject* p = prepared && index < prepared->size() ? (*prepared)[index].get() : nullptr;
        // Raised for every node, whether or not it builds, so the index stays in step with the
        // prepared list.
        ++index;
        BuildState state;
        GameObject* go = p ? GuardedBuildPrepared(*p, &scene, ctx) : GuardedBuild(node, &scene, nullptr, ctx, state);
        if (go) roots.push_back(go);
    }
    ctx.Where().clear();
    // Runs once after all the roots, so that an object in the first root can refer to one in the
    // last.
    ctx.RunFixups();
    // With false the objects stay without their creation hooks, and the caller has to deliver
    // them.
    if (deliverCreation)
        for (GameObject* go : roots) go->EngineDeliverCreation();
    // True means the document was usable. Single objects may still have been skipped, each with
    // its error.
    return true;
}
}  // namespace

bool ObjectBuilder::BuildScene(const json& file, Scene& scene, const std::string& fileName, bool deliverCreation) {
    return BuildSceneFrom(file, scene, fileName, deliverCreation, {}, nullptr);
}

bool ObjectBuilder::BuildScene(const PreparedScene& prepared, Scene& scene, const std::string& fileName,
                               bool deliverCreation) {
    // Reads the document given to the PreparedScene constructor, which must still exist and be
    // unchanged.
    return BuildSceneFrom(*prepared.m_file, scene, fileName, deliverCreation, prepared.m_withinNesting, &prepared.m_roots);
}

// Keeps only the address of file, and the prepared fields point into it, so the document must
// outlive this object. For a document that is too deep or not a scene the list stays empty and
// BuildScene reports the error.
PreparedScene::PreparedScene(const json& file, const std::string& fileName)
    : m_file(&file), m_withinNesting(JsonNestingDepth(file) <= MAX_JSON_NESTING) {
    if (!m_withinNesting || !ObjectBuilder::IsSceneDocument(file)) return;
    // Null results are stored too, which keeps entry n paired with object n of the file. The
    // template path is empty because a scene file is not a template.
    for (const auto& node : file["objects"]) m_roots.push_back(Prepare(node, fileName, {}));
}

// Defined here, where PreparedObject is a complete type, as deleting the list's elements requires.
PreparedScene::~PreparedScene() = default;

namespace {
// Runs over the whole tree before anything is written, so a field can refer to an object that
// comes later. Objects and components share one counter: an object with a transform and one more
// component gets o1, c2 and c3, and its first child o4.
void AssignIds(const GameObject* go, SaveContext& ctx, int& next) {
    ctx.Assign(go, "o" + std::to_string(next++));
    for (auto& c : go->Components()) ctx.Assign(c.get(), "c" + std::to_string(next++));
    for (Transform* child : go->transform()->EngineChildren())
        if (!child->gameObject()->IsDestroyed()) AssignIds(child->gameObject(), ctx, next);
}

json WriteObject(const GameObject* go, SaveContext& ctx) {
    json node;
    node["name"] = go->GetName();
    // The id is read without a check, so WriteObject must visit only what AssignIds visited; both
    // skip destroyed children by the same test.
    node["id"] = *ctx.IdOf(go);
    node["active"] = go->activeSelf();
    node["tag"] = go->tag();
    node["layer"] = go->layer();
    const Transform* t = go->transform();
    Vector3 p = t->localPosition(), s = t->localScale();
    Quaternion q = t->localRotation();
    node["position"] = {p.x, p.y, p.z};
    // Four numbers, so the reader takes them as a quaternion; three would be read as Euler
    // degrees.
    node["rotation"] = {q.x, q.y, q.z, q.w};
    node["scale"] = {s.x, s.y, s.z};
    json comps = json::array();
    for (auto& c : go->Components()) {
        // The transform is not listed as a component: its pose is in the keys above, and every new
        // object comes with a transform.
        if (dynamic_cast<const Transform*>(c.get()) || c->State().destroyed) continue;
        const Component& comp = *c;
        // typeid on a reference gives the actual class of the component, not Component, so the
        // lookup finds the most derived type.
        const TypeInfo* info = TypeRegistry::Find(std::type_index(typeid(comp)));
        if (!info) {
            Log::Error("Instantiate: component of '" + go->GetName() + "' has an unregistered type (" +
                       typeid(comp).name() + "); register it with INK_REGISTER_TYPE to make it copyable");
            continue;
        }
        json cj = ObjectBuilder::WriteFields(c.get(), *info, ctx);
        // Set after the fields, so these keys always describe the component itself, matching
        // ApplyFields, which skips all three.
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
                      std::optional<bool> nestingOk = {}, const PreparedObject* prepared = nullptr) {
    LoadContext ctx(source);
    // The copy goes to the parent's scene, or to the active scene when there is no parent.
    Scene* scene = parent ? parent->gameObject()->GetScene() : SceneManager::GetActiveScene();
    if (!(nestingOk ? ReportNesting(*nestingOk, ctx) : WithinNesting(node, ctx))) return nullptr;
    GameObject* go = prepared ? GuardedBuildPrepared(*prepared, scene, ctx) : BuildWithin(node, scene, ctx, templatePath);
    if (!go) return nullptr;
    if (parent) {
        // Activation follows the new parent; hooks are delivered below.
        go->transform()->SetParent(parent, false);
        go->EngineSetActiveSilently(go->activeSelf(), go->activeSelf() && parent->gameObject()->activeInHierarchy());
    }
    // Comes after the parenting because the pose is in world space; changing the parent afterwards
    // with the local pose kept would move the copy.
    if (useWorldPose) go->transform()->SetPositionAndRotation(position, rotation);
    // Before the hooks, so that Awake and OnEnable find the references in place.
    ctx.RunFixups();
    go->EngineDeliverCreation();
    return go;
}
}  // namespace

json ObjectBuilder::Write(const GameObject* root) {
    SaveContext ctx;
    // Numbering starts again at every call, so the ids are unique within one written document
    // only.
    int next = 1;
    AssignIds(root, ctx, next);
    return WriteObject(root, ctx);
}

GameObject* Instantiate(const Prefab* prefab, Transform* parent) {
    if (!prefab) { Log::Error("Instantiate: the template is none; check its path"); return nullptr; }
    // The empty pose is not used, because useWorldPose is false: the copy keeps the position and
    // rotation from the template, taken relative to parent.
    return BuildCopy(prefab->Root(), prefab->Path(), parent, false, {}, {}, prefab->Path(), prefab->WithinNesting(),
                     prefab->Prepared());
}

GameObject* Instantiate(const Prefab* prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    if (!prefab) { Log::Error("Instantiate: the template is none; check its path"); return nullptr; }
    return BuildCopy(prefab->Root(), prefab->Path(), parent, true, position, rotation, prefab->Path(),
                     prefab->WithinNesting(), prefab->Prepared());
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original || original->IsDestroyed()) { Log::Error("Instantiate: the original is none or destroyed"); return nullptr; }
    // The copy holds what the JSON holds: destroyed children and components, and components of
    // unregistered types, are left out.
    json node = ObjectBuilder::Write(original);
    Transform* t = original->transform();
    // With worldPositionStays the copy takes the original's world position and rotation. Its scale
    // stays the local one, so under a scaled parent its size can differ.
    return BuildCopy(node, "copy of '" + original->GetName() + "'", parent, worldPositionStays, t->position(), t->rotation());
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    if (!original || original->IsDestroyed()) { Log::Error("Instantiate: the original is none or destroyed"); return nullptr; }
    // No template path is passed: WriteObject writes objects out in full and never a "prefab"
    // entry, so no cycle can arise.
    return BuildCopy(ObjectBuilder::Write(original), "copy of '" + original->GetName() + "'", parent, true, position, rotation);
}

}  // namespace Ink
