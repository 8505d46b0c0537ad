#pragma once
#include "engine/base/Math.h"
#include "engine/ui/UiBehaviour.h"

namespace Ink {

/// Settings for a whole branch: its alpha multiplies into every element below, and it can make the
/// branch's selectables non-interactable or let pointers pass through it.
class CanvasGroup : public UiBehaviour {
public:
    Kind UiKind() const override { return Kind::Group; }

    float alpha() const { return m_alpha; }
    /// Clamped to [0, 1].
    void SetAlpha(float alpha) { m_alpha = Mathf::Clamp01(alpha); }
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool v) { m_interactable = v; }
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { m_blocksRaycasts = v; }
    /// When set, the groups above this one do not apply to the branch.
    bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool v) { m_ignoreParentGroups = v; }

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_alpha", &CanvasGroup::m_alpha)
            .Field("m_interactable", &CanvasGroup::m_interactable)
            .Field("m_blocksRaycasts", &CanvasGroup::m_blocksRaycasts)
            .Field("m_ignoreParentGroups", &CanvasGroup::m_ignoreParentGroups);
    }

private:
    float m_alpha = 1.f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace Ink
