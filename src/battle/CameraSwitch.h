#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/world/VirtualCamera.h"

/// The battle camera: the drawing camera until the Drive press, then a fight camera that follows
/// the midpoint of the two vehicles and widens as they move apart.
class CameraSwitch : public Ink::Component {
public:
    Ink::Ref<Ink::VirtualCamera> m_drawCam;
    Ink::Ref<Ink::VirtualCamera> m_fightCam;
    Ink::Ref<Ink::VirtualCamera> m_refCam;
    float m_initialCam = 0.f;
    float m_zoomThreshhold = 0.f;
    float m_increaseZoom = 4.f;
    Ink::Ref<Ink::Transform> m_player;
    Ink::Ref<Ink::Transform> m_enemy;
    float m_intiZoom = 60.f;
    float m_initZoom = 60.f;
    Ink::Ref<Ink::Transform> m_followPoint;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_drawCam", &CameraSwitch::m_drawCam)
            .Field("m_fightCam", &CameraSwitch::m_fightCam)
            .Field("m_initialCam", &CameraSwitch::m_initialCam)
            .Field("m_followPoint", &CameraSwitch::m_followPoint);
    }

    /// Subscribes ChangefightCam to DriveVehicle.
    void Awake() override;
    /// The drawing camera is in use; reads the fight camera's lens settings.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Drive press: starts the switch to the fight camera (Changecam).
    void ChangefightCam();
    /// After 0.1 s hands over to the fight camera, which then follows both vehicles.
    Ink::Task Changecam();

private:
    static float HorizontalDistance(const Ink::Vector3& a, const Ink::Vector3& b);
};
