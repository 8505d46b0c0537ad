/*
 * Fades the colour or alpha of a sprite, a material or a renderer's material over time. Each
 * public overload turns its Type or Curve into an ease function and passes it to a helper for that
 * kind of target. The helper wraps the raw pointer in a Ref and picks the setter, and ColourTask
 * joins these into the write function that CoroutineUtils::LerpValue calls once per frame. Alpha
 * fades take the same path as colour fades whose two ends differ only in alpha.
 */
#include "engine/world/Renderers.h"
#include "motion/CoroutineUtils.h"

namespace TamGameplay {

using namespace Ink;

namespace {
// The target is held by handle (a renderer, or a material owned by one), so a destroyed
// target ends the task silently.
template <class Apply, class Report>
Task ColourTask(Ref<Renderer> owner, Ref<Material> material, Color start, Color end, float duration,
                TamEase::EaseFunction ease, Apply apply, Report report, CoroutineUtils::Action done, bool clamp,
                bool unscaled) {
    // Records which of the two handles this task was given, because a lost renderer must not be
    // mistaken for a task that works on a material. With a null target both handles are empty, so
    // the first write returns false and the task ends without calling done.
    const bool byRenderer = static_cast<bool>(owner);
    auto write = [owner, byRenderer, material, apply, report](const Color& c) {
        Renderer* r = owner.Get();
        Material* m = material.Get();
        // Returning false makes LerpValue stop at once, so neither report nor done runs after the
        // target is lost.
        if (byRenderer ? !r : !m) return false;
        // The colour is applied before it is reported, so a callback that reads the target already
        // sees the new value.
        apply(r, m, c);
        report(c);
        return true;
    };
    // LerpValue advances time before it writes, so the first colour is normally already past
    // start. With duration 1 and frames of 0.4 s, progress is 0.4, 0.8, then 1.2, which clamp cuts
    // to 1; done runs one frame later. Without clamp the 1.2 reaches the ease function and the
    // colour can overshoot end. A duration of zero or less writes end once and calls done
    // immediately.
    co_await CoroutineUtils::LerpValue<Color>(start, end, duration, ease, write, done, clamp, unscaled);
}

// The downcast is valid only because SpriteColour is the sole user of this setter and always
// passes a SpriteRenderer.
void SetSprite(Renderer* r, Material*, const Color& c) { static_cast<SpriteRenderer*>(r)->SetColor(c); }
void SetMaterial(Renderer*, Material* m, const Color& c) { m->color = c; }
// Asks the renderer for its material on each write instead of keeping the first one, so the fade
// follows whatever material() returns at that moment.
void SetRenderer(Renderer* r, Material*, const Color& c) { r->material()->color = c; }

Task SpriteColour(SpriteRenderer* sprite, Color a, Color b, float duration, TamEase::EaseFunction ease,
                  CoroutineUtils::ColourCallback cb, CoroutineUtils::Action done, bool clamp, bool unscaled) {
    // The Ref is made here, before ColourTask starts, so no raw pointer is kept across frames.
    return ColourTask(Ref<Renderer>(sprite), Ref<Material>(), a, b, duration, ease, SetSprite,
                      [cb](const Color& c) { cb(c); }, done, clamp, unscaled);
}

Task MaterialColour(Material* material, Color a, Color b, float duration, TamEase::EaseFunction ease,
                    CoroutineUtils::ColourCallback cb, CoroutineUtils::Action done, bool clamp, bool unscaled) {
    // The empty renderer handle is what makes ColourTask test the material for life instead.
    return ColourTask(Ref<Renderer>(), Ref<Material>(material), a, b, duration, ease, SetMaterial,
                      [cb](const Color& c) { cb(c); }, done, clamp, unscaled);
}

Task RendererColour(Renderer* renderer, Color a, Color b, float duration, TamEase::EaseFunction ease,
                    CoroutineUtils::ColourCallback cb, CoroutineUtils::Action done, bool clamp, bool unscaled) {
    return ColourTask(Ref<Renderer>(renderer), Ref<Material>(), a, b, duration, ease, SetRenderer,
                      [cb](const Color& c) { cb(c); }, done, clamp, unscaled);
}

Task MaterialAlpha(Material* material, float a0, float a1, float duration, TamEase::EaseFunction ease,
                   CoroutineUtils::FloatCallback cb, CoroutineUtils::Action done, bool clamp, bool unscaled) {
    // The colour is read once, at the call. Both ends share its red, green and blue, so only alpha
    // moves: from 1 to 0 at an eased progress of 0.25 gives 0.75. The whole colour is written back
    // every frame, so a tint set by other code during the fade is overwritten. For a null material
    // the default colour is a mere placeholder, as nothing gets written.
    Color c = material ? material->color : Color();
    return ColourTask(Ref<Renderer>(), Ref<Material>(material), c.WithAlpha(a0), c.WithAlpha(a1), duration, ease,
                      SetMaterial, [cb](const Color& v) { cb(v.a); }, done, clamp, unscaled);
}

Task RendererAlpha(Renderer* renderer, float a0, float a1, float duration, TamEase::EaseFunction ease,
                   CoroutineUtils::FloatCallback cb, CoroutineUtils::Action done, bool clamp, bool unscaled) {
    // As in MaterialAlpha, the tint is fixed at the call; if the renderer's material changes
    // during the fade, the new one receives the old tint.
    Color c = renderer ? renderer->material()->color : Color();
    return ColourTask(Ref<Renderer>(renderer), Ref<Material>(), c.WithAlpha(a0), c.WithAlpha(a1), duration, ease,
                      SetRenderer, [cb](const Color& v) { cb(v.a); }, done, clamp, unscaled);
}

}  // namespace

Task CoroutineUtils::LerpSpriteColour(SpriteRenderer* sprite, Color a, Color b, float duration, Type type,
                                      ColourCallback cb, Action done, bool clamp, bool unscaled) {
    return SpriteColour(sprite, a, b, duration, TamEase::GetEase(type), cb, done, clamp, unscaled);
}
Task CoroutineUtils::LerpSpriteColour(SpriteRenderer* sprite, Color a, Color b, float duration, Curve curve,
                                      ColourCallback cb, Action done, bool clamp, bool unscaled) {
    return SpriteColour(sprite, a, b, duration, TamEase::GetEase(curve), cb, done, clamp, unscaled);
}

Task CoroutineUtils::LerpMaterialColour(Material* material, Color a, Color b, float duration, Type type,
                                        ColourCallback cb, Action done, bool clamp, bool unscaled) {
    return MaterialColour(material, a, b, duration, TamEase::GetEase(type), cb, done, clamp, unscaled);
}
Task CoroutineUtils::LerpMaterialColour(Material* material, Color a, Color b, float duration, Curve curve,
                                        ColourCallback cb, Action done, bool clamp, bool unscaled) {
    return MaterialColour(material, a, b, duration, TamEase::GetEase(curve), cb, done, clamp, unscaled);
}

Task CoroutineUtils::LerpRendererColour(Renderer* renderer, Color a, Color b, float duration, Type type,
                                        ColourCallback cb, Action done, bool clamp, bool unscaled) {
    return RendererColour(renderer, a, b, duration, TamEase::GetEase(type), cb, done, clamp, unscaled);
}
Task CoroutineUtils::LerpRendererColour(Renderer* renderer, Color a, Color b, float duration, Curve curve,
                                        ColourCallback cb, Action done, bool clamp, bool unscaled) {
    return RendererColour(renderer, a, b, duration, TamEase::GetEase(curve), cb, done, clamp, unscaled);
}

Task CoroutineUtils::LerpAlpha(Material* material, float a0, float a1, float duration, Type type, FloatCallback cb,
                               Action done, bool clamp, bool unscaled) {
    return MaterialAlpha(material, a0, a1, duration, TamEase::GetEase(type), cb, done, clamp, unscaled);
}
Task CoroutineUtils::LerpAlpha(Material* material, float a0, float a1, float duration, Curve curve, FloatCallback cb,
                               Action done, bool clamp, bool unscaled) {
    return MaterialAlpha(material, a0, a1, duration, TamEase::GetEase(curve), cb, done, clamp, unscaled);
}

Task CoroutineUtils::LerpAlpha(Renderer* renderer, float a0, float a1, float duration, Type type, FloatCallback cb,
                               Action done, bool clamp, bool unscaled) {
    return RendererAlpha(renderer, a0, a1, duration, TamEase::GetEase(type), cb, done, clamp, unscaled);
}
Task CoroutineUtils::LerpAlpha(Renderer* renderer, float a0, float a1, float duration, Curve curve, FloatCallback cb,
                               Action done, bool clamp, bool unscaled) {
    return RendererAlpha(renderer, a0, a1, duration, TamEase::GetEase(curve), cb, done, clamp, unscaled);
}

}  // namespace TamGameplay
