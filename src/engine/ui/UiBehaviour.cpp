#include "engine/ui/UiBehaviour.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Ink {
namespace {

// Being a canvas component is a property of the class alone, so the cast's answer is kept per
// class: a failed dynamic_cast walks the whole class tree, for every node of every pass.
bool IsUiBehaviour(const Component* c) {
    static std::unordered_map<const std::type_info*, bool> s_answers;
    const std::type_info* type = &typeid(*c);
    auto it = s_answers.find(type);
    if (it == s_answers.end()) it = s_answers.emplace(type, dynamic_cast<const UiBehaviour*>(c) != nullptr).first;
    return it->second;
}

}  // namespace

UiParts UiPartsOf(const GameObject* go) {
    UiParts p;
    for (const auto& c : go->Components()) {
        if (c->State().destroyed || !IsUiBehaviour(c.get())) continue;
        auto* u = static_cast<UiBehaviour*>(c.get());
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
