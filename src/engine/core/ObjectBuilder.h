#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Serializer.h"

namespace Ink {

class Scene;
struct TypeInfo;
struct PreparedObject;

/// A template ("Prefabs/..."): an object tree kept as data; Instantiate builds copies.
class Prefab : public Object {
public:
    Prefab(std::string path, nlohmann::json root);
    ~Prefab() override;
    const std::string& Path() const { return m_path; }
    const nlohmann::json& Root() const { return *m_root; }
    /// True when the template's root object carries a component of that registered type name.
    bool RootHasComponent(const std::string& typeName) const;
    /// The document's nesting is within the readers' limit (checked once: the data never changes).
    bool WithinNesting() const { return m_withinNesting; }
    /// The tree with its types, fields and object keys looked up once, or null when the content
    /// needs the general builder (it has faults to report). Templates it places are looked up
    /// when it is first prepared.
    const PreparedObject* Prepared() const;

private:
    std::string m_path;
    std::unique_ptr<const nlohmann::json> m_root;
    bool m_withinNesting = true;
    mutable std::unique_ptr<PreparedObject> m_prepared;
    mutable bool m_prepareTried = false;
};

/// A scene file prepared once for repeated loads: each root object as a template prepares it.
/// Keeps pointers into the file, which must outlive it.
class PreparedScene {
public:
    PreparedScene(const nlohmann::json& file, const std::string& fileName);
    ~PreparedScene();
    const nlohmann::json& File() const { return *m_file; }

private:
    friend class ObjectBuilder;
    const nlohmann::json* m_file;
    bool m_withinNesting = true;
    std::vector<std::unique_ptr<PreparedObject>> m_roots;  // null: the general builder builds that root
};

/// Turns object trees described in JSON into scene objects and back.
///
/// An object: {"name", "id", "active", "tag", "layer", "position", "rotation" (Euler degrees or
/// quaternion), "scale", "components": [{"type": "...", "id": "...", "enabled": bool, <fields>}],
/// "children": [...]}. A field that names another object or component of the same file is
/// {"$ref": "id"}. {"prefab": "Prefabs/X", ...} places a copy of a template: the other keys
/// override the template root's, and listed children are added to its own; "overrides":
/// {"id": {keys}} does the same to the template's objects and components by id (a component's
/// keys are its fields). Each placed copy keeps its own ids (see LoadContext).
class ObjectBuilder {
public:
    /// Finds template documents by path for "prefab" entries (installed by the resources layer).
    using PrefabResolver = std::function<const nlohmann::json*(const std::string& path)>;
    static void SetPrefabResolver(PrefabResolver resolver);

    /// Deepest object nesting built; deeper children are skipped with one error.
    static constexpr int MAX_DEPTH = 64;

    /// Builds one object tree (no lifecycle hooks yet): under parent, or at the root of scene.
    /// templatePath names the template node is the root of (a template placing itself is a cycle).
    /// Faults in the content are errors in ctx; the rest of the tree is still built.
    static GameObject* Build(const nlohmann::json& node, Scene* scene, Transform* parent, LoadContext& ctx,
                             const std::string& templatePath = {});
    /// True when file is a scene description: an object with an "objects" array.
    static bool IsSceneDocument(const nlohmann::json& file);
    /// Builds every object of a scene file's "objects" array, resolves references and delivers
    /// the creation hooks (unless told not to, for content checks). Returns false when the file
    /// is not a scene description.
    static bool BuildScene(const nlohmann::json& file, Scene& scene, const std::string& fileName,
                           bool deliverCreation = true);
    /// The same from a prepared scene file, with the same messages.
    static bool BuildScene(const PreparedScene& prepared, Scene& scene, const std::string& fileName,
                           bool deliverCreation = true);
    /// Writes a live object tree in the same form; references inside the tree become local ids.
    static nlohmann::json Write(const GameObject* root);
    /// Applies the fields of node to an object of the given type (unknown fields: one warning each).
    static void ApplyFields(Object* object, const TypeInfo& type, const nlohmann::json& node, LoadContext& ctx);
    static nlohmann::json WriteFields(const Object* object, const TypeInfo& type, SaveContext& ctx);
};

/// A copy of the template: at the template's own pose under parent (local pose kept).
GameObject* Instantiate(const Prefab* prefab, Transform* parent = nullptr);
/// A copy of the template at a world position and rotation, optionally under parent.
GameObject* Instantiate(const Prefab* prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
/// A deep copy of a live object tree, with internal references remapped to the copy.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

/// Copies the object that owns the component and returns the copy's matching component.
template <class T>
T* InstantiateComponent(const T* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr) {
    if (!original) return nullptr;
    const GameObject* go = original->gameObject();
    auto comps = go->GetComponents<T>();
    size_t index = 0;
    while (index < comps.size() && comps[index] != original) ++index;
    GameObject* copy = Instantiate(go, position, rotation, parent);
    if (!copy) return nullptr;
    auto copies = copy->GetComponents<T>();
    return index < copies.size() ? copies[index] : nullptr;
}

}  // namespace Ink
