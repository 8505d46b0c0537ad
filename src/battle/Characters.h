#pragma once
#include "battle/BattleLooks.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/Animator.h"
#include "engine/world/Rigidbody.h"
#include "motion/CurveField.h"
#include "motion/TamEase.h"

class CharcterWeaponHandler;

/// A crew member of either side: placed on a platform by the player (or by the author for the
/// enemy), armed at the drive, hit by weapons, and killed into a rag doll.
class Characters : public Ink::Component {
public:
    static constexpr const char* ANIM_00_IDLE = "Idle";
    static constexpr const char* ANIM_ATTACK = "Attack";
    static constexpr const char* ANIM_SWING = "Swing";

    Ink::Ref<Ink::Rigidbody> m_body;
    bool m_player = false;
    Ink::Ref<Ink::GameObject> m_fadeObject;    // the shadow shown on the platform below while dragging
    Ink::Ref<Ink::GameObject> m_actualObject;  // the visible body
    Ink::Ref<Ink::Animator> m_anim;
    Ink::Ref<Ink::Transform> m_weappon;
    Ink::Ref<CharcterWeaponHandler> m_weaponHandler;
    int m_id = -1;
    bool m_assign = false;
    Ink::AssetRef<BattleLooks> m_looks{BattleLooks::PATH};  // the shop's looks, worn by the player's crew
    int m_groundLayers = 1 << 11;  // layer mask of the ground: a crew member that lands on it is out

    int noofhit = 0;
    Ink::Ref<Ink::Transform> m_ragdoll;
    Ink::Ref<Ink::GameObject> m_blood;
    Ink::AnimationCurve curve;
    bool isDie = false;

    template <class B>
    static void Reflect(B& b);

    /// Subscribes finish to GameFinished.
    void Awake() override;
    /// Enemy crew start swinging a moment after activation.
    void OnEnable() override;
    /// Hits, scale, spawn report, rag doll set-up; the player's crew wears the shop's looks and
    /// hangs kinematic under the finger.
    void Start() override;
    /// Developer key K kills every active crew member.
    void Update() override;
    void OnDestroy() override;
    /// Landing on a platform of the player's vehicle before the drive; landing on the ground (off
    /// the vehicles, between the carts) puts a living crew member out of the fight.
    void OnCollisionEnter(const Ink::Collision& collision) override;
    /// A weapon entering costs one hit; the hit after the last survivable one kills.
    void OnTriggerEnter(Ink::Collider* other) override;

    /// Id of the platform landed on, −1 before landing.
    int Id() const { return m_id; }

    void ShowObject();
    void HideObject();
    /// Moves the shadow to point (world).
    void Showdown(Ink::Vector3 point);
    /// Shadow hidden, body visible.
    void MakeInvisible();
    /// Lets go: the body falls.
    void Drop();
    /// Arms the crew member for the drive: free to fall onto its platform only, weapon on.
    void ResetPhysics();
    /// After 0 to 1 s of game time, plays "Swing".
    void PlayAnimation();

    /// Detaches, turns into a rag doll, stops the weapon and reports the death, once.
    void Die();
    /// Bones become free solid bodies; the controller and the own colliders are switched off.
    void MakeRagdoll();
    /// Bones become kinematic triggers with mass 0, carried by the animation.
    void InitialiseRagdoll();
    /// GameFinished listener: stop shooting, idle, and a small scale punch.
    void finish(bool playerLost);

private:
    void PlayState(const char* state);
    void Punch(float size, float duration, TamGameplay::TamEase::Type ease);
    void SwingNow();
    void SwingSound();

    Ink::Vector3 m_baseScale{1.f};
    Ink::TaskHandle m_punch;
    int m_swingCycle = -1;  // the swing whose sound was played last
    bool m_fightOver = false;
};

template <class B>
void Characters::Reflect(B& b) {
    b.Field("m_body", &Characters::m_body)
        .Field("m_player", &Characters::m_player)
        .Field("m_fadeObject", &Characters::m_fadeObject)
        .Field("m_actualObject", &Characters::m_actualObject)
        .Field("m_anim", &Characters::m_anim)
        .Field("m_weappon", &Characters::m_weappon)
        .Field("m_weaponHandler", &Characters::m_weaponHandler)
        .Field("m_ragdoll", &Characters::m_ragdoll)
        .Field("m_blood", &Characters::m_blood)
        .Field("m_groundLayers", &Characters::m_groundLayers)
        .Field("m_looks", &Characters::m_looks)
        .Field("curve", &Characters::curve);
}
