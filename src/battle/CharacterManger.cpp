/*
 * Lets the player drag crew from the tray into the stage and hands them over when the drive
 * starts. A SpawnEnemy event makes a crew member under the pointer through Click and Spawn; Update
 * then moves it, shows where it would land and drops it on release. m_touched and m_Charcter
 * describe the current drag, while m_characterClone keeps the crew made so far for PlacedCount and
 * Reassign. Start must have run before a spawn, as it fills the tray records and the drag depth.
 */
#include "battle/CharacterManger.h"

#include <string>

#include "battle/BattleDirectory.h"
#include "battle/Characters.h"
#include "battle/PLatFormId.h"
#include "battle/PlatFormContainer.h"
#include "engine/base/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/input/Input.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider.h"
#include "engine/world/Physics.h"
#include "flow/GameplayEvents.h"

using namespace Ink;
using TamGameplay::GameplayEvents;

INK_REGISTER_TYPE(CharacterManger);

void CharacterManger::Awake() {
    GameplayEvents::SpawnEnemy += Callback<int(CharcterType)>(this, &CharacterManger::Click);
    GameplayEvents::GameStarted += Callback<void()>(this, &CharacterManger::Asign);
    GameplayEvents::DriveVehicle += Callback<void()>(this, &CharacterManger::Reassign);
}

void CharacterManger::OnDestroy() {
    GameplayEvents::SpawnEnemy -= Callback<int(CharcterType)>(this, &CharacterManger::Click);
    GameplayEvents::GameStarted -= Callback<void()>(this, &CharacterManger::Asign);
    GameplayEvents::DriveVehicle -= Callback<void()>(this, &CharacterManger::Reassign);
}

void CharacterManger::Start() {
    Initialise();
    Camera* cam = Camera::main();
    Transform* spawn = m_spawnPos.Get();
    // Only the z of this screen point is used later: PointerWorld combines it with the pointer's x
    // and y, so crew are dragged at the spawn point's distance from the camera.
    if (cam && spawn) m_ZSpawnPOint = cam->WorldToScreenPoint(spawn->position());
    else Log::Error("CharacterManger: needs a main camera and m_spawnPos to place crew under the finger");
}

void CharacterManger::Initialise() {
    // Spawn counts down these records. They are appended without clearing the list, so a second
    // call would list each type twice.
    for (const AssetRef<CharacterData>& ref : m_Data)
        if (CharacterData* data = ref.Get()) m_charctersList.push_back(CharctersClass::From(*data));
}

std::vector<CharacterData*> CharacterManger::DataList() const {
    std::vector<CharacterData*> list;
    for (const AssetRef<CharacterData>& ref : m_Data)
        if (CharacterData* data = ref.Get()) list.push_back(data);
    return list;
}

int CharacterManger::PlacedCount() const {
    int placed = 0;
    // Crew that are gone, dead or still have the id -1 are left out, so the result can be lower
    // than the number spawned.
    for (const Ref<Characters>& ref : m_characterClone)
        if (const Characters* crew = ref.Get(); crew && !crew->isDie && crew->Id() != -1) ++placed;
    return placed;
}

void CharacterManger::Asign() { GameplayEvents::Data.Invoke(DataList()); }

// The result is how many of this type are left in the tray, passed back to whoever raised
// SpawnEnemy; a type without a record gives 0.
int CharacterManger::Click(CharcterType type) {
    for (CharctersClass& record : m_charctersList)
        if (record.Charcters == type) {
            m_touched = true;
            return Spawn(record);
        }
    Log::Error("CharacterManger: the tray has no crew of type " + std::to_string(static_cast<int>(type)));
    return 0;
}

Vector3 CharacterManger::PointerWorld() const {
    Camera* cam = Camera::main();
    if (!cam) return Vector3(0.f);
    Vector2 pointer = Input::MousePosition();
    return cam->ScreenToWorldPoint({pointer.x, pointer.y, m_ZSpawnPOint.z});
}

int CharacterManger::Spawn(CharctersClass& record) {
    const Vector3 position = PointerWorld();
    // An empty record makes nothing, and a failed template further down returns before the count
    // is lowered, so a crew member that never appeared is not used up.
    if (record.Noofcharcter <= 0) return record.Noofcharcter;
    const Prefab* prefab = record.Template.Get();
    GameObject* crew = prefab ? Instantiate(prefab, position, Quat::Identity()) : nullptr;
    if (!crew) {
        Log::Error("CharacterManger: the crew template '" + record.Template.path + "' could not be made");
        return record.Noofcharcter;
    }
    m_Charcter = Ref<GameObject>(crew);
    m_clickedCharcter = Ref<Characters>(crew->GetComponent<Characters>());
    m_characterClone.push_back(m_clickedCharcter);
    record.Noofcharcter -= 1;
    return record.Noofcharcter;
}

void CharacterManger::Update() {
    // Move runs first so that the landing point is searched from the new position. Up runs last
    // because it clears m_Charcter, which the other two need, and hides what ShowAvatar may just
    // have shown.
    Move();
    ShowAvatar();
    if (Input::GetMouseButtonUp(0)) Up();
}

void CharacterManger::Move() {
    if (!m_touched || !Input::GetMouseButton(0)) return;
    if (GameObject* crew = m_Charcter.Get()) crew->transform()->SetPosition(DragPoint());
}

Vector3 CharacterManger::DragPoint() const {
    const Vector3 atDepth = PointerWorld();
    Camera* cam = Camera::main();
    if (!cam || m_groundLayers == 0) return atDepth;
    // Low on the screen the point at the drag depth lies under the ground and only the outline
    // would show through it: stop where the finger's ray meets the ground instead, still under
    // the finger.
    const Vector2 pointer = Input::MousePosition();
    const Ray ray = cam->ScreenPointToRay({pointer.x, pointer.y, 0.f});
    RaycastInfo hit;
    // The ray is no longer than the way to the drag point, so ground behind that point does not
    // pull the crew member away from the drag depth.
    if (!Physics::Raycast(ray, hit, Vec::Distance(atDepth, ray.origin), static_cast<uint32_t>(m_groundLayers), false))
        return atDepth;
    // Stepping back along the ray keeps the point just off the surface: a ray straight down that
    // hits at y = 0 gives y = 0.05.
    return hit.point - ray.direction * 0.05f;
}

void CharacterManger::ShowAvatar() {
    GameObject* crew = m_Charcter.Get();
    if (!m_touched || !crew) return;
    Characters* shown = m_clickedCharcter.Get();
    for (const RaycastInfo& hit : Physics::RaycastAll(Ray{crew->transform()->position(), Vec::Down()})) {
        // Hits without a PLatFormId, which may be the crew's own colliders, are passed over; the
        // first platform in the order of the hits gives the landing point.
        if (!hit.collider || !hit.collider->gameObject()->GetComponent<PLatFormId>()) continue;
        if (shown) {
            shown->ShowObject();
            shown->Showdown(hit.point);
        }
        return;
    }
    // Reached only when no platform lies below, so a preview from an earlier frame does not
    // linger.
    if (shown) shown->HideObject();
}

void CharacterManger::Up() {
    GameObject* crew = m_Charcter.Get();
    if (!crew) return;
    if (Characters* c = crew->GetComponent<Characters>()) c->Drop();
    if (Characters* shown = m_clickedCharcter.Get()) shown->HideObject();
    m_touched = false;
    // With the handle cleared, later releases return at the top of Up, and Drop is not called
    // again for this crew member.
    m_Charcter.Reset();
}

// Runs on the drive event over all crew spawned so far, skipping those that no longer exist. Each
// is moved to the depth of m_CharcterAllign, with x and y kept, then given to the platform
// container and has its physics reset; without an align point or a container just that step is
// left out.
void CharacterManger::Reassign() {
    const Transform* align = m_CharcterAllign.Get();
    PlatFormContainer* platforms = BattleDirectory::PLatform();
    for (const Ref<Characters>& ref : m_characterClone) {
        Characters* crew = ref.Get();
        if (!crew) continue;
        Transform* t = crew->transform();
        if (align) {
            Vector3 p = t->position();
            t->SetPosition({p.x, p.y, align->position().z});
        }
        if (platforms) platforms->AssignCharcter(crew);
        crew->ResetPhysics();
    }
}
