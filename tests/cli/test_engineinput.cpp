// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <regex>
#include <string>
#include <thread>
#include <unistd.h>

#include "cli/engineinput.h"
#include "cli/protocol.h"

namespace {
using Kind = EngineInput::Event::Kind;
using Clock = std::chrono::steady_clock;

// A pipe whose reading end the engine reads, the test writing into the other.
class Pipe {
public:
    // EXPECT_EQ, because a constructor cannot hold the fatal ASSERT_EQ, which returns from the
    // function it stands in.
    Pipe() { EXPECT_EQ(::pipe2(fds_, O_CLOEXEC), 0); }
    ~Pipe()
    {
        // Harmless when a test has already closed this end, since closeWriting marks it with -1.
        closeWriting();
        ::close(fds_[0]);
    }
    // A copy would close the same two descriptors a second time.
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    // The pipe still owns the descriptor. Tests declare the pipe before the EngineInput, so the
    // input is destroyed first.
    int reading() const { return fds_[0]; }
    // Sends the text in one call. In a test of one thread nobody reads meanwhile, so text larger
    // than the pipe's buffer would block here.
    void write(const std::string& text) const
    {
        ASSERT_EQ(::write(fds_[1], text.data(), text.size()), ssize_t(text.size()));
    }
    void closeWriting()
    {
        if (fds_[1] >= 0) ::close(fds_[1]);
        fds_[1] = -1;
    }

private:
    int fds_[2] = {-1, -1};
};

constexpr std::size_t Limit = 16;

TEST(EngineInput, GivesTheLinesInOrderThenTheEnd)
{
    Pipe pipe;
    EngineInput input(pipe.reading(), Limit);
    // The three lines are ended by a newline, one byte past the limit (17 for a limit of 16), and
    // ended only by the close.
    pipe.write("one\r\n" + std::string(Limit + 1, 'x') + "\nlast");
    pipe.closeWriting();
    EngineInput::Event e = input.next();
    EXPECT_EQ(e.kind, Kind::Line);
    EXPECT_EQ(e.line, "one\r");
    EXPECT_EQ(input.next().kind, Kind::TooLong);
    e = input.next();
    EXPECT_EQ(e.kind, Kind::Line);
    EXPECT_EQ(e.line, "last");
    EXPECT_EQ(input.next().kind, Kind::End);
    EXPECT_EQ(input.next().kind, Kind::End) << "the end stays";
}

TEST(EngineInput, QuitOrTheEndReadAheadAsksSearchesToStop)
{
    // Each round needs a new pipe, because a quit or a close leaves the input finished.
    for (const bool quit : {true, false}) {
        Pipe pipe;
        EngineInput input(pipe.reading(), Limit);
        pipe.write("genmove 1\n");
        EXPECT_EQ(input.next().line, "genmove 1");
        EXPECT_TRUE(input.wantsMore());
        // The blanks and the CR around the word must not hide it.
        if (quit)
            pipe.write(" quit \t\r\n");
        else
            pipe.closeWriting();
        // Reads without taking a line, as happens during a search. The bytes or the end are
        // already in the pipe.
        input.readOnce();
        EXPECT_TRUE(input.stopRequested()) << (quit ? "quit" : "end");
        EXPECT_FALSE(input.wantsMore()) << "nothing after it counts";
    }
}

TEST(EngineInput, OtherLinesAskNothing)
{
    Pipe pipe;
    EngineInput input(pipe.reading(), Limit);
    // Neither line that starts with quit is the bare command: one has an argument, the other is a
    // longer word.
    pipe.write("quit now\nquitquit\nshowboard\n");
    input.readOnce();
    EXPECT_FALSE(input.stopRequested());
    EXPECT_EQ(input.next().line, "quit now");
}

TEST(EngineInput, ReadsAheadNoMoreThanItsCapacity)
{
    Pipe pipe;
    EngineInput input(pipe.reading(), Limit);
    // Each byte is an empty line, so the number of bytes is the number of lines too.
    pipe.write(std::string(EngineInput::Capacity + 10, '\n'));
    // The writing end stays open, so no end of input can stop this loop, only the limit on reading
    // ahead.
    while (input.wantsMore())
        input.readOnce();
    EXPECT_FALSE(input.stopRequested());
    // The ten lines beyond the capacity must come as well, so what was not read ahead is not lost.
    for (std::size_t i = 0; i < EngineInput::Capacity + 10; ++i)
        ASSERT_EQ(input.next().kind, Kind::Line) << i;
}

// A script in a file was written whole before the engine started: its own
// quit and its end cut none of its searches short.
TEST(EngineInput, FileAsksNoSearchToStop)
{
    char name[] = "/tmp/tumbrik-script-XXXXXX";
    const int fd = ::mkstemp(name);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "genmove 1\nquit\n", 15), 15);
    // The write left the offset at 15, and a read from there would find the end at once.
    ASSERT_EQ(::lseek(fd, 0, SEEK_SET), 0);
    {
        // The inner block destroys the input before its descriptor is closed.
        EngineInput input(fd, Limit);
        EXPECT_EQ(input.next().line, "genmove 1");
        EXPECT_FALSE(input.wantsMore());
        EXPECT_FALSE(input.stopRequested());
        EXPECT_EQ(input.next().line, "quit");
        EXPECT_EQ(input.next().kind, Kind::End);
        EXPECT_FALSE(input.stopRequested());
    }
    ::close(fd);
    ::unlink(name);
}

TEST(EngineInput, UnreadableInputFailsWithItsError)
{
    // A directory can be opened for reading, but read() on it fails with EISDIR.
    const int folder = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    {
        EngineInput input(folder, Limit);
        const EngineInput::Event e = input.next();
        EXPECT_EQ(e.kind, Kind::Failed);
        EXPECT_EQ(e.error, EISDIR);
    }
    ::close(folder);

    // Bare descriptors instead of a Pipe, whose destructor would close them again. Nothing is
    // opened after the two closes, so the number stays invalid and reading it gives EBADF.
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    ::close(fds[0]);
    ::close(fds[1]);
    EngineInput closed(fds[0], Limit);
    const EngineInput::Event e = closed.next();
    EXPECT_EQ(e.kind, Kind::Failed);
    EXPECT_EQ(e.error, EBADF);
}

// The protocol searching with a budget of a day, fed its input through a pipe
// as the program is. A search that did not stop would end only by `time`.
class SearchStop : public testing::Test {
protected:
    // The huge node budget keeps the search from ending by itself, and 60 seconds bound the test
    // if the stop does not work.
    void SetUp() override
    {
        engine.watchInput(&input);
        ASSERT_EQ(engine.answer("nodes 1000000000000"), "= \n\n");
        ASSERT_EQ(engine.answer("time 60"), "= \n\n");
    }

    // The answer to genmove, and how long it took.
    std::pair<std::string, double> genmove()
    {
        const Clock::time_point begin = Clock::now();
        std::string answer = engine.answer("genmove 1");
        return {answer, std::chrono::duration<double>(Clock::now() - begin).count()};
    }

    // Members are destroyed in reverse order: the engine, which was given a pointer to the input,
    // goes before the input, and the input before its pipe.
    Pipe pipe;
    EngineInput input{pipe.reading(), 4096};
    EngineProtocol engine;
};

// Matched against the whole answer, so a refusal or a cell off the 8 x 8 board fails.
const std::regex Move("= [0-7] [0-7]\n\n");

TEST_F(SearchStop, QuitArrivingDuringTheSearchEndsItWithAMove)
{
    // The writer needs its own thread, as genmove keeps this one busy. The 200 ms let the search
    // begin first.
    std::thread later([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        pipe.write("quit\n");
    });
    const auto [answer, seconds] = genmove();
    later.join();
    EXPECT_TRUE(std::regex_match(answer, Move)) << answer;
    // 30 lies far above the 0.2 s of the quit and far below the limit of 60, so a slow machine
    // passes and a missed stop does not.
    EXPECT_LT(seconds, 30) << "the search went on to its time limit";
    std::printf("genmove answered %.1f ms after it began, quit sent after 200 ms\n",
                seconds * 1000);
    EXPECT_EQ(input.next().line, "quit") << "the quit waits its turn";
}

TEST_F(SearchStop, EndOfInputDuringTheSearchEndsIt)
{
    std::thread later([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        pipe.closeWriting();
    });
    const auto [answer, seconds] = genmove();
    later.join();
    EXPECT_TRUE(std::regex_match(answer, Move)) << answer;
    EXPECT_LT(seconds, 30) << "the search went on to its time limit";
    EXPECT_EQ(input.next().kind, Kind::End);
}

TEST_F(SearchStop, OtherInputWaitsForTheAnswer)
{
    ASSERT_EQ(engine.answer("time 1"), "= \n\n");
    // Both lines are in the pipe before the search starts, so it can meet them at any time while
    // it runs.
    pipe.write("showboard\nplay 2 0 0\n");
    const auto [answer, seconds] = genmove();
    EXPECT_TRUE(std::regex_match(answer, Move)) << answer;
    // Slightly under the one second set above, to leave room for how the limit is measured.
    EXPECT_GE(seconds, 0.9) << "the search ended before its time";
    EXPECT_EQ(input.next().line, "showboard");
    EXPECT_EQ(input.next().line, "play 2 0 0");
}

TEST_F(SearchStop, TimeLimitEndsTheSearchWithAMove)
{
    // Without an input to watch, the clock alone has to end the search.
    engine.watchInput(nullptr);
    ASSERT_EQ(engine.answer("time 1"), "= \n\n");
    const auto [answer, seconds] = genmove();
    EXPECT_TRUE(std::regex_match(answer, Move)) << answer;
    EXPECT_GE(seconds, 0.9);
    EXPECT_LT(seconds, 30);
}
} // namespace
