// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "cli/linereader.h"

// The engine's input: lines read from a descriptor, also while a search
// runs, so that a quit or the end of the input can end that search. Lines
// read ahead wait in a queue of bounded length.
class EngineInput {
public:
    struct Event {
        enum class Kind { Line, TooLong, End, Failed };
        Kind kind = Kind::End;
        std::string line; // Line: the line without its line feed
        int error = 0;    // Failed: the errno of the read
    };

    // Lines waiting beyond this many are not read ahead until some are taken.
    static constexpr std::size_t Capacity = 256;

    EngineInput(int fd, std::size_t lineLimit);

    // The next event, waited for as long as it takes. After End or Failed it
    // is that event again.
    Event next();

    // While a search runs: the descriptor to wait on, when more is wanted.
    int fd() const { return fd_; }
    bool wantsMore() const { return live_ && !ended_ && !quitQueued_ && queue_.size() < Capacity; }
    // Reads once what the descriptor holds (without waiting when a wait on it
    // said it was ready) and queues the lines.
    void readOnce();
    // A quit line is waiting, or the input has ended or failed: a search
    // running now, or later, cannot be waited for. Never for a file: its
    // lines were all written before, and its own quit or end is no request
    // to cut its searches short.
    bool stopRequested() const { return live_ && (quitQueued_ || ended_); }

    // "quit" with nothing but blanks around it.
    static bool isQuit(const std::string& line);

private:
    void waitForInput();

    int fd_;
    // A pipe, a terminal or a socket: what comes, comes while the engine works.
    bool live_;
    LineSplitter splitter_;
    std::deque<Event> queue_;
    bool ended_ = false;
    bool quitQueued_ = false;
    Event last_;
};
