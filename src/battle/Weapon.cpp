/*
 * Destroys the weapon's scene object on request, if its flag allows.
 */
#include "battle/Weapon.h"

#include "engine/core/Engine.h"

INK_REGISTER_TYPE(Weapon);

void Weapon::DestroyBullet() {
    if (m_isDestroy) Ink::Destroy(gameObject());
}
