/*
 * Adding a target copies an indicator template under this layer and appends an entry that ties the
 * copy to a world object. After each frame's updates, LateUpdate takes one snapshot of the camera
 * and screen and runs every entry that still has an indicator through placement, which decides
 * visibility, position, turn and scale. Placement hands back the enter or exit callback instead of
 * calling it, because a callback may change the entry list. Entries are addressed either by list
 * index, which shifts on removal, or by unique id, which does not.
 */
#include "ui/OnScreenIndicators.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/world/RenderSystem.h"

INK_REGISTER_TYPE_AS(OnScreenIndicators, "OnScreenIndicators");

using Ink::Vector2;
using Ink::Vector3;

// Screen size is read once here, so the move speed keeps its value if the resolution changes
// later. A 1080 x 1920 screen has a diagonal of about 2203 pixels, which gives a step of about 11.
// The camera is also set here, replacing one passed to SetTargetCamera earlier.
void OnScreenIndicators::Awake() {
    s_instance = Ink::Ref<OnScreenIndicators>(this);
    const Ink::RenderSystem& rs = Ink::RenderSystem::Get();
    const Vector2 screen(static_cast<float>(rs.ScreenWidth()), static_cast<float>(rs.ScreenHeight()));
    m_moveSpeedScaled = Ink::Vec::Magnitude(screen) * MOVE_SPEED;
    m_targetCamera = Ink::Ref<Ink::Camera>(Ink::Camera::main());
    // The default template takes the next free index, which is 0 as long as nothing was registered
    // before Awake; AddTarget's default index relies on that.
    m_indicators.push_back(m_indicatorModel.Get());
}

// Drops the entries without destroying their indicators, which were instantiated under this
// layer's own transform.
void OnScreenIndicators::OnDestroy() {
    BaseBehaviour::OnDestroy();
    m_targetData.clear();
}

void OnScreenIndicators::RegisterIndicatorObject(const Ink::Prefab* indicator) { m_indicators.push_back(indicator); }

int OnScreenIndicators::AddTarget(Ink::GameObject* target, const Ink::Prefab* indicator, bool forceShowOnScreen,
                                  const Callback& enter, const Callback& exit) {
    if (!indicator) {
        Ink::Log::Error("OnScreenIndicators.AddTarget: no indicator template; pass one or use the model index");
        return -1;
    }
    // Templates are matched by pointer, so passing the same prefab again reuses its index instead
    // of growing the list.
    auto it = std::find(m_indicators.begin(), m_indicators.end(), indicator);
    if (it == m_indicators.end()) {
        RegisterIndicatorObject(indicator);
        // Registering appends to the vector and may reallocate it, so the old iterator cannot be
        // used; the new template is the last element.
        it = m_indicators.end() - 1;
    }
    return AddTarget(target, forceShowOnScreen, static_cast<int>(it - m_indicators.begin()), enter, exit);
}

int OnScreenIndicators::AddTarget(Ink::GameObject* target, bool forceShowOnScreen, int indicatorModelIndex,
                                  const Callback& enter, const Callback& exit) {
    if (indicatorModelIndex < 0) {
        Ink::Log::Error("OnScreenIndicators.AddTarget: model index " + std::to_string(indicatorModelIndex) +
                        " is negative; pass 0 for the default indicator or an index from RegisterIndicatorObject");
        return -1;
    }
    const size_t index = static_cast<size_t>(indicatorModelIndex);
    // An index past the end falls back to the default template, for example 5 in a list of two. A
    // null stored within the list is not replaced and is refused by the check below.
    const Ink::Prefab* model = index < m_indicators.size() ? m_indicators[index] : m_indicatorModel.Get();
    if (!model || !target) {
        Ink::Log::Error("OnScreenIndicators.AddTarget: " + std::string(target ? "no indicator template is set" : "no target") +
                        "; set m_indicatorModel and pass a live target");
        return -1;
    }
    Ink::GameObject* copy = Ink::Instantiate(model, transform());
    if (!copy) return -1;
    OnScreenIndicatorTargetData entry;
    entry.target = Ink::Ref<Ink::GameObject>(target);
    entry.indicator = Ink::Ref<Ink::GameObject>(copy);
    // Ids count up from 0 and are not handed out again after a removal, so they never clash with
    // the -1 that reports failure.
    entry.uniqueId = m_nextUniqueId++;
    entry.forceShowOnScreen = forceShowOnScreen;
    entry.EnterScreenCallback = enter;
    entry.ExitScreenCallback = exit;
    m_targetData.push_back(std::move(entry));
    return m_targetData.back().uniqueId;
}

// Only the first match goes, so a target added twice needs two calls. The erase invalidates the
// iterator, which is why the loop returns straight after it. No exit callback is called.
void OnScreenIndicators::RemoveTarget(Ink::GameObject* target) {
    for (auto it = m_targetData.begin(); it != m_targetData.end(); ++it) {
        if (it->target.Get() != target) continue;
        if (Ink::GameObject* indicator = it->indicator.Get()) Ink::Destroy(indicator);
        m_targetData.erase(it);
        return;
    }
}

void OnScreenIndicators::ClearAllTargets() {
    for (auto& entry : m_targetData)
        if (Ink::GameObject* indicator = entry.indicator.Get()) Ink::Destroy(indicator);
    m_targetData.clear();
}

// Takes a list position, not a unique id; GetIndicatorIndex converts one to the other. The flag is
// only stored here and reaches the indicator the next time Place gets to its end.
void OnScreenIndicators::ToggleIndicator(int index, bool isActive) {
    if (index >= 0 && static_cast<size_t>(index) < m_targetData.size())
        m_targetData[static_cast<size_t>(index)].active = isActive;
}

int OnScreenIndicators::GetIndicatorIndex(int32_t uniqueId) const {
    for (size_t i = 0; i < m_targetData.size(); ++i)
        if (m_targetData[i].uniqueId == uniqueId) return static_cast<int>(i);
    return -1;
}

// Returns false without a camera or with an empty screen, and LateUpdate then hides the
// indicators. The size check also protects Place, which divides by the screen's width and height.
bool OnScreenIndicators::TakeView(View& view) const {
    const Ink::Camera* camera = m_targetCamera.Get();
    const Ink::RenderSystem& rs = Ink::RenderSystem::Get();
    view.screen = Vector2(static_cast<float>(rs.ScreenWidth()), static_cast<float>(rs.ScreenHeight()));
    if (!camera || !(view.screen.x > 0.f && view.screen.y > 0.f)) return false;
    view.projection = camera->Projection();
    view.pose = camera->Pose();
    view.toCamera = glm::mat3_cast(Ink::Quat::Inverse(Ink::Quat::Normalize(view.pose.rotation)));
    view.orthographic = view.projection.orthographic;
    // Half the visible height: the orthographic size itself, or the tangent of half the field of
    // view at depth 1. A 60 degree view gives about 0.577, and an aspect of 0.5 then makes the
    // half width about 0.289.
    const float halfHeight = view.orthographic ? view.projection.orthographicSize
                                               : Ink::Mathf::Tan(view.projection.fieldOfView * 0.5f * Ink::Mathf::DEG2RAD);
    view.half = Vector2(halfHeight * view.projection.Aspect(), halfHeight);
    const Ink::Transform* parent = transform()->parent();
    const Ink::RectTransform* area = parent ? parent->GetComponent<Ink::RectTransform>() : nullptr;
    // Positions are worked out in the rectangle of this layer's parent; without one, screen pixels
    // serve as canvas units.
    view.area = area ? Vector2(area->rect().width, area->rect().height) : view.screen;
    // The scaled speed is a distance per frame by default and a distance per second when
    // m_framerateIndependent is set.
    view.moveStep = m_moveSpeedScaled * (m_framerateIndependent ? Ink::Time::deltaTime() : 1.f);
    return true;
}

bool OnScreenIndicators::View::Sees(const Vector3& v) const {
    // Behind the camera the projection mirrors through the centre and may land inside the view.
    if (!(v.z > 0.f)) return false;
    // A perspective view widens with depth: with a half width of 0.5, a point at depth 10 is seen
    // up to 5 units to either side. An orthographic box keeps its size.
    const float scale = orthographic ? 1.f : v.z;
    return std::fabs(v.x) <= half.x * scale && std::fabs(v.y) <= half.y * scale;
}

bool OnScreenIndicators::March(const Ink::Transform* target, const View& view, Vector3& point) const {
    // The line is straight in camera space too: each step adds the same offset.
    const Vector3 stepWorld = target->forward() * m_projectionStep;
    const Vector3 step = view.toCamera * stepWorld;
    Vector3 v = view.ToCamera(point);
    // Starts one step out, because Place calls this only after finding the target's own position
    // out of view.
    for (int i = 1; i <= MAX_ITERATIONS; ++i) {
        v += step;
        if (view.Sees(v)) {
            point += stepWorld * static_cast<float>(i);
            return true;
        }
    }
    // With the default step of 1 this lies 1000 units ahead. Place uses it for this frame and, as
    // false is returned, marches again on the next.
    point += stepWorld * static_cast<float>(MAX_ITERATIONS);
    return false;
}

void OnScreenIndicators::LateUpdate() {
    View view;
    const bool canPlace = m_showing && TakeView(view);
    // By index, calling back after the entry is placed: a callback may add or remove targets.
    for (size_t i = 0; i < m_targetData.size(); ++i) {
        OnScreenIndicatorTargetData& entry = m_targetData[i];
        Ink::GameObject* indicator = entry.indicator.Get();
        if (!indicator) continue;
        // An entry whose target is gone stays in the list, hidden, until it is removed. Entries
        // skipped here get no enter or exit notification.
        if (!canPlace || !entry.target) {
            indicator->SetActive(false);
            continue;
        }
        // Held by value, so it survives if the callback erases this entry or makes the vector
        // reallocate; entry must not be touched after the call.
        const Callback notification = Place(entry, view);
        notification();
    }
}

Vector2 OnScreenIndicators::EdgePoint(const Vector3& s, const Vector2& screen) {
    const Vector2 half = screen * 0.5f;
    Vector2 d(s.x - half.x, s.y - half.y);
    if (s.z < 0.f) d = -d;  // undo the mirror of a point behind the camera
    // Distance from the centre relative to the edge, where 1 lies on it. On a 1000 x 2000 screen,
    // (600, 1500) behind the camera flips to the offset (-100, -500) with a reach of 0.5, is
    // doubled to (-200, -1000) and ends at (300, 0) on the bottom edge.
    const float reach = std::max(std::fabs(d.x) / half.x, std::fabs(d.y) / half.y);
    if (!(reach > 1e-6f)) return Vector2(half.x, -1.f);  // straight behind: the bottom edge
    // A point behind the camera may project inside the screen: push it out to the edge it points to.
    if (s.z < 0.f && reach < 1.f) d /= reach;
    return half + d;
}

// Neither flag is ever reset, so an entry reports one enter and one exit in its lifetime, and the
// exit only after an enter. A target that starts off screen reports nothing until it has been
// seen.
OnScreenIndicators::Callback OnScreenIndicators::Notify(OnScreenIndicatorTargetData& entry, bool entered) {
    if (entered) {
        if (entry.onScreenNotified) return {};
        entry.onScreenNotified = true;
        return entry.EnterScreenCallback;
    }
    if (!entry.onScreenNotified || entry.outOfScreenNotified) return {};
    entry.outOfScreenNotified = true;
    return entry.ExitScreenCallback;
}

OnScreenIndicators::Callback OnScreenIndicators::Place(OnScreenIndicatorTargetData& entry, const View& view) {
    Ink::GameObject* indicator = entry.indicator.Get();
    const Ink::Transform* target = entry.target->transform();
    Vector3 p = target->position();
    const bool onScreen = view.Sees(view.ToCamera(p));
    Callback notification;
    if (onScreen) {
        // Forgets the projected point, so the next time the target leaves the screen a new march
        // is made. Until then a point found in view is reused, even if the target moves.
        entry.projectionCalculated = false;
        entry.wasOnScreen = true;
        notification = Notify(entry, true);
        entry.onceOnScreen = true;
    } else {
        if (m_projectDirection) {
            if (entry.projectionCalculated) {
                p = entry.projectedPosition;
            } else {
                entry.projectionCalculated = March(target, view, p);
                entry.projectedPosition = p;
            }
        }
        notification = Notify(entry, false);
    }
    // With m_clearOnScreenExit the indicator disappears once a target that has been seen leaves
    // the screen; without it, the indicator is hidden while the target is on screen unless forced.
    // Returning here leaves wasOnScreen as it was, so an indicator hidden on screen jumps to its
    // place when it reappears.
    if ((!onScreen && m_clearOnScreenExit && entry.onceOnScreen) ||
        (onScreen && !m_clearOnScreenExit && !entry.forceShowOnScreen)) {
        indicator->SetActive(false);
        return notification;
    }
    const Vector3 s = view.projection.WorldToScreenPoint(view.pose, p);
    const Vector2 edge = (s.z > 0.f) ? Vector2(s.x, s.y) : EdgePoint(s, view.screen);
    const Vector2 area = view.area;
    // Scales pixels to canvas units, clamps inside the buffer, then measures from the centre.
    // Pixel 1500 on a 1000 wide screen with a 500 wide area and a buffer of 50 becomes 750, clamps
    // to 450 and ends at 200.
    const float x = Ink::Mathf::Clamp(edge.x * area.x / view.screen.x, m_edgeBuffer, area.x - m_edgeBuffer) - area.x * 0.5f;
    const float y = Ink::Mathf::Clamp(edge.y * area.y / view.screen.y, m_edgeBuffer, area.y - m_edgeBuffer) - area.y * 0.5f;
    Ink::Transform* t = indicator->transform();
    Ink::RectTransform* rect = indicator->GetComponent<Ink::RectTransform>();
    const Vector2 current = rect ? rect->anchoredPosition() : Vector2(t->localPosition());
    const Vector2 goal(x, y);
    Vector2 placed = goal;
    // While the target is on screen, and on the first placement after that, the indicator jumps to
    // its goal; later off-screen frames glide by at most moveStep.
    if (!entry.wasOnScreen) {
        const Vector3 moved = Ink::Vec::MoveTowards(Vector3(current, 0.f), Vector3(goal, 0.f), view.moveStep);
        placed = Vector2(moved.x, moved.y);
    }
    if (rect) rect->SetAnchoredPosition(placed);
    else t->SetLocalPosition(Vector3(placed, 0.f));
    if (m_rotate) {
        // No rotation corresponds to a position straight above the centre; one straight to the
        // right gives 0 - 90 = -90 degrees.
        const float angle = Ink::Mathf::Atan2(y, x) * Ink::Mathf::RAD2DEG - 90.f;
        t->SetLocalRotation(Ink::Quat::Euler(Vector3(0.f, 0.f, angle)));
    }
    if (m_scaleWithDistance) {
        const Vector2 off((edge.x - view.screen.x * 0.5f) / view.screen.x, (edge.y - view.screen.y * 0.5f) / view.screen.y);
        const float d = Ink::Vec::Magnitude(off);
        // Uses the unclamped position, so the scale keeps changing beyond the edge. With limits 1
        // and 2, half a screen from the centre or nearer gives 2, 0.75 of a screen gives 1.5, and
        // a whole screen or more gives 1.
        const float c = Ink::Mathf::Clamp((m_maxScale - m_minScale) * DOUBLE_SCREEN_SIZE * d, m_minScale, m_maxScale);
        const float scale = m_maxScale - c + m_minScale;
        const float shown = entry.wasOnScreen ? scale : Ink::Mathf::MoveTowards(t->localScale().x, scale, SCALE_SPEED);
        t->SetLocalScale(Vector3(shown, shown, shown));
    }
    indicator->SetActive(entry.active);
    entry.wasOnScreen = false;
    return notification;
}
