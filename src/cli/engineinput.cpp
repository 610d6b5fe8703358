// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/engineinput.h"

#include <cctype>
#include <cerrno>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Small pieces, so that one read cannot queue far more than the capacity.
constexpr std::size_t Piece = 4096;

// When fstat fails the answer is false, and the constructor then treats the descriptor as live.
bool isRegularFile(int fd)
{
    struct stat node {};
    return ::fstat(fd, &node) == 0 && S_ISREG(node.st_mode);
}
} // namespace

EngineInput::EngineInput(int fd, std::size_t lineLimit)
    : fd_(fd), live_(!isRegularFile(fd)), splitter_(lineLimit)
{
}

// The blanks include the carriage return that the splitter leaves, so "quit\r" counts and "quit
// now" does not. The cast is needed because isspace is undefined for negative char values.
bool EngineInput::isQuit(const std::string& line)
{
    std::size_t first = 0;
    std::size_t last = line.size();
    while (first < last && std::isspace(static_cast<unsigned char>(line[first])))
        ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(line[last - 1])))
        --last;
    return line.compare(first, last - first, "quit") == 0;
}

EngineInput::Event EngineInput::next()
{
    // One read may complete no line, hence the loop. Queued lines go out before the closing event.
    while (queue_.empty() && !ended_)
        waitForInput();
    if (queue_.empty()) return last_;
    Event event = std::move(queue_.front());
    queue_.pop_front();
    return event;
}

void EngineInput::waitForInput()
{
    pollfd watched{fd_, POLLIN, 0};
    // A signal restarts the wait; after any other result the read reports what happened.
    while (::poll(&watched, 1, -1) < 0 && errno == EINTR) {
    }
    readOnce();
}

void EngineInput::readOnce()
{
    if (ended_) return;
    char piece[Piece];
    ssize_t n;
    do {
        n = ::read(fd_, piece, Piece);
    } while (n < 0 && errno == EINTR);
    // A descriptor left non-blocking by whoever started the program.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;

    const auto queue = [this](LineRead read, const std::string& line) {
        Event event;
        if (read == LineRead::Line) {
            event.kind = Event::Kind::Line;
            event.line = line;
            // Stays set even after the quit line is taken from the queue.
            quitQueued_ = quitQueued_ || isQuit(line);
        } else if (read == LineRead::TooLong) {
            event.kind = Event::Kind::TooLong;
        } else {
            ended_ = true;
            // Kept out of the queue, so that next() can return it repeatedly.
            last_ = event;
            return;
        }
        queue_.push_back(std::move(event));
    };
    if (n > 0) {
        // One piece may hold up to 4096 empty lines, so the queue can pass Capacity, which is
        // checked only before a read.
        splitter_.feed(piece, std::size_t(n), queue);
    } else if (n == 0) {
        // Queues an unfinished last line first, then reports the end.
        splitter_.finish(queue);
    } else {
        // A line cut short by the failure is not taken as a command.
        ended_ = true;
        last_.kind = Event::Kind::Failed;
        last_.error = errno;
    }
}
