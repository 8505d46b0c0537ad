/*
 * Copies the anchor's position, not its rotation, and does nothing without an anchor.
 */
#include "battle/JointConfig.h"

using namespace Ink;

INK_REGISTER_TYPE(JointConfig);

void JointConfig::FixedUpdate() {
    if (Transform* anchor = m_joint.Get()) transform()->SetPosition(anchor->position());
}
