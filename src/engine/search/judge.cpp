// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/search/judge.h"

#include "engine/search/evaluation.h"
#include "engine/search/search.h"
#include "engine/search/solver.h"

namespace search {

namespace {
// Never returns an empty list: a side without a move gets a lone pass. So callers may take front()
// unchecked, and a size of 1 means the move is forced.
std::vector<Move> legalOf(const Position& p)
{
    std::vector<Move> moves;
    for (const Move m : p.legalMoves(p.toMove()))
        moves.push_back(m);
    if (moves.empty()) moves.push_back(Move::pass());
    return moves;
}

unsigned emptiesOf(const Position& p)
{
    return p.size() * p.size() - p.stoneCount(Player::First) - p.stoneCount(Player::Second);
}

// The order of the tests matters: a solved margin comes first, and an unproven score becomes an
// estimate only when nothing stronger applies.
Judgement judgementOf(const SearchStats& s)
{
    if (s.solved) return {Judgement::Kind::Margin, s.margin};
    // A finished game reached by the search: its margin once the search was
    // complete, a bound of it before.
    if (s.score >= WinScore || s.score <= -WinScore) {
        // Undoes finalScore: 1'000'012 gives a margin of 12, and -1'000'012 gives -12.
        const int margin = s.score > 0 ? s.score - WinScore : s.score + WinScore;
        if (s.exact) return {Judgement::Kind::Margin, margin};
        return {Judgement::Kind::Outcome, s.score > 0 ? 1 : -1};
    }
    if (s.exact) return {Judgement::Kind::Outcome, s.score};
    return {Judgement::Kind::Estimate, s.score};
}

// A value found for the side to move after m, for the side that played m.
Judgement forMover(const Position& before, const Position& after, Judgement value)
{
    // The turn is compared, not assumed to change, because the same side may be to move again
    // after m.
    return after.toMove() == before.toMove() ? value : value.flipped();
}
} // namespace

Judge::Judge(std::uint64_t nodes) : nodes_(nodes), searcher_(std::make_unique<Searcher>()) {}
// Defined here because the header only declares Searcher and Solver, and unique_ptr needs the
// complete types to delete them.
Judge::~Judge() = default;

std::optional<Judgement> Judge::searched(const Position& p, SearchControl& control)
{
    Position at = p;
    // A side with one move has nothing to search: its value is that of the
    // position after it, which may be the end.
    bool flipped = false;
    // Plays forced moves until there is a choice or the game ends. `flipped` records whether the
    // side to move at `at` differs from the one at p, so two changes of turn cancel out.
    for (;;) {
        if (control.stop) return std::nullopt;
        // The margin is asked for p's own side, so `flipped` must not be applied to it as well.
        if (at.isOver()) return Judgement{Judgement::Kind::Margin, at.margin(p.toMove())};
        const std::vector<Move> moves = legalOf(at);
        if (moves.size() > 1) break;
        const Position next = at.play(moves.front());
        if (next.toMove() != at.toMove()) flipped = !flipped;
        at = next;
    }
    const std::vector<Move> order = legalOf(at);
    searcher_->bestMove(at, order, nodes_, control);
    if (control.stop) return std::nullopt;
    const Judgement value = judgementOf(searcher_->lastSearch());
    return flipped ? value.flipped() : value;
}

std::optional<Judgement> Judge::position(const Position& p, SearchControl& control)
{
    return searched(p, control);
}

int Judgement::rank() const
{
    switch (kind) {
    case Kind::Margin:
        // A margin of 4 ranks 1'000'004, above a win known only as an outcome at 1'000'000. Among
        // losses the bare outcome ranks higher than any known margin.
        return amount > 0 ? WinScore + amount : amount < 0 ? -WinScore + amount : 0;
    case Kind::Outcome:
        return amount > 0 ? WinScore : amount < 0 ? -WinScore : 0;
    case Kind::Estimate:
        break;
    }
    return amount;
}

std::optional<JudgedMove> bestOf(const std::vector<JudgedMove>& moves)
{
    std::optional<JudgedMove> best;
    for (const JudgedMove& m : moves)
        if (!best || m.value.rank() > best->value.rank()) best = m;
    return best;
}

std::optional<JudgedMove> Judge::choice(const Position& p, SearchControl& control)
{
    if (p.isOver()) return std::nullopt;
    const std::vector<Move> order = legalOf(p);
    if (order.size() == 1) {
        // Nothing to choose: the value is that of the position after the move.
        const std::optional<std::vector<JudgedMove>> judged = moves(p, control);
        if (!judged) return std::nullopt;
        return judged->front();
    }
    const Move move = searcher_->bestMove(p, order, nodes_, control);
    if (control.stop) return std::nullopt;
    // The search ran from p itself, so its value is already for the side that plays the move and
    // needs no flip.
    return JudgedMove{move, judgementOf(searcher_->lastSearch())};
}

std::optional<JudgedMove> Judge::best(const Position& p, SearchControl& control)
{
    // Nothing comes back both for a finished game and after a stop; control.stop tells them apart.
    const std::optional<std::vector<JudgedMove>> judged = moves(p, control);
    if (!judged) return std::nullopt;
    return bestOf(*judged);
}

std::optional<std::vector<JudgedMove>> Judge::moves(const Position& p, SearchControl& control)
{
    if (p.isOver()) return std::nullopt;
    std::vector<JudgedMove> judged;
    if (emptiesOf(p) <= solveEmpties(p.size())) {
        // Built on the first position near the end and kept for later questions.
        if (!solver_) solver_ = std::make_unique<Solver>();
        const std::uint64_t budget = nodes_ * solveNodesPerSearchNode(p.size());
        for (const MoveMargin& m : solver_->analyse(p, control, budget))
            judged.push_back({m.move, {Judgement::Kind::Margin, m.margin}});
        if (control.stop) return std::nullopt;
        // If the solver yields no moves, `judged` is still empty and the loop below fills it by
        // search, so no move is listed twice.
        if (!judged.empty()) return judged;
    }
    for (const Move m : legalOf(p)) {
        const Position after = p.play(m);
        const std::optional<Judgement> value = searched(after, control);
        // One stopped search drops the values already found, so a caller never sees a partial
        // list.
        if (!value) return std::nullopt;
        judged.push_back({m, forMover(p, after, *value)});
    }
    return judged;
}

} // namespace search
