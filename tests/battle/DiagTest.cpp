#include "BattleFixture.h"
#include "battle/Characters.h"
#include "battle/CharacterManger.h"
#include <cstdio>
using namespace Ink;
namespace BattleTest {
TEST_F(BattleFixture, Diag) {
    Resources::SetRoot("/tmp/tuned");
    ConfigParams::SetInstance(nullptr);
    Resources::InstallSceneLoader();
    SceneManager::LoadSceneAsync("BattleTest1Demo", LoadSceneMode::Single);
    for (int i = 0; i < 200; ++i) {
        Step();
        if (i % 10 == 0)
            for (Characters* c : FindObjectsOfType<Characters>(true))
                if (c->m_player) printf("f=%d %s pos=(%.2f %.2f %.2f) die=%d id=%d kin=%d active=%d\n", i, c->gameObject()->GetName().c_str(), c->transform()->position().x, c->transform()->position().y, c->transform()->position().z, c->isDie, c->Id(), c->m_body->isKinematic(), c->gameObject()->activeInHierarchy());
    }
}
}
