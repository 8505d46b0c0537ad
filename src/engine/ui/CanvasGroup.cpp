#include "engine/ui/CanvasGroup.h"

namespace Ink {

INK_REGISTER_TYPE(CanvasGroup);

}  // namespace Ink
