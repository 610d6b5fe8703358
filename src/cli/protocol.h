// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cli/protocolview.h"
#include "engine/position/position.h"
#include "engine/search/solver.h"
#include "engine/settings.h"
#include "engine/tgame.h"
#include "play/gamehistory.h"

// The engine behind a line protocol, one command a line: "boardsize N",
// "clear_board", "setboard P CELLS", "play P X Y", "genmove P [LEVEL]",
// "undo", "showboard", "rules R", "solve P", "analyse P", "nodes K",
// "seed S", "time S" and "quit". Every answer is "= " and the result or "? "
// and a one-line message, closed by an empty line. Under the program's rule
// the game ends as soon as either side has no move, so there is no pass;
// under tournament rules ("rules tournament") a side without a move passes
// by itself.
class EngineProtocol {
public:
    EngineProtocol();
    // On a view of the caller's, which the engine then sees instead of its own:
    // tests make it fail where the engine would.
    explicit EngineProtocol(std::unique_ptr<ProtocolView> view);
    EngineProtocol(const EngineProtocol&) = delete;
    EngineProtocol& operator=(const EngineProtocol&) = delete;

    // The answer to one line, its closing empty line included. A line without
    // a command (empty, or blanks only) gets no answer: the empty string.
    std::string answer(const std::string& line);
    // The answer to a line that could not be read whole.
    static std::string refusal(const std::string& message);

    bool quitRequested() const { return quit_; }
    // The input that a search reads on while it runs: a quit in it or its end
    // cuts the search short.
    void watchInput(EngineInput* input) { view_->input = input; }
    // The position of the game, and the node budget of the searching level.
    Position position() const { return Position::from(game_, game_.Rules); }
    std::uint64_t searchNodes() const { return game_.searchNodes(); }
    // The game as it stands, for a protocol built on this one.
    const TGame& game() const { return game_; }

private:
    using Args = std::vector<std::string>;

    std::string boardsize(const Args& args);
    std::string clearBoard(const Args& args);
    std::string setboard(const Args& args);
    std::string play(const Args& args);
    std::string genmove(const Args& args);
    std::string undo(const Args& args);
    std::string showboard(const Args& args) const;
    std::string rules(const Args& args);
    std::string solve(const Args& args);
    std::string analyse(const Args& args);
    std::string nodes(const Args& args);
    std::string seed(const Args& args);
    std::string time(const Args& args);
    std::string quit(const Args& args);

    void newGame(unsigned size);
    bool gameOver() const;
    // Refuses a solve for a side that is not to move, or of a game that is over.
    void requireToMove(unsigned p) const;
    // Refuses a cell outside the current board.
    std::uint8_t coordinate(const std::string& token) const;

    // The game as it stands, for one undo of the move that follows.
    GameHistory::Entry snapshot();

    std::unique_ptr<ProtocolView> view_;
    TGame game_{*view_};
    GameSettings settings_;
    GameHistory history_;
    // Made with the first solve; one thread, as the searching level's moves.
    std::unique_ptr<search::Solver> solver_;
    bool quit_ = false;
};
