#pragma once
#include <string>
#include <utility>
#include <vector>

namespace InkApp {

/// The scenes --scene opens, with one line each, read from the content folder: what --help lists.
class SceneCatalog {
public:
    using Entry = std::pair<std::string, std::string>;  // scene name, what it shows
    /// Every scene file of the content folder, sorted by name.
    static std::vector<Entry> List();
    /// What a scene shows: its own line for the showcases, its place in the level list for a stage.
    static std::string Describe(const std::string& scene, int level, int stage, bool isStage);
};

}  // namespace InkApp
