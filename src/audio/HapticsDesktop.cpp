#include "audio/HapticsDesktop.h"

#include "audio/DeviceMemory.h"
#include "engine/base/Log.h"

bool HapticsDesktop::IsSupported() { return TamHaptics::PhysicalMemoryMegabytes() >= MIN_SUPPORTED_MEMORY_MB; }

void HapticsDesktop::Trigger(int32_t /*type*/) {
    if (m_logged) return;
    m_logged = true;
    Ink::Log::Info("Haptics: this device has no vibration motor; haptics are silent");
}
