#pragma once

#include <cstdint>
#include <vector>

#include "engine/position/position.h"
#include "engine/search/control.h"

namespace search {

// The searching level. It keeps a transposition table of fixed size, made once
// with the searcher; one searcher runs one search at a time.
class Searcher {
public:
    Searcher();
    ~Searcher();
    Searcher(const Searcher&) = delete;
    Searcher& operator=(const Searcher&) = delete;

    // The move to play for the side to move in `position`, whose game must go
    // on. `rootOrder` holds its legal moves; among moves found equally good,
    // the one that comes first there is played. Returns once `nodes` are spent,
    // the result is known exactly, or control.stop is set.
    Move bestMove(const Position& position, const std::vector<Move>& rootOrder, std::uint64_t nodes,
                  SearchControl& control);
};

} // namespace search
