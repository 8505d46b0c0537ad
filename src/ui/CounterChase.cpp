/*
 * Holds the stepping arithmetic and haptic timing for counting displays; the caller owns the shown
 * value and the timer.
 */
#include "ui/CounterChase.h"

#include "economy/AmountMath.h"
#include "services/Tamsel.h"

namespace TamGameplay {

int64_t CounterChase::Step(int64_t shown, int64_t target, int32_t speed) {
    if (shown == target) return shown;
    const int64_t distance = AmountMath::Sub(target, shown);
    int64_t step = distance / (speed < 1 ? 1 : speed);
    // Division truncates to zero near the target. At speed 4, going from 0 to 10 steps by 2, while
    // 8 to 10 steps by 1.
    if (step == 0) step = target > shown ? 1 : -1;
    const int64_t next = AmountMath::Add(shown, step);
    // A saturated distance must not carry the count past its target.
    return (target > shown) == (next > target) ? target : next;
}

void CounterChase::HapticTick(bool enabled, float& timer, float interval, float dt, HapticType type) {
    if (!enabled) return;
    timer += dt;
    if (timer < interval) return;
    Tamsel::TriggerHaptics(type);
    timer -= interval;
}

}  // namespace TamGameplay
