/*
 * Puts the content folder through the engine's own loaders and turns the errors they log into a
 * printed report and an exit code. RunContentCheck installs a log sink first, so messages from the
 * loaders and from the helpers here land in one list. It then builds the scenes and templates and
 * loads the configuration assets, and after that checks sprite names and the level list on the
 * JSON documents. The helpers return nothing: a problem is known only by its logged error, so a
 * check made outside the sink's lifetime would not count.
 */
#include "app/ContentCheck.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/LevelListProbe.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "rewards/ObjectCustomisationItemData.h"

namespace InkApp {

using Ink::Resources;

namespace {

void Error(const std::string& text) { Ink::Log::Error(text); }

// A stage names a scene by its name under Scenes/: nothing that leaves the content folder.
void CheckStageScene(const std::string& list, const std::string& where, const nlohmann::json& name) {
    // The type is tested first because get<std::string>() throws on any other JSON type, which
    // would end the whole check at one bad entry.
    if (!name.is_string()) {
        Error(list + ": " + where + ": expected a scene name, got " + name.type_name());
        return;
    }
    const std::string scene = name.get<std::string>();
    if (scene.empty()) {
        Error(list + ": " + where + ": the scene name is empty");
        return;
    }
    // Each test catches one form: a leading "/", any backslash, a bare "..", "../Main" at the
    // start, "a/../b" in the middle and "a/.." at the end. Dots inside a name, as in "a..b", pass.
    const bool outside = scene.front() == '/' || scene.find('\\') != std::string::npos ||
                         scene == ".." || scene.rfind("../", 0) == 0 || scene.find("/../") != std::string::npos ||
                         (scene.size() >= 3 && scene.compare(scene.size() - 3, 3, "/..") == 0);
    if (outside) Error(list + ": " + where + ": scene '" + scene + "' is a path outside the content folder");
    else if (!Resources::Exists("Scenes/" + scene)) Error(list + ": " + where + ": no scene '" + scene + "' in Scenes/");
}

// The level list the main scene plays from: it must be there, hold levels, and name scenes that exist.
void CheckLevelList() {
    const nlohmann::json* main = Resources::Exists("Scenes/Main") ? Resources::LoadJson("Scenes/Main") : nullptr;
    if (!main || !main->is_object() || !main->contains("objects") || !(*main)["objects"].is_array()) return;
    for (const auto& object : (*main)["objects"]) {
        // An entry that is not an object gives null here and is skipped like one without the
        // component.
        const nlohmann::json* local = object.is_object() ? LevelListProbe::FindComponent(object, "LevelDataLocal") : nullptr;
        if (!local) continue;
        // The two fields are checked independently, so an object that fills both has both lists
        // checked; an unset, non-text or empty field is passed over without an error.
        for (const char* field : {"m_multiList", "m_simpleList"}) {
            auto it = local->find(field);
            if (it == local->end() || !it->is_string() || it->get<std::string>().empty()) continue;
            const std::string list = it->get<std::string>();
            if (!Resources::Exists(list)) {
                Error("Scenes/Main: level list '" + list + "' (" + field + ") is not in the content folder");
                continue;
            }
            const nlohmann::json* doc = Resources::LoadJson(list);
            if (!doc || !doc->is_object()) continue;  // reported by the load
            auto levels = doc->find("levels");
            if (levels == doc->end() || !levels->is_array() || levels->empty()) {
                Error(list + ": \"levels\": the level list has no levels");
                continue;
            }
            const bool multi = std::string(field) == "m_multiList";
            for (size_t i = 0; i < levels->size(); ++i) {
                const nlohmann::json& level = (*levels)[i];
                // Messages count from one: index 0 is reported as "level 1", and its first scene
                // in a multi list as "level 1 stage 1".
                const std::string where = "level " + std::to_string(i + 1);
                if (!level.is_object()) continue;  // reported by the load
                // The lists differ in shape: a simple level may leave out its single "scene",
                // while a multi level must have a non-empty "scenes" array.
                if (!multi) {
                    if (level.contains("scene")) CheckStageScene(list, where, level["scene"]);
                    continue;
                }
                auto scenes = level.find("scenes");
                if (scenes == level.end() || !scenes->is_array() || scenes->empty()) {
                    Error(list + ": " + where + ": no scenes");
                    continue;
                }
                for (size_t k = 0; k < scenes->size(); ++k)
                    CheckStageScene(list, where + " stage " + std::to_string(k + 1), (*scenes)[k]);
            }
        }
    }
}

// Every "Sprites/..." text in a document names a picture that is there.
void CheckSprites(const std::string& path, const nlohmann::json& doc) {
    // An explicit stack replaces recursion, so nesting depth costs no call stack. It holds
    // pointers into doc, which must stay unchanged during the walk. The last child pushed is
    // visited first, so errors do not follow the order of the file.
    std::vector<const nlohmann::json*> pending{&doc};
    std::set<std::string> reported;
    while (!pending.empty()) {
        const nlohmann::json* value = pending.back();
        pending.pop_back();
        if (value->is_structured()) {
            // Iterating a JSON object yields its values, so keys are not looked at.
            for (const auto& child : *value) pending.push_back(&child);
            continue;
        }
        if (!value->is_string()) continue;
        const std::string& text = value->get_ref<const std::string&>();
        // The prefix test comes first, so the set holds sprite names only. A name is inserted
        // before its file is looked up, so a repeated one costs one lookup and gives at most one
        // error per document.
        if (text.rfind("Sprites/", 0) != 0 || !reported.insert(text).second) continue;
        const std::filesystem::path file = std::filesystem::path(Resources::Root()) / (text + ".png");
        std::error_code ec;
        // "Sprites/ui/coin" is looked up as Sprites/ui/coin.png under the root. A name with ".."
        // anywhere is refused before the disk is asked, and the error_code overload keeps a file
        // system failure from throwing.
        if (text.find("..") != std::string::npos || !std::filesystem::is_regular_file(file, ec))
            Error(path + ": sprite '" + text + "' is not in the content folder (looked for " + file.string() + ")");
    }
}

// Shop items: a category of the right kind, a price of zero or more.
void CheckShopItem(const std::string& path, Ink::Asset* asset) {
    // The cast gives null both for a null asset and for an asset of another type, so the caller
    // can pass any load result straight in.
    auto* item = dynamic_cast<TamGameplay::ObjectCustomisationItemData*>(asset);
    if (!item) return;
    if (item->category.path.empty()) Error(path + ": \"category\": the item has no category");
    else item->Category();  // a missing or other-typed category reports itself
    if (item->price < 0) Error(path + ": \"price\": " + std::to_string(item->price) + " is below 0");
}

}  // namespace

int RunContentCheck(const std::string& assetDir) {
    if (!assetDir.empty()) Resources::SetRoot(assetDir);
    std::error_code ec;
    // This runs before the sink is installed, so the message goes directly to standard error and
    // no summary line is printed.
    if (!std::filesystem::is_directory(Resources::Root(), ec)) {
        std::fprintf(stderr, "inkconvoy: the content folder '%s' does not exist; pass --assets DIR\n",
                     Resources::Root().c_str());
        return 1;
    }
    std::vector<std::string> errors;
    // The sink holds a reference to errors, so it must be removed before this function returns.
    // Errors are kept for the report, warnings go to standard error at once and lower levels are
    // dropped, which keeps them out of the report on standard output. The text is a string_view
    // with no promised terminator, hence the explicit length.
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
        // The reset also runs when the document did not load, so each scene starts from the same
        // engine state whatever happened to the one before.
        Ink::Engine::Reset();
    }
    // Beside the templates, the folder holds data assets: those name their type at the top.
    std::vector<std::string> templates, configs;
    for (const std::string& path : Resources::List("Prefabs")) {
        // A document that cannot be loaded counts as a template, so it still shows in the
        // summary's totals.
        const nlohmann::json* doc = Resources::LoadJson(path);
        (doc && Resources::IsAssetDocument(*doc) ? configs : templates).push_back(path);
    }
    for (const std::string& path : Resources::List("Configs")) configs.push_back(path);
    for (const std::string& path : templates) {
        if (const Ink::Prefab* prefab = Resources::LoadPrefab(path)) {
            Ink::LoadContext ctx(path);
            Ink::ObjectBuilder::Build(prefab->Root(), Ink::SceneManager::CreateScene("Check"), nullptr, ctx, path);
            // Fixups run once Build has returned and before the reset below clears the engine for
            // the next template.
            ctx.RunFixups();
        }
        Ink::Engine::Reset();
    }
    // Every asset is loaded here, so load errors are collected for all types; the shop rules apply
    // only to those that are shop items.
    for (const std::string& path : configs) CheckShopItem(path, Resources::LoadAsset(path, nullptr));
    auto checkSprites = [](const std::vector<std::string>& paths) {
        for (const std::string& path : paths)
            if (const nlohmann::json* doc = Resources::LoadJson(path)) CheckSprites(path, *doc);
    };
    checkSprites(scenes);
    checkSprites(templates);
    checkSprites(configs);
    CheckLevelList();
    // A folder with nothing to play is no content, whatever else it holds.
    if (scenes.empty()) Ink::Log::Error("no scenes in '" + Resources::Root() + "/Scenes': the content folder holds nothing to play");

    // Restored before the report is printed: anything logged from here on goes to the earlier sink
    // and no longer affects the result.
    Ink::Log::SetSink(previous);
    Resources::ClearCache();
    for (const std::string& e : errors) std::printf("%s\n", e.c_str());
    // The totals count files found, not files that passed, and data assets under Prefabs are
    // counted with the configuration assets. The temporary string behind c_str() lives until the
    // end of the whole printf statement.
    std::printf("content check: %zu scenes, %zu templates, %zu configuration assets: %s\n", scenes.size(),
                templates.size(), configs.size(),
                errors.empty() ? "no errors" : (std::to_string(errors.size()) + " errors").c_str());
    // Warnings do not change the exit code; one collected error is enough for 1.
    return errors.empty() ? 0 : 1;
}

}  // namespace InkApp
