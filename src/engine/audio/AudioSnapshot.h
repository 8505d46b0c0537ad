#pragma once
#include <string>
#include <vector>

namespace Ink {

/// A named set of group gains applied together (for example "music off, effects on").
struct AudioSnapshot {
    std::string name;
    /// Linear gain per group index; groups past the end keep their gain when the snapshot applies.
    std::vector<float> groupGains;
};

}  // namespace Ink
