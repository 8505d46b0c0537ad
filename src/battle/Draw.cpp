/*
 * Turns a held touch into ink strokes and later into a chain of blocks. The press event sets
 * m_clicked, and while it is set Update runs DrawFrame, which spends ink, reports the level and
 * adds one world point to both the line renderer and m_allpoints. DrawLine walks m_allpoints with
 * index and current as its cursor, so a later call resumes where the last one ended. Start has to
 * run before the first stroke, because it supplies the depth used to place points.
 */
#include "battle/Draw.h"

#include <cassert>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/world/Camera.h"
#include "engine/world/Physics.h"
#include "flow/GameplayEvents.h"
#include "services/ConfigParams.h"

using namespace Ink;
using TamGameplay::GameplayEvents;

INK_REGISTER_TYPE(Draw);

void Draw::Start() {
    const ConfigParams& cfg = *ConfigParams::Instance();
    m_highLightColor = cfg.highLightColor;
    m_hightLightWidth = cfg.highWidth;
    m_inkSpeed = cfg.inkSpeed;
    m_drawColor = cfg.lineColor;
    Camera* cam = Camera::main();
    // Just z, the distance from the camera, is used later: DrawFrame pairs it with the pointer's x
    // and y.
    if (cam && m_startObj) m_zPos = cam->WorldToScreenPoint(m_startObj->position());
    else Log::Error("Draw: needs a main camera and m_startObj for the drawing depth");
}

void Draw::Awake() { TamGameplay::TouchArea::Input += Callback<void(PressType)>(this, &Draw::TouchArea_Input); }

void Draw::OnDestroy() { TamGameplay::TouchArea::Input -= Callback<void(PressType)>(this, &Draw::TouchArea_Input); }

void Draw::Update() {
    if (m_clicked) DrawFrame();
}

void Draw::TouchArea_Input(PressType type) {
    // This drops UP as well, so whatever sets m_stopDrawing must also clear m_clicked, or Update
    // would keep drawing.
    if (m_stopDrawing) return;
    if (type == PressType::DOWN) {
        SpawnLineRender();
        m_clicked = true;
    } else {
        m_clicked = false;
    }
}

void Draw::SpawnLineRender() {
    const Prefab* prefab = m_linerender.Get();
    GameObject* stroke = prefab ? Instantiate(prefab, transform()) : nullptr;
    LineRenderer* line = stroke ? stroke->GetComponent<LineRenderer>() : nullptr;
    // Stored even when null, so a failed spawn cannot send new points into the previous stroke.
    m_lineRef = Ref<LineRenderer>(line);
    if (!line) return;
    line->m_startColor = m_drawColor;
    line->m_endColor = m_drawColor;
}

void Draw::StopDraw() {
    m_stopDrawing = true;
    m_clicked = false;
}

void Draw::DrawFrame() {
    initialInk -= Time::deltaTime() * m_inkSpeed;
    // There is no return here: the frame that empties the ink still reports its level and records
    // a last point.
    if (initialInk <= 0.f) {
        m_stopDrawing = true;
        m_clicked = false;
    }
    GameplayEvents::Ink.Invoke(initialInk);
    const Vector2 pointer = Input::MousePosition();
    Highlight(pointer);
    Camera* cam = Camera::main();
    if (!cam) return;
    const Vector3 p = cam->ScreenToWorldPoint({pointer.x, pointer.y, m_zPos.z});
    if (LineRenderer* line = m_lineRef.Get()) {
        // The line must grow first, so that the index written next exists.
        line->SetPositionCount(line->positionCount() + 1);
        line->SetPosition(line->positionCount() - 1, p);
    }
    // Strokes share this one list, so DrawLine also lays blocks across the gap between two
    // strokes.
    m_allpoints.push_back(p);
}

void Draw::Highlight(Vector2 pointer) const {
    Camera* cam = Camera::main();
    RaycastInfo hit;
    if (!cam || !Physics::Raycast(cam->ScreenPointToRay({pointer.x, pointer.y, 0.f}), hit) || !hit.transform) return;
    GameObject* target = hit.transform->gameObject();
    Log::Debug(target->GetName());
    if (Outline* outline = target->GetComponent<Outline>()) {
        outline->SetOutlineColor(m_highLightColor);
        outline->SetOutlineWidth(m_hightLightWidth);
    }
}

void Draw::DrawLine() {
    const float s = m_threshhold;
    // With a step of 0 no point would ever count as reached and the loop below would not end;
    // where asserts are compiled out, the next check returns instead.
    assert(s > 0.f && "Draw::DrawLine: m_threshhold must be above 0 (block spacing in world units)");
    // Called again after every point was passed, there is nothing left to lay or to read.
    if (s <= 0.f || index >= static_cast<int>(m_allpoints.size())) return;
    const Transform* block = m_cube.Get();
    current = m_allpoints[static_cast<size_t>(index)];
    while (index < static_cast<int>(m_allpoints.size())) {
        Log::Debug(std::to_string(index));
        const Vector3 p = m_allpoints[static_cast<size_t>(index)];
        // A point is passed once it is nearer than one step; until then each turn lays a block one
        // step closer. With a step of 1, current at x = 0 and a point at x = 2.5, blocks go to 1
        // and 2, then the remaining 0.5 advances index while current stays at 2.
        if (Vec::Distance(p, current) < s) {
            index += 1;
            continue;
        }
        const Vector3 f = Vec::Normalized(p - current);
        const Vector3 next = current + f * s;
        const Vector3 e = Quat::ToEuler(Quat::LookRotation(f, Vec::Up()));
        // Without a block to copy, the walk still advances and uses up the points.
        if (block) Instantiate(block->gameObject(), next, Quat::Euler(e.x + 90.f, e.y, e.z));
        current = next;
    }
}
