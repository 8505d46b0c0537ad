#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/ObjectBuilder.h"
#include "engine/core/TypeRegistry.h"

namespace Ink {

/// Base of configuration assets: plain objects whose author-set fields come from a JSON file
/// under assets/ ("Configs/..."), loaded once and shared.
class Asset : public Object {
public:
    const std::string& Path() const { return m_path; }
    void EngineSetPath(std::string path) { m_path = std::move(path); }

private:
    std::string m_path;
};

/// Content by path, cached: JSON documents, templates and configuration assets under the asset
/// folder (default: the repository's assets/, overridable). Paths have no extension:
/// "Prefabs/Screens/StartScreen" is assets/Prefabs/Screens/StartScreen.json. Main thread only.
class Resources {
public:
    static void SetRoot(const std::string& assetDir);
    static const std::string& Root();

    /// The parsed JSON document at path, or nullopt (one error logged) when missing or malformed.
    static const nlohmann::json* LoadJson(const std::string& path);
    /// The template at path, or nullptr (one error logged).
    static const Prefab* LoadPrefab(const std::string& path);
    /// The configuration asset of type T at path; nullptr when missing (logged once per path).
    template <class T>
    static T* Load(const std::string& path) {
        Asset* asset = LoadAsset(path, TypeRegistry::Get<T>());
        T* typed = dynamic_cast<T*>(asset);
        if (asset && !typed) ReportWrongType(path, TypeRegistry::Get<T>());
        return typed;
    }
    /// Loads an asset whose file names its type ("type": "ConfigParams"), or of the given type.
    static Asset* LoadAsset(const std::string& path, const TypeInfo* expected);
    /// True when the document describes an asset (it names its "type" at the top), not an object tree.
    static bool IsAssetDocument(const nlohmann::json& doc);
    static bool Exists(const std::string& path);
    static void ReportWrongType(const std::string& path, const TypeInfo* wanted);
    /// Every path below a folder of the asset root (no extension), sorted.
    static std::vector<std::string> List(const std::string& folder);

    /// Wires scene loading to assets/Scenes/<name>.json (and template entries, as below).
    static void InstallSceneLoader();
    /// Objects one placed template may create, its nested templates included. A template past this
    /// is refused (one error naming the chain of templates that fans out), so content cannot make
    /// a load run out of memory.
    static constexpr size_t MAX_TEMPLATE_OBJECTS = 100000;
    /// Lets object trees place templates ({"prefab": "Prefabs/X"}) loaded from the asset folder;
    /// templates past MAX_TEMPLATE_OBJECTS are refused.
    static void InstallPrefabResolver();
    /// Drops every cached document, template, asset and the scene list (tests).
    static void ClearCache();
    /// True when the document at path was read by this run (it is in the cache).
    static bool IsLoaded(const std::string& path);
    /// Drops what the cache holds for path (changed on disk), so the next load reads the file again.
    /// A dropped asset reads as none through its handles; the memory of dropped entries is kept
    /// for some hundred frames (or until ClearCache), so a pointer taken earlier in the frame stays safe.
    static void Forget(const std::string& path);
};

/// Author-set reference to a template by path: "Prefabs/Projectile". Loads on first use.
struct PrefabRef {
    std::string path;
    const Prefab* Get() const { return path.empty() ? nullptr : Resources::LoadPrefab(path); }
    explicit operator bool() const { return !path.empty(); }
};

/// Author-set reference to a configuration asset by path.
template <class T>
struct AssetRef {
    std::string path;
    T* Get() const { return path.empty() ? nullptr : Resources::Load<T>(path); }
    explicit operator bool() const { return !path.empty(); }
};

template <>
struct Serializer<PrefabRef> {
    static void Read(const nlohmann::json& j, PrefabRef& v, LoadContext& ctx) {
        detail::ReadPath(j, v.path, ctx, "a template path such as \"Prefabs/Name\"");
    }
    static void Write(const PrefabRef& v, nlohmann::json& out, SaveContext&) { detail::WriteText(v.path, out); }
    static void Schema(nlohmann::json& out) { detail::SchemaPath(out, "a template path such as \"Prefabs/Name\""); }
};

template <class T>
struct Serializer<AssetRef<T>> {
    static void Read(const nlohmann::json& j, AssetRef<T>& v, LoadContext& ctx) {
        detail::ReadPath(j, v.path, ctx, "an asset path such as \"Configs/Name\"");
    }
    static void Write(const AssetRef<T>& v, nlohmann::json& out, SaveContext&) { detail::WriteText(v.path, out); }
    static void Schema(nlohmann::json& out) { detail::SchemaPath(out, "an asset path such as \"Configs/Name\""); }
};

}  // namespace Ink
