#pragma once

// The generator of one sample: xoshiro256** seeded by splitmix64 from the
// decision's seed and the sample's number. Every sample draws from its own,
// so a decision deals the same samples whatever thread searches them.

#include <cstdint>

namespace rovan::ai {

constexpr std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

class SampleRandom {
public:
    SampleRandom(std::uint64_t decisionSeed, std::uint64_t sampleNo) {
        std::uint64_t state = decisionSeed;
        state = SplitMix64(state) ^ (sampleNo * 0xD1B54A32D192ED03ull);
        for (auto& word : S) word = SplitMix64(state);
    }

    std::uint64_t Next() {
        const std::uint64_t result = Rotl(S[1] * 5, 7) * 9;
        const std::uint64_t t = S[1] << 17;
        S[2] ^= S[0];
        S[3] ^= S[1];
        S[1] ^= S[2];
        S[0] ^= S[3];
        S[2] ^= t;
        S[3] = Rotl(S[3], 45);
        return result;
    }

    // Uniform in 0..n-1 (n >= 1), without modulo bias.
    int Below(int n) {
        const std::uint64_t range = static_cast<std::uint64_t>(n);
        const std::uint64_t limit = ~std::uint64_t{0} - (~std::uint64_t{0} % range);
        std::uint64_t x;
        do x = Next();
        while (x >= limit);
        return static_cast<int>(x % range);
    }

private:
    static constexpr std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t S[4];
};

}  // namespace rovan::ai
