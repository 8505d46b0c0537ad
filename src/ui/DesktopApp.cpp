/*
 * Destroys its own component in Start, leaving the object alive.
 */
#include "ui/DesktopApp.h"

#include "engine/core/Engine.h"

void DesktopApp::Start() { Ink::Destroy(this); }

INK_REGISTER_TYPE(DesktopApp);
