/*
 * Reads one feedback constant at construction and passes it to each haptic call; with a null
 * bridge, support is false and triggers do nothing.
 */
#include "audio/HapticsAndroid.h"

HapticsAndroid::HapticsAndroid(std::unique_ptr<IAndroidHapticsBridge> bridge) : m_bridge(std::move(bridge)) {
    if (m_bridge) HapticFeedbackConstantsKey = m_bridge->GetHapticFeedbackConstant("VIRTUAL_KEY");
}

bool HapticsAndroid::IsSupported() {
    return m_bridge && m_bridge->PhysicalMemoryMegabytes() >= MIN_SUPPORTED_MEMORY_MB;
}

void HapticsAndroid::Trigger(int32_t /*type*/) {
    if (m_bridge) m_bridge->PerformHapticFeedback(HapticFeedbackConstantsKey);
}
