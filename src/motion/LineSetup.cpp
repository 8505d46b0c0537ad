/*
 * Builds a line renderer under the owner, from a template or from scratch; the template path
 * returns early, so material and width curve affect just a newly built child.
 */
#include "motion/LineSetup.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/world/Renderers.h"

namespace TamGameplay {

Ink::LineRenderer* LineSetup::Create(Ink::Component* owner, const Ink::GameObject* lineTemplate,
                                     const LineMaterial& material, const Ink::AnimationCurve& widthCurve) {
    if (lineTemplate) {
        Ink::GameObject* copy = Ink::Instantiate(lineTemplate, owner->transform(), false);
        return copy ? copy->GetComponent<Ink::LineRenderer>() : nullptr;
    }
    Ink::GameObject* child = Ink::GameObject::Create("LineRender", owner->gameObject()->GetScene());
    child->transform()->SetParent(owner->transform(), false);
    auto* line = child->AddComponent<Ink::LineRenderer>();
    if (material.isSet) {
        line->m_color = material.colour;
        if (Ink::Material* m = line->material()) m->color = material.colour;
    }
    if (widthCurve.Length() > 0) {
        // The curve is sampled at its two ends alone, so keys between 0 and 1 do not shape the
        // line.
        line->m_startWidth = widthCurve.Evaluate(0.f);
        line->m_endWidth = widthCurve.Evaluate(1.f);
    }
    return line;
}

}  // namespace TamGameplay
