#pragma once
#include <cstdint>

#include "engine/base/Math.h"
#include "engine/ui/UiBehaviour.h"

namespace Ink {

/// Scale of the canvas on its object: a constant factor, or one that makes the reference
/// resolution fit the screen (blending the width and height ratios logarithmically).
class CanvasScaler : public UiBehaviour {
public:
    enum class ScaleMode : int32_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    static constexpr float REFERENCE_WIDTH = 1080.f;
    static constexpr float REFERENCE_HEIGHT = 1920.f;

    /// Screen pixels per canvas unit for a screen of the given pixel size; never below 1e-4.
    float ScaleFactor(float screenWidth, float screenHeight) const;
    Vector2 referenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vector2 r) { m_referenceResolution = r; }
    void SetScaleMode(ScaleMode mode) { m_uiScaleMode = mode; }
    /// 0 follows the width ratio, 1 the height ratio.
    void SetMatchWidthOrHeight(float match) { m_matchWidthOrHeight = Mathf::Clamp01(match); }

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_uiScaleMode", &CanvasScaler::m_uiScaleMode)
            .Field("m_referenceResolution", &CanvasScaler::m_referenceResolution)
            .Field("m_matchWidthOrHeight", &CanvasScaler::m_matchWidthOrHeight)
            .Field("m_scaleFactor", &CanvasScaler::m_scaleFactor);
    }

private:
    ScaleMode m_uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 m_referenceResolution{REFERENCE_WIDTH, REFERENCE_HEIGHT};
    float m_matchWidthOrHeight = 0.5f;
    float m_scaleFactor = 1.f;
};

}  // namespace Ink
