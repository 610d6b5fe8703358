// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow/searchthread.h"

#include <QString>
#include <QThread>
#include <utility>

SearchThread::SearchThread(SearchControl& control, std::function<void()> work)
    : control_(control), work_(std::move(work))
{
    thread_.reset(QThread::create([this] {
        try {
            work_();
        } catch (...) {
            failure_ = std::current_exception();
        }
        finished_.store(true, std::memory_order_release);
    }));
    thread_->setObjectName(QString::fromLatin1(Name));
    thread_->start();
}

SearchThread::~SearchThread()
{
    if (joined_) return;
    control_.stop = true;
    thread_->wait();
}

void SearchThread::join()
{
    control_.stop = true;
    thread_->wait();
    joined_ = true;
    // QThread::wait orders nothing that a race checker can see; the flag,
    // set as the work's last act, does.
    if (finished() && failure_) std::rethrow_exception(failure_);
}
