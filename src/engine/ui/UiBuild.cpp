/*
 * Assembles canvas objects from code. CreateCanvas makes the root object, and Element makes a
 * child with fixed anchors and size. Stretched starts from Element and then changes its rectangle
 * to fill the parent.
 */
#include "engine/ui/UiBuild.h"

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace Ink::UiBuild {

Canvas* CreateCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    go->AddComponent<CanvasScaler>();
    Canvas* c = go->AddComponent<Canvas>();
    c->SetSortingOrder(sortingOrder);
    return c;
}

GameObject* Element(const std::string& name, Transform* parent, Vector2 anchor, Vector2 size, Vector2 offset) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->AddComponent<RectTransform>()->SetFixed(anchor, size, offset);
    return go;
}

GameObject* Stretched(const std::string& name, Transform* parent) {
    GameObject* go = Element(name, parent);
    // Element has already added the RectTransform, so the lookup finds one and no second is added.
    go->GetComponent<RectTransform>()->SetStretch();
    return go;
}

RectTransform* RectOf(GameObject* go) { return go ? go->GetComponent<RectTransform>() : nullptr; }

}  // namespace Ink::UiBuild
