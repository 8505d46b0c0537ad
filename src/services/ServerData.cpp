/*
 * Turns answer text into typed objects through a prototype's virtual CreateFromJSON; both versions
 * pass ParseObject first, so malformed text or a non-object root yields null.
 */
#include "services/ServerData.h"

namespace TamGameplay {

namespace {
// Answers come from the network: parse without exceptions and refuse anything but an object.
bool ParseObject(const std::string& text, nlohmann::json& out) {
    out = nlohmann::json::parse(text, nullptr, false);
    return !out.is_discarded() && out.is_object();
}
}  // namespace

std::unique_ptr<ServerData> ServerData::CreateFromJSON(const std::string& json) const {
    nlohmann::json parsed;
    if (!ParseObject(json, parsed)) return nullptr;
    return std::make_unique<ServerData>();
}

std::unique_ptr<ServerData> ProjectStarterData::CreateFromJSON(const std::string& json) const {
    nlohmann::json parsed;
    if (!ParseObject(json, parsed)) return nullptr;
    auto data = std::make_unique<ProjectStarterData>();
    // A missing member or a non-array leaves the list empty, while the answer is still accepted.
    if (auto it = parsed.find("projectConfigSettings"); it != parsed.end() && it->is_array())
        for (const auto& entry : *it) data->projectConfigSettings.push_back({entry});
    // No type check here: {"desktopToolSettings": 5} stores the number 5 as it stands.
    if (auto it = parsed.find("desktopToolSettings"); it != parsed.end()) data->desktopToolSettings.values = *it;
    if (auto it = parsed.find("editorToolSettings"); it != parsed.end()) data->editorToolSettings.values = *it;
    return data;
}

}  // namespace TamGameplay
