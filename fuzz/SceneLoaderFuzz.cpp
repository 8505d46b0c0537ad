// Feeds arbitrary bytes to the scene and template loader: whatever the text, building it must
// neither crash nor leak; bad objects are skipped with an error naming the file and field.
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Ink::Log::SetSink([](Ink::LogLevel, std::string_view) {}), true);
    (void)quiet;
    nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded()) return 0;
    Ink::Scene* scene = Ink::SceneManager::CreateScene("Fuzz");
    if (doc.is_object() && doc.contains("objects")) {
        Ink::ObjectBuilder::BuildScene(doc, *scene, "Scenes/Fuzz");
    } else {
        Ink::Prefab prefab("Prefabs/Fuzz", doc);
        if (doc.is_object()) Ink::Instantiate(&prefab);
    }
    Ink::Engine::Tick(0.02f);
    Ink::Engine::Reset();
    return 0;
}
