/*
 * Answers the DriveVehicle event by swapping the drawing vehicle for the driving ones, then
 * choosing a model for each side from ConfigParams and dressing the player's.
 */
#include "battle/SwitchVehicle.h"

#include "flow/GameplayEvents.h"
#include "services/ConfigParams.h"

using namespace Ink;
using TamGameplay::GameplayEvents;

INK_REGISTER_TYPE(SwitchVehicle);

namespace {
// A reference that resolves to nothing is skipped, so a vehicle slot may be left empty.
void SetActive(const Ref<GameObject>& ref, bool active) {
    if (GameObject* go = ref.Get()) go->SetActive(active);
}
}  // namespace

void SwitchVehicle::Awake() { GameplayEvents::DriveVehicle += Callback<void()>(this, &SwitchVehicle::Switchdrive); }

void SwitchVehicle::OnDestroy() { GameplayEvents::DriveVehicle -= Callback<void()>(this, &SwitchVehicle::Switchdrive); }

void SwitchVehicle::Switchdrive() {
    SetActive(m_drawVehicle, false);
    for (const Ref<GameObject>& vehicle : m_driveVehicle) SetActive(vehicle, true);
    InitialiseVehicle();
    // The same test as in InitialiseVehicle, so the looks go on the model just shown; the two must
    // change together.
    const bool player1 = ConfigParams::Instance()->PlayerVehicle == VehicleType::Type1;
    if (const BattleLooks* looks = m_looks.Get()) looks->DressVehicle((player1 ? PlayerVehicle1 : PlayerVEhicle2).Get());
}

void SwitchVehicle::InitialiseVehicle() {
    const ConfigParams& cfg = *ConfigParams::Instance();
    // Type1 shows model 1 and any other value model 2, so the two models of a side get opposite
    // states.
    const bool player1 = cfg.PlayerVehicle == VehicleType::Type1;
    SetActive(PlayerVehicle1, player1);
    SetActive(PlayerVEhicle2, !player1);
    const bool enemy1 = cfg.EnemyVehicle == VehicleType::Type1;
    SetActive(EnemyVehicle1, enemy1);
    SetActive(EnmyVehicle2, !enemy1);
}
