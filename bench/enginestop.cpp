// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

// How soon tumbrik-engine ends when `quit` or the end of its input comes in
// the middle of a level-5 search with a budget of hours: from the moment the
// line is written (or the pipe closed) to the end of the process.
// Usage: tumbrik-enginestop [ENGINE]
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;

// The engine beside this program.
std::string engineBeside(const char* self)
{
    const std::string path = self;
    const std::size_t slash = path.rfind('/');
    return (slash == std::string::npos ? std::string(".") : path.substr(0, slash)) +
           "/tumbrik-engine";
}

bool writeAll(int fd, const std::string& text)
{
    return ::write(fd, text.data(), text.size()) == ssize_t(text.size());
}

// Milliseconds from the stop to the end of the engine, or -1 when it failed.
double oneStop(const std::string& engine, bool quit)
{
    int input[2];
    if (::pipe2(input, O_CLOEXEC) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(input[0], STDIN_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::execl(engine.c_str(), engine.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(input[0]);
    if (!writeAll(input[1], "nodes 1000000000000\ngenmove 1\n")) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const Clock::time_point stop = Clock::now();
    if (quit && !writeAll(input[1], "quit\n")) return -1;
    ::close(input[1]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - stop).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

void report(const std::string& engine, const char* how, bool quit)
{
    constexpr int Runs = 10;
    double sum = 0, most = 0;
    int failed = 0;
    for (int i = 0; i < Runs; ++i) {
        const double ms = oneStop(engine, quit);
        if (ms < 0) {
            ++failed;
            continue;
        }
        sum += ms;
        most = std::max(most, ms);
    }
    const int done = Runs - failed;
    std::printf("enginestop by=%s runs=%d failed=%d mean_ms=%.1f max_ms=%.1f\n", how, Runs, failed,
                done ? sum / done : 0.0, most);
}
} // namespace

int main(int argc, char** argv)
{
    const std::string engine = argc > 1 ? argv[1] : engineBeside(argv[0]);
    if (::access(engine.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "tumbrik-enginestop: no engine at %s\n", engine.c_str());
        return 2;
    }
    report(engine, "quit", true);
    report(engine, "end_of_input", false);
    return 0;
}
