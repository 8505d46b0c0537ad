#pragma once
#include <vector>

#include "flow/MonoSingleton.h"
#include "services/DerivedAssetRef.h"
#include "services/SimplePaletteScriptable.h"

namespace TamGameplay {

/// The level palettes, in the order levels use them (author-set m_palettes).
class SimplePaletteManager : public TamCore::Utils::MonoSingleton<SimplePaletteManager> {
public:
    std::vector<DerivedAssetRef<SimplePaletteScriptable>> m_palettes;

    /// The palette at levelIndex modulo the list length (a negative index wraps from the end); none,
    /// with an error, when the list is empty. Valid for the current call.
    SimplePaletteScriptable* GetPaletteForLevel(int levelIndex) const;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_palettes", &SimplePaletteManager::m_palettes);
    }
};

}  // namespace TamGameplay
