/*
 * Creates a line through LineSetup for each movement of type POSITION, skipping those that get no
 * renderer.
 */
#include "motion/PatternDrawer.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/world/Renderers.h"
#include "motion/PatternMovement.h"

namespace TamGameplay {

INK_REGISTER_TYPE(PatternDrawer);

void PatternDrawer::Start() {
    for (PatternMovement* movement : gameObject()->GetComponents<PatternMovement>()) {
        if (movement->m_type != PatternMovement::TYPE::POSITION) continue;
        // The end points are read once here; a later ApplyOffset on the movement does not update
        // the line.
        if (Ink::LineRenderer* line = LineSetup::Create(this, m_lineTemplate.Get(), m_lineMat, m_lineCurve))
            line->SetPositions({movement->m_initial, movement->m_end});
    }
}

}  // namespace TamGameplay
