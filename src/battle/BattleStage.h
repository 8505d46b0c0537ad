#pragma once
#include "engine/core/Component.h"
#include "services/ConfigParams.h"

/// What a stage scene sets of the enemy's side. The battle components read ConfigParams once when
/// they start, so the stage lays its values over the shared config while it is loaded and puts the
/// config's own back when it goes. The stage loaded last owns the overlay: the next stage may load
/// before the previous one is gone. Place it first in the scene, ahead of the components that read.
class BattleStage : public Ink::Component {
public:
    VehicleType m_enemyVehicle = VehicleType::Type1;
    int m_enemyHits = -1;       // hits an enemy crew member survives; below 0: the config's
    float m_enemyForce = -1.f;  // push of the enemy vehicle; below 0: the config's

    void Awake() override;
    void OnDestroy() override;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_enemyVehicle", &BattleStage::m_enemyVehicle)
            .Field("m_enemyHits", &BattleStage::m_enemyHits)
            .Field("m_enemyForce", &BattleStage::m_enemyForce);
    }

private:
    int m_token = 0;  // this stage's turn at owning the overlay; 0: never applied
};
