// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

#include "engine/position/cellset.h"

// The stone counts of the solver's hot paths. Debian builds for the first
// x86-64 processors, which lack the one-instruction count; nearly every
// processor since has it, and the solver asks the processor once and uses it,
// a fifth faster than counting bit by bit.
namespace search::endgame {

namespace detail {
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__POPCNT__)
inline const bool HasPopcount = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("popcnt") != 0;
}();

inline unsigned popcount(std::uint64_t w)
{
    if (HasPopcount) {
        std::uint64_t n;
        __asm__("popcntq %1, %0" : "=r"(n) : "r"(w) : "cc");
        return static_cast<unsigned>(n);
    }
    return bitops::popcount(w);
}
#else
inline unsigned popcount(std::uint64_t w)
{
    return bitops::popcount(w);
}
#endif
} // namespace detail

template <unsigned N> [[gnu::always_inline]] inline unsigned countOf(const CellSet<N>& cells)
{
    unsigned n = 0;
    for (unsigned i = 0; i < CellSet<N>::Words; ++i)
        n += detail::popcount(cells.word(i));
    return n;
}

} // namespace search::endgame
