#pragma once
#include <cstdint>

namespace TamHaptics {

/// The machine's physical memory in megabytes (0 when the system does not say). Any thread.
int64_t PhysicalMemoryMegabytes();

}  // namespace TamHaptics
