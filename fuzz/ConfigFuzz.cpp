// Feeds arbitrary bytes to the configuration loader: every field of a configuration asset read
// from any JSON must leave a usable object and never crash. The file's "type" picks any
// registered asset type (as the resources layer does); the battle's tuning asset otherwise.
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/JsonNesting.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "services/ConfigParams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Ink::Log::SetSink([](Ink::LogLevel, std::string_view) {}), true);
    (void)quiet;
    nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || Ink::JsonNestingDepth(doc) > Ink::MAX_JSON_NESTING) return 0;
    const Ink::TypeInfo* type = Ink::TypeRegistry::Find("ConfigParams");
    if (doc.contains("type") && doc["type"].is_string())
        if (const Ink::TypeInfo* named = Ink::TypeRegistry::Find(doc["type"].get<std::string>()); named && named->create)
            type = named;
    if (!type || !type->create) return 0;
    std::unique_ptr<Ink::Object> made = type->create();
    if (!dynamic_cast<Ink::Asset*>(made.get())) return 0;
    Ink::LoadContext ctx("Configs/Fuzz");
    Ink::ObjectBuilder::ApplyFields(made.get(), *type, doc, ctx);
    ctx.RunFixups();
    return 0;
}
