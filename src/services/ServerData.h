#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace TamGameplay {

/// An answer of the studio server. A prototype of the expected type parses the answer text into
/// a new object of its own type.
class ServerData {
public:
    virtual ~ServerData() = default;
    /// A new object of this type filled from json; null when json is not valid JSON of the expected shape.
    virtual std::unique_ptr<ServerData> CreateFromJSON(const std::string& json) const;
};

/// One entry of the project's configuration on the server, kept as read.
struct ProjectConfigSettings {
    nlohmann::json values;
};
/// Settings of the studio's desktop tool, kept as read.
struct DesktopToolSettings {
    nlohmann::json values;
};
/// Settings of the studio's editor tool, kept as read.
struct EditorToolSettings {
    nlohmann::json values;
};

/// The project start-up answer: its three members filled by name; absent members stay empty.
class ProjectStarterData : public ServerData {
public:
    std::unique_ptr<ServerData> CreateFromJSON(const std::string& json) const override;

    std::vector<ProjectConfigSettings> projectConfigSettings;
    DesktopToolSettings desktopToolSettings;
    EditorToolSettings editorToolSettings;
};

}  // namespace TamGameplay
