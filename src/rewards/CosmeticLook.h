#pragma once
#include <string>

#include "flow/BaseBehaviour.h"

namespace TamGameplay {

/// Shows the equipped cosmetic's look (its template object) as the only child of this object,
/// and swaps it whenever another look is equipped.
class CosmeticLook : public TamCore::BaseBehaviour {
public:
    void Start() override;
    void OnDestroy() override;
    void Show();

private:
    void OnEquipped(const std::string& clientID, const std::string& inventoryID);

    bool m_subscribed = false;
};

}  // namespace TamGameplay
