#include <cmath>
#include <string>

#include "devtools/TamUnitTestRegistry.h"
#include "engine/base/Log.h"
#include "motion/TamEase.h"

using TamCore::UnitTest::UnitTestType;
using TamGameplay::TamEase;

// Every curve starts at 0 and ends at 1, so a tween lands where it was told to.
TAM_UNIT_TEST(TamEaseTests, EndpointsAreExact, UnitTestType::EDIT_MODE, "Ease", "Curves start at 0 and end at 1", 0) {
    constexpr float TOLERANCE = 1e-5f;
    for (int i = 0; i <= static_cast<int>(TamEase::Type::NONE); ++i) {
        const auto type = static_cast<TamEase::Type>(i);
        const TamEase::EaseFunction ease = TamEase::GetEase(type);
        const float start = ease(0.f), end = ease(1.f);
        if (std::fabs(start) > TOLERANCE || std::fabs(end - 1.f) > TOLERANCE) {
            Ink::Log::Warning(std::string("Ease ") + TamEase::TypeName(type) + " runs from " + std::to_string(start) +
                              " to " + std::to_string(end));
            callback.Failed();
            return;
        }
    }
    callback.Success();
}

// Values outside the enumeration fall back to the straight line instead of failing.
TAM_UNIT_TEST(TamEaseTests, UnknownTypeIsLinear, UnitTestType::EDIT_MODE, "Ease", "An unknown type is linear", 1) {
    const TamEase::EaseFunction ease = TamEase::GetEase(static_cast<TamEase::Type>(99));
    if (ease(0.25f) == 0.25f && ease(0.75f) == 0.75f) callback.Success();
    else callback.Failed();
}
