/*
 * Publishes the vehicle's platforms through BattleDirectory and parents a landed crew member to
 * the platform that carries its id.
 */
#include "battle/PlatFormContainer.h"

#include "battle/BattleDirectory.h"
#include "battle/Characters.h"

using namespace Ink;

INK_REGISTER_TYPE(PlatFormContainer);

void PlatFormContainer::Start() { BattleDirectory::SetPLatform(this); }

void PlatFormContainer::AssignCharcter(Characters* c) {
    if (!c || c->m_id == -1) return;
    // Dead references are skipped and the first match ends the scan, so platform order decides
    // between duplicate ids.
    for (const Ref<PLatFormId>& ref : m_allPlatform) {
        PLatFormId* platform = ref.Get();
        if (platform && platform->m_id == c->m_id) {
            c->transform()->SetParent(platform->transform(), true);
            return;
        }
    }
}
