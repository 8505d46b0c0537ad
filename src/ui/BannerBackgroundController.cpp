/*
 * Registers the backdrop type with the engine; its behaviour is entirely inline.
 */
#include "ui/BannerBackgroundController.h"

using TamGameplay::BannerBackgroundController;
INK_REGISTER_TYPE(BannerBackgroundController);
