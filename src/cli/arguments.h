// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// tumbrik-engine's command line, as tumbrik's: --help and --version print a
// short text and end, anything else is refused. Czech, or English where the
// locale asks for English.
namespace EngineArguments {

// The value of an environment variable, or nothing when it is not set.
using Environment = std::function<std::optional<std::string>(const std::string& name)>;
Environment processEnvironment();

// English as Qt picks it for tumbrik: the first entry of LANGUAGE, unless the
// locale (the first set of LC_ALL, LC_MESSAGES and LANG) is missing, C or
// POSIX; otherwise the locale's own language.
bool english(const Environment& environment);

// How the protocol runs: the line protocol, or GTP with the level and node
// budget of its moves.
struct Options {
    bool gtp = false;
    unsigned level = 5;
    // Unset: the budget of the window's level 5 for the board size.
    std::optional<std::uint64_t> nodes;
};

// Answers --help and --version and refuses anything else, returning the exit
// status; nothing when the protocol should run: without arguments, or with
// --gtp and its options (--level N, --nodes K), which fill `options`.
std::optional<int> handle(const std::vector<std::string>& arguments, std::ostream& out,
                          std::ostream& err, const Environment& environment, Options& options);
std::optional<int> handle(const std::vector<std::string>& arguments, std::ostream& out,
                          std::ostream& err, const Environment& environment);

} // namespace EngineArguments
