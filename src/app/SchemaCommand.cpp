/*
 * Generates JSON Schema files for scenes, templates and configuration assets from the type
 * registry, so the schemas follow the registered fields. Types are sorted into components and
 * assets by creating an instance of each, and a fresh instance also supplies the default values.
 * The entries are gathered under "$defs", where they refer to each other by name, and Document
 * wraps them with a title and the dialect. Run writes the results and stops writing at the first
 * failure. The types must be registered before any of this is called.
 */
#include "app/SchemaCommand.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/FieldSchema.h"
#include "engine/core/Serializer.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"

namespace InkApp {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* DIALECT = "https://json-schema.org/draft/2020-12/schema";

enum class Kind { Component, Asset, Other };

// What a registered type is, found from a fresh instance (records have no create).
Kind KindOf(const Ink::TypeInfo& info) {
    if (!info.create) return Kind::Other;
    // The probe exists only for the casts and is destroyed on return.
    std::unique_ptr<Ink::Object> probe = info.create();
    if (dynamic_cast<Ink::Component*>(probe.get())) return Kind::Component;
    if (dynamic_cast<Ink::Asset*>(probe.get())) return Kind::Asset;
    return Kind::Other;
}

// Creates an instance of each creatable type on every call, so constructors of registered types
// run here outside any scene.
std::vector<std::string> NamesOf(Kind kind) {
    std::vector<std::string> out;
    for (const std::string& name : Ink::TypeRegistry::Names())
        if (const Ink::TypeInfo* info = Ink::TypeRegistry::Find(name); info && KindOf(*info) == kind) out.push_back(name);
    return out;
}

template <class T>
json Of() {
    json out;
    Ink::FieldSchema<T>::Write(out);
    return out;
}

// Every author-set field of the type: its schema, with the value a new instance starts with.
json FieldProperties(const Ink::TypeInfo& info) {
    std::unique_ptr<Ink::Object> fresh = info.create();
    // The field writers take an untyped pointer, so the adjustment to the address they expect has
    // to happen here. It points into fresh, which must outlive the loop.
    void* self = info.adjust ? info.adjust(fresh.get()) : fresh.get();
    Ink::SaveContext save;
    json properties = json::object();
    for (const Ink::FieldInfo& f : info.fields) {
        // A field without a schema function stays an empty object apart from its default, and so
        // accepts any value.
        json field = json::object();
        if (f.schema) f.schema(field);
        json value;
        f.write(self, value, save);
        // A live reference has no meaning in a file.
        if (!(value.is_object() && value.contains("$obj"))) field["default"] = value;
        properties[f.name] = std::move(field);
    }
    return properties;
}

// The entry of one type: "type" names it, every other key is one of its fields.
json TypeEntry(const std::string& name, bool component) {
    const Ink::TypeInfo* info = Ink::TypeRegistry::Find(name);
    // The name must belong to a registered type that can be created; the callers take it from
    // NamesOf or check it first.
    json properties = FieldProperties(*info);
    properties["type"] = {{"const", name}};
    if (component) {
        // These two keys are added by hand, since "additionalProperties": false would otherwise
        // refuse them in a component.
        properties["id"] = Of<std::string>();
        properties["enabled"] = Of<bool>();
    }
    json entry = {{"type", "object"}, {"title", name}, {"properties", properties}, {"additionalProperties", false}};
    // A component's entry also stands for the keys an override lays over one (no "type" there);
    // the component list's dispatch asks for the type.
    if (!component) entry["required"] = json::array({"type"});
    return entry;
}

// An entry whose "type" picks one of the definitions: names listed for completion, each
// type's own fields checked.
json Dispatch(const std::vector<std::string>& names, const std::string& prefix) {
    // Each case reads "if type is X, then check against X's definition", so an entry is held to
    // the fields of its own type only. The "required" inside "if" is needed because "properties"
    // also passes when the key is absent; without it, an entry lacking "type" would be checked
    // against every definition at once.
    json cases = json::array();
    for (const std::string& name : names)
        cases.push_back({{"if", {{"properties", {{"type", {{"const", name}}}}}, {"required", json::array({"type"})}}},
                         {"then", {{"$ref", "#/$defs/" + prefix + name}}}});
    return {{"type", "object"},
            {"properties", {{"type", {{"enum", names}}}}},
            {"required", json::array({"type"})},
            {"allOf", cases}};
}

// The definitions are recursive: objectKeys lists children as "object", and "object" refers back
// to objectKeys, so nesting of any depth is covered.
void AddObjectDefs(json& defs) {
    const std::vector<std::string> components = NamesOf(Kind::Component);
    for (const std::string& name : components) defs["component." + name] = TypeEntry(name, true);
    defs["component"] = Dispatch(components, "component.");
    json scale = {{"anyOf", json::array({Of<float>(), Of<Ink::Vector3>()})}, {"description", "uniform or [x, y, z]"}};
    // The keys laid over one entry of the template by id: an object's keys or one component's
    // fields (which of them only the template knows).
    json overridden = json::array({{{"$ref", "#/$defs/objectKeys"}}});
    // Used under "anyOf": an override passes if its keys fit a scene object or at least one
    // component type.
    for (const std::string& name : components) overridden.push_back({{"$ref", "#/$defs/component." + name}});
    // In this dialect the keywords beside "$ref" apply together with it. Keeping the key list in
    // objectKeys lets an override reuse it without the rule added here, that "overrides" needs
    // "prefab".
    defs["object"] = {{"$ref", "#/$defs/objectKeys"},
                      {"description", "a scene object; {\"prefab\": \"Prefabs/X\", ...} places a copy of a template, the "
                                      "other keys override its root's, \"overrides\" its objects and components by id"},
                      {"dependentRequired", {{"overrides", json::array({"prefab"})}}}};
    defs["objectKeys"] = {
        {"type", "object"},
        {"properties",
         {{"name", Of<std::string>()},
          {"id", Of<std::string>()},
          {"active", Of<bool>()},
          {"tag", Of<std::string>()},
          {"layer", Of<int>()},
          {"position", Of<Ink::Vector3>()},
          {"rotation", Of<Ink::Quaternion>()},
          {"scale", scale},
          {"prefab", {{"type", "string"}, {"description", "a template path such as \"Prefabs/Name\""}}},
          {"components", {{"type", "array"}, {"items", {{"$ref", "#/$defs/component"}}}}},
          {"children", {{"type", "array"}, {"items", {{"$ref", "#/$defs/object"}}}}},
          {"overrides",
           {{"type", "object"},
            {"description", "{\"id\": {keys}}: keys laid over the template's object or component with that id"},
            {"additionalProperties", {{"type", "object"}, {"anyOf", overridden}}}}}}},
        {"additionalProperties", false}};
}

void AddAssetDefs(json& defs) {
    const std::vector<std::string> assets = NamesOf(Kind::Asset);
    for (const std::string& name : assets) defs["asset." + name] = TypeEntry(name, false);
    // Unlike the component entries, each asset entry requires "type" itself as well.
    defs["asset"] = Dispatch(assets, "asset.");
}

json Document(const std::string& title, json body, json defs) {
    json out = {{"$schema", DIALECT}, {"title", title}};
    // The body's keys go to the top level, since the document is itself the schema that a file is
    // checked against.
    for (auto& [key, value] : body.items()) out[key] = value;
    out["$defs"] = std::move(defs);
    return out;
}

bool WriteFile(const fs::path& file, const json& doc) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << doc.dump(1) << '\n';
    // Closing flushes what is still buffered, so the one test below covers a failed open, a failed
    // write and a failure on the last bytes, such as a full disk.
    out.close();
    if (out) return true;
    std::fprintf(stderr, "inkconvoy: cannot write %s\n", file.string().c_str());
    return false;
}

}  // namespace

std::vector<std::string> SchemaCommand::AssetTypes() { return NamesOf(Kind::Asset); }

json SchemaCommand::SceneSchema() {
    json defs = json::object();
    AddObjectDefs(defs);
    return Document("Ink Convoy scene (assets/Scenes)",
                    {{"type", "object"},
                     {"properties",
                      {{"name", {{"type", "string"}}}, {"objects", {{"type", "array"}, {"items", {{"$ref", "#/$defs/object"}}}}}}},
                     {"required", json::array({"objects"})}},
                    std::move(defs));
}

json SchemaCommand::TemplateSchema() {
    json defs = json::object();
    AddObjectDefs(defs);
    AddAssetDefs(defs);
    // Beside the templates the folder keeps data assets: those name their type at the top.
    return Document("Ink Convoy template or asset (assets/Prefabs)",
                    {{"if", {{"type", "object"}, {"required", json::array({"type"})}}},
                     {"then", {{"$ref", "#/$defs/asset"}}},
                     {"else", {{"$ref", "#/$defs/object"}}}},
                    std::move(defs));
}

json SchemaCommand::ConfigSchema() {
    json defs = json::object();
    AddAssetDefs(defs);
    return Document("Ink Convoy configuration asset (assets/Configs)", {{"$ref", "#/$defs/asset"}}, std::move(defs));
}

json SchemaCommand::ConfigTypeSchema(const std::string& name) {
    const Ink::TypeInfo* info = Ink::TypeRegistry::Find(name);
    // Gives a JSON null, not an empty schema, for an unknown name or a type that is no asset.
    if (!info || KindOf(*info) != Kind::Asset) return nullptr;
    json entry = TypeEntry(name, false);
    return Document(name + " (configuration asset)", entry, json::object());
}

int SchemaCommand::Run(const std::string& dir) {
    std::error_code ec;
    // Creating the subfolder also creates dir itself. Folders that already exist are not an error,
    // so the command can be run again over its own output.
    fs::create_directories(fs::path(dir) / "configs", ec);
    if (ec) {
        std::fprintf(stderr, "inkconvoy: cannot make the folder %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    // The && chain stops at the first file that fails. Files written before it stay on disk, and
    // the loop below then writes nothing more.
    bool ok = WriteFile(fs::path(dir) / "scene.schema.json", SceneSchema()) &&
              WriteFile(fs::path(dir) / "template.schema.json", TemplateSchema()) &&
              WriteFile(fs::path(dir) / "config.schema.json", ConfigSchema());
    for (const std::string& name : AssetTypes())
        ok = ok && WriteFile(fs::path(dir) / "configs" / (name + ".schema.json"), ConfigTypeSchema(name));
    return ok ? 0 : 1;
}

}  // namespace InkApp
