// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <type_traits>

// Names for the numbers that TGame keeps in its byte fields (CurrentPlayer,
// HumanPlayer, GameType, Result). The fields stay plain bytes, since the
// record, the window and the tests read them as numbers; raw() gives the byte.
enum class Player : std::uint8_t {
    None = 0, // an empty cell's owner
    First = 1,
    Second = 2,
};

enum class GameKind : std::uint8_t {
    PersonVsPerson = 0,
    PersonVsComputer = 1,
    ComputerVsComputer = 2,
};

enum class GameResult : std::uint8_t {
    Open = 0, // the game goes on
    FirstWins = 1,
    SecondWins = 2,
    Draw = 3,
};

// How a game ends. The program's own rule: as soon as either side has no legal
// move, and the margin is the difference of the stones. Tournament rules: a
// side without a move passes, the game ends when neither can move, and the
// empty cells go to the winner.
enum class RuleSet : std::uint8_t {
    Tumbrik = 0,
    Tournament = 1,
};

template <typename E> constexpr std::underlying_type_t<E> raw(E value)
{
    static_assert(std::is_enum_v<E>, "raw() names the byte of an enum value");
    return static_cast<std::underlying_type_t<E>>(value);
}

// Player::None has no opponent; the caller holds a real player.
constexpr Player opponent(Player p)
{
    return static_cast<Player>(3 - raw(p));
}
