// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// Opens the writing end of a named pipe once a load has waited on it for a
// few seconds: a load that blocks in open() then fails the test, not hangs it.
class PipeWatchdog {
public:
    explicit PipeWatchdog(const QString& path) : path_(QFile::encodeName(path)) {}
    ~PipeWatchdog()
    {
        stop_ = true;
        thread_.join();
    }
    PipeWatchdog(const PipeWatchdog&) = delete;
    PipeWatchdog& operator=(const PipeWatchdog&) = delete;

    bool released() const { return released_; }

private:
    void watch()
    {
        struct stat node {};
        if (::stat(path_.constData(), &node) != 0 || !S_ISFIFO(node.st_mode)) return;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (std::chrono::steady_clock::now() < deadline) continue;
            // Opens only while a reader waits; otherwise fails with ENXIO.
            const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) continue;
            released_ = true;
            ::close(fd);
        }
    }

    QByteArray path_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> released_{false};
    std::thread thread_{[this] { watch(); }};
};

// A named pipe made at path; false where this machine cannot make one.
inline bool makeNamedPipe(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0666) == 0;
}
