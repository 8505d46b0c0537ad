#include "engine/resources/Resources.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/base/InstallPaths.h"
#include "engine/base/Log.h"
#include "engine/core/JsonNesting.h"
#include "engine/core/Scene.h"
#include "engine/resources/ContentFile.h"
#include "engine/core/Time.h"

namespace Ink {

namespace fs = std::filesystem;

namespace {
struct Cache {
    std::string root = InstallPaths::AssetDir();
    std::map<std::string, std::unique_ptr<nlohmann::json>> documents;
    std::map<std::string, std::unique_ptr<Prefab>> prefabs;
    std::map<std::string, std::unique_ptr<Asset>> assets;
    // Scene files prepared for building, once per cache like their documents.
    std::map<std::string, std::unique_ptr<PreparedScene>> scenes;
    std::set<std::string> reported;
    // Objects each template creates when placed, and its heaviest nested template (for the chain).
    std::map<std::string, std::pair<size_t, std::string>> templateSizes;
    // The scene names, listed once per cache like the documents they name (every load asks).
    std::optional<std::vector<std::string>> sceneNames;
    // Entries dropped by Forget with the frame they were dropped in: freed once no caller can
    // still hold them (pointers are not kept across frames), or with the cache.
    std::vector<std::pair<int64_t, std::shared_ptr<void>>> retired;
};
// Built on first use, so the default root is asked for then and not during static initialisation.
Cache& C() {
    static Cache c;
    return c;
}

bool SafePath(const std::string& path) {
    // Asset paths come from data files: keep them inside the asset folder.
    if (path.empty() || path.front() == '/') return false;
    // Whole path components are compared: "Configs/a..b" passes, while "Configs/../x" is refused
    // even though it would resolve inside the root.
    for (const auto& part : fs::path(path))
        if (part == "..") return false;
    return true;
}

void ReportOnce(const std::string& key, const std::string& message) {
    if (C().reported.insert(key).second) Log::Error(message);
}

// "parse error at line 3, column 7: syntax error while parsing ..." without the library's tag.
std::string ParseErrorText(const nlohmann::json::exception& e) {
    std::string text = e.what();
    if (!text.empty() && text.front() == '[') {
        size_t close = text.find("] ");
        if (close != std::string::npos) text.erase(0, close + 2);
    }
    return text;
}
}  // namespace

// Entries are keyed by path without the root, so the cache must be emptied or the old folder's
// content would be served under the new one.
void Resources::SetRoot(const std::string& assetDir) {
    ClearCache();
    C().root = assetDir;
}

const std::string& Resources::Root() { return C().root; }

bool Resources::Exists(const std::string& path) {
    std::error_code ec;
    return SafePath(path) && fs::is_regular_file(fs::path(C().root) / (path + ".json"), ec);
}

const nlohmann::json* Resources::LoadJson(const std::string& path) {
    auto& c = C();
    if (auto it = c.documents.find(path); it != c.documents.end()) return it->second.get();
    if (!SafePath(path)) {
        ReportOnce(path, "Resources: refused path '" + path + "': asset paths are relative and stay inside the asset folder");
        return nullptr;
    }
    fs::path file = fs::path(c.root) / (path + ".json");
    std::string text, problem;
    switch (ContentFile::Read(file, text, problem)) {
        case ContentFile::Result::Ok: break;
        case ContentFile::Result::Missing:
            ReportOnce(path, "Resources: no asset '" + path + "' (looked for " + file.string() + ")");
            return nullptr;
        case ContentFile::Result::Refused:
            ReportOnce(path, "Resources: " + file.string() + ": " + problem + "; fix the content folder");
            return nullptr;
    }
    auto doc = std::make_unique<nlohmann::json>();
    try {
        *doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Syntax faults, and numbers beyond any double (1e999) which the parser reports apart.
        ReportOnce(path, "Resources: " + file.string() + ": " + ParseErrorText(e) + "; fix the file");
        return nullptr;
    }
    if (JsonNestingDepth(*doc) > MAX_JSON_NESTING) {
        ReportOnce(path, "Resources: " + file.string() + ": nests deeper than " + std::to_string(MAX_JSON_NESTING) +
                             " levels; fix the file");
        return nullptr;
    }
    const nlohmann::json* raw = doc.get();
    c.documents[path] = std::move(doc);
    return raw;
}

const Prefab* Resources::LoadPrefab(const std::string& path) {
    auto& c = C();
    if (auto it = c.prefabs.find(path); it != c.prefabs.end()) return it->second.get();
    const nlohmann::json* doc = LoadJson(path);
    if (!doc) return nullptr;
    if (!doc->is_object()) {
        ReportOnce(path + "#prefab", "Resources: template '" + path + "' must be one object description");
        return nullptr;
    }
    auto prefab = std::make_unique<Prefab>(path, *doc);
    const Prefab* raw = prefab.get();
    c.prefabs[path] = std::move(prefab);
    return raw;
}

// The cache is keyed by path alone, so a second call with another expected type gets the object
// made by the first. Load therefore casts the result and reports a mismatch.
Asset* Resources::LoadAsset(const std::string& path, const TypeInfo* expected) {
    auto& c = C();
    if (auto it = c.assets.find(path); it != c.assets.end()) return it->second.get();
    const nlohmann::json* doc = LoadJson(path);
    if (!doc) return nullptr;
    // The file may name a subclass of the wanted type; the caller's cast checks the kinship.
    const TypeInfo* type = expected;
    if (doc->is_object() && doc->contains("type")) {
        const nlohmann::json& named = (*doc)["type"];
        if (!named.is_string()) {
            ReportOnce(path + "#asset", "Resources: " + path + ": \"type\": expected a type name, got " + named.type_name());
            return nullptr;
        }
        // A registered name in the file wins over the expected type. An unregistered one falls
        // back to the expected type, and is an error only when there is none.
        if (const TypeInfo* found = TypeRegistry::Find(named.get<std::string>())) type = found;
        else if (!expected) {
            ReportOnce(path + "#asset", "Resources: " + path + ": \"type\": no asset type '" + named.get<std::string>() + "'");
            return nullptr;
        }
    }
    if (!type || !type->create || !doc->is_object()) {
        ReportOnce(path + "#asset", "Resources: '" + path + "' is not an asset of the wanted type");
        return nullptr;
    }
    std::unique_ptr<Object> made = type->create();
    // Until the cast succeeds made keeps ownership, so an object that is no Asset is destroyed on
    // return. After it, release gives up the pointer without deleting and owned takes over the
    // same object.
    auto* asset = dynamic_cast<Asset*>(made.get());
    if (!asset) {
        ReportOnce(path + "#asset", "Resources: type '" + type->name + "' is not an asset type");
        return nullptr;
    }
    made.release();
    std::unique_ptr<Asset> owned(asset);
    owned->EngineSetPath(path);
    // The name is the last path component: "Configs/Cars/Fast" is named "Fast".
    owned->SetName(fs::path(path).filename().string());
    LoadContext ctx(path);
    ObjectBuilder::ApplyFields(owned.get(), *type, *doc, ctx);
    ctx.RunFixups();
    Asset* raw = owned.get();
    // Stored only after the fields and fixups are done, so a lookup in the cache does not find a
    // half-filled asset.
    c.assets[path] = std::move(owned);
    return raw;
}

bool Resources::IsAssetDocument(const nlohmann::json& doc) { return doc.is_object() && doc.contains("type"); }

void Resources::ReportWrongType(const std::string& path, const TypeInfo* wanted) {
    ReportOnce(path + "#type", "Resources: '" + path + "' is not a " + (wanted ? wanted->name : std::string("?")) +
                                   "; fix its \"type\"");
}

std::vector<std::string> Resources::List(const std::string& folder) {
    std::vector<std::string> out;
    if (!SafePath(folder)) return out;
    fs::path base = fs::path(C().root) / folder;
    std::error_code ec;
    if (!fs::is_directory(base, ec)) return out;
    // Error codes throughout: a symlink loop or an unreadable folder must not end the walk with a throw.
    // Every "*.json" entry is listed, whatever it is, so loading it names what stands in a file's place.
    fs::recursive_directory_iterator it(base, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".json") continue;
        // The walk's paths all start with the root as given: no need to resolve each on disk.
        fs::path rel = it->path().lexically_relative(C().root);
        rel.replace_extension();
        out.push_back(rel.generic_string());
        std::error_code kind;
        if (it->is_directory(kind) && !it->is_symlink(kind)) it.disable_recursion_pending();
    }
    std::sort(out.begin(), out.end());
    return out;
}

namespace {
size_t TemplateSize(const std::string& path, std::set<std::string>& open);

// Objects the tree creates, nested templates counted by what they create; saturates past the cap.
size_t TreeSize(const nlohmann::json& root, std::set<std::string>& open, std::string& heaviest, size_t& heaviestSize) {
    constexpr size_t over = Resources::MAX_TEMPLATE_OBJECTS + 1;
    size_t total = 0;
    std::vector<const nlohmann::json*> pending{&root};
    while (!pending.empty() && total < over) {
        const nlohmann::json* node = pending.back();
        pending.pop_back();
        if (!node->is_object()) continue;
        auto prefab = node->find("prefab");
        if (prefab != node->end() && prefab->is_string()) {
            const std::string path = prefab->get<std::string>();
            const size_t size = TemplateSize(path, open);
            if (size > heaviestSize || heaviest.empty()) {
                heaviest = path;
                heaviestSize = size;
            }
            total += std::min(size, over);
        } else {
            ++total;
        }
        if (auto children = node->find("children"); children != node->end() && children->is_array())
            for (const auto& child : *children) pending.push_back(&child);
    }
    return std::min(total, over);
}

// A cycle counts nothing here: the builder names it when it meets it.
size_t TemplateSize(const std::string& path, std::set<std::string>& open) {
    auto& sizes = C().templateSizes;
    if (auto it = sizes.find(path); it != sizes.end()) return it->second.first;
    if (!open.insert(path).second) return 0;
    size_t size = 0;
    std::string heaviest;
    size_t heaviestSize = 0;
    if (const nlohmann::json* doc = Resources::LoadJson(path)) size = TreeSize(*doc, open, heaviest, heaviestSize);
    open.erase(path);
    sizes[path] = {size, heaviest};
    return size;
}

std::string FanOutChain(const std::string& path) {
    std::string chain = path;
    std::set<std::string> seen{path};
    for (std::string at = path;;) {
        auto it = C().templateSizes.find(at);
        if (it == C().templateSizes.end() || it->second.second.empty() || !seen.insert(it->second.second).second) break;
        at = it->second.second;
        chain += " -> " + at;
    }
    return chain;
}
}  // namespace

void Resources::InstallPrefabResolver() {
    ObjectBuilder::SetPrefabResolver([](const std::string& path) -> const nlohmann::json* {
        std::set<std::string> open;
        if (TemplateSize(path, open) > MAX_TEMPLATE_OBJECTS) {
            ReportOnce(path + "#fanout", "Resources: template '" + path + "' would create more than " +
                                             std::to_string(MAX_TEMPLATE_OBJECTS) + " objects (" + FanOutChain(path) +
                                             "); fix the templates");
            return nullptr;
        }
        return LoadJson(path);
    });
}

namespace {
const PreparedScene* PreparedSceneAt(const std::string& path) {
    auto& c = C();
    if (auto it = c.scenes.find(path); it != c.scenes.end()) return it->second.get();
    const nlohmann::json* doc = Resources::LoadJson(path);
    if (!doc) return nullptr;
    auto prepared = std::make_unique<PreparedScene>(*doc, path);
    const PreparedScene* raw = prepared.get();
    c.scenes[path] = std::move(prepared);
    return raw;
}
}  // namespace

void Resources::InstallSceneLoader() {
    InstallPrefabResolver();
    SceneManager::SetBuilder(
        [](const std::string& name, Scene& into) {
            const std::string path = "Scenes/" + name;
            const PreparedScene* prepared = PreparedSceneAt(path);
            // A scene that failed to load gives false without calling BuildScene; LoadJson has
            // already reported why.
            return prepared && ObjectBuilder::BuildScene(*prepared, into, path);
        },
        [] {
            auto& c = C();
            // An unset optional means not listed yet, while an empty list is a valid answer, so a
            // folder without scenes is not walked again.
            if (!c.sceneNames) {
                std::vector<std::string> names;
                // "Scenes/Menu/Intro" is listed as "Menu/Intro", the form to which the build
                // callback adds the prefix again.
                for (const std::string& p : List("Scenes")) names.push_back(p.substr(std::string("Scenes/").size()));
                c.sceneNames = std::move(names);
            }
            return *c.sceneNames;
        });
}

void Resources::ClearCache() {
    auto& c = C();
    c.retired.clear();
    c.scenes.clear();
    c.documents.clear();
    c.prefabs.clear();
    c.assets.clear();
    c.reported.clear();
    c.templateSizes.clear();
    c.sceneNames.reset();
}

}  // namespace Ink

namespace Ink {

namespace {
// How long dropped entries outlive their drop: far past the frame a pointer to one may live in.
constexpr int64_t RETIRED_FRAMES = 600;
}  // namespace

bool Resources::IsLoaded(const std::string& path) { return C().documents.count(path) > 0; }

void Resources::Forget(const std::string& path) {
    auto& c = C();
    const int64_t frame = Time::frameCount();
    std::erase_if(c.retired, [frame](const auto& r) { return r.first + RETIRED_FRAMES < frame; });
    // Kept a while, not freed: a scene prepared from the document points into it, a caller may
    // hold either during this frame.
    auto retire = [&c, frame](auto& map, const std::string& key) {
        auto it = map.find(key);
        if (it == map.end()) return;
        using Entry = typename std::decay_t<decltype(map)>::mapped_type::element_type;
        c.retired.emplace_back(frame, std::shared_ptr<Entry>(std::move(it->second)));
        map.erase(it);
    };
    if (auto it = c.assets.find(path); it != c.assets.end()) it->second->EngineRetire();
    retire(c.assets, path);
    retire(c.documents, path);
    // Prepared scenes and templates hold copies of the templates they place: all are prepared again.
    while (!c.scenes.empty()) retire(c.scenes, c.scenes.begin()->first);
    while (!c.prefabs.empty()) retire(c.prefabs, c.prefabs.begin()->first);
    for (const char* suffix : {"", "#prefab", "#asset", "#type"}) c.reported.erase(path + suffix);
    c.sceneNames.reset();
}

}  // namespace Ink
