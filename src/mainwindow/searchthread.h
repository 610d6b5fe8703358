// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>

#include "engine/search/control.h"

class QThread;

// The computer's search on a thread of its own, named so that debuggers and
// process lists show it, while the window's events go on. The thread never
// outlives this object: destroying it stops the search and waits for it.
class SearchThread {
public:
    SearchThread(SearchControl& control, std::function<void()> work);
    ~SearchThread();
    SearchThread(const SearchThread&) = delete;
    SearchThread& operator=(const SearchThread&) = delete;

    static constexpr const char* Name = "tumbrik-search";

    // The work has returned, or thrown.
    bool finished() const { return finished_.load(std::memory_order_acquire); }
    // Asks the search to stop, waits for the thread to end, and passes on
    // what the work threw.
    void join();

private:
    SearchControl& control_;
    std::function<void()> work_;
    std::exception_ptr failure_;
    std::atomic<bool> finished_{false};
    std::unique_ptr<QThread> thread_;
    bool joined_ = false;
};
