#include "engine/search/search.h"

namespace search {

Searcher::Searcher() = default;
Searcher::~Searcher() = default;

Move Searcher::bestMove(const Position&, const std::vector<Move>& rootOrder, std::uint64_t,
                        SearchControl& control)
{
    control.permille = 1000;
    return rootOrder.front();
}

} // namespace search
