/*
 * Shows which stage the next fight is on, by putting the stored level, stage and stage count into
 * a format string.
 */
#include "flow/StageLabel.h"

#include <algorithm>

#include "levels/LevelOrderManager.h"
#include "services/Canopy.h"
#include "services/CanopyGameCore.h"

namespace TamGameplay {

INK_REGISTER_TYPE(StageLabel);

std::string StageLabel::Format(const std::string& format, int level, int stage, int stageCount) {
    // The count is never below the stage shown: 0-based stage 3 with a count of 3 reads 4/4, not
    // 4/3.
    const std::string values[] = {std::to_string(level + 1), std::to_string(stage + 1),
                                  std::to_string(std::max(stageCount, stage + 1))};
    std::string out = format;
    for (int i = 0; i < 3; ++i) {
        const std::string key = "{" + std::to_string(i) + "}";
        // Fills repeated placeholders too, resuming after the inserted text so that it is not
        // scanned again.
        for (size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + values[i].size()))
            out.replace(at, key.size(), values[i]);
    }
    return out;
}

void StageLabel::Refresh() {
    Ink::Text* text = m_text.Get();
    if (!text) return;
    auto& progress = TamCore::Canopy::GameCore();
    // A stored level below 0 is repaired when the stage loads; until then name level 1.
    const int level = std::max(progress.GetCurrentLevel(), 0);
    // Without a level order the count falls back to 1, and none is created for a label.
    const int count = LevelOrderManager::Exist() ? LevelOrderManager::Instance()->GetStageCount(level) : 1;
    text->SetText(Format(m_format, level, std::max(progress.GetCurrentStage(), 0), count));
}

}  // namespace TamGameplay
