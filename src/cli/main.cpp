// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

// tumbrik-engine: the game's engine behind a line protocol on standard input
// and output, for matches against other programs and for scripts.
#include <csignal>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <unistd.h>

#include "cli/arguments.h"
#include "cli/engineinput.h"
#include "cli/gtp.h"
#include "cli/protocol.h"

namespace {
// Long enough for any command with its arguments and a comment of blanks.
constexpr std::size_t MaxLineLength = 4096;

// One answer a line until quit or the end of the input; the exit status.
template <typename Protocol>
int serve(Protocol& protocol, EngineInput& input, const std::string& tooLong)
{
    protocol.watchInput(&input);
    while (!protocol.quitRequested()) {
        const EngineInput::Event read = input.next();
        if (read.kind == EngineInput::Event::Kind::End) break;
        if (read.kind == EngineInput::Event::Kind::Failed) {
            std::cerr << "tumbrik-engine: cannot read the input: " << std::strerror(read.error)
                      << '\n';
            return 1;
        }
        std::cout << (read.kind == EngineInput::Event::Kind::TooLong ? tooLong
                                                                     : protocol.answer(read.line))
                  << std::flush;
        if (!std::cout) return 1;
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    EngineArguments::Options options;
    if (const std::optional<int> status =
            EngineArguments::handle({argv + 1, argv + argc}, std::cout, std::cerr,
                                    EngineArguments::processEnvironment(), options))
        return *status;
    // A controller that goes away ends the loop through a failed write
    // instead of killing the program in the middle of an answer.
    std::signal(SIGPIPE, SIG_IGN);
    std::ios::sync_with_stdio(false);
    try {
        EngineInput input(STDIN_FILENO, MaxLineLength);
        if (options.gtp) {
            GtpProtocol protocol(options.level, options.nodes);
            return serve(protocol, input, "? line too long\n\n");
        }
        EngineProtocol protocol;
        return serve(protocol, input, EngineProtocol::refusal("line too long"));
    } catch (const std::exception& e) {
        std::cerr << "tumbrik-engine: " << e.what() << '\n';
        return 1;
    }
}
