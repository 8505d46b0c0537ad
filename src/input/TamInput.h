#pragma once

/// Finger-indexed pointer queries through the studio services' input gate.
class TamInput {
public:
    TamInput() = delete;
    /// The finger went down this frame (false for an untracked finger or while input is gated).
    static bool GetMouseButtonDown(int fingerIndex);
    /// The finger is held.
    static bool GetMouseButton(int fingerIndex);
    /// The finger was released this frame.
    static bool GetMouseButtonUp(int fingerIndex);
};
