#pragma once
#include <vector>

#include "audio/HapticsBase.h"

/// A back end that records what reaches it (tests).
class HapticsRecorder : public HapticsBase {
public:
    explicit HapticsRecorder(bool supported = true) : m_supported(supported) {}
    /// As given at construction.
    bool IsSupported() override { return m_supported; }
    /// Records type.
    void Trigger(int32_t type) override { m_triggers.push_back(type); }
    /// Types received, in order.
    const std::vector<int32_t>& Triggers() const { return m_triggers; }

private:
    bool m_supported;
    std::vector<int32_t> m_triggers;
};
