#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace InkApp {

/// "schema DIR": JSON Schema (draft 2020-12) for every kind of content file, made from the type
/// registry, so whatever registers a component or an asset type is covered: scene.schema.json
/// (assets/Scenes), template.schema.json (assets/Prefabs: object trees and the assets kept
/// beside them), config.schema.json (assets/Configs) and configs/TYPE.schema.json per asset type.
/// Each file stands alone (no references between files).
class SchemaCommand {
public:
    static bool Matches(const std::vector<std::string>& command) { return !command.empty() && command[0] == "schema"; }
    /// Writes the files; 0, or 1 with one message when the folder cannot be written.
    static int Run(const std::string& dir);

    static nlohmann::json SceneSchema();
    static nlohmann::json TemplateSchema();
    static nlohmann::json ConfigSchema();
    /// One asset type alone; null when name is no registered asset type.
    static nlohmann::json ConfigTypeSchema(const std::string& name);
    /// The registered asset type names, sorted.
    static std::vector<std::string> AssetTypes();
};

}  // namespace InkApp
