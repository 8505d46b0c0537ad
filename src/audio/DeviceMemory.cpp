/*
 * Multiplies the system's page count by its page size and rounds down to whole megabytes.
 */
#include "audio/DeviceMemory.h"

#include <unistd.h>

namespace TamHaptics {

int64_t PhysicalMemoryMegabytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying: 1048576 pages of 4096 bytes (4096 MB) would overflow a 32-bit
    // long.
    return static_cast<int64_t>(pages) * pageSize / (1024 * 1024);
}

}  // namespace TamHaptics
