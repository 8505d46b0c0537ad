/*
 * Computes the canvas scale from a constant or from the screen's ratio to the reference
 * resolution. Sizes that are not positive fall back to m_scaleFactor, which keeps the logarithms
 * defined.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace Ink {

INK_REGISTER_TYPE(CanvasScaler);
static const bool s_scaleModeNames = EnumNames<CanvasScaler::ScaleMode>::Register(
    {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}});

float CanvasScaler::ScaleFactor(float screenWidth, float screenHeight) const {
    constexpr float MIN_SCALE = 1e-4f;
    float s = m_scaleFactor;
    if (m_uiScaleMode == ScaleMode::ScaleWithScreenSize && m_referenceResolution.x > 0.f &&
        m_referenceResolution.y > 0.f && screenWidth > 0.f && screenHeight > 0.f) {
        const double lw = std::log2(static_cast<double>(screenWidth) / m_referenceResolution.x);
        const double lh = std::log2(static_cast<double>(screenHeight) / m_referenceResolution.y);
        const double match = Mathf::Clamp01(m_matchWidthOrHeight);
        // Blending logarithms lets opposite ratios cancel: 2 and 0.5 at match 0.5 give 1, not
        // 1.25.
        s = static_cast<float>(std::exp2(lw + (lh - lw) * match));
    }
    return s > MIN_SCALE ? s : MIN_SCALE;
}

}  // namespace Ink
