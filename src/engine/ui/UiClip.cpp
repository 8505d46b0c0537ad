#include "engine/ui/UiClip.h"

#include <algorithm>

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
    if (v.is_number() || v.is_boolean()) {
        k.value.x = v.is_boolean() ? (v.get<bool>() ? 1.f : 0.f) : v.get<float>();
        k.count = 1;
        return k;
    }
    if (!v.is_array() || v.empty() || v.size() > 4) throw std::runtime_error("a key value is a number or 1 to 4 numbers");
    k.count = static_cast<int>(v.size());
    for (size_t i = 0; i < v.size(); ++i) k.value[static_cast<int>(i)] = v[i].get<float>();
    return k;
}

nlohmann::json UiKey::ToJson() const {
    nlohmann::json v = nlohmann::json::array();
    for (int i = 0; i < count; ++i) v.push_back(value[i]);
    return {{"time", time}, {"value", count == 1 ? nlohmann::json(value.x) : v}};
}

Vector4 UiTrack::Evaluate(float time) const {
    if (m_keys.empty()) return Vector4(0.f);
    if (time <= m_keys.front().time) return m_keys.front().value;
    if (time >= m_keys.back().time) return m_keys.back().value;
    for (size_t i = 1; i < m_keys.size(); ++i) {
        const UiKey& b = m_keys[i];
        if (time > b.time) continue;
        const UiKey& a = m_keys[i - 1];
        if (m_property == UiProperty::Active || b.time <= a.time) return time < b.time ? a.value : b.value;
        const float t = (time - a.time) / (b.time - a.time);
        return a.value + (b.value - a.value) * t;
    }
    return m_keys.back().value;
}

float UiClip::Length() const {
    if (m_length > 0.f) return m_length;
    float end = 0.f;
    for (const UiTrack& t : m_tracks)
        if (!t.m_keys.empty()) end = std::max(end, t.m_keys.back().time);
    return end;
}

namespace {

GameObject* Resolve(UiTrack& track, GameObject* root) {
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

float Blend(float from, float to, float w) { return w >= 1.f ? to : from + (to - from) * w; }

void Write(GameObject* go, const UiTrack& track, const Vector4& v, float w) {
    const int n = track.Arity();
    Transform* tr = go->transform();
    switch (track.m_property) {
        case UiProperty::Alpha: {
            if (auto* g = go->GetComponent<CanvasGroup>()) {
                g->SetAlpha(Blend(g->alpha(), v.x, w));
            } else if (auto* gr = go->GetComponent<Graphic>()) {
                Color c = gr->color();
                c.a = Blend(c.a, v.x, w);
                gr->SetColor(c);
            }
            break;
        }
        case UiProperty::Position: {
            if (auto* r = go->GetComponent<RectTransform>()) {
                const Vector2 p = r->anchoredPosition();
                r->SetAnchoredPosition({Blend(p.x, v.x, w), Blend(p.y, n > 1 ? v.y : p.y, w)});
            } else {
                const Vector3 p = tr->localPosition();
                tr->SetLocalPosition({Blend(p.x, v.x, w), Blend(p.y, n > 1 ? v.y : p.y, w), Blend(p.z, n > 2 ? v.z : p.z, w)});
            }
            break;
        }
        case UiProperty::Scale: {
            const Vector3 s = tr->localScale();
            const Vector3 target = n == 1 ? Vector3(v.x) : Vector3(v.x, v.y, n > 2 ? v.z : s.z);
            tr->SetLocalScale({Blend(s.x, target.x, w), Blend(s.y, target.y, w), Blend(s.z, target.z, w)});
            break;
        }
        case UiProperty::Rotation: {
            const Quaternion target = n >= 3 ? Quat::Euler(v.x, v.y, v.z) : Quat::Euler(0.f, 0.f, v.x);
            tr->SetLocalRotation(w >= 1.f ? target : Quat::Lerp(tr->localRotation(), target, w));
            break;
        }
        case UiProperty::Color: {
            if (auto* gr = go->GetComponent<Graphic>()) {
                const Color c = gr->color();
                gr->SetColor({Blend(c.r, v.x, w), Blend(c.g, v.y, w), Blend(c.b, v.z, w), Blend(c.a, n > 3 ? v.w : c.a, w)});
            }
            break;
        }
        case UiProperty::Active:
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
