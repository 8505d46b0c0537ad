#pragma once
// Keyframe tracks over canvas element properties, shared by the UI animator and the animation
// controller. A key's value has 1 to 4 numbers; values are interpolated linearly between keys
// (the active track steps).
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Ink {

enum class UiProperty : int32_t {
    Alpha = 0,     // the target's canvas group alpha, else its graphic's colour alpha
    Position = 1,  // anchored position (x, y), or the local position without a RectTransform
    Scale = 2,     // local scale: one number for all axes, or x, y[, z]
    Rotation = 3,  // one number: degrees about z; three: Euler angles
    Color = 4,     // the graphic's colour (r, g, b[, a])
    Active = 5,    // scene object active when the value is above 0.5
};

struct UiKey {
    float time = 0.f;
    Vector4 value{0.f};
    int count = 1;  // numbers given

    /// {"time": t, "value": v} with v a number or an array of 1 to 4 numbers.
    static UiKey FromJson(const nlohmann::json& j);
    nlohmann::json ToJson() const;
};

struct UiTrack {
    std::string m_path;  // child path from the animated object ("" = the object itself)
    UiProperty m_property = UiProperty::Alpha;
    std::vector<UiKey> m_keys;

    /// Value at time (the first or last key outside the keys' span).
    Vector4 Evaluate(float time) const;
    int Arity() const { return m_keys.empty() ? 1 : m_keys.front().count; }

    template <class B>
    static void Reflect(B& b) {
        b.Field("path", &UiTrack::m_path).Field("property", &UiTrack::m_property).Field("keys", &UiTrack::m_keys);
    }

    // Run-time: the resolved target, found again when it is gone.
    Ref<GameObject> m_target;
    ObjectId m_resolvedFor;
    // Run-time: the target's component the property lives on (none: looked up, absent), valid
    // while the target and its component list are the same.
    Ref<Component> m_part;
    ObjectId m_partFor;
    uint32_t m_partVersion = 0;
    int8_t m_partKind = 0;
    // Run-time: the rotation made from the last angles, so angles that hold need no trigonometry.
    Vector3 m_rotationAngles{0.f};
    Quaternion m_rotation{1.f, 0.f, 0.f, 0.f};
    Quaternion m_unitRotation{1.f, 0.f, 0.f, 0.f};
    bool m_hasRotation = false;
};

/// A named state: tracks over a length in seconds, played once or looped.
struct UiClip {
    std::string m_name;
    float m_length = 0.f;  // seconds; 0 takes the last key's time
    bool m_loop = false;
    std::vector<UiTrack> m_tracks;

    /// Length in seconds: m_length, or the last key time when that is 0.
    float Length() const;
    /// Writes every track's value at time onto the objects below root, blended by weight (0..1)
    /// from their current values.
    void Sample(GameObject* root, float time, float weight = 1.f);

    template <class B>
    static void Reflect(B& b) {
        b.Field("name", &UiClip::m_name)
            .Field("length", &UiClip::m_length)
            .Field("loop", &UiClip::m_loop)
            .Field("tracks", &UiClip::m_tracks);
    }
};

}  // namespace Ink
