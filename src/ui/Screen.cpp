/*
 * Hands both presses to ScreenManager::PopScreen, which also destroys the popped screen; an
 * override decides whether that still happens.
 */
#include "ui/Screen.h"

#include "engine/ui/AuthorEvent.h"
#include "ui/ScreenManager.h"

namespace TamUserInterface {

INK_REGISTER_TYPE_AS(Screen, "Screen");
INK_REGISTER_METHOD(Screen, OnBackPressed);
INK_REGISTER_METHOD(Screen, OnBlackClicked);

void Screen::OnBackPressed() { ScreenManager::Instance()->PopScreen(); }

void Screen::OnBlackClicked() { ScreenManager::Instance()->PopScreen(); }

}  // namespace TamUserInterface
