// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

// Points the sound libraries of this process at a sound server of the test's
// own, or at none, and restores the environment afterwards.
class SoundServerEnvironment {
public:
    explicit SoundServerEnvironment(const QByteArray& server)
        : saved_(qgetenv("PULSE_SERVER")), wasSet_(qEnvironmentVariableIsSet("PULSE_SERVER"))
    {
        qputenv("PULSE_SERVER", server);
    }
    ~SoundServerEnvironment()
    {
        if (wasSet_)
            qputenv("PULSE_SERVER", saved_);
        else
            qunsetenv("PULSE_SERVER");
    }
    SoundServerEnvironment(const SoundServerEnvironment&) = delete;
    SoundServerEnvironment& operator=(const SoundServerEnvironment&) = delete;

private:
    QByteArray saved_;
    bool wasSet_;
};

// A PulseAudio server with one null sink, in a private runtime folder: real
// playback, with the latency of a sink that plays to nowhere. Tests skip where
// pulseaudio is not installed (scripts/install-deps --listen installs it).
//
// The server is started with posix_spawn, not QProcess: QProcess starts its
// child with a raw clone that shares this process's memory, which
// ThreadSanitizer cannot follow; it loses this process's locks after it, and
// `make tsan` would report races in the player that are none.
class NullSinkServer {
public:
    // Empty when the server runs; otherwise why it does not.
    QString start()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (program.isEmpty()) return QStringLiteral("pulseaudio is not installed");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
        environment.insert(QStringLiteral("HOME"), dir_.path());
        const QStringList arguments = {program,
                                       QStringLiteral("--daemonize=no"),
                                       QStringLiteral("-n"),
                                       QStringLiteral("--exit-idle-time=-1"),
                                       QStringLiteral("--load=module-null-sink sink_name=nul"),
                                       QStringLiteral("--load=module-native-protocol-unix")};
        if (!spawn(arguments, environment.toStringList(),
                   dir_.filePath(QStringLiteral("pulseaudio.log"))))
            return QStringLiteral("pulseaudio did not start");
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(Socket()) && waited.elapsed() < 10000)
            QThread::msleep(20);
        if (!QFileInfo::exists(Socket())) return QStringLiteral("pulseaudio made no socket");
        return {};
    }

    QString Socket() const { return dir_.filePath(QStringLiteral("pulse/native")); }
    QByteArray Address() const { return "unix:" + Socket().toLocal8Bit(); }

    // What a hung server and a crashed one do.
    void Stop() { signal(SIGSTOP); }
    void Continue() { signal(SIGCONT); }
    void Kill()
    {
        signal(SIGKILL);
        reap(-1);
    }

    ~NullSinkServer()
    {
        if (pid_ <= 0) return;
        Continue();
        signal(SIGTERM);
        if (!reap(5000)) Kill();
    }

private:
    bool spawn(const QStringList& arguments, const QStringList& environment, const QString& log)
    {
        std::vector<QByteArray> bytes;
        for (const QString& a : arguments)
            bytes.push_back(QFile::encodeName(a));
        const std::size_t argc = bytes.size();
        for (const QString& e : environment)
            bytes.push_back(e.toLocal8Bit());
        std::vector<char*> argv, envp;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            (i < argc ? argv : envp).push_back(bytes[i].data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const QByteArray logPath = QFile::encodeName(log);
        posix_spawn_file_actions_addopen(&actions, 1, logPath.constData(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t pid = 0;
        const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (error != 0) return false;
        pid_ = pid;
        return true;
    }

    void signal(int number)
    {
        if (pid_ > 0) ::kill(pid_, number);
    }

    // Waits up to ms (for ever when negative) for the server to end.
    bool reap(int ms)
    {
        if (pid_ <= 0) return true;
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            const pid_t done = ::waitpid(pid_, nullptr, ms < 0 ? 0 : WNOHANG);
            if (done == pid_ || (done == -1 && errno != EINTR)) {
                pid_ = 0;
                return true;
            }
            if (ms >= 0 && waited.elapsed() > ms) return false;
            QThread::msleep(10);
        }
    }

    QTemporaryDir dir_;
    pid_t pid_ = 0;
};
