#pragma once
#include "engine/core/Component.h"
#include "motion/LineSetup.h"
#include "motion/Spline.h"

namespace Ink {
class LineRenderer;
}

namespace TamGameplay {

/// Draws a spline as a polyline of ⌊m_accuracy⌋ + 1 world-space samples.
class SplineDrawer : public Ink::Component {
public:
    bool m_updateInRealtime = false;
    Ink::Ref<Spline> m_spline;
    Ink::Ref<Ink::GameObject> m_lineTemplate;
    LineMaterial m_lineMat;
    Ink::AnimationCurve m_lineCurve;
    float m_accuracy = 100.f;
    Ink::Ref<Ink::LineRenderer> m_lr;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_updateInRealtime", &SplineDrawer::m_updateInRealtime)
            .Field("m_spline", &SplineDrawer::m_spline)
            .Field("m_lineTemplate", &SplineDrawer::m_lineTemplate)
            .Field("m_lineMat", &SplineDrawer::m_lineMat)
            .Field("m_lineCurve", &SplineDrawer::m_lineCurve)
            .Field("m_accuracy", &SplineDrawer::m_accuracy);
    }

    /// Creates the line and fills it; logs "Spline is null" and does nothing without a spline.
    void Start() override;
    /// Refills the line every physics step when m_updateInRealtime.
    void FixedUpdate() override;

    /// The line renderer drawn into, or none before Start or when the template has none.
    Ink::LineRenderer* LineRender() const { return m_lr.Get(); }
    /// Resamples the spline into the line (nothing without a spline or a line).
    void FillLine();

private:
    // A cap on samples keeps a mistyped accuracy from allocating without bound.
    static constexpr int MAX_SAMPLES = 1 << 20;
};

}  // namespace TamGameplay
