// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow/analyst.h"

#include <QMetaObject>
#include <QString>
#include <QThread>
#include <utility>

#include "engine/search/judge.h"

Analyst::Analyst(QObject* parent) : QObject(parent)
{
    thread_.reset(QThread::create([this] { run(); }));
    thread_->setObjectName(QString::fromLatin1(ThreadName));
    // The window's own search, a move of the game, comes first.
    thread_->start(QThread::LowPriority);
}

Analyst::~Analyst()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
        waiting_.clear();
        if (answering_) answering_->stop = true;
    }
    wake_.notify_all();
    thread_->wait();
    while (!finished_.load(std::memory_order_acquire))
        QThread::yieldCurrentThread();
}

void Analyst::ask(Question question)
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        waiting_.push_back({std::move(question), generation_});
    }
    wake_.notify_one();
}

void Analyst::cancel()
{
    ++generation_;
    const std::lock_guard<std::mutex> lock(mutex_);
    waiting_.clear();
    if (answering_) answering_->stop = true;
}

bool Analyst::busy() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return working_ || !waiting_.empty();
}

void Analyst::run()
{
    answerAll();
    // QThread::wait orders nothing that a race checker can see; this flag,
    // set when the queue's lock is no longer touched, does.
    finished_.store(true, std::memory_order_release);
}

void Analyst::answerAll()
{
    // Made here, so that its tables belong to the thread that uses them.
    search::Judge judge;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quit_ || !waiting_.empty(); });
        if (quit_) return;
        Asked asked = std::move(waiting_.front());
        waiting_.pop_front();
        SearchControl control;
        answering_ = &control;
        working_ = true;
        lock.unlock();
        Answer answer;
        try {
            answer = asked.question(judge, control);
        } catch (...) {
            // A question about a position that the rules refuse has no answer.
        }
        lock.lock();
        answering_ = nullptr;
        working_ = false;
        const bool last = waiting_.empty();
        if (!control.stop && answer) {
            const std::uint64_t generation = asked.generation;
            QMetaObject::invokeMethod(
                this, [this, generation, answer] { deliver(generation, answer); },
                Qt::QueuedConnection);
        }
        if (last) QMetaObject::invokeMethod(this, &Analyst::idle, Qt::QueuedConnection);
    }
}

void Analyst::deliver(std::uint64_t generation, const Answer& answer)
{
    if (generation == generation_) answer();
}
