// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/position/position.h"

namespace notation {

// Why a game text could not be read, and where: the number of the first bad
// move (1 for the first move, 0 when the fault is not in a move) and its text,
// so that the window can name both.
class NotationError : public std::runtime_error {
public:
    enum class Kind {
        NotOneGame,    // not a game, or more than one
        NotOthello,    // a game of another kind
        BoardSize,     // a board other than 8, 10 or 12 cells a side
        StartPosition, // a game that does not begin at the start position
        BadMove,       // a move that names no cell of the board
        OutOfTurn,     // a move of the side that is not to move
        IllegalMove,   // a cell where the side to move may not play
        GameOver,      // a move after the end of the game
    };
    NotationError(Kind kind, std::string what, unsigned moveNumber = 0, std::string token = {})
        : std::runtime_error(std::move(what)), kind_(kind), moveNumber_(moveNumber),
          token_(std::move(token))
    {
    }
    Kind kind() const { return kind_; }
    unsigned moveNumber() const { return moveNumber_; }
    const std::string& token() const { return token_; }

private:
    Kind kind_;
    unsigned moveNumber_;
    std::string token_;
};

// One game of the Generic Game Format of the Othello servers, as far as this
// program keeps it: who played, when and where, the result and the moves from
// the start position, black (player 1) first, passes included. Texts are UTF-8.
struct GgfGame {
    unsigned size = 8;
    std::string place;
    std::string date;
    std::string black;
    std::string white;
    // The final margin for black, once the game is over.
    std::optional<int> blackMargin;
    std::vector<Move> moves;
};

// "(;GM[Othello]PC[...]DT[...]PB[...]PW[...]RE[+4.000]TY[8]BO[8 ... *]B[f5]W[d6]...;)"
std::string writeGgf(const GgfGame& game);

// Reads exactly one game. Refuses (NotationError) a text that is not one
// Othello game, a board size other than 8, 10 or 12, a start that is not the
// start position with black to move, a move that names no cell and one that
// comes out of turn. Whether each move is legal is for the replay to say.
GgfGame readGgf(std::string_view text);

// The 8 x 8 move string that Othello programs copy and paste ("f5d6c3"):
// the cells in order, passes left out, since a pass is forced where it falls.
std::string writeMoveString(const std::vector<Move>& moves);
// The cells of a move string, in either case, spaces allowed between them.
std::vector<Move> readMoveString(std::string_view text);

} // namespace notation
