#pragma once
#include "engine/base/Math.h"
#include "services/GenericConfig.h"

/// Which of the two vehicle models a side uses.
enum class VehicleType { Type1 = 0, Type2 = 1 };

/// The battle's tuning values, a configuration asset shipped as "Configs/ConfigParams". Read once
/// by each battle component when it starts. When the asset is missing, Instance reports it once
/// and hands out these defaults, so it is never none.
class ConfigParams : public TamGameplay::GenericConfig<ConfigParams> {
public:
    float inkSpeed = 0.1f;
    int noOfHit = 1;
    float PlayerForce = 70.f;
    float EnemyForce = 0.f;
    float PlayeJump = 0.02f;
    Ink::Color lineColor{0.f, 0.f, 0.f, 0.f};
    float tyreSpeed = 0.f;
    float camZoomFactor = 4.f;
    Ink::PrefabRef Puff;
    float highWidth = 10.f;
    Ink::Color highLightColor{0.f, 0.f, 0.f, 0.f};
    float characterScale = 0.7f;
    int playerHit = 2;
    int enmyhit = 0;
    VehicleType PlayerVehicle = VehicleType::Type1;
    VehicleType EnemyVehicle = VehicleType::Type1;
    float cameraFov = 60.f;
    /// Fights lead on through result screens and the stages; false restarts the same stage after every fight.
    bool campaign = true;

    /// Called by Instance when no asset was found: reports it once and uses the defaults above.
    static void CreateConfig();
    /// Forgets the shared asset and the defaults stand-in (tests, content reloads).
    static void ResetInstance();

    template <class B>
    static void Reflect(B& b) {
        b.Field("inkSpeed", &ConfigParams::inkSpeed)
            .Field("noOfHit", &ConfigParams::noOfHit)
            .Field("PlayerForce", &ConfigParams::PlayerForce)
            .Field("EnemyForce", &ConfigParams::EnemyForce)
            .Field("PlayeJump", &ConfigParams::PlayeJump)
            .Field("lineColor", &ConfigParams::lineColor)
            .Field("tyreSpeed", &ConfigParams::tyreSpeed)
            .Field("camZoomFactor", &ConfigParams::camZoomFactor)
            .Field("Puff", &ConfigParams::Puff)
            .Field("highWidth", &ConfigParams::highWidth)
            .Field("highLightColor", &ConfigParams::highLightColor)
            .Field("characterScale", &ConfigParams::characterScale)
            .Field("playerHit", &ConfigParams::playerHit)
            .Field("enmyhit", &ConfigParams::enmyhit)
            .Field("PlayerVehicle", &ConfigParams::PlayerVehicle)
            .Field("EnemyVehicle", &ConfigParams::EnemyVehicle)
            .Field("cameraFov", &ConfigParams::cameraFov)
            .Field("campaign", &ConfigParams::campaign);
    }
};
