/*
 * Reads keyframes from JSON, evaluates them at a time and writes the results to scene objects. For
 * each track with keys, Sample resolves the target object, evaluates the value and passes both to
 * Write, which blends from the current value by the weight. Target, component and rotation are
 * cached inside the track, so sampling changes the clip even though its keys stay the same. Most
 * writes to the transform are skipped when the value would not change.
 */
#include "engine/ui/UiClip.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Serializer.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Ink {

static const bool s_propertyNames = EnumNames<UiProperty>::Register(
    {{"Alpha", 0}, {"Position", 1}, {"Scale", 2}, {"Rotation", 3}, {"Color", 4}, {"Active", 5}});

UiKey UiKey::FromJson(const nlohmann::json& j) {
    UiKey k;
    k.time = j.at("time").get<float>();
    const nlohmann::json& v = j.at("value");
    // A boolean becomes 1 or 0, which falls on either side of the 0.5 threshold used for the
    // Active property.
    if (v.is_number() || v.is_boolean()) {
        k.value.x = v.is_boolean() ? (v.get<bool>() ? 1.f : 0.f) : v.get<float>();
        k.count = 1;
        return k;
    }
    // The upper limit keeps the index in the loop below inside the four components of value.
    if (!v.is_array() || v.empty() || v.size() > 4) throw std::runtime_error("a key value is a number or 1 to 4 numbers");
    k.count = static_cast<int>(v.size());
    for (size_t i = 0; i < v.size(); ++i) k.value[static_cast<int>(i)] = v[i].get<float>();
    return k;
}

nlohmann::json UiKey::ToJson() const {
    nlohmann::json v = nlohmann::json::array();
    for (int i = 0; i < count; ++i) v.push_back(value[i]);
    // A single number is written bare, not as an array. A key read from true therefore comes back
    // as 1.
    return {{"time", time}, {"value", count == 1 ? nlohmann::json(value.x) : v}};
}

Vector4 UiTrack::Evaluate(float time) const {
    if (m_keys.empty()) return Vector4(0.f);
    if (time <= m_keys.front().time) return m_keys.front().value;
    if (time >= m_keys.back().time) return m_keys.back().value;
    // Finds the first key at or after time, so keys must be in ascending order of time. Two keys
    // at the same time inside the span make a jump: exactly there the earlier one counts, just
    // after it the later one.
    for (size_t i = 1; i < m_keys.size(); ++i) {
        const UiKey& b = m_keys[i];
        if (time > b.time) continue;
        const UiKey& a = m_keys[i - 1];
        // An Active track holds the earlier value until the next key's time is reached.
        if (m_property == UiProperty::Active || b.time <= a.time) return time < b.time ? a.value : b.value;
        // With keys 0 at 0 s and 10 at 2 s, time 0.5 gives t = 0.25 and the value 2.5.
        const float t = (time - a.time) / (b.time - a.time);
        return a.value + (b.value - a.value) * t;
    }
    return m_keys.back().value;
}

float UiClip::Length() const {
    if (m_length > 0.f) return m_length;
    // The track that ends last decides: ends at 0.5 and 1.2 give 1.2. Without keys the result is
    // 0, and UiAnimator then finishes the state on its next update, looped or not.
    float end = 0.f;
    for (const UiTrack& t : m_tracks)
        if (!t.m_keys.empty()) end = std::max(end, t.m_keys.back().time);
    return end;
}

namespace {

GameObject* Resolve(UiTrack& track, GameObject* root) {
    // The cached target counts only for the root it was looked up from. A target that was found
    // but has since gone still has an id, so it falls through to a new search.
    if (track.m_resolvedFor == root->GetId()) {
        if (GameObject* go = track.m_target.Get()) return go;
        // Looked up already and the path names nothing: no search every frame.
        if (track.m_target.Id().IsNone()) return nullptr;
    }
    track.m_resolvedFor = root->GetId();
    Transform* t = track.m_path.empty() ? root->transform() : root->transform()->Find(track.m_path);
    track.m_target = Ref<GameObject>(t ? t->gameObject() : nullptr);
    return t ? t->gameObject() : nullptr;
}

// Full weight returns the target itself, free of rounding, so a held value compares equal in
// SameBits. Lower weights start from the current value: sampling a target of 10 twice at 0.5 from
// 0 gives 5, then 7.5.
float Blend(float from, float to, float w) { return w >= 1.f ? to : from + (to - from) * w; }

// Bit-for-bit equal: writing such a value changes nothing, not even the sign of a zero.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

enum PartKind : int8_t { PART_NONE = 0, PART_GROUP = 1, PART_GRAPHIC = 2, PART_RECT = 3 };

// The component the property is written to, as Write picks it.
Component* FindPart(GameObject* go, UiProperty property, int8_t& kind) {
    kind = PART_NONE;
    Component* c = nullptr;
    if (property == UiProperty::Alpha) {
        // The canvas group goes first, so the graphic's own alpha is left alone on an object that
        // has both.
        if ((c = go->GetComponent<CanvasGroup>())) kind = PART_GROUP;
        else if ((c = go->GetComponent<Graphic>())) kind = PART_GRAPHIC;
    } else if (property == UiProperty::Color) {
        if ((c = go->GetComponent<Graphic>())) kind = PART_GRAPHIC;
    } else if (property == UiProperty::Position) {
        if ((c = go->GetComponent<RectTransform>())) kind = PART_RECT;
    }
    return c;
}

// FindPart, remembered per track: the answer holds while the target's component list is the same
// (a destroyed component reads as none before it leaves the list).
Component* Part(UiTrack& track, GameObject* go, int8_t& kind) {
    const uint32_t version = go->ComponentsVersion();
    // Both the id and the version must match, as a version number alone does not tell one object
    // from another.
    if (track.m_partFor == go->GetId() && track.m_partVersion == version) {
        kind = track.m_partKind;
        if (kind == PART_NONE) return nullptr;
        if (Component* c = track.m_part.Get()) return c;
    }
    Component* c = FindPart(go, track.m_property, kind);
    track.m_part = Ref<Component>(c);
    track.m_partFor = go->GetId();
    track.m_partVersion = version;
    track.m_partKind = kind;
    return c;
}

void WriteRotation(Transform* tr, UiTrack& track, const Vector3& angles, float w) {
    // The quaternions are rebuilt only when the angles change, and m_hasRotation forces the first
    // build even for angles of zero.
    if (!track.m_hasRotation || !SameBits(angles, track.m_rotationAngles)) {
        track.m_rotation = Quat::Euler(angles);
        track.m_unitRotation = Quat::Normalize(track.m_rotation);
        track.m_rotationAngles = angles;
        track.m_hasRotation = true;
    }
    const Quaternion current = tr->localRotation();
    if (w >= 1.f) {
        if (!SameBits(current, track.m_unitRotation)) tr->SetLocalRotation(track.m_rotation);
        return;
    }
    const Quaternion q = Quat::Lerp(current, track.m_rotation, w);
    if (!SameBits(current, Quat::Normalize(q))) tr->SetLocalRotation(q);
}

void Write(GameObject* go, UiTrack& track, const Vector4& v, float w) {
    // The first key's count stands for the whole track, so later keys should give as many numbers.
    // Components beyond that count keep the object's current value, such as z for a position of
    // two numbers.
    const int n = track.Arity();
    Transform* tr = go->transform();
    int8_t kind = PART_NONE;
    switch (track.m_property) {
        case UiProperty::Alpha: {
            Component* part = Part(track, go, kind);
            if (kind == PART_GROUP) {
                auto* g = static_cast<CanvasGroup*>(part);
                g->SetAlpha(Blend(g->alpha(), v.x, w));
            } else if (kind == PART_GRAPHIC) {
                auto* gr = static_cast<Graphic*>(part);
                Color c = gr->color();
                c.a = Blend(c.a, v.x, w);
                gr->SetColor(c);
            }
            break;
        }
        case UiProperty::Position: {
            Component* part = Part(track, go, kind);
            if (kind == PART_RECT) {
                auto* r = static_cast<RectTransform*>(part);
                const Vector2 p = r->anchoredPosition();
                r->SetAnchoredPosition({Blend(p.x, v.x, w), Blend(p.y, n > 1 ? v.y : p.y, w)});
            } else {
                const Vector3 p = tr->localPosition();
                const Vector3 to{Blend(p.x, v.x, w), Blend(p.y, n > 1 ? v.y : p.y, w), Blend(p.z, n > 2 ? v.z : p.z, w)};
                if (!SameBits(p, to)) tr->SetLocalPosition(to);
            }
            break;
        }
        case UiProperty::Scale: {
            const Vector3 s = tr->localScale();
            // One number scales all axes alike, z included, whereas two numbers leave z as it is.
            const Vector3 target = n == 1 ? Vector3(v.x) : Vector3(v.x, v.y, n > 2 ? v.z : s.z);
            const Vector3 to{Blend(s.x, target.x, w), Blend(s.y, target.y, w), Blend(s.z, target.z, w)};
            if (!SameBits(s, to)) tr->SetLocalScale(to);
            break;
        }
        case UiProperty::Rotation:
            WriteRotation(tr, track, n >= 3 ? Vector3(v.x, v.y, v.z) : Vector3(0.f, 0.f, v.x), w);
            break;
        case UiProperty::Color: {
            if (Component* part = Part(track, go, kind)) {
                auto* gr = static_cast<Graphic*>(part);
                const Color c = gr->color();
                gr->SetColor({Blend(c.r, v.x, w), Blend(c.g, v.y, w), Blend(c.b, v.z, w), Blend(c.a, n > 3 ? v.w : c.a, w)});
            }
            break;
        }
        case UiProperty::Active:
            // An on/off state cannot be blended, so a weight below one half leaves it untouched.
            if (w >= 0.5f) go->SetActive(v.x > 0.5f);
            break;
    }
}

}  // namespace

void UiClip::Sample(GameObject* root, float time, float weight) {
    if (!root || weight <= 0.f) return;
    for (UiTrack& track : m_tracks) {
        if (track.m_keys.empty()) continue;
        if (GameObject* go = Resolve(track, root)) Write(go, track, track.Evaluate(time), weight);
    }
}

}  // namespace Ink
