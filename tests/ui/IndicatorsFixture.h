/*
 * Builds a known view for indicator tests and offers short readers for what the layer did with its
 * targets. Targets are placed in the world, a frame lets the layer place the indicators, and the
 * readers then look at the result.
 */
#pragma once
#include <cstddef>

#include "engine/world/Camera.h"
#include "UiGameFixture.h"
#include "ui/OnScreenIndicators.h"

namespace InkTest {

/// Canvas 1080 × 1920 on a 1080 × 1920 screen; the camera at the origin looking along +z, and an
/// indicator layer with one arrow template registered.
class IndicatorsFixture : public UiGameFixture {
protected:
    // The camera exists before the layer is activated, and the template is registered before any
    // target is added.
    void SetUp() override {
        UiGameFixture::SetUp();
        Ink::GameObject* eye = Ink::GameObject::Create("Camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<Ink::Camera>();
        m_arrow = Template("Arrow", R"({"name": "Arrow", "components": [
            {"type": "RectTransform", "m_sizeDelta": [80, 80]}, {"type": "Image"}]})");
        Ink::GameObject* go = Ink::UiBuild::Stretched("Indicators", m_root->transform());
        go->SetActive(false);
        m_layer = go->AddComponent<OnScreenIndicators>();
        go->SetActive(true);
        m_layer->RegisterIndicatorObject(m_arrow);
        Frame();
    }
    Ink::GameObject* Target(Ink::Vector3 at) {
        Ink::GameObject* t = Ink::GameObject::Create("Target");
        t->transform()->SetPosition(at);
        return t;
    }
    // The index is a position in the target list, not the id returned by AddTarget, and it shifts
    // when an earlier entry is removed.
    Ink::GameObject* Indicator(int index = 0) { return m_layer->Targets()[static_cast<size_t>(index)].indicator.Get(); }
    Ink::Vector2 Placed(int index = 0) { return Indicator(index)->GetComponent<Ink::RectTransform>()->anchoredPosition(); }
    float Scale(int index = 0) { return Indicator(index)->transform()->localScale().x; }

    const Ink::Prefab* m_arrow = nullptr;
    OnScreenIndicators* m_layer = nullptr;
};

}  // namespace InkTest
