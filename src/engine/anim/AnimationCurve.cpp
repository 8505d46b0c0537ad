/*
 * Keeps a curve as keys sorted by time and evaluates it by cubic Hermite interpolation between
 * neighbouring keys. The constructor sorts and AddKey inserts in place, because the binary search
 * in Evaluate depends on that order. Loading runs from text to JSON to checked keys and ends in
 * the same sorting constructor, so keys may be stored in any order.
 */
#include "engine/anim/AnimationCurve.h"

#include "engine/base/Check.h"
#include "engine/base/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Ink {
namespace {

bool KeyTimeLess(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Returns false only with error filled in. An absent optional field counts as success and leaves
// out untouched, so a missing tangent keeps the Keyframe default.
bool ReadNumber(const nlohmann::json& object, const char* name, bool required, float& out,
                std::string& error) {
    auto it = object.find(name);
    if (it == object.end()) {
        if (required) error = std::string("missing \"") + name + "\"";
        return !required;
    }
    if (!it->is_number()) {
        error = std::string("\"") + name + "\" is not a number";
        return false;
    }
    double value = it->get<double>();
    // Range check before narrowing: converting an out-of-range double to float is undefined.
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(FLT_MAX)) {
        error = std::string("\"") + name + "\" is not a finite float";
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

bool ReadKey(const nlohmann::json& item, Keyframe& key, std::string& error) {
    if (!item.is_object()) {
        error = "is not an object";
        return false;
    }
    // The chain stops at the first bad field, so error describes that one.
    return ReadNumber(item, "time", true, key.time, error) && ReadNumber(item, "value", true, key.value, error) &&
           ReadNumber(item, "inTangent", false, key.inTangent, error) &&
           ReadNumber(item, "outTangent", false, key.outTangent, error);
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {
    // The sort is stable so that keys sharing a time keep their given order, which decides the
    // values on either side of a step.
    std::stable_sort(m_keys.begin(), m_keys.end(), KeyTimeLess);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero in the slope below; a single key gives the constant v1
    // instead.
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v1, 0.f, 0.f}});
    float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe{t0, v0, 0.f, slope}, Keyframe{t1, v1, slope, 0.f}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v1, 0.f, 0.f}});
    return AnimationCurve({Keyframe{t0, v0, 0.f, 0.f}, Keyframe{t1, v1, 0.f, 0.f}});
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // A new key goes after existing ones with the same time: adding time 1 to keys at 0, 1, 1, 2
    // returns index 3.
    auto it = std::upper_bound(m_keys.begin(), m_keys.end(), key, KeyTimeLess);
    it = m_keys.insert(it, key);
    return static_cast<int>(it - m_keys.begin());
}

void AnimationCurve::RemoveKey(int index) {
    INK_CHECK_OR_RETURN(index >= 0 && index < Length(), "AnimationCurve::RemoveKey: index out of range; check Length()");
    m_keys.erase(m_keys.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.f;
    const Keyframe& first = m_keys.front();
    const Keyframe& last = m_keys.back();
    // Negated comparisons so that a NaN time lands on an end instead of indexing past the keys.
    if (!(time > first.time)) return first.value;
    if (!(time < last.time)) return last.value;

    // First key strictly later than time; the one before it is at or before time, so dt > 0.
    auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    float dt = k1.time - k0.time;
    float s = (time - k0.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    // Hermite weights for the two end values and two tangents. Tangents are slopes per unit of
    // time, so they are scaled by dt to match s, which runs from 0 to 1. With flat keys (0, 0) and
    // (2, 10), time 0.5 gives s = 0.25, h01 = 0.15625 and a result of 1.5625.
    float h00 = 2.f * s3 - 3.f * s2 + 1.f;
    float h10 = s3 - 2.f * s2 + s;
    float h01 = -2.f * s3 + 3.f * s2;
    float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

nlohmann::json AnimationCurve::ToJson() const {
    nlohmann::json keys = nlohmann::json::array();
    for (const Keyframe& k : m_keys) {
        keys.push_back({{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}});
    }
    return nlohmann::json{{"keys", std::move(keys)}};
}

void AnimationCurve::WriteJson(nlohmann::json& out) const { out = ToJson(); }

bool AnimationCurve::FromJson(const nlohmann::json& json, AnimationCurve& out) {
    auto keysIt = json.is_object() ? json.find("keys") : json.end();
    if (!json.is_object() || keysIt == json.end() || !keysIt->is_array()) {
        Log::Warning("AnimationCurve: expected an object with a \"keys\" array; curve not loaded");
        return false;
    }
    std::vector<Keyframe> keys;
    keys.reserve(keysIt->size());
    for (size_t i = 0; i < keysIt->size(); ++i) {
        Keyframe key;
        std::string error;
        if (!ReadKey((*keysIt)[i], key, error)) {
            Log::Warning("AnimationCurve: key " + std::to_string(i) + " " + error + "; curve not loaded");
            return false;
        }
        keys.push_back(key);
    }
    // Reached only when every key was read, so a failed load leaves the caller's curve as it was.
    // An empty array does load, and gives a curve that evaluates to 0.
    out = AnimationCurve(std::move(keys));
    return true;
}

bool AnimationCurve::FromJsonText(std::string_view text, AnimationCurve& out) {
    // The last argument turns off exceptions, so malformed text comes back as a discarded value to
    // test for.
    nlohmann::json json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) {
        Log::Warning("AnimationCurve: text is not valid JSON; curve not loaded");
        return false;
    }
    return FromJson(json, out);
}

}  // namespace Ink
