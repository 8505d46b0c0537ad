/*
 * Plays three demo battle scenes with seeds 1 to 10 each and prints who won, how long it took and
 * who was left alive. Nothing is asserted, so the printed lines are the whole result. The
 * environment variable DIAG_SCENE limits the run to one scene.
 */
#include "BattleFixture.h"
#include "battle/Characters.h"
#include "engine/base/Random.h"
#include <cstdio>
#include <cstdlib>
using namespace Ink;
namespace BattleTest {
TEST_F(BattleFixture, Diag) {
    Resources::SetRoot("/tmp/tuned");
    Resources::ClearCache();
    ConfigParams::SetInstance(nullptr);
    Resources::InstallSceneLoader();
    // The restart hook does nothing here, so a finished fight only adds its entry to finished,
    // which ends the wait below.
    FightManager::s_restartHook = Callback<void()>::Lambda([] {});
    const char* only = std::getenv("DIAG_SCENE");
    for (const char* scene : {"BattleTest1Demo", "BattleTest2Demo", "BattleTest3Demo"}) {
        if (only && std::string(only) != scene) continue;
        int pw = 0, ew = 0, to = 0; float total = 0;
        for (uint32_t seed = 1; seed <= 10; ++seed) {
            // Seeding before the load makes the scene's start-up draw from the seeded sequence
            // too.
            Random::InitState(seed);
            finished.clear();
            SceneManager::LoadSceneAsync(scene, LoadSceneMode::Single);
            Step();
            float t0 = Time::time();
            while (finished.empty() && Time::time() - t0 < 120.f) Step();
            float d = Time::time() - t0;
            int alivePlayer = 0, aliveEnemy = 0;
            for (Characters* c : FindObjectsOfType<Characters>(true)) if (!c->isDie) ++(c->m_player ? alivePlayer : aliveEnemy);
            if (finished.empty())
                for (Characters* c : FindObjectsOfType<Characters>(true))
                    if (!c->isDie) printf("   left %s at (%.2f %.2f %.2f) parent=%s\n", c->gameObject()->GetName().c_str(), c->transform()->position().x, c->transform()->position().y, c->transform()->position().z, c->transform()->parent() ? c->transform()->parent()->gameObject()->GetName().c_str() : "-");
            if (finished.empty()) ++to; else if (finished[0]) ++ew; else ++pw;
            // Timed-out runs count with their roughly 120 s, so they raise the printed mean.
            total += d;
            printf("%s seed %u: %s after %.1f s (alive p%d e%d)\n", scene, seed, finished.empty() ? "timeout" : (finished[0] ? "enemy" : "player"), d, alivePlayer, aliveEnemy);
        }
        printf("%s: player %d enemy %d timeout %d mean %.1f s\n", scene, pw, ew, to, total / 10);
    }
}
}
