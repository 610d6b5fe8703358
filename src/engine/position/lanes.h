// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// 128 bits as eight lanes of 16 bits, lane 0 lowest: half of a cell set of
// the larger boards, one row in each lane. Every x86-64 has SSE2, which does
// each operation here in one instruction; the plain C++ type does the same
// anywhere else, and its functions also run at compile time.
namespace lanes {

struct Portable {
    std::uint64_t lo = 0; // lanes 0 to 3
    std::uint64_t hi = 0; // lanes 4 to 7

    // w[0] and w[1]; for the SSE2 type 16-byte aligned.
    static constexpr Portable load(const std::uint64_t* w) { return Portable{w[0], w[1]}; }
    static constexpr Portable of(std::uint64_t low, std::uint64_t high)
    {
        return Portable{low, high};
    }
    constexpr void store(std::uint64_t* w) const
    {
        w[0] = lo;
        w[1] = hi;
    }

    friend constexpr Portable operator&(Portable a, Portable b)
    {
        return Portable{a.lo & b.lo, a.hi & b.hi};
    }
    friend constexpr Portable operator|(Portable a, Portable b)
    {
        return Portable{a.lo | b.lo, a.hi | b.hi};
    }
    friend constexpr Portable operator^(Portable a, Portable b)
    {
        return Portable{a.lo ^ b.lo, a.hi ^ b.hi};
    }

    // Each lane's bits moved by K places, K > 0 towards higher bits; bits
    // that leave their lane are lost.
    template <int K> constexpr Portable bitsMoved() const
    {
        static_assert(K > -16 && K < 16, "a move within a lane");
        if constexpr (K > 0) {
            constexpr std::uint64_t keep = everyLane((0xFFFFu << K) & 0xFFFFu);
            return Portable{(lo << K) & keep, (hi << K) & keep};
        } else if constexpr (K < 0) {
            constexpr std::uint64_t keep = everyLane(0xFFFFu >> -K);
            return Portable{(lo >> -K) & keep, (hi >> -K) & keep};
        } else {
            return *this;
        }
    }
    // Every lane moved by K lanes, K > 0 towards higher lanes; the lanes that
    // come in are 0.
    template <int K> constexpr Portable lanesMoved() const
    {
        static_assert(K > -4 && K < 4, "a move within a word");
        if constexpr (K > 0) {
            constexpr unsigned b = 16 * K;
            return Portable{lo << b, (hi << b) | (lo >> (64 - b))};
        } else if constexpr (K < 0) {
            constexpr unsigned b = -16 * K;
            return Portable{(lo >> b) | (hi << (64 - b)), hi >> b};
        } else {
            return *this;
        }
    }

    // The lanes of a and b in turn, a's lane 0 first: sixteen lanes in
    // out[0] to out[3].
    static constexpr void interleave(Portable a, Portable b, std::uint64_t* out)
    {
        out[0] = spread(a.lo) | spread(b.lo) << 16;
        out[1] = spread(a.lo >> 32) | spread(b.lo >> 32) << 16;
        out[2] = spread(a.hi) | spread(b.hi) << 16;
        out[3] = spread(a.hi >> 32) | spread(b.hi >> 32) << 16;
    }

    // The set bits of a and b together.
    static constexpr unsigned count(Portable a, Portable b)
    {
        return popcount(a.lo) + popcount(a.hi) + popcount(b.lo) + popcount(b.hi);
    }

private:
    static constexpr std::uint64_t everyLane(std::uint64_t lane)
    {
        return lane * 0x0001000100010001ULL;
    }
    // Lanes 0 and 1 of w into lanes 0 and 2.
    static constexpr std::uint64_t spread(std::uint64_t w)
    {
        return (w & 0xFFFFu) | (w & 0xFFFF0000u) << 16;
    }
    static constexpr unsigned popcount(std::uint64_t w)
    {
        w -= (w >> 1) & 0x5555555555555555ULL;
        w = (w & 0x3333333333333333ULL) + ((w >> 2) & 0x3333333333333333ULL);
        w = (w + (w >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
        return static_cast<unsigned>((w * 0x0101010101010101ULL) >> 56);
    }
};

#if defined(__SSE2__)
struct Sse2 {
    __m128i v;

    static Sse2 load(const std::uint64_t* w)
    {
        return Sse2{_mm_load_si128(reinterpret_cast<const __m128i*>(w))};
    }
    static Sse2 of(std::uint64_t low, std::uint64_t high)
    {
        return Sse2{_mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low))};
    }
    void store(std::uint64_t* w) const { _mm_store_si128(reinterpret_cast<__m128i*>(w), v); }

    friend Sse2 operator&(Sse2 a, Sse2 b) { return Sse2{_mm_and_si128(a.v, b.v)}; }
    friend Sse2 operator|(Sse2 a, Sse2 b) { return Sse2{_mm_or_si128(a.v, b.v)}; }
    friend Sse2 operator^(Sse2 a, Sse2 b) { return Sse2{_mm_xor_si128(a.v, b.v)}; }

    template <int K> Sse2 bitsMoved() const
    {
        static_assert(K > -16 && K < 16, "a move within a lane");
        if constexpr (K > 0)
            return Sse2{_mm_slli_epi16(v, K)};
        else if constexpr (K < 0)
            return Sse2{_mm_srli_epi16(v, -K)};
        else
            return *this;
    }
    template <int K> Sse2 lanesMoved() const
    {
        static_assert(K > -4 && K < 4, "a move within a word");
        if constexpr (K > 0)
            return Sse2{_mm_slli_si128(v, 2 * K)};
        else if constexpr (K < 0)
            return Sse2{_mm_srli_si128(v, -2 * K)};
        else
            return *this;
    }

    // out must be 16-byte aligned.
    static void interleave(Sse2 a, Sse2 b, std::uint64_t* out)
    {
        _mm_store_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi16(a.v, b.v));
        _mm_store_si128(reinterpret_cast<__m128i*>(out + 2), _mm_unpackhi_epi16(a.v, b.v));
    }

    static unsigned count(Sse2 a, Sse2 b)
    {
#if defined(__POPCNT__)
        alignas(16) std::uint64_t w[4];
        a.store(w);
        b.store(w + 2);
        return static_cast<unsigned>(__builtin_popcountll(w[0]) + __builtin_popcountll(w[1]) +
                                     __builtin_popcountll(w[2]) + __builtin_popcountll(w[3]));
#else
        // Without the instruction, the bits of every byte at once: each byte
        // of the sum holds at most 16.
        const __m128i sum = _mm_add_epi8(byteCounts(a.v), byteCounts(b.v));
        const __m128i halves = _mm_sad_epu8(sum, _mm_setzero_si128());
        return static_cast<unsigned>(_mm_cvtsi128_si32(halves) +
                                     _mm_cvtsi128_si32(_mm_srli_si128(halves, 8)));
#endif
    }

private:
    static __m128i byteCounts(__m128i x)
    {
        const __m128i ones = _mm_set1_epi8(0x55), twos = _mm_set1_epi8(0x33);
        x = _mm_sub_epi8(x, _mm_and_si128(_mm_srli_epi16(x, 1), ones));
        x = _mm_add_epi8(_mm_and_si128(x, twos), _mm_and_si128(_mm_srli_epi16(x, 2), twos));
        return _mm_and_si128(_mm_add_epi8(x, _mm_srli_epi16(x, 4)), _mm_set1_epi8(0x0F));
    }
};
using Native = Sse2;
#else
using Native = Portable;
#endif

} // namespace lanes
