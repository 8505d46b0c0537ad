/*
 * Forwards each finger query to the gate in use at that moment, so a newly installed gate takes
 * effect with the next call.
 */
#include "input/TamInput.h"

#include "input/IInputGate.h"

bool TamInput::GetMouseButtonDown(int fingerIndex) { return TamGameplay::InputGate::Get().GetMouseButtonDown(fingerIndex); }
bool TamInput::GetMouseButton(int fingerIndex) { return TamGameplay::InputGate::Get().GetMouseButton(fingerIndex); }
bool TamInput::GetMouseButtonUp(int fingerIndex) { return TamGameplay::InputGate::Get().GetMouseButtonUp(fingerIndex); }
