// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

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
class NullSinkServer {
public:
    // Empty when the server runs; otherwise why it does not.
    QString start()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (program.isEmpty()) return QStringLiteral("pulseaudio is not installed");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
        env.insert(QStringLiteral("HOME"), dir_.path());
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.setStandardOutputFile(dir_.filePath(QStringLiteral("pulseaudio.log")));
        process_.start(program, {QStringLiteral("--daemonize=no"), QStringLiteral("-n"),
                                 QStringLiteral("--exit-idle-time=-1"),
                                 QStringLiteral("--load=module-null-sink sink_name=nul"),
                                 QStringLiteral("--load=module-native-protocol-unix")});
        if (!process_.waitForStarted()) return QStringLiteral("pulseaudio did not start");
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
        process_.kill();
        process_.waitForFinished();
    }

    ~NullSinkServer()
    {
        if (process_.state() == QProcess::NotRunning) return;
        Continue();
        process_.terminate();
        if (!process_.waitForFinished(5000)) Kill();
    }

private:
    void signal(int number)
    {
        if (process_.state() == QProcess::Running) ::kill(pid_t(process_.processId()), number);
    }

    QTemporaryDir dir_;
    QProcess process_;
};
