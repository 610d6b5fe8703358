// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

// The built tumbrik-engine, fed a script on its standard input.
namespace {

// Runs the engine as a child process, gives it commands on standard input and compares what it
// prints and its exit code with what is expected. Most tests go through runEngine, which writes a
// whole script, closes the input, waits for the end and gathers the results in an Outcome.
// runEngineWithInput does the same for inputs that are broken before the start, and EngineStops
// drives the process by hand because it has to write in the middle of a search. A test asserts
// that the run finished before it looks at the rest.
struct Outcome {
    // The defaults describe a failed run, so an Outcome returned after a failed start cannot pass
    // for a normal exit with code 0.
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
        // ASSERT_TRUE cannot be used in a function that returns a value. This records the failure
        // and leaves it to the caller's check of finished to end the test.
        ADD_FAILURE() << "the engine did not start";
        return outcome;
    }
    process.write(script);
    // The channel closes once the script is written, and the engine then sees the end of its
    // input. Without this a script that lacks quit would leave it waiting until the timeout.
    process.closeWriteChannel();
    outcome.finished = process.waitForFinished(60000);
    // kill() does not wait, so after a timeout the exit status and code read next need not be
    // those of the killed process. Only finished tells the two cases apart.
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
    // Ten lines that get nine answers, since the empty one gets none. The last number is too large
    // for 64 bits, so it must be refused as a board size and not wrap round to some other value.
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
    // Refused commands are answered with "?" on standard output; nothing about them goes to
    // standard error.
    EXPECT_EQ(o.err, QByteArray());
    const QString out = QString::fromLatin1(o.out);
    // \A and \z tie the pattern to the whole output, so one answer too many or too few fails. The
    // engine's move is not fixed, only its range, 0 to 7 on a board of 8.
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
    // quit gets an answer of its own, the final "= ", and the second showboard gets none.
    const Outcome o = runEngine("showboard\nquit\nshowboard\n");
    ASSERT_TRUE(o.finished);
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(o.out, QByteArray("= \n........\n........\n........\n...12...\n...21...\n"
                                "........\n........\n........\n\n= \n\n"));
}

// The limit counts the line without its end, whichever end it has.
TEST(EngineProgram, LineAtTheLimitIsTakenWithEitherLineEnd)
{
    // "showboard" has 9 characters, so 4096 - 9 blanks make a line of exactly 4096, and the blanks
    // must not change the command.
    const QByteArray atLimit = "showboard" + QByteArray(4096 - 9, ' ');
    // The third line has one blank more, 4097 before its CR LF, and is the first to be refused. If
    // the CR were counted, the first line would be refused too.
    const Outcome o = runEngine(atLimit + "\r\n" + atLimit + "\n" + atLimit + " \r\n");
    ASSERT_TRUE(o.finished);
    const QByteArray board = "= \n........\n........\n........\n...12...\n...21...\n"
                             "........\n........\n........\n\n";
    EXPECT_EQ(o.out, board + board + "? line too long\n\n");
}

// Started with its input in a given state, before anything is written to it.
Outcome runEngineWithInput(const std::function<void(QProcess&)>& input)
{
    QProcess process;
    // The input has to be set up before start(), because neither redirection affects a process
    // that is already running.
    input(process);
    process.start(QStringLiteral(TUMBRIK_ENGINE), QStringList());
    Outcome outcome;
    outcome.finished = process.waitForFinished(60000);
    if (!outcome.finished) process.kill();
    outcome.exitStatus = process.exitStatus();
    outcome.exitCode = process.exitCode();
    outcome.out = process.readAllStandardOutput();
    outcome.err = process.readAllStandardError();
    return outcome;
}

TEST(EngineProgram, UnreadableInputEndsWithAMessageOfItsOwnAndStatusOne)
{
    // A directory can be opened for reading, but reading from it fails, so the engine starts
    // normally and meets the error at its first read. That must not pass for the end of input,
    // which gives status 0.
    const Outcome folder =
        runEngineWithInput([](QProcess& p) { p.setStandardInputFile(QStringLiteral("/")); });
    ASSERT_TRUE(folder.finished);
    EXPECT_EQ(folder.exitStatus, QProcess::NormalExit);
    EXPECT_EQ(folder.exitCode, 1);
    EXPECT_EQ(folder.err, QByteArray("tumbrik-engine: cannot read the input: Is a directory\n"));
    EXPECT_EQ(folder.out, QByteArray());

    // The modifier runs in the child just before the engine is executed, so the engine starts
    // without descriptor 0. Only async-signal-safe calls such as close() belong there.
    const Outcome closed = runEngineWithInput(
        [](QProcess& p) { p.setChildProcessModifier([] { ::close(STDIN_FILENO); }); });
    ASSERT_TRUE(closed.finished);
    EXPECT_EQ(closed.exitCode, 1);
    EXPECT_EQ(closed.err,
              QByteArray("tumbrik-engine: cannot read the input: Bad file descriptor\n"));
}

// A search with a budget of hours, then a quit or the end of the input while
// it runs: the search stops, its move so far is the answer, and the program ends.
struct StopCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    QByteArray after; // written 300 ms into the search, before the input is closed
    const char* answers;
};

void PrintTo(const StopCase& c, std::ostream* os)
{
    *os << c.name;
}

class EngineStops : public testing::TestWithParam<StopCase> {};

TEST_P(EngineStops, DuringASearchOfHours)
{
    QProcess process;
    process.start(QStringLiteral(TUMBRIK_ENGINE), QStringList());
    ASSERT_TRUE(process.waitForStarted(10000));
    process.write("nodes 1000000000000\ngenmove 1\n");
    // No event loop runs here, so without this wait the commands could stay in QProcess's buffer
    // during the sleep and the search would not have begun.
    ASSERT_TRUE(process.waitForBytesWritten(10000));
    QThread::msleep(300);
    QElapsedTimer sinceStop;
    sinceStop.start();
    // Empty in the EndOfInput case, where closing the channel is the only signal to stop.
    process.write(GetParam().after);
    process.closeWriteChannel();
    const bool finished = process.waitForFinished(30000);
    const qint64 ms = sinceStop.elapsed();
    if (!finished) process.kill();
    ASSERT_TRUE(finished) << "the search went on";
    EXPECT_EQ(process.exitCode(), 0);
    const QString out = QString::fromLatin1(process.readAllStandardOutput());
    EXPECT_TRUE(QRegularExpression(GetParam().answers).match(out).hasMatch()) << out.toStdString();
    std::printf("%s: the program ended %lld ms after it\n", GetParam().name, ms);
}

// In the third case the commands sent during the search are still answered in order after the
// move, up to quit, even though the input is closed right behind them.
INSTANTIATE_TEST_SUITE_P(
    Cases, EngineStops,
    testing::Values(StopCase{"Quit", "quit\n", "\\A= \n\n= [0-7] [0-7]\n\n= \n\n\\z"},
                    StopCase{"EndOfInput", "", "\\A= \n\n= [0-7] [0-7]\n\n\\z"},
                    StopCase{"QuitAfterOtherCommands", "showboard\nbogus\nquit\nshowboard\n",
                             "\\A= \n\n= [0-7] [0-7]\n\n= \n[.12\n]+\n\n"
                             "\\? unknown command: 'bogus'\n\n= \n\n\\z"}),
    [](const testing::TestParamInfo<StopCase>& row) { return std::string(row.param.name); });

TEST(EngineProgram, EmptyInputGetsNoAnswer)
{
    const Outcome o = runEngine(QByteArray());
    ASSERT_TRUE(o.finished);
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(o.out, QByteArray());
}
} // namespace
