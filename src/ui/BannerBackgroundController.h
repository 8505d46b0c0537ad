#pragma once
#include "flow/BaseBehaviour.h"

namespace TamGameplay {

/// The backdrop behind a banner ad. This build shows no banners, so showing or hiding the banner
/// leaves the backdrop as authored.
class BannerBackgroundController : public TamCore::BaseBehaviour {
public:
    /// Called by the services when a banner appears or goes.
    void SetBannerShown(bool) {}
};

}  // namespace TamGameplay
