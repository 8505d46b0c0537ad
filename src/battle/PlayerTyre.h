#pragma once
#include "battle/TyreManager.h"
#include "input/IJoyControllable.h"

/// The player's driving vehicle: steered by the on-screen joystick on its own object, hopped by
/// the developer keys A (back tyres) and S (front tyres).
class PlayerTyre : public TyreManager, public TamGameplay::IJoyControllable {
public:
    template <class B>
    static void Reflect(B& b) { TyreManager::Reflect(b); }

    /// Registers the first tyre as the player's vehicle and reads the force and jump strength.
    void Awake() override;
    void Update() override;

    /// Joystick moved: drives along the offset's x (screen widths, any length).
    void ControlChanged(Ink::Vector2 offset) override;
    /// Joystick released: stops pushing.
    void ControlStop() override;
    /// Joystick pressed: driving on, in the last direction.
    void ControlStart() override;
};
