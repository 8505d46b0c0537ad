#pragma once
#include "battle/TyreManager.h"

/// The player's driving vehicle: steered by the on-screen joystick, hopped by the developer keys
/// A (back tyres) and S (front tyres).
class PlayerTyre : public TyreManager {
public:
    template <class B>
    static void Reflect(B& b) { TyreManager::Reflect(b); }

    /// Registers the first tyre as the player's vehicle and reads the force and jump strength.
    void Awake() override;
    void Update() override;

    /// Joystick moved: drives along the offset's x (screen widths, any length).
    virtual void ControlChanged(Ink::Vector2 offset);
    /// Joystick released: stops pushing.
    virtual void ControlStop();
    /// Joystick pressed: driving on, in the last direction.
    virtual void ControlStart();
};
