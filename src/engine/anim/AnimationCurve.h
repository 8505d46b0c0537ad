#pragma once
// A keyframed float curve evaluated with cubic Hermite segments, as designers author for eases,
// UI animation tracks and tuning tables. Loadable from and savable to JSON.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Ink {

struct Keyframe {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;   // slope (value per unit time) arriving at this key
    float outTangent = 0.f;  // slope leaving this key
    bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Takes the keys in any order; they are kept sorted by time (equal times keep their order).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// Straight line from (t0, v0) to (t1, v1); a single key when t0 == t1.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// S-shaped curve from (t0, v0) to (t1, v1) with flat tangents at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    /// Inserts the key in time order (after keys of equal time); returns its index.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.f, 0.f}); }
    /// Removes the key at index; an index out of range asserts in debug and does nothing in release.
    void RemoveKey(int index);
    /// Removes every key; the curve then evaluates to 0.
    void Clear() { m_keys.clear(); }

    /// Keys sorted by time; the reference is valid until the next change of the curve.
    const std::vector<Keyframe>& Keys() const { return m_keys; }
    /// Number of keys.
    int Length() const { return static_cast<int>(m_keys.size()); }

    /// Value at time: 0 with no keys; the first or last key's value before the first or after the
    /// last key (and for a NaN time); Hermite interpolation between neighbouring keys otherwise.
    float Evaluate(float time) const;

    /// {"keys":[{"time":t,"value":v,"inTangent":i,"outTangent":o},...]}.
    nlohmann::json ToJson() const;
    /// The same, into out (for callers that see only the JSON forward declarations).
    void WriteJson(nlohmann::json& out) const;
    /// Reads the form written by ToJson (missing tangents read as 0, keys in any order). On
    /// malformed data logs one warning naming the fault, leaves out unchanged and returns false.
    static bool FromJson(const nlohmann::json& json, AnimationCurve& out);
    /// Parses JSON text, then as FromJson.
    static bool FromJsonText(std::string_view text, AnimationCurve& out);

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> m_keys;
};

}  // namespace Ink
