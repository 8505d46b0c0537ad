// Feeds arbitrary bytes to the scene and template loader: whatever the text, building it must
// neither crash nor leak; bad objects are skipped with an error naming the file and field.
// Templates resolve from memory: the shipped ones, the input itself as "Prefabs/Fuzz", and any
// the input carries in a "templates" object ({"Prefabs/A": {...}}), so cycles are reachable.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonNesting.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Scene.h"

namespace {

std::map<std::string, nlohmann::json> ShippedTemplates() {
    std::map<std::string, nlohmann::json> out;
    const std::filesystem::path root = INK_ASSET_DIR;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root / "Prefabs", ec)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        std::filesystem::path rel = std::filesystem::relative(e.path(), root, ec);
        rel.replace_extension();
        if (!doc.is_discarded()) out[rel.generic_string()] = std::move(doc);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::map<std::string, nlohmann::json> shipped = [] {
        Ink::Log::SetSink([](Ink::LogLevel, std::string_view) {});
        return ShippedTemplates();
    }();
    nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
    // The resources layer refuses such documents before anything copies them.
    if (doc.is_discarded() || Ink::JsonNestingDepth(doc) > Ink::MAX_JSON_NESTING) return 0;
    std::map<std::string, const nlohmann::json*> extra;
    if (doc.is_object() && doc.contains("templates") && doc["templates"].is_object())
        for (auto it = doc["templates"].begin(); it != doc["templates"].end(); ++it) extra[it.key()] = &it.value();
    Ink::ObjectBuilder::SetPrefabResolver([&](const std::string& path) -> const nlohmann::json* {
        if (path == "Prefabs/Fuzz") return &doc;
        if (auto it = extra.find(path); it != extra.end()) return it->second;
        auto it = shipped.find(path);
        return it == shipped.end() ? nullptr : &it->second;
    });
    Ink::Scene* scene = Ink::SceneManager::CreateScene("Fuzz");
    if (doc.is_object() && doc.contains("objects")) {
        Ink::ObjectBuilder::BuildScene(doc, *scene, "Scenes/Fuzz");
    } else if (doc.is_object()) {
        Ink::Prefab prefab("Prefabs/Fuzz", doc);
        Ink::Instantiate(&prefab);
    }
    Ink::Engine::Tick(0.02f);
    Ink::Engine::Reset();
    Ink::ObjectBuilder::SetPrefabResolver(nullptr);
    return 0;
}
