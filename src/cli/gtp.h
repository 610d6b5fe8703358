// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/protocol.h"
#include "engine/position/position.h"

// The Go Text Protocol, version 2, as Othello programs speak it: black (player
// 1) moves first, tournament rules, vertices named as in Othello records
// ("D3", columns from A, rows from 1 at the bottom) and "pass". It drives the
// line protocol's engine, so a move of either protocol is the same move.
class GtpProtocol {
public:
    // The level and node budget of every genmove.
    // Without `nodes`, each board size's own budget, as in the window.
    GtpProtocol(unsigned level, std::optional<std::uint64_t> nodes = std::nullopt);
    GtpProtocol(const GtpProtocol&) = delete;
    GtpProtocol& operator=(const GtpProtocol&) = delete;

    // The answer to one line, "=[id] result" or "?[id] message" and an empty
    // line; a line without a command gets none.
    std::string answer(const std::string& line);
    bool quitRequested() const { return engine_.quitRequested(); }
    void watchInput(EngineInput* input) { engine_.watchInput(input); }

    static const std::vector<std::string>& commands();

private:
    using Args = std::vector<std::string>;

    std::string run(const std::string& command, const Args& args);
    std::string boardsize(const Args& args);
    std::string clearBoard(const Args& args);
    std::string play(const Args& args);
    std::string genmove(const Args& args);
    std::string undo(const Args& args);
    std::string showboard(const Args& args) const;
    std::string finalScore(const Args& args) const;

    // Runs a line of the engine's own protocol; a refusal becomes this
    // protocol's failure, with the engine's message.
    std::string engine(const std::string& line);
    // True when p's last turn was a pass the rules made, which the
    // controller may still send or ask for.
    bool passPending(unsigned p) const;
    // Files a pass that the engine has already made, as one step of undo.
    void takePass();
    std::string vertex(Move m) const;

    EngineProtocol engine_;
    unsigned level_;
    // For each move taken back by undo: whether it reached the engine, or was
    // a pass that the engine had already made by itself.
    std::vector<bool> steps_;
    // The length of the game's move list when its last pass was taken, so
    // that the same pass is taken once.
    std::size_t passTaken_ = 0;
};
