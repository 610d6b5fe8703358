// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/search/table.h"

#include <algorithm>

namespace search {

namespace {
// Data: the score in the low 32 bits, then the move, the depth, the bound,
// the generation of the move that wrote it and the game.
constexpr std::uint64_t pack(const TableEntry& e, std::uint8_t generation, std::uint8_t game)
{
    // The score goes through uint32_t first: widened directly, a negative one would fill the upper
    // half with ones and spoil every other field. So -1 takes up only the low 32 bits, as
    // 0xFFFFFFFF.
    return std::uint64_t{static_cast<std::uint32_t>(e.score)} | std::uint64_t{e.move} << 32 |
           std::uint64_t{e.depth} << 40 | std::uint64_t{static_cast<std::uint8_t>(e.bound)} << 48 |
           std::uint64_t{generation} << 56 | std::uint64_t{game} << 60;
}
TableEntry unpack(std::uint64_t data)
{
    TableEntry e;
    e.score = static_cast<std::int32_t>(static_cast<std::uint32_t>(data));
    e.move = static_cast<std::uint8_t>(data >> 32);
    e.depth = static_cast<std::uint8_t>(data >> 40);
    e.bound = static_cast<Bound>((data >> 48) & 0xFF);
    return e;
}
std::uint8_t generationOf(std::uint64_t data)
{
    return static_cast<std::uint8_t>((data >> 56) & 0xF);
}
std::uint8_t gameOf(std::uint64_t data)
{
    return static_cast<std::uint8_t>(data >> 60);
}
constexpr auto Relaxed = std::memory_order_relaxed;
} // namespace

TranspositionTable::TranspositionTable(unsigned bucketBits)
    : buckets_(std::size_t{1} << bucketBits), table_(std::make_unique<Bucket[]>(buckets_)),
      mask_((std::uint64_t{1} << bucketBits) - 1)
{
    // Moves game_ from 0 to 1, so that the zeroed slots of the new table already count as empty.
    newGame();
}

void TranspositionTable::newSearch()
{
    // A plain member that find() and store() read without synchronisation, so no thread may be
    // searching while it changes. It wraps from 15 to 0 to fit its four bits.
    generation_ = (generation_ + 1) & 0xF;
}

void TranspositionTable::newGame()
{
    // Game 0 marks the slots that were never written; after fifteen games
    // the table is wiped so that an old one cannot come back.
    game_ = (game_ + 1) & 0xF;
    if (game_ == 0) {
        for (std::size_t i = 0; i < buckets_; ++i) {
            for (Slot* s : {&table_[i].deep, &table_[i].recent}) {
                s->check.store(0, Relaxed);
                s->data.store(0, Relaxed);
            }
        }
        game_ = 1;
    }
    newSearch();
}

bool TranspositionTable::find(std::uint64_t key, TableEntry& entry) const
{
    const Bucket& b = table_[key & mask_];
    for (const Slot* s : {&b.deep, &b.recent}) {
        // Loaded once, so that the word checked against the key is the very one unpacked.
        const std::uint64_t data = s->data.load(Relaxed);
        // A slot never written would match key 0, but its game 0 differs from game_, which stays
        // within 1 ... 15.
        if ((s->check.load(Relaxed) ^ data) == key && gameOf(data) == game_ &&
            (kept_ || generationOf(data) == generation_)) {
            entry = unpack(data);
            return true;
        }
    }
    return false;
}

void TranspositionTable::store(std::uint64_t key, int score, unsigned depth, Bound bound,
                               unsigned move)
{
    Bucket& b = table_[key & mask_];
    TableEntry entry;
    entry.score = score;
    // Capped, as a plain cast would turn depth 256 into 0.
    entry.depth = static_cast<std::uint8_t>(std::min(depth, 255u));
    entry.bound = bound;
    entry.move = static_cast<std::uint8_t>(move);
    const std::uint64_t data = pack(entry, generation_, game_);
    const std::uint64_t deepData = b.deep.data.load(Relaxed);
    const bool deepIsStale = gameOf(deepData) != game_ || generationOf(deepData) != generation_;
    // The same position is replaced even by a shallower result: find() looks at deep first, so a
    // newer entry in recent would stay hidden behind the old one.
    const bool deepIsKey = (b.deep.check.load(Relaxed) ^ deepData) == key;
    // With depth 9 of this search in deep, another position at depth 6 goes to recent, and one at
    // depth 9 takes deep.
    Slot& slot =
        deepIsStale || deepIsKey || entry.depth >= unpack(deepData).depth ? b.deep : b.recent;
    slot.check.store(key ^ data, Relaxed);
    slot.data.store(data, Relaxed);
}

} // namespace search
