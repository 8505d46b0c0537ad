/*
 * Switches collisions off for each listed layer pair on Awake.
 */
#include "battle/CollisionLayers.h"

#include "engine/world/Physics.h"

INK_REGISTER_TYPE(CollisionLayers);

void CollisionLayers::Awake() {
    for (const LayerPair& pair : m_ignore) Ink::Physics::IgnoreLayerCollision(pair.a, pair.b, true);
}
