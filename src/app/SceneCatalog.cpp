/*
 * Builds the list of scenes with a one-line description for each. List takes the names from the
 * Scenes folder, asks a LevelListProbe where each one stands in the level list, and passes the
 * answer to Describe, which picks the text.
 */
#include "app/SceneCatalog.h"

#include <map>
#include <memory>

#include "app/LevelListProbe.h"
#include "engine/resources/Resources.h"

namespace InkApp {

namespace {
// Scenes a stage name or a new file cannot explain; anything else gets a line from the level list.
const std::map<std::string, std::string>& KnownScenes() {
    // Built on the first call and kept for the whole run, so the returned reference and iterators
    // into the map stay valid.
    static const std::map<std::string, std::string> known{
        {"Main", "the game: start screen, then the saved level and stage (the default)"},
        {"Demo", "crates and balls on a ground: the window, input and physics on their own"},
        {"UiDemo", "the screen stack, pop-ups and fades; PLAY runs the full-screen fade"},
        {"EconomyDemo", "coin, resource, experience, score and timer widgets, upgrade buttons, indicators"},
        {"ShopDemo", "the shop: customisation screen, roulette, progress rewards, looks, sound toggle"},
        {"CompetitionDemo", "live ranking, full table, a tournament and a ghost replay"},
        {"PhysicsMaterialsDemo", "bounciness and friction from collider materials; tap to drop again"},
        {"CaptureDemo", "capture mode: the scene plays only while a finger is held down"},
        {"SplineDemo", "lanterns along a spline track and a rider following it"},
        {"PatternDemo", "waves and a dancer mixing pattern movements"},
        {"FlockDemo", "agents flocking after a leader on a spline"},
        {"FrameDemo", "the camera framing five moving objects"},
        {"BattleTest1", "a sample battle written out as one whole scene (kept for tests and benchmarks)"},
        {"BattleTest2", "a sample battle written out as one whole scene (kept for tests and benchmarks)"},
        {"BattleTest3", "a sample battle written out as one whole scene (kept for tests and benchmarks)"},
    };
    return known;
}
const char DEMO_SUFFIX[] = "Demo";
}  // namespace

// The order of the tests matters. A scene with its own line wins over everything else, so ShopDemo
// is not described as a battle, and a place in the level list wins over the name's ending. Level
// and stage are printed as passed in, counting from 0 as Locate does, and are ignored unless
// isStage is true.
std::string SceneCatalog::Describe(const std::string& scene, int level, int stage, bool isStage) {
    if (auto it = KnownScenes().find(scene); it != KnownScenes().end()) return it->second;
    if (isStage)
        return "stage: starts the game at level " + std::to_string(level) + ", stage " + std::to_string(stage);
    const std::string suffix = DEMO_SUFFIX;
    // The name must be longer than the suffix, so something is left to print. KnightDemo has 10
    // characters: the last 4 match, and the text becomes "the Knight battle playing by itself".
    if (scene.size() > suffix.size() && scene.compare(scene.size() - suffix.size(), suffix.size(), suffix) == 0)
        return "the " + scene.substr(0, scene.size() - suffix.size()) + " battle playing by itself";
    return "a scene of the content folder";
}

std::vector<SceneCatalog::Entry> SceneCatalog::List() {
    std::vector<Entry> out;
    const std::vector<std::string> paths = Ink::Resources::List("Scenes");
    // Help must not complain about the content: without a main scene there is no level list.
    std::unique_ptr<LevelListProbe> levels;
    // One probe serves the whole list, so the main scene is read for it once and not once per
    // scene.
    if (Ink::Resources::Exists("Scenes/Main")) levels = std::make_unique<LevelListProbe>();
    const std::string prefix = "Scenes/";
    for (const std::string& path : paths) {
        // Relies on the listed paths starting with the folder: "Scenes/Main" loses 7 characters
        // and leaves "Main".
        const std::string name = path.substr(prefix.size());
        int level = 0, stage = 0;
        // When the scene is not found, level and stage may hold leftover loop values; isStage
        // tells Describe not to use them.
        const bool isStage = levels && levels->Locate(name, level, stage);
        out.emplace_back(name, Describe(name, level, stage, isStage));
    }
    return out;
}

}  // namespace InkApp
