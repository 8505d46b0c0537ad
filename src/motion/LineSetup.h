#pragma once
// The drawn line shared by the spline and pattern drawers: a copy of an author's line template,
// or a child "LineRender" with a new line renderer.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Serializer.h"
#include "motion/CurveField.h"

namespace Ink {
class Component;
class GameObject;
class LineRenderer;
}  // namespace Ink

namespace TamGameplay {

/// The material of a drawn line, reduced to what our renderer draws: its colour. Unset (null in
/// files) keeps the renderer's own colour.
struct LineMaterial {
    bool isSet = false;
    Ink::Color colour = Ink::Color::White();
};

class LineSetup {
public:
    LineSetup() = delete;

    /// With a template: a copy of it under owner and the copy's line renderer (none when the copy
    /// has none). Without: a new child "LineRender" whose renderer takes the material and the width
    /// curve (start width at 0, end width at 1; an empty curve keeps the default widths).
    static Ink::LineRenderer* Create(Ink::Component* owner, const Ink::GameObject* lineTemplate,
                                     const LineMaterial& material, const Ink::AnimationCurve& widthCurve);
};

}  // namespace TamGameplay

namespace Ink {

template <>
struct Serializer<TamGameplay::LineMaterial> {
    static void Read(const nlohmann::json& j, TamGameplay::LineMaterial& v, LoadContext& ctx) {
        v.isSet = false;
        if (detail::IsNull(j)) return;
        Serializer<Color>::Read(j, v.colour, ctx);
        v.isSet = true;
    }
    static void Write(const TamGameplay::LineMaterial& v, nlohmann::json& out, SaveContext& ctx) {
        if (!v.isSet) { detail::MakeNull(out); return; }
        Serializer<Color>::Write(v.colour, out, ctx);
    }
};

}  // namespace Ink
