/*
 * Turns joystick callbacks and two developer keys into calls on TyreManager, which does the
 * pushing and hopping.
 */
#include "battle/PlayerTyre.h"

#include <string>

#include "battle/BattleDirectory.h"
#include "battle/BattleUpgrades.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "services/ConfigParams.h"

using namespace Ink;

INK_REGISTER_TYPE(PlayerTyre);

// Set up in Awake, leaving Start to TyreManager: an override of Start here would replace the one
// that records the tyre offsets.
void PlayerTyre::Awake() {
    BattleDirectory::SetPlayer(FirstTyre());
    const ConfigParams& cfg = *ConfigParams::Instance();
    m_jump = cfg.PlayeJump;
    m_force = BattleUpgrades::DriveForce(cfg.PlayerForce);
}

void PlayerTyre::Update() {
    if (Input::GetKeyDown(KeyCode::A)) JumpBackward();
    if (Input::GetKeyDown(KeyCode::S)) JumpForward();
}

void PlayerTyre::ControlChanged(Vector2 offset) {
    // Every frame the stick is held: format only when debug lines are kept.
    if (Log::Enabled(LogLevel::Debug))
        Log::Debug("(" + std::to_string(offset.x) + ", " + std::to_string(offset.y) + ")");
    Move({offset.x, 0.f, 0.f});
}

void PlayerTyre::ControlStop() { Stop(); }

// Raises the flag alone; m_moveDir is left as it was until ControlChanged sends a new offset.
void PlayerTyre::ControlStart() { m_clickFlag = true; }
