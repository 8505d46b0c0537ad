/*
 * Picks a level's palette by wrapping the index round the list, and logs an error whenever it
 * returns null.
 */
#include "services/SimplePaletteManager.h"

#include "engine/base/Log.h"

namespace TamGameplay {

SimplePaletteScriptable* SimplePaletteManager::GetPaletteForLevel(int levelIndex) const {
    if (m_palettes.empty()) {
        Ink::Log::Error("SimplePaletteManager: no palettes are set; add entries to m_palettes");
        return nullptr;
    }
    const int64_t count = static_cast<int64_t>(m_palettes.size());
    // The % of a negative index is negative, hence the added count: with 3 palettes, -1 gives -1,
    // then 2, then 2; index 7 gives 1.
    const int64_t index = ((static_cast<int64_t>(levelIndex) % count) + count) % count;
    SimplePaletteScriptable* palette = m_palettes[static_cast<size_t>(index)].Get();
    if (!palette) Ink::Log::Error("SimplePaletteManager: palette " + std::to_string(index) + " does not load");
    return palette;
}

}  // namespace TamGameplay

using TamGameplay::SimplePaletteManager;
using TamGameplay::SimplePalette;
using TamGameplay::SimplePaletteScriptable;
INK_REGISTER_TYPE(SimplePaletteScriptable);
INK_REGISTER_TYPE(SimplePalette);
INK_REGISTER_TYPE(SimplePaletteManager);
