// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QByteArray>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// The built tumbrik-engine, fed a script on its standard input.
namespace {

struct Outcome {
    bool finished = false;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Outcome runEngine(const QByteArray& script)
{
    QProcess process;
    process.start(QStringLiteral(TUMBRIK_ENGINE), QStringList());
    Outcome outcome;
    if (!process.waitForStarted(10000)) {
        ADD_FAILURE() << "the engine did not start";
        return outcome;
    }
    process.write(script);
    process.closeWriteChannel();
    outcome.finished = process.waitForFinished(60000);
    if (!outcome.finished) process.kill();
    outcome.exitStatus = process.exitStatus();
    outcome.exitCode = process.exitCode();
    outcome.out = process.readAllStandardOutput();
    outcome.err = process.readAllStandardError();
    return outcome;
}

// Good and bad commands, a line far longer than any command, CR LF and bare
// LF line ends, and the end of input without quit, the last line unfinished.
TEST(EngineProgram, AnswersEveryLineAndEndsAtTheEndOfInput)
{
    const QByteArray script = "boardsize 8\r\n"
                              "play 1 5 3\n"
                              "bogus\n"
                              "\n"
                              "play 9 9 9\n" +
                              QByteArray(100000, 'x') +
                              "\n"
                              "nodes 500\r\n"
                              "genmove 2\n"
                              "play 2 0 0\n"
                              "boardsize 99999999999999999999";
    const Outcome o = runEngine(script);
    ASSERT_TRUE(o.finished);
    EXPECT_EQ(o.exitStatus, QProcess::NormalExit);
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(o.err, QByteArray());
    const QString out = QString::fromLatin1(o.out);
    const QRegularExpression expected(QStringLiteral("\\A= \n\n"
                                                     "= \n\n"
                                                     "\\? unknown command: 'bogus'\n\n"
                                                     "\\? player must be 1 or 2\n\n"
                                                     "\\? line too long\n\n"
                                                     "= \n\n"
                                                     "= [0-7] [0-7]\n\n"
                                                     "\\? illegal move\n\n"
                                                     "\\? board size must be 8, 10 or 12\n\n\\z"));
    EXPECT_TRUE(expected.match(out).hasMatch()) << out.toStdString();
}

TEST(EngineProgram, QuitEndsBeforeTheRestOfTheInput)
{
    const Outcome o = runEngine("showboard\nquit\nshowboard\n");
    ASSERT_TRUE(o.finished);
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(o.out, QByteArray("= \n........\n........\n........\n...12...\n...21...\n"
                                "........\n........\n........\n\n= \n\n"));
}

TEST(EngineProgram, EmptyInputGetsNoAnswer)
{
    const Outcome o = runEngine(QByteArray());
    ASSERT_TRUE(o.finished);
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(o.out, QByteArray());
}
} // namespace
