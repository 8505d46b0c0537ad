#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/resources/Resources.h"

namespace TamGameplay {

/// Base of palette assets; subclasses carry the colours.
class SimplePaletteScriptable : public Ink::Asset {};

/// A palette of named colour roles for one level ("Configs/Palettes/...").
class SimplePalette : public SimplePaletteScriptable {
public:
    Ink::Color m_skyColor{0.55f, 0.78f, 0.95f, 1.f};
    Ink::Color m_groundColor{0.42f, 0.62f, 0.30f, 1.f};
    Ink::Color m_platformColor{0.60f, 0.45f, 0.30f, 1.f};
    Ink::Color m_accentColor{0.95f, 0.75f, 0.20f, 1.f};
    std::vector<Ink::Color> m_extraColors;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_skyColor", &SimplePalette::m_skyColor)
            .Field("m_groundColor", &SimplePalette::m_groundColor)
            .Field("m_platformColor", &SimplePalette::m_platformColor)
            .Field("m_accentColor", &SimplePalette::m_accentColor)
            .Field("m_extraColors", &SimplePalette::m_extraColors);
    }
};

}  // namespace TamGameplay
