/*
 * Records finger strokes as world points while ink lasts, then turns them into blocks. A press
 * opens a stroke and sets m_clicked, Update adds a point per frame through DrawFrame, and the
 * Drive press ends drawing before LayShield reads the points. The strokes share m_allpoints, with
 * m_strokeStarts marking where each begins. LayAlong does the spacing for both DrawLine and
 * LayShield.
 */
#include "battle/Draw.h"

#include <cassert>
#include <cmath>
#include <string>

#include "battle/BattleDirectory.h"
#include "battle/BattleUpgrades.h"
#include "battle/PlatFormContainer.h"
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
    // A bigger supply lasts longer; the gauge still reads 1 when full.
    m_inkSpeed = cfg.inkSpeed / BattleUpgrades::InkFactor();
    m_drawColor = cfg.lineColor;
    Camera* cam = Camera::main();
    // DrawFrame uses just the z of this point, as the distance from the camera at which strokes
    // lie.
    if (cam && m_startObj) m_zPos = cam->WorldToScreenPoint(m_startObj->position());
    else Log::Error("Draw: needs a main camera and m_startObj for the drawing depth");
}

void Draw::Awake() {
    TamGameplay::TouchArea::Input += Callback<void(PressType)>(this, &Draw::TouchArea_Input);
    GameplayEvents::DriveVehicle += Callback<void()>(this, &Draw::OnDrive);
}

void Draw::OnDestroy() {
    TamGameplay::TouchArea::Input -= Callback<void(PressType)>(this, &Draw::TouchArea_Input);
    GameplayEvents::DriveVehicle -= Callback<void()>(this, &Draw::OnDrive);
}

void Draw::Update() {
    if (m_clicked) DrawFrame();
}

void Draw::TouchArea_Input(PressType type) {
    if (m_stopDrawing) return;
    if (type == PressType::DOWN) {
        // Taken before the stroke has points, so it is the index its first point will get.
        m_strokeStarts.push_back(m_allpoints.size());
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
    // Stored even when null, so a failed spawn does not make DrawFrame extend the previous
    // stroke's line. The points are still recorded for the shield.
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
    // The frame that empties the ink still adds its point; Update stops calling from the next one.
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
        line->SetPositionCount(line->positionCount() + 1);
        line->SetPosition(line->positionCount() - 1, p);
    }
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
    assert(s > 0.f && "Draw::DrawLine: m_threshhold must be above 0 (block spacing in world units)");
    // Called again after every point was passed, there is nothing left to lay or to read.
    if (s <= 0.f || index >= static_cast<int>(m_allpoints.size())) return;
    const Transform* block = m_cube.Get();
    // index survives between calls, so a later call starts at the first point not yet passed and
    // measures from there.
    current = m_allpoints[static_cast<size_t>(index)];
    LayAlong(m_allpoints, index, current, s, [block](Vector3 at, Quaternion rotation) {
        if (block) Instantiate(block->gameObject(), at, rotation);
    });
}

void Draw::LayAlong(const std::vector<Vector3>& points, int& index, Vector3& current, float spacing,
                    const std::function<void(Vector3, Quaternion)>& place) {
    // A placed block does not advance index, so a long gap gets several blocks. For x at 0, 0.4
    // and 2.5 with spacing 1, blocks go to 1 and 2, and the last 0.5 gets none. Spacing must be
    // above 0, or no point would ever count as passed and the loop would not end.
    while (index < static_cast<int>(points.size())) {
        if (Log::Enabled(LogLevel::Debug)) Log::Debug(std::to_string(index));
        const Vector3 p = points[static_cast<size_t>(index)];
        if (Vec::Distance(p, current) < spacing) {
            index += 1;
            continue;
        }
        const Vector3 f = Vec::Normalized(p - current);
        const Vector3 next = current + f * spacing;
        const Vector3 e = Quat::ToEuler(Quat::LookRotation(f, Vec::Up()));
        // The extra 90 degrees of pitch turn the block's forward axis from along the piece to
        // across it.
        place(next, Quat::Euler(e.x + 90.f, e.y, e.z));
        current = next;
    }
}

void Draw::OnDrive() {
    StopDraw();
    LayShield();
}

int Draw::LayShield() {
    if (m_allpoints.empty()) return 0;
    PlatFormContainer* deck = BattleDirectory::PLatform();
    const Prefab* prefab = m_shieldBlock.Get();
    if (!deck || !prefab || m_threshhold <= 0.f) {
        Log::Warning("Draw: the strokes make no shield without the player's platforms, a block template and a spacing above 0");
        return 0;
    }
    Transform* carrier = deck->transform();
    const float plane = carrier->position().z;
    Camera* cam = Camera::main();
    // A stroke lies at the drawing depth; the blocks go where the camera sees it in the plane the
    // crews fight in, so the shield shows where it was drawn and stands in the arrows' way.
    auto onPlane = [cam, plane](Vector3 p) {
        if (!cam) return Vector3(p.x, p.y, plane);
        const Vector3 eye = cam->transform()->position();
        const Vector3 d = p - eye;
        if (std::fabs(d.z) < 1e-6f) return Vector3(p.x, p.y, plane);
        // Stretches the ray from the camera until it meets the plane: with the eye at z -10, the
        // point at -5 and the plane at 0, the factor is 10 / 5 = 2. A ray almost parallel to the
        // plane has no usable crossing and is handled above.
        return eye + d * ((plane - eye.z) / d.z);
    };
    int laid = 0;
    for (size_t s = 0; s < m_strokeStarts.size(); ++s) {
        const size_t from = m_strokeStarts[s];
        const size_t to = s + 1 < m_strokeStarts.size() ? m_strokeStarts[s + 1] : m_allpoints.size();
        // Starts 0 and 5 with 12 points give the ranges 0 to 4 and 5 to 11. A press that recorded
        // no point gives an empty range, and points.front() below needs at least one.
        if (from >= to) continue;
        std::vector<Vector3> points;
        points.reserve(to - from);
        for (size_t i = from; i < to; ++i) points.push_back(onPlane(m_allpoints[i]));
        int at = 0;
        Vector3 last = points.front();
        // Each stroke is laid separately, so no blocks bridge the gap between two strokes. One
        // that stays within a spacing of its first point lays none.
        LayAlong(points, at, last, m_threshhold, [&](Vector3 position, Quaternion rotation) {
            if (Instantiate(prefab, position, rotation, carrier)) ++laid;
        });
    }
    if (laid > 0) Log::Info("Ink shield: " + std::to_string(laid) + " blocks on the player's vehicle");
    return laid;
}
