#pragma once
#include "engine/base/Math.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"
#include "motion/TamEase.h"

/// Small tweens of the battle: a punch swings a transform's local scale away from where it
/// started and back, in decaying half-swings, and leaves it exactly where it started.
class TweenPunch {
public:
    TweenPunch() = delete;

    /// A task (not running yet) punching target's local scale by punch over duration seconds of
    /// game time. vibrato (at least 1) sets the swings: 2 × vibrato + 1 half-swings of falling
    /// size; elasticity in [0, 1] scales the swings back past the start. The ease shapes the
    /// progress. Ends silently when the target is destroyed.
    static Ink::Task PunchScale(Ink::Transform* target, Ink::Vector3 punch, float duration, int vibrato,
                                float elasticity, TamGameplay::TamEase::Type ease = TamGameplay::TamEase::Type::OUT_QUAD);

    /// The punch's offset factor at eased progress p in [0, 1]: 1 at the top of the first swing,
    /// 0 at both ends.
    static float PunchShape(float p, int vibrato, float elasticity);
};
