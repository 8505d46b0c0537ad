/*
 * Registers the icon type and its press handler by name.
 */
#include "ui/AndroidAdIcon.h"

#include "engine/ui/AuthorEvent.h"

using TamGameplay::AndroidAdIcon;
INK_REGISTER_TYPE(AndroidAdIcon);
INK_REGISTER_METHOD(AndroidAdIcon, OnIconPressed);
