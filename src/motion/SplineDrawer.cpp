/*
 * Turns a spline into a polyline by sampling it at evenly spaced parameters. Start must create the
 * line renderer before the first fill, and FixedUpdate can repeat the fill so that the line
 * follows a moving spline.
 */
#include "motion/SplineDrawer.h"

#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/world/Renderers.h"

namespace TamGameplay {

INK_REGISTER_TYPE(SplineDrawer);

void SplineDrawer::Start() {
    if (!m_spline) {
        Ink::Log::Error("Spline is null");
        return;
    }
    m_lr = Ink::Ref<Ink::LineRenderer>(LineSetup::Create(this, m_lineTemplate.Get(), m_lineMat, m_lineCurve));
    FillLine();
}

void SplineDrawer::FixedUpdate() {
    if (m_updateInRealtime) FillLine();
}

void SplineDrawer::FillLine() {
    Spline* spline = m_spline.Get();
    Ink::LineRenderer* line = m_lr.Get();
    if (!spline || !line) return;
    int samples = 0;
    // A negative or NaN accuracy fails the test and leaves zero samples. The cap comes before the
    // cast, since converting a float too large for int is undefined. Accuracy 4 gives five samples
    // at 0, 0.25, 0.5, 0.75 and 1.
    if (m_accuracy >= 0.f) samples = static_cast<int>(std::fmin(std::floor(m_accuracy), MAX_SAMPLES - 1)) + 1;
    std::vector<Ink::Vector3> points;
    points.reserve(static_cast<size_t>(samples));
    const float step = 1.f / m_accuracy;
    float tau = 0.f;
    for (int i = 0; i < samples; ++i, tau += step) points.push_back(spline->GetPoint(tau));
    line->SetPositions(points);
}

}  // namespace TamGameplay
