#pragma once
#include "engine/core/Component.h"
#include "engine/render/Rect.h"

namespace TamGameplay {

/// Letterboxes or pillarboxes the camera on its object to the reference aspect 0.56097174
/// (width / height) before the first frame.
class CameraAutoFit : public Ink::Component {
public:
    static constexpr float REFERENCE_ASPECT = 0.56097174f;

    /// Sets the camera's viewport for the current screen.
    void Start() override;
    /// The normalised viewport for a screen of that size: bars above and below when the screen is
    /// narrower than the reference, else at the sides.
    static Ink::Rect ViewportFor(int screenWidth, int screenHeight);
};

}  // namespace TamGameplay
