// Feeds arbitrary bytes to the configuration loader: every field of the battle's tuning asset
// read from any JSON must leave a usable object and never crash.
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "services/ConfigParams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Ink::Log::SetSink([](Ink::LogLevel, std::string_view) {}), true);
    (void)quiet;
    nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return 0;
    const Ink::TypeInfo* type = Ink::TypeRegistry::Find("ConfigParams");
    if (!type || !type->create) return 0;
    std::unique_ptr<Ink::Object> config = type->create();
    Ink::LoadContext ctx("Configs/Fuzz");
    Ink::ObjectBuilder::ApplyFields(config.get(), *type, doc, ctx);
    ctx.RunFixups();
    return 0;
}
