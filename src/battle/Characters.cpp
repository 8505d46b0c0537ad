/*
 * Takes one crew member from hanging under the finger to fighting and falling. Start sets its hit
 * count, scale and physics state, landing on a platform records that platform's id, and
 * ResetPhysics frees and arms it for the drive. Weapon hits and ground contact both lead to Die,
 * which reports the death through GameplayEvents. The flags isDie, m_assign and m_fightOver decide
 * which of these reactions and sounds still happen, and animation goes through PlayState, which
 * skips a disabled animator.
 */
#include "battle/Characters.h"

#include <limits>
#include <string>

#include "battle/BattleSfx.h"
#include "battle/BattleUpgrades.h"
#include "battle/CharcterWeaponHandler.h"
#include "battle/PLatFormId.h"
#include "battle/Shoot.h"
#include "battle/TweenPunch.h"
#include "battle/Weapon.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/world/Collider.h"
#include "flow/GameplayEvents.h"
#include "motion/CoroutineUtils.h"
#include "services/ConfigParams.h"

using namespace Ink;
using TamGameplay::CoroutineUtils;
using TamGameplay::GameplayEvents;
using TamGameplay::TamEase;

INK_REGISTER_TYPE(Characters);

namespace {
// Shapes are built when a collider is enabled; a scale change afterwards needs a rebuild.
void RefreshColliders(GameObject* go) {
    for (Collider* c : go->GetComponentsInChildren<Collider>(true)) c->Refresh();
}
}  // namespace

void Characters::Awake() { GameplayEvents::GameFinished += Callback<void(bool)>(this, &Characters::finish); }

// Mirrors Awake: the object and method must be the same pair that was added there for the removal
// to find it.
void Characters::OnDestroy() { GameplayEvents::GameFinished -= Callback<void(bool)>(this, &Characters::finish); }

void Characters::OnEnable() {
    // The player's crew waits instead for ResetPhysics, which calls PlayAnimation at the drive.
    if (!m_player) PlayAnimation();
}

void Characters::Start() {
    const ConfigParams& cfg = *ConfigParams::Instance();
    noofhit = m_player ? BattleUpgrades::CrewHits(cfg.playerHit) : cfg.enmyhit;
    // Punch goes back to m_baseScale when it cuts a running punch short, so the configured scale
    // is stored here as well as set on the transform.
    m_baseScale = Vec::One() * cfg.characterScale;
    transform()->SetLocalScale(m_baseScale);
    RefreshColliders(gameObject());
    // Blades learn their side here, inactive ones included; Chunk reads it to let the player's own
    // weapons through a player shield.
    for (Weapon* blade : gameObject()->GetComponentsInChildren<Weapon>(true)) blade->m_player = m_player;
    GameplayEvents::SpwanPlayer.Invoke(m_player);
    if (m_ragdoll) InitialiseRagdoll();
    if (m_player) {
        if (const BattleLooks* looks = m_looks.Get()) looks->DressCrew(gameObject());
        MakeInvisible();
        // Physics must not pull the member away while it is being dragged; Drop hands it back to
        // gravity.
        if (Rigidbody* body = m_body.Get()) body->SetIsKinematic(true);
    }
}

void Characters::Update() {
    if (Input::GetKeyDown(KeyCode::K)) Die();
    SwingSound();
}

void Characters::SwingSound() {
    // A sword fighter whooshes once per swing of the fight; an archer's arms swing silently.
    Animator* anim = m_anim.Get();
    if (isDie || m_fightOver || !anim || !anim->IsEnabled() || (m_player && !m_assign)) return;
    if (dynamic_cast<Shoot*>(m_weaponHandler.Get())) return;
    const AnimatorStateInfo info = anim->GetCurrentStateInfo(0);
    if (info.name != ANIM_SWING) {
        m_swingCycle = -1;
        return;
    }
    // The whole part of normalizedTime counts loops: 0.4 gives cycle 0 and 1.2 gives cycle 1, so
    // the sound plays once per loop. Leaving the state resets m_swingCycle to -1, which lets cycle
    // 0 sound again next time.
    const int cycle = static_cast<int>(info.normalizedTime);
    if (cycle == m_swingCycle) return;
    m_swingCycle = cycle;
    BattleSfx::Play(BattleSound::SwordSwing);
}

void Characters::OnCollisionEnter(const Collision& collision) {
    const GameObject* other = collision.collider ? collision.collider->gameObject() : collision.gameObject;
    // Ground is tested before the m_assign check below, so a fall counts both before and after the
    // drive. The default mask 1 << 11 shifted right by layer 11 gives 1, a match; shifted by layer
    // 10 it gives 2, whose lowest bit is 0.
    if (!isDie && other && m_groundLayers != 0 && (static_cast<unsigned>(m_groundLayers) >> other->layer() & 1u)) {
        // Nothing brings it back onto a vehicle: counting it out keeps the fight from waiting on it.
        Log::Info(std::string(m_player ? "A player's" : "An enemy") + " crew member fell to the ground and is out");
        Die();
        return;
    }
    if (!m_player || m_assign) return;
    PLatFormId* platform = collision.collider ? collision.collider->gameObject()->GetComponent<PLatFormId>() : nullptr;
    if (!platform && collision.gameObject) platform = collision.gameObject->GetComponent<PLatFormId>();
    if (!platform) return;
    m_id = platform->Id();
    // Kinematic again, so the member rests where it landed until it is freed.
    if (Rigidbody* body = m_body.Get()) body->SetIsKinematic(true);
    Punch(0.3f, 0.3f, TamEase::Type::OUT_BACK);
    PlayState(ANIM_00_IDLE);
}

void Characters::OnTriggerEnter(Collider* other) {
    if (!other) return;
    Weapon* weapon = other->gameObject()->GetComponent<Weapon>();
    if (!weapon) return;
    weapon->DestroyBullet();
    if (noofhit > std::numeric_limits<int>::min()) --noofhit;  // the configured count may be the lowest int
    // A count of 0 is still alive: starting from 2, hits leave 1, 0 and then -1, so the third one
    // kills.
    if (noofhit < 0) Die();
    else if (!isDie) BattleSfx::Play(BattleSound::Hit);
}

void Characters::ShowObject() {
    if (GameObject* shadow = m_fadeObject.Get()) shadow->SetActive(true);
}

void Characters::HideObject() {
    if (GameObject* shadow = m_fadeObject.Get()) shadow->SetActive(false);
}

void Characters::Showdown(Vector3 point) {
    if (GameObject* shadow = m_fadeObject.Get()) shadow->transform()->SetPosition(point);
}

void Characters::MakeInvisible() {
    HideObject();
    if (GameObject* body = m_actualObject.Get()) body->SetActive(true);
}

void Characters::Drop() {
    Rigidbody* body = m_body.Get();
    if (!body) return;
    body->SetIsKinematic(false);
    // Let go from rest: the drag must not fling it with the speed of the finger.
    body->SetVelocity(Vector3(0.f));
    body->SetAngularVelocity(Vector3(0.f));
}

void Characters::ResetPhysics() {
    if (m_player) HideObject();
    m_assign = true;
    if (Rigidbody* body = m_body.Get()) {
        body->SetIsKinematic(false);
        // With X, Z and rotation frozen, height is the one freedom left: the member can settle on
        // its platform but not slide or tip over.
        body->SetConstraints(BodyConstraints::FreezePositionX | BodyConstraints::FreezePositionZ |
                             BodyConstraints::FreezeRotation);
    }
    if (m_anim) PlayAnimation();
    if (Transform* weapon = m_weappon.Get())
        if (Collider* blade = weapon->gameObject()->GetComponent<Collider>()) blade->SetEnabled(true);
    if (CharcterWeaponHandler* handler = m_weaponHandler.Get()) handler->handleWeapon();
}

void Characters::PlayAnimation() {
    // The random delay keeps members activated together from swinging in step.
    StartCoroutine(CoroutineUtils::Delay(Random::Range(0.f, 1.f), Callback<void()>(this, &Characters::SwingNow)));
}

void Characters::SwingNow() { PlayState(ANIM_SWING); }

void Characters::Die() {
    if (isDie) return;
    if (Transform* weapon = m_weappon.Get()) {
        transform()->SetParent(nullptr, true);
        weapon->gameObject()->SetActive(false);
    }
    if (m_ragdoll) {
        MakeRagdoll();
        if (GameObject* blood = m_blood.Get()) blood->SetActive(true);
    }
    if (CharcterWeaponHandler* handler = m_weaponHandler.Get()) handler->StopWeapon();
    // Set before the event goes out, so a listener that leads back into Die returns at the first
    // check.
    isDie = true;
    BattleSfx::Play(BattleSound::CrewFall);
    GameplayEvents::PlayerDie.Invoke(m_player);
}

void Characters::MakeRagdoll() {
    if (Transform* root = m_ragdoll.Get())
        for (Rigidbody* bone : root->gameObject()->GetComponentsInChildren<Rigidbody>(true)) {
            bone->SetIsKinematic(false);
            for (Collider* c : bone->gameObject()->GetComponents<Collider>()) c->SetIsTrigger(false);
        }
    // The animator has to stop, or it would keep posing the bones that physics now moves.
    if (Animator* anim = m_anim.Get()) anim->SetEnabled(false);
    for (Collider* c : gameObject()->GetComponents<Collider>()) c->SetEnabled(false);
}

void Characters::InitialiseRagdoll() {
    Transform* root = m_ragdoll.Get();
    if (!root) return;
    for (Rigidbody* bone : root->gameObject()->GetComponentsInChildren<Rigidbody>(true)) {
        bone->SetIsKinematic(true);
        bone->SetMass(0.f);
        for (Collider* c : bone->gameObject()->GetComponents<Collider>()) c->SetIsTrigger(true);
    }
}

void Characters::finish(bool) {
    // The result is ignored, so both sides go idle; the flag also silences SwingSound.
    m_fightOver = true;
    PlayState(ANIM_00_IDLE);
    Punch(0.2f, 0.2f, TamEase::Type::OUT_QUAD);
    if (CharcterWeaponHandler* handler = m_weaponHandler.Get()) handler->StopWeapon();
}

void Characters::PlayState(const char* state) {
    // A rag doll's controller is off for good: it plays nothing.
    if (Animator* anim = m_anim.Get(); anim && anim->IsEnabled()) anim->Play(state);
}

void Characters::Punch(float size, float duration, TamEase::Type ease) {
    // A punch still running would make the next one start from a swollen scale.
    if (!m_punch.IsNone()) {
        StopCoroutine(m_punch);
        transform()->SetLocalScale(m_baseScale);
    }
    // The base scale is restored before this exit, so an inactive member is not left swollen.
    if (!gameObject()->activeInHierarchy()) return;
    m_punch = StartCoroutine(TweenPunch::PunchScale(transform(), Vec::One() * size, duration, 1, 1.f, ease));
}
