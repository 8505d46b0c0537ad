/*
 * Adds the depth flag with a bitwise OR on Awake; without a camera nothing happens.
 */
#include "ui/FixDepthForAndroid.h"

#include "engine/core/GameObject.h"
#include "engine/world/Camera.h"

void FixDepthForAndroid::Awake() {
    if (Ink::Camera* camera = GetComponent<Ink::Camera>())
        camera->m_depthTextureMode |= Ink::Camera::DepthTextureDepth;
}

INK_REGISTER_TYPE(FixDepthForAndroid);
