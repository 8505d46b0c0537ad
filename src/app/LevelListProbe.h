#pragma once
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

class LevelDataLocal;

namespace InkApp {

/// The main scene's level list, read from its files before any scene loads, so the command line
/// can be checked against it (stage ranges, whether --scene names a stage).
class LevelListProbe {
public:
    /// Reads Scenes/Main from the content folder; Found() is false when it has no level source.
    LevelListProbe();
    ~LevelListProbe();

    bool Found() const { return m_data != nullptr; }
    /// Stages of the level (levels past the list's end loop, as in play); 0 without a list.
    int StageCount(int level) const;
    /// Levels in the list (before it loops); 0 without a list.
    int LevelCount() const;
    /// Whether the scene is one of the list's stages.
    bool IsStageScene(const std::string& scene) const;
    /// The first level and stage whose scenes include scene; false when none does.
    bool Locate(const std::string& scene, int& level, int& stage) const;

    /// The first component of that type in a scene file's object, or none.
    static const nlohmann::json* FindComponent(const nlohmann::json& object, const std::string& type);

private:
    std::unique_ptr<LevelDataLocal> m_data;
};

}  // namespace InkApp
