#include "engine/ui/UiBehaviour.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Ink {

UiParts UiPartsOf(const GameObject* go) {
    UiParts p;
    for (const auto& c : go->Components()) {
        if (c->State().destroyed) continue;
        auto* u = dynamic_cast<UiBehaviour*>(c.get());
        if (!u) continue;
        switch (u->UiKind()) {
            case UiBehaviour::Kind::Rect: if (!p.rect) p.rect = static_cast<RectTransform*>(u); break;
            case UiBehaviour::Kind::Graphic: if (!p.graphic) p.graphic = static_cast<Graphic*>(u); break;
            case UiBehaviour::Kind::Group: if (!p.group) p.group = static_cast<CanvasGroup*>(u); break;
            case UiBehaviour::Kind::Selectable: if (!p.selectable) p.selectable = static_cast<Selectable*>(u); break;
            case UiBehaviour::Kind::Layout: if (!p.layout) p.layout = static_cast<LayoutGroup*>(u); break;
            case UiBehaviour::Kind::Canvas: if (!p.canvas) p.canvas = static_cast<Canvas*>(u); break;
            case UiBehaviour::Kind::Other: break;
        }
    }
    return p;
}

}  // namespace Ink
