// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/protocolview.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <thread>
#include <unistd.h>

#include "cli/engineinput.h"

namespace {
using Clock = std::chrono::steady_clock;

// The pipe through which the search thread says that it is done.
class DonePipe {
public:
    DonePipe()
    {
        if (::pipe2(fds_, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the search");
    }
    ~DonePipe()
    {
        ::close(fds_[0]);
        ::close(fds_[1]);
    }
    // A copy would close the same two descriptors a second time.
    DonePipe(const DonePipe&) = delete;
    DonePipe& operator=(const DonePipe&) = delete;

    int readEnd() const { return fds_[0]; }
    void signal() const
    {
        const char done = 1;
        // A signal may interrupt the write before the byte is out; without the retry the waiting
        // thread could miss the end of the search.
        while (::write(fds_[1], &done, 1) < 0 && errno == EINTR) {
        }
    }

private:
    int fds_[2] = {-1, -1};
};

// Milliseconds until the deadline, rounded up; -1 for none.
int msUntil(const Clock::time_point* deadline)
{
    if (!deadline) return -1;
    // Rounding up keeps the wait from ending early: 2.3 ms left gives 3, not 2. A deadline already
    // past gives 0, so poll returns at once.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now());
    return left.count() > 0 ? int(std::min<long long>(left.count(), 1 << 30)) : 0;
}
} // namespace

// Runs the work on a second thread while this one waits in poll for the end of the search, input
// or the deadline. It returns only after the thread has been joined.
bool ProtocolView::RunSearch(SearchControl& control, const std::function<void()>& work)
{
    const DonePipe done;
    std::exception_ptr failure;
    std::thread search([&] {
        try {
            work();
        } catch (...) {
            // An exception leaving a thread would end the program, so it is kept here and thrown
            // again after the join.
            failure = std::current_exception();
        }
        done.signal();
    });
    const Clock::time_point end = Clock::now() + timeLimit;
    const Clock::time_point* deadline = timeLimit.count() > 0 ? &end : nullptr;
    for (;;) {
        // Checked before every wait, so a quit that was read earlier stops the search without new
        // input.
        if (input && input->stopRequested()) control.stop = true;
        pollfd watched[2] = {{done.readEnd(), POLLIN, 0}, {-1, POLLIN, 0}};
        // Once a stop is set, the input is left alone and only the pipe is waited for, with no
        // timeout.
        const bool reading = !control.stop && input && input->wantsMore();
        if (reading) watched[1].fd = input->fd();
        const int timeout = control.stop ? -1 : msUntil(deadline);
        const int ready = ::poll(watched, reading ? 2 : 1, timeout);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0 || watched[0].revents != 0) break;
        if (reading && watched[1].revents != 0) input->readOnce();
        if (ready == 0) control.stop = true;
    }
    // A search that the wait gave up on stops as soon as it sees the flag.
    control.stop = true;
    search.join();
    // Read after the join, so the search thread can no longer be writing it.
    if (failure) std::rethrow_exception(failure);
    return true;
}
