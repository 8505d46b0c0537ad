/*
 * Hands the view from the drawing camera to the fight camera after the drive event, then updates
 * the follow point and field of view in Update. m_refCam marks the camera in use and gates that
 * work, and Changecam records the starting distance that later zooming is measured from.
 */
#include "battle/CameraSwitch.h"

#include "battle/BattleDirectory.h"
#include "engine/world/Camera.h"
#include "flow/GameplayEvents.h"
#include "services/ConfigParams.h"

using namespace Ink;
using TamGameplay::GameplayEvents;

INK_REGISTER_TYPE(CameraSwitch);

void CameraSwitch::Awake() { GameplayEvents::DriveVehicle += Callback<void()>(this, &CameraSwitch::ChangefightCam); }

void CameraSwitch::OnDestroy() { GameplayEvents::DriveVehicle -= Callback<void()>(this, &CameraSwitch::ChangefightCam); }

void CameraSwitch::Start() {
    m_refCam = m_drawCam;
    const ConfigParams& cfg = *ConfigParams::Instance();
    m_initZoom = cfg.cameraFov;
    m_increaseZoom = cfg.camZoomFactor;
}

void CameraSwitch::ChangefightCam() { StartCoroutine(Changecam()); }

float CameraSwitch::HorizontalDistance(const Vector3& a, const Vector3& b) {
    Vector3 d = a - b;
    // Height is dropped so that climbing or falling does not count as moving apart.
    d.y = 0.f;
    return Vec::Magnitude(d);
}

Task CameraSwitch::Changecam() {
    co_await WaitForSeconds{0.1f};
    if (VirtualCamera* ref = m_refCam.Get()) ref->SetPriority(0);
    if (Camera* main = Camera::main()) main->m_orthographic = false;
    VirtualCamera* fight = m_fightCam.Get();
    if (fight) {
        fight->m_fieldOfView = m_initZoom;
        fight->SetPriority(20);
    }
    m_refCam = m_fightCam;
    m_player = Ref<Transform>(BattleDirectory::Player());
    m_enemy = Ref<Transform>(BattleDirectory::Enemy());
    // Base value that Update adds to, unlike m_initZoom, which also caps the added zoom.
    if (fight) m_intiZoom = fight->m_fieldOfView;
    Transform* player = m_player.Get();
    Transform* enemy = m_enemy.Get();
    if (player && enemy) m_zoomThreshhold = HorizontalDistance(player->position(), enemy->position());
    if (fight) fight->SetFollow(m_followPoint.Get());
}

void CameraSwitch::Update() {
    VirtualCamera* fight = m_fightCam.Get();
    // Until Changecam has switched m_refCam, the drawing camera is in use and nothing is adjusted.
    if (!fight || m_refCam.Get() != fight) return;
    Transform* player = m_player.Get();
    Transform* enemy = m_enemy.Get();
    if (!player || !enemy) return;
    const Vector3 p = player->position();
    const Vector3 e = enemy->position();
    if (Transform* follow = m_followPoint.Get()) follow->SetPosition({(p.x + e.x) / 2.f, p.y, (p.z + e.z) / 2.f});
    const float zoom = (HorizontalDistance(p, e) - m_zoomThreshhold) * m_increaseZoom;
    // With a start distance of 10, a factor of 4 and a base of 60, a distance of 15 gives 60 + 20
    // = 80. Outside the range the last value stays.
    if (zoom > 0.f && zoom < m_initZoom) fight->m_fieldOfView = m_intiZoom + zoom;
}
