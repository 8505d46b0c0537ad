#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "flow/BaseBehaviour.h"

namespace TamGameplay {

/// Names the stage the next fight is on, 1-based: "LEVEL 2 · STAGE 1/3".
class StageLabel : public TamCore::BaseBehaviour {
public:
    Ink::Ref<Ink::Text> m_text;
    /// {0} level, {1} stage, {2} stages in the level.
    std::string m_format = "LEVEL {0} \u00B7 STAGE {1}/{2}";

    void OnEnable() override { Refresh(); }
    void Start() override { Refresh(); }
    void Refresh();
    /// The label for a 0-based level and stage.
    static std::string Format(const std::string& format, int level, int stage, int stageCount);

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_text", &StageLabel::m_text).Field("m_format", &StageLabel::m_format);
    }
};

}  // namespace TamGameplay
