#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "battle/BattleLooks.h"
#include "engine/core/GameObject.h"

/// At the Drive press, swaps the drawing vehicle for the driving vehicles and shows, for each
/// side, the vehicle model chosen in the configuration.
class SwitchVehicle : public Ink::Component {
public:
    Ink::Ref<Ink::GameObject> m_drawVehicle;
    std::vector<Ink::Ref<Ink::GameObject>> m_driveVehicle;
    Ink::Ref<Ink::GameObject> PlayerVehicle1;
    Ink::Ref<Ink::GameObject> PlayerVEhicle2;
    Ink::Ref<Ink::GameObject> EnemyVehicle1;
    Ink::Ref<Ink::GameObject> EnmyVehicle2;
    Ink::AssetRef<BattleLooks> m_looks{BattleLooks::PATH};  // the shop's looks on the player's vehicle

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_drawVehicle", &SwitchVehicle::m_drawVehicle)
            .Field("m_driveVehicle", &SwitchVehicle::m_driveVehicle)
            .Field("PlayerVehicle1", &SwitchVehicle::PlayerVehicle1)
            .Field("PlayerVEhicle2", &SwitchVehicle::PlayerVEhicle2)
            .Field("EnemyVehicle1", &SwitchVehicle::EnemyVehicle1)
            .Field("EnmyVehicle2", &SwitchVehicle::EnmyVehicle2)
            .Field("m_looks", &SwitchVehicle::m_looks);
    }

    /// Subscribes Switchdrive to DriveVehicle.
    void Awake() override;
    void OnDestroy() override;

    /// Hides the drawing vehicle, activates the driving vehicles in order, picks the models and
    /// dresses the player's in the looks equipped in the shop.
    void Switchdrive();
    /// Shows model 1 or 2 of each side by the configured vehicle types.
    void InitialiseVehicle();
};
