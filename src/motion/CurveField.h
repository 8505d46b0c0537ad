#pragma once
// Lets author-set fields hold an AnimationCurve: {"keys": [{"time", "value", "inTangent", "outTangent"}, ...]}.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Serializer.h"

namespace Ink {

template <>
struct Serializer<AnimationCurve> {
    static void Read(const nlohmann::json& j, AnimationCurve& v, LoadContext& ctx) {
        if (!AnimationCurve::FromJson(j, v)) ctx.Error("expected a curve {\"keys\": [{\"time\": t, \"value\": v}, ...]}");
    }
    static void Write(const AnimationCurve& v, nlohmann::json& out, SaveContext&) { v.WriteJson(out); }
};

}  // namespace Ink
