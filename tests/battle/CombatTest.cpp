/*
 * Exercises hits, deaths, breaking platforms and blocks, shooting, and how a fight is decided.
 * Many tests hand a weapon's collider straight to OnTriggerEnter, which makes the number of hits
 * exact; the falling and shooting tests let the physics run instead. Deaths are observed through
 * the GameplayEvents::PlayerDie event, where true stands for the player's side. The FightEndTest
 * cases mostly raise spawn, death and drive events by hand and check the recorded results and
 * restarts. Configuration values are set before the objects that depend on them are built.
 */
#include "StageBuilder.h"

#include <limits>

#include "battle/Chunk.h"
#include "battle/KillTrigger.h"
#include "battle/PuffEffect.h"
#include "battle/Shoot.h"
#include "battle/Weapon.h"
#include "battle/WeaponProjectile.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/ui/Animator.h"

using namespace Ink;
using TamGameplay::GameplayEvents;

namespace BattleTest {

// Adds builders for simple crew and weapons, and a per-side death counter. Counting starts only
// when a test calls CountDeaths, so that call must come before the first death it wants to see.
class CombatTest : public PlacementFixture {
protected:
    // A bare crew member (no rag doll) of a side, floating where it is put.
    Characters* MakeCrew(bool player, Vector3 position = Vector3(0.f), Transform* parent = nullptr) {
        GameObject* go = Make(player ? "Player" : "Enemy", position, parent);
        Rigidbody* rb = AddBody(go, true, false);
        go->AddComponent<CapsuleCollider>();
        auto* crew = go->AddComponent<Characters>();
        crew->m_player = player;
        crew->m_body = Ref<Rigidbody>(rb);
        go->SetActive(true);
        return crew;
    }
    // Something that hurts, not part of any physics.
    Collider* MakeWeapon(bool destroyOnHit) {
        GameObject* go = Make("Weapon");
        auto* box = AddBox(go, Vec::One(), true);
        go->AddComponent<Weapon>()->m_isDestroy = destroyOnHit;
        return box;
    }
    int Deaths(bool player) const { return player ? m_playerDeaths : m_enemyDeaths; }
    void CountDeaths() {
        // The callback is kept in a member because TearDown must remove this same one. It captures
        // this, so leaving it on the event would let a later death write into a destroyed fixture.
        m_deaths = Callback<void(bool)>::Lambda([this](bool p) { ++(p ? m_playerDeaths : m_enemyDeaths); });
        GameplayEvents::PlayerDie += m_deaths;
    }
    void TearDown() override {
        GameplayEvents::PlayerDie -= m_deaths;
        PlacementFixture::TearDown();
    }

private:
    Callback<void(bool)> m_deaths;
    int m_playerDeaths = 0, m_enemyDeaths = 0;
};

TEST_F(CombatTest, EachSideSurvivesItsConfiguredHitsAndDiesOnTheNext) {
    struct Case { const char* name; bool player; int hits; int dyingHit; };
    CountDeaths();
    // Indexed by side, 0 for the enemy and 1 for the player. The fixture's counters run on across
    // the cases, so the expected totals do too: the second player case expects 2.
    int deaths[2] = {0, 0};
    // A setting of N hits means death on hit N + 1: 0 dies on the first, 2 on the third. The
    // lowest int also dies on the first, and it is the value from which a further decrement would
    // overflow.
    for (const Case& c : {Case{"enemy, enmyhit 0", false, 0, 1}, Case{"player, playerHit 2", true, 2, 3},
                          Case{"player, playerHit at the lowest int", true, std::numeric_limits<int>::min(), 1}}) {
        SCOPED_TRACE(c.name);
        (c.player ? Config().playerHit : Config().enmyhit) = c.hits;
        Characters* crew = MakeCrew(c.player);
        Step();
        Collider* blade = MakeWeapon(false);
        for (int hit = 1; hit <= c.dyingHit; ++hit) {
            EXPECT_FALSE(crew->isDie) << "before hit " << hit;
            crew->OnTriggerEnter(blade);
        }
        EXPECT_TRUE(crew->isDie);
        EXPECT_EQ(Deaths(c.player), ++deaths[c.player]);
        crew->OnTriggerEnter(blade);  // counting on past the end stays defined
        EXPECT_TRUE(blade->gameObject()->IsAlive()) << "a blade keeps hurting";
    }
}

TEST_F(CombatTest, WeaponsThatBreakOnHitAreDestroyedWhateverTheyHit) {
    Characters* crew = MakeCrew(false);
    Step();
    Collider* arrow = MakeWeapon(true);
    crew->OnTriggerEnter(arrow);
    EXPECT_FALSE(arrow->gameObject()->IsAlive());
    // This box has no Weapon component, which is the only thing that sets it apart from the arrow
    // above. The second crew member stands 4 units away, clear of the first.
    Collider* plain = AddBox(Make("NotAWeapon"), Vec::One(), true);
    Characters* other = MakeCrew(false, {4, 0, 0});
    Step();
    other->OnTriggerEnter(plain);
    EXPECT_FALSE(other->isDie) << "only weapons hurt";
}

TEST_F(CombatTest, DyingReportsOnceAndTurnsTheFigureIntoARagDoll) {
    BuildStage({"Prefabs/Battle/Data/Sword3"});
    CountDeaths();
    Characters* crew = Place(CharcterType::Sword, 2);
    BattleDirectory::SetPLatform(container);
    GameplayEvents::DriveVehicle.Invoke();
    // Without this check the null parent expected after the death would prove nothing, since the
    // figure might not have been riding at all. Place counts platforms from 1, so platform 2 is
    // platforms[1].
    ASSERT_EQ(crew->transform()->parent(), platforms[1]->transform());
    crew->Die();
    // The second call must not raise PlayerDie again, or one crew member would be counted out
    // twice.
    crew->Die();
    EXPECT_EQ(Deaths(true), 1);
    EXPECT_EQ(crew->transform()->parent(), nullptr) << "it no longer rides the platform";
    EXPECT_FALSE(crew->m_weappon->gameObject()->activeSelf());
    EXPECT_TRUE(crew->m_blood->activeSelf());
    EXPECT_FALSE(crew->m_anim->IsEnabled());
    // The figure's own colliders go off while the bones' colliders turn solid and their bodies
    // dynamic, so from here the bones alone carry the collisions.
    for (Collider* own : crew->gameObject()->GetComponents<Collider>()) EXPECT_FALSE(own->IsEnabled());
    for (Rigidbody* bone : crew->m_ragdoll->gameObject()->GetComponentsInChildren<Rigidbody>()) {
        EXPECT_FALSE(bone->isKinematic()) << bone->gameObject()->GetName();
        EXPECT_FALSE(bone->gameObject()->GetComponent<Collider>()->isTrigger()) << bone->gameObject()->GetName();
    }
}

TEST_F(CombatTest, ABreakingPlatformTakesEveryCrewMemberFixedToItAndPuffs) {
    Config().noOfHit = 2;
    Config().Puff = PrefabRef{"Prefabs/Battle/Puff"};
    CountDeaths();
    // Zero riders checks that an empty platform breaks just as well. Its case adds no deaths,
    // which is why the running total can be compared with riders directly in both rounds.
    for (int riders : {0, 2}) {
        SCOPED_TRACE(std::to_string(riders) + " riders");
        GameObject* go = Make("Platform");
        AddBox(go, {1, 0.3f, 1});
        auto* platform = go->AddComponent<PLatFormId>();
        go->SetActive(true);
        std::vector<Characters*> crew;
        // Riders belong to the platform by being its children; they stand 0.3 apart on top of it.
        for (int i = 0; i < riders; ++i) crew.push_back(MakeCrew(true, {0.3f * static_cast<float>(i), 0.5f, 0}, go->transform()));
        Step();
        // Counted beforehand because a puff from the previous round may still be alive.
        const size_t puffs = FindObjectsOfType<PuffEffect>().size();
        Collider* arrow = MakeWeapon(true);
        platform->OnTriggerEnter(arrow);
        EXPECT_TRUE(go->IsAlive()) << "noOfHit 2: the first hit leaves it standing";
        platform->OnTriggerEnter(MakeWeapon(true));
        EXPECT_FALSE(go->IsAlive());
        EXPECT_EQ(FindObjectsOfType<PuffEffect>().size(), puffs + 1);
        for (Characters* c : crew) EXPECT_TRUE(c->isDie);
        EXPECT_EQ(Deaths(true), riders);
        Step();
    }
}

// With noOfHit 2, both hits land on ChunkB and none on ChunkA. ChunkA must vanish all the same,
// because the shared parent is what gets destroyed.
TEST_F(CombatTest, ABlockBreaksWholeWhenOneOfItsChunksRunsOutOfHits) {
    Config().noOfHit = 2;
    GameObject* block = Make("Block");
    GameObject* a = Make("ChunkA", {0, 0, 0}, block->transform());
    GameObject* b = Make("ChunkB", {0, 1, 0}, block->transform());
    for (GameObject* c : {a, b}) {
        AddBox(c, Vec::One());
        c->AddComponent<Chunk>();
    }
    block->SetActive(true);
    a->SetActive(true);
    b->SetActive(true);
    Step();
    b->GetComponent<Chunk>()->OnTriggerEnter(MakeWeapon(true));
    EXPECT_TRUE(block->IsAlive());
    // A weapon that does not break on impact still uses up a hit.
    b->GetComponent<Chunk>()->OnTriggerEnter(MakeWeapon(false));
    EXPECT_FALSE(block->IsAlive());
    EXPECT_FALSE(a->IsAlive());
}

// Puts a FightManager in the scene and drives it with bare events, so a fight needs no real crew.
// A recorded result of true means the player lost. The manager has to be active before the first
// Spawn, or that spawn would be missed.
class FightEndTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        GameObject* go = Make("FightManager");
        fight = go->AddComponent<FightManager>();
        go->SetActive(true);
    }
    static void Spawn(bool player) { GameplayEvents::SpwanPlayer.Invoke(player); }
    static void Death(bool player) { GameplayEvents::PlayerDie.Invoke(player); }
    static void Drive() { GameplayEvents::DriveVehicle.Invoke(); }

    FightManager* fight = nullptr;
};

TEST_F(FightEndTest, TheEnemyWipedOutEndsTheFightOnceAndRestartsOneSecondLater) {
    Spawn(true);
    Spawn(true);
    Spawn(false);
    Drive();
    Death(false);
    // The result is there as soon as the last enemy dies, without a step in between. Only the
    // restart is delayed: none at 0.9 s, one at 1.1 s.
    EXPECT_EQ(finished, std::vector<bool>{false});
    StepSeconds(0.9f);
    EXPECT_EQ(restarts, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(restarts, 1);
}

TEST_F(FightEndTest, AFightInWhichNoOneFallsIsDecidedByTheCrewStanding) {
    const struct {
        int players, enemies;
        bool playerLost;
    } cases[] = {{2, 1, false}, {1, 2, true}, {1, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.players) + " against " + std::to_string(c.enemies));
        finished.clear();
        // The previous manager is switched off before the next is made; otherwise both would hear
        // the same events and each could report a result.
        fight->gameObject()->SetActive(false);
        fight = Make("FightManager")->AddComponent<FightManager>();
        fight->gameObject()->SetActive(true);
        // One player more than the case names, because the death below takes one away again. For 2
        // against 1, three are spawned and two remain.
        for (int i = 0; i <= c.players; ++i) Spawn(true);
        for (int i = 0; i < c.enemies; ++i) Spawn(false);
        Drive();
        StepSeconds(fight->m_stallSeconds - 1.f);
        Death(true);  // a death starts the count again
        // With a limit of S seconds, 2S - 2 have now passed since the drive but only S - 1 since
        // the death. For any S above 2 an end here would mean that the death had not restarted the
        // count. The next 2 s bring it to S + 1.
        StepSeconds(fight->m_stallSeconds - 1.f);
        EXPECT_TRUE(finished.empty());
        StepSeconds(2.f);
        EXPECT_EQ(finished, std::vector<bool>{c.playerLost});
    }
}

TEST_F(FightEndTest, ThePlayersLastDeathWhileEnemiesRemainRaisesOnlyTheirLoss) {
    Spawn(true);
    Spawn(false);
    Spawn(false);
    Drive();
    // One of two enemies falls, which decides nothing. The player's only crew member falling then
    // does, although an enemy still stands.
    Death(false);
    EXPECT_TRUE(finished.empty());
    Death(true);
    EXPECT_EQ(finished, std::vector<bool>{true});
}

TEST_F(FightEndTest, ReportsAfterTheEndChangeNothingAndStartNoFurtherRestart) {
    Spawn(true);
    Spawn(true);
    Spawn(false);
    Drive();
    Death(false);
    Death(true);
    Death(false);
    Death(true);
    EXPECT_EQ(finished, std::vector<bool>{false});
    // The counts freeze along with the result: two players and no enemies, as they stood when the
    // fight ended, despite the three deaths reported afterwards.
    EXPECT_EQ(fight->playerCount, 2);
    EXPECT_EQ(fight->EnemyCount, 0);
    StepSeconds(3.f);
    EXPECT_EQ(restarts, 1) << "the stage is reloaded once";
}

TEST_F(FightEndTest, DrivingWithNoCrewPlacedLosesTheFight) {
    Spawn(false);
    Drive();
    EXPECT_EQ(finished, std::vector<bool>{true});
    StepSeconds(1.1f);
    EXPECT_EQ(restarts, 1);
    // A second drive after the end must not add another result to the list.
    Drive();
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(FightEndTest, DeathsBeforeTheDriveAreCountedButEndNothing) {
    Spawn(true);
    Spawn(true);
    Death(true);
    // Here the enemy count is still zero because none has spawned, not because they were beaten.
    // The wipe-out rule therefore may apply only after the drive.
    EXPECT_TRUE(finished.empty()) << "the enemy crew is not out yet: nobody has won";
    EXPECT_EQ(fight->playerCount, 1);
    Spawn(false);
    Drive();
    EXPECT_TRUE(finished.empty());
    Death(true);
    EXPECT_EQ(finished, std::vector<bool>{true});
}

TEST_F(CombatTest, FallingIntoTheKillZoneIsDeath) {
    CountDeaths();
    GameObject* zone = Make("KillZone", {0, -5, 0});
    // The box is 2 high around y = -5, so its top lies at -4. Falling 4 units takes about 0.9 s,
    // well within the 2 s simulated below.
    AddBox(zone, {20, 2, 20}, true);
    zone->AddComponent<KillTrigger>();
    zone->SetActive(true);
    Characters* crew = MakeCrew(false, {0, 0, 0});
    crew->m_body->m_isKinematic = false;
    crew->m_body->SetIsKinematic(false);
    crew->m_body->SetUseGravity(true);
    StepSeconds(2.f);
    EXPECT_TRUE(crew->isDie);
    EXPECT_EQ(Deaths(false), 1);
}

TEST_F(CombatTest, DeveloperKeyKKillsEveryActiveCrewMember) {
    Characters* a = MakeCrew(true);
    Characters* b = MakeCrew(false, {3, 0, 0});
    Characters* resting = MakeCrew(false, {6, 0, 0});
    // Inactive before the key is pressed, so it must be passed over.
    resting->gameObject()->SetActive(false);
    Step();
    ScriptedInput::KeyPress(KeyCode::K);
    Step(2);
    EXPECT_TRUE(a->isDie);
    EXPECT_TRUE(b->isDie);
    EXPECT_FALSE(resting->isDie);
}

TEST_F(CombatTest, AShooterFiresAlongItsRightAxisUntilStoppedAndItsShotsHit) {
    Config().characterScale = 1.4f;
    // With no hits to spare, a single arrow is enough to kill the target.
    Config().enmyhit = 0;
    CountDeaths();
    GameObject* go = Make("Shooter", {0, 0, 0});
    auto* shoot = go->AddComponent<Shoot>();
    GameObject* muzzle = Make("Muzzle", {0, 0, 0}, go->transform());
    shoot->m_spawnPoint = Ref<Transform>(muzzle->transform());
    shoot->m_bullet = PrefabRef{"Prefabs/Battle/ArrowPlayer"};
    shoot->m_bulletTime = 0.5f;
    shoot->m_force = 8.f;
    go->SetActive(true);
    muzzle->SetActive(true);
    Characters* target = MakeCrew(false, {3, -0.2f, 0});
    Step();
    EXPECT_FLOAT_EQ(shoot->m_scale, 2.f) << "projectile scale is the crew scale over 0.7";
    shoot->handleWeapon();
    StepSeconds(0.45f);
    EXPECT_TRUE(FindObjectsOfType<WeaponProjectile>().empty()) << "the first shot waits 0.5 ± 0.1 s";
    // Now 0.65 s have passed. The first shot is due by 0.6 s and a second no earlier than 0.8 s,
    // so exactly one must be in flight.
    StepSeconds(0.2f);
    auto shots = FindObjectsOfType<WeaponProjectile>();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->transform()->localScale(), Vec::One() * 2.f);
    EXPECT_GT(shots[0]->rbody->velocity().x, 7.f);
    // At more than 7 units a second the 3 units to the target take under 0.43 s, so the half
    // second leaves room to spare.
    StepSeconds(0.5f);
    EXPECT_TRUE(target->isDie) << "the shot flew into the target";
    shoot->StopWeapon();
    // Longer than the longest wait of 0.6 s, so a shot still pending at the stop would have shown
    // up by now. The later count may drop as projectiles expire, hence the comparison with at
    // most.
    StepSeconds(0.7f);
    const size_t fired = FindObjectsOfType<WeaponProjectile>().size();
    StepSeconds(2.f);
    EXPECT_LE(FindObjectsOfType<WeaponProjectile>().size(), fired) << "no shots after the stop";
}

TEST_F(CombatTest, MissedShotsAreClearedAfterFiveSecondsOrBelowTheKillZone) {
    GameObject* zone = Make("KillZone", {0, -20, 0});
    AddBox(zone, {20, 2, 20}, true);
    zone->AddComponent<KillTrigger>();
    zone->SetActive(true);
    // The zone's centre at -20 less half its height of 2 gives -21.
    EXPECT_FLOAT_EQ(KillTrigger::KillFloor(), -21.f);
    const Prefab* arrow = Resources::LoadPrefab("Prefabs/Battle/ArrowPlayer");
    // Held by Ref because it tests false once the object is destroyed; a raw pointer could not be
    // checked after that.
    Ref<GameObject> falling(Instantiate(arrow, {0, 0, 0}, Quat::Identity()));
    Ref<GameObject> floating(Instantiate(arrow, {5, 0, 0}, Quat::Identity()));
    floating->GetComponent<Rigidbody>()->SetUseGravity(false);
    StepSeconds(2.5f);
    EXPECT_FALSE(falling) << "fallen below the kill zone after about 2.1 s";
    EXPECT_TRUE(floating);
    // Brings the total to 5.1 s, just past the lifetime. Without gravity this arrow can go only by
    // its age, not by its height.
    StepSeconds(2.6f);
    EXPECT_FALSE(floating) << "5 s without a hit";
}

TEST_F(CombatTest, ProjectilesFaceTheirFlightPathWithTheirPitchAdded) {
    const Prefab* arrow = Resources::LoadPrefab("Prefabs/Battle/ArrowPlayer");
    const Vector3 flights[] = {{8, 0, 0}, {6, 6, 0}, {-7, 2, 0}, {0.5f, -9, 0.3f}, {0, -9, 0}, {3, 1, -4}};
    for (const Vector3& v : flights) {
        SCOPED_TRACE(testing::Message() << "flying " << v.x << ", " << v.y << ", " << v.z);
        Ref<GameObject> shot(Instantiate(arrow, {0, 10, 0}, Quat::Identity()));
        auto* rb = shot->GetComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetVelocity(v);
        Step();
        auto* projectile = shot->GetComponent<WeaponProjectile>();
        // The forward axis serves as the up hint because flights in the battle plane are at right
        // angles to it. A world-up hint would be parallel to the straight-down flight and leave
        // its roll undefined.
        const Vector3 e = Quat::ToEuler(Quat::LookRotation(Vec::Normalized(rb->velocity()), Vec::Forward()));
        const Quaternion expected = Quat::Euler(e.x + projectile->m_rot, e.y, e.z);
        const Quaternion actual = shot->transform()->rotation();
        // Rotated axes are compared rather than quaternion components, since q and -q describe the
        // same rotation.
        for (const Vector3& axis : {Vec::Right(), Vec::Up(), Vec::Forward()})
            EXPECT_LT(Vec::Distance(actual * axis, expected * axis), 1e-4f);
        Destroy(shot.Get());
        Step();
    }
}

TEST_F(CombatTest, TheEndOfTheFightStopsShootingIdlesAndPunches) {
    BuildStage({"Prefabs/Battle/Data/Archer3"});
    Characters* archer = Place(CharcterType::Archer, 1);
    GameplayEvents::DriveVehicle.Invoke();
    StepSeconds(1.5f);
    auto* shoot = dynamic_cast<Shoot*>(archer->m_weaponHandler.Get());
    ASSERT_TRUE(shoot->m_shooting);
    GameplayEvents::GameFinished.Invoke(false);
    EXPECT_FALSE(shoot->m_shooting);
    EXPECT_EQ(archer->m_anim->GetCurrentStateInfo(0).name, "Idle");
    // The punch swells the figure and then lets it return, so the largest scale over five steps is
    // kept instead of a single sample. Its resting scale is 0.7.
    float peak = 0.f;
    for (int i = 0; i < 5; ++i) {
        Step();
        peak = std::max(peak, archer->transform()->localScale().x);
    }
    EXPECT_GT(peak, 0.8f) << "the punch swells it";
    StepSeconds(0.5f);
    EXPECT_EQ(archer->transform()->localScale(), Vec::One() * 0.7f);
}

TEST_F(FightEndTest, ACrewMemberThatFallsOffOntoTheGroundIsCountedOut) {
    CountDeaths();
    GameObject* ground = Make("Ground", {0, -0.5f, 0});
    // The layer is what tells ground from deck: the deck below gets no such layer, and landing on
    // it does not count as a fall.
    ground->SetLayer(11);
    AddBox(ground, {60, 1, 20});
    GameObject* deck = Make("Deck", {6, 1, 0});  // another vehicle's deck: not the ground
    AddBox(deck, {2, 0.2f, 2});
    ground->SetActive(true);
    deck->SetActive(true);
    Characters* player = MakeCrew(true, {0, 5, 0});
    Characters* onDeck = MakeCrew(false, {6, 2, 0});
    Characters* falling = MakeCrew(false, {3, 2, 0});
    // No Spawn calls are made: this step lets the crew members report themselves, and EnemyCount
    // then goes from 2 to 1 to 0 as the enemies fall.
    Step();
    Drive();
    for (Characters* c : {player, onDeck, falling}) c->m_body->SetIsKinematic(false), c->m_body->SetUseGravity(true);
    player->m_body->SetIsKinematic(true);  // stays aboard
    StepSeconds(1.5f);
    EXPECT_FALSE(onDeck->isDie) << "landing on a vehicle is no fall";
    EXPECT_TRUE(falling->isDie) << "the one between the carts is out";
    EXPECT_EQ(Deaths(false), 1);
    EXPECT_EQ(fight->EnemyCount, 1);
    EXPECT_TRUE(finished.empty());
    // Moved clear of the deck, which spans x 5 to 7, so that this time it drops onto the ground,
    // whose top is at y = 0.
    onDeck->transform()->SetPosition({-3, 2, 0});
    StepSeconds(1.5f);
    EXPECT_TRUE(onDeck->isDie);
    EXPECT_EQ(finished, std::vector<bool>{false}) << "the last enemy on the ground ends the fight at once";
}

}  // namespace BattleTest
