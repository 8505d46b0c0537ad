#pragma once
#include "engine/core/Component.h"

namespace TamCore {

/// Studio component base. It would cancel web image downloads a component started on its
/// destruction; nothing in this game starts one, so the hook only marks the contract.
class BaseBehaviour : public Ink::Component {
public:
    void OnDestroy() override {}
};

}  // namespace TamCore
