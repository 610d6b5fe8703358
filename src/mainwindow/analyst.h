// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/search/control.h"

class QThread;
namespace search {
class Judge;
}

// The searching level's answers for the hint, the values of the moves and the
// graph, on a thread of its own, one question after another, so that the
// window never waits for them. A question returns what the window does with
// its answer; that runs on the window's thread, and only when nothing was
// cancelled since the question was asked, so an answer for a game that has
// changed is never shown.
class Analyst : public QObject {
    Q_OBJECT
public:
    using Answer = std::function<void()>;
    // Runs on the analyst's thread; an empty answer is none.
    using Question = std::function<Answer(search::Judge& judge, SearchControl& control)>;

    explicit Analyst(QObject* parent = nullptr);
    // Cancels everything and waits for the thread to end.
    ~Analyst() override;
    Analyst(const Analyst&) = delete;
    Analyst& operator=(const Analyst&) = delete;

    static constexpr const char* ThreadName = "tumbrik-analyst";

    void ask(Question question);
    // Drops the questions that wait, stops the one being answered, and makes
    // sure no answer of theirs is used.
    void cancel();
    // A question is waiting or being answered.
    bool busy() const;

signals:
    // Every question asked so far has been answered or cancelled.
    void idle();

private:
    struct Asked {
        Question question;
        std::uint64_t generation;
    };
    void run();
    void answerAll();
    void deliver(std::uint64_t generation, const Answer& answer);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Asked> waiting_;
    SearchControl* answering_ = nullptr;
    bool working_ = false;
    bool quit_ = false;
    std::atomic<bool> finished_{false};
    // Read and written on the window's thread alone.
    std::uint64_t generation_ = 0;
    std::unique_ptr<QThread> thread_;
};
