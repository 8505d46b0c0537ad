/*
 * Records the pose of the scene's bodies once at start and restores them on a click or the space
 * key.
 */
#include "engine/world/DropAgain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/world/Rigidbody.h"

namespace Ink {

INK_REGISTER_TYPE(DropAgain);

// Bodies added after this point are not recorded and so are never put back.
void DropAgain::Start() {
    for (GameObject* root : gameObject()->GetScene()->GetRootGameObjects())
        for (Rigidbody* rb : root->GetComponentsInChildren<Rigidbody>())
            m_starts.push_back({Ref<Rigidbody>(rb), rb->transform()->position(), rb->transform()->rotation()});
}

void DropAgain::Update() {
    if (!Input::GetMouseButtonDown(0) && !Input::GetKeyDown(KeyCode::Space)) return;
    for (const StartPose& s : m_starts)
        if (Rigidbody* rb = s.body.Get()) {
            rb->transform()->SetPositionAndRotation(s.position, s.rotation);
            // Without clearing both velocities the body would leave its start pose at its old
            // speed.
            rb->SetVelocity(Vector3(0.f));
            rb->SetAngularVelocity(Vector3(0.f));
        }
}

}  // namespace Ink
