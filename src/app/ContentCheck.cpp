#include "app/ContentCheck.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"

namespace InkApp {

using Ink::Resources;

int RunContentCheck(const std::string& assetDir) {
    if (!assetDir.empty()) Resources::SetRoot(assetDir);
    std::error_code ec;
    if (!std::filesystem::is_directory(Resources::Root(), ec)) {
        std::fprintf(stderr, "inkconvoy: the content folder '%s' does not exist; pass --assets DIR\n",
                     Resources::Root().c_str());
        return 1;
    }
    std::vector<std::string> errors;
    Ink::Log::Sink previous = Ink::Log::SetSink([&errors](Ink::LogLevel level, std::string_view text) {
        if (level == Ink::LogLevel::Error) errors.emplace_back(text);
        else if (level == Ink::LogLevel::Warning) std::fprintf(stderr, "[warning] %.*s\n", static_cast<int>(text.size()), text.data());
    });
    Resources::InstallPrefabResolver();

    // Objects are built but never woken: a check starts no game code.
    const std::vector<std::string> scenes = Resources::List("Scenes");
    for (const std::string& path : scenes) {
        if (const nlohmann::json* doc = Resources::LoadJson(path)) {
            Ink::Scene* scene = Ink::SceneManager::CreateScene("Check");
            Ink::ObjectBuilder::BuildScene(*doc, *scene, path, false);
        }
        Ink::Engine::Reset();
    }
    // Beside the templates, the folder holds data assets: those name their type at the top.
    std::vector<std::string> templates, configs;
    for (const std::string& path : Resources::List("Prefabs")) {
        const nlohmann::json* doc = Resources::LoadJson(path);
        (doc && Resources::IsAssetDocument(*doc) ? configs : templates).push_back(path);
    }
    for (const std::string& path : Resources::List("Configs")) configs.push_back(path);
    for (const std::string& path : templates) {
        if (const Ink::Prefab* prefab = Resources::LoadPrefab(path)) {
            Ink::LoadContext ctx(path);
            Ink::ObjectBuilder::Build(prefab->Root(), Ink::SceneManager::CreateScene("Check"), nullptr, ctx, path);
            ctx.RunFixups();
        }
        Ink::Engine::Reset();
    }
    for (const std::string& path : configs) Resources::LoadAsset(path, nullptr);
    // A folder with nothing to play is no content, whatever else it holds.
    if (scenes.empty()) Ink::Log::Error("no scenes in '" + Resources::Root() + "/Scenes': the content folder holds nothing to play");

    Ink::Log::SetSink(previous);
    Resources::ClearCache();
    for (const std::string& e : errors) std::printf("%s\n", e.c_str());
    std::printf("content check: %zu scenes, %zu templates, %zu configuration assets: %s\n", scenes.size(),
                templates.size(), configs.size(),
                errors.empty() ? "no errors" : (std::to_string(errors.size()) + " errors").c_str());
    return errors.empty() ? 0 : 1;
}

}  // namespace InkApp
