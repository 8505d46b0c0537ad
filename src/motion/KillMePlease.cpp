/*
 * Schedules one delayed Ink::Destroy of the object, from Awake or Start, which test m_onAwake in
 * opposite senses.
 */
#include "motion/KillMePlease.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

namespace TamGameplay {

INK_REGISTER_TYPE(KillMePlease);

void KillMePlease::Awake() {
    if (m_onAwake) Ink::Destroy(gameObject(), m_killTime);
}

void KillMePlease::Start() {
    if (!m_onAwake) Ink::Destroy(gameObject(), m_killTime);
}

}  // namespace TamGameplay
