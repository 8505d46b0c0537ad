#pragma once
#include "engine/core/Component.h"
#include "motion/LineSetup.h"

namespace TamGameplay {

/// Draws the straight path of every POSITION movement of its object as a two-point line.
class PatternDrawer : public Ink::Component {
public:
    Ink::Ref<Ink::GameObject> m_lineTemplate;
    LineMaterial m_lineMat;
    Ink::AnimationCurve m_lineCurve;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_lineTemplate", &PatternDrawer::m_lineTemplate)
            .Field("m_lineMat", &PatternDrawer::m_lineMat)
            .Field("m_lineCurve", &PatternDrawer::m_lineCurve);
    }

    /// Makes one line from m_initial to m_end per POSITION movement.
    void Start() override;
};

}  // namespace TamGameplay
