#pragma once
#include "engine/resources/Resources.h"
#include "flow/BaseBehaviour.h"
#include "rewards/ObjectCustomisationItemData.h"

namespace TamGameplay {

/// One visual part of a customisable object: active exactly while its item is equipped.
class ObjectCustomisationItem : public TamCore::BaseBehaviour {
public:
    ObjectCustomisationItemData* Data() const { return m_data.Get(); }
    /// Follows ItemEquipped from now on and refreshes.
    void Config();
    /// With m_automaticallyUpdate: active exactly when the item is in the equipped list.
    void UpdateItem();
    void ManuallyUpdate(bool enable);
    /// Stops following ItemEquipped.
    void Clean();
    void OnDestroy() override;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_data", &ObjectCustomisationItem::m_data)
            .Field("m_automaticallyUpdate", &ObjectCustomisationItem::m_automaticallyUpdate);
    }

private:
    void OnItemEquipped(ObjectCustomisationItemData* item);

    Ink::AssetRef<ObjectCustomisationItemData> m_data;
    bool m_automaticallyUpdate = true;
    bool m_subscribed = false;
};

}  // namespace TamGameplay
