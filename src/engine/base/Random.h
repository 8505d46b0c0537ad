#pragma once
#include <cstdint>

namespace Ink {

/// The shared seedable random generator (xoshiro128**). Deterministic for a given seed on every
/// platform; main thread only.
class Random {
public:
    /// Reseeds the shared generator.
    static void InitState(uint32_t seed);
    /// Uniform float in [min, max], both ends included.
    static float Range(float min, float max);
    /// Uniform int in [min, max), the top excluded; min when max <= min.
    static int Range(int min, int max);
    /// Uniform float in [0, 1], both ends included.
    static float Value();
    static uint32_t NextUInt();

    /// A generator of its own, for code that must not disturb the shared sequence.
    class Generator {
    public:
        explicit Generator(uint32_t seed = 1) { Seed(seed); }
        void Seed(uint32_t seed);
        uint32_t Next();
        float Value();
        float Range(float min, float max);
        int Range(int min, int max);
    private:
        uint32_t m_s[4];
    };

private:
    static Generator& Shared();
};

}  // namespace Ink
