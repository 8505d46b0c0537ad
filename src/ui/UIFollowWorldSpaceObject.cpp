/*
 * Places a UI element at its target's canvas position plus an offset, at Start and again after
 * each frame's updates. Follow leaves the element where it is when the target or canvas is missing
 * or m_follow is off.
 */
#include "ui/UIFollowWorldSpaceObject.h"

#include "engine/ui/RectTransform.h"
#include "ui/CanvasPositioningExtensions.h"
#include "ui/ScreenManager.h"

INK_REGISTER_TYPE_AS(UIFollowWorldSpaceObject, "UIFollowWorldSpaceObject");

void UIFollowWorldSpaceObject::Start() {
    // A canvas set in data or by SetCanvas beforehand wins over the screen manager's.
    if (!m_canvas && TamUserInterface::ScreenManager::Exist())
        m_canvas = Ink::Ref<Ink::Canvas>(TamUserInterface::ScreenManager::Instance()->GetCanvas());
    Follow();
}

// After the frame's updates, so the target has moved first.
void UIFollowWorldSpaceObject::LateUpdate() { Follow(); }

void UIFollowWorldSpaceObject::Follow() {
    const Ink::Transform* target = m_followTarget.Get();
    const Ink::Canvas* canvas = m_canvas.Get();
    if (!target || !canvas || !m_follow) return;
    const Ink::Vector3 p = CanvasPositioningExtensions::WorldToCanvasPosition(canvas, target->position());
    const Ink::Vector2 placed(p.x + m_offset.x, p.y + m_offset.y);
    if (Ink::RectTransform* rect = GetComponent<Ink::RectTransform>()) rect->SetAnchoredPosition(placed);
    else transform()->SetLocalPosition(Ink::Vector3(placed, 0.f));
}
