/*
 * Seed spreads one 32-bit number over four state words, Next advances them, and Value and both
 * Range methods derive their results from Next. The static functions share one instance, so their
 * callers affect one another's numbers.
 */
#include "engine/base/Random.h"

namespace Ink {
namespace {
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
uint32_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}
}  // namespace

void Random::Generator::Seed(uint32_t seed) {
    uint64_t state = seed;
    for (auto& s : m_s) s = SplitMix(state);
    // Next maps an all-zero state to itself and would return 0 forever.
    if ((m_s[0] | m_s[1] | m_s[2] | m_s[3]) == 0) m_s[0] = 1;
}

uint32_t Random::Generator::Next() {
    // The result and t need the old m_s[1], so both are taken before the updates.
    uint32_t result = Rotl(m_s[1] * 5, 7) * 9;
    uint32_t t = m_s[1] << 9;
    m_s[2] ^= m_s[0];
    m_s[3] ^= m_s[1];
    m_s[1] ^= m_s[2];
    m_s[0] ^= m_s[3];
    m_s[2] ^= t;
    m_s[3] = Rotl(m_s[3], 11);
    return result;
}

float Random::Generator::Value() {
    // 24 bits over (2^24 − 1) reaches both 0 and 1 exactly.
    return static_cast<float>(Next() >> 8) / 16777215.f;
}

float Random::Generator::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Generator::Range(int min, int max) {
    if (max <= min) return min;
    // Subtracting in 64 bits avoids overflow for wide ranges. The high half of the product scales
    // the draw: 0x80000000 with span 10 gives 5, and the largest draw gives 9.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(Next()) * span) >> 32));
}

Random::Generator& Random::Shared() {
    // The fixed seed gives each run the same sequence until InitState is called.
    static Generator g(0x1234567u);
    return g;
}

void Random::InitState(uint32_t seed) { Shared().Seed(seed); }
float Random::Range(float min, float max) { return Shared().Range(min, max); }
int Random::Range(int min, int max) { return Shared().Range(min, max); }
float Random::Value() { return Shared().Value(); }
uint32_t Random::NextUInt() { return Shared().Next(); }

}  // namespace Ink
