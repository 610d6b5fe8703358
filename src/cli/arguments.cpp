// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/arguments.h"

#include <cstdlib>

namespace EngineArguments {
namespace {
// Matches only at the start, since rfind from position 0 does not search further. The language
// must stand alone or be followed by a territory, codeset or modifier: "en_GB.UTF-8" and "en@quot"
// pass, "eng" and "EN" do not.
bool isEnglish(const std::string& name)
{
    return name == "en" || name.rfind("en_", 0) == 0 || name.rfind("en.", 0) == 0 ||
           name.rfind("en@", 0) == 0;
}

std::string helpText(bool english)
{
    if (english)
        return "Usage: tumbrik-engine [--help | --version]\n"
               "\n"
               "The Reversi computer player of Tumbrik without a window: it reads one command\n"
               "a line on standard input (boardsize, play, genmove, showboard, nodes, seed,\n"
               "quit, ...) and answers each on standard output. man tumbrik-engine tells more.\n"
               "\n"
               "Options:\n"
               "  -h, --help     prints this help and exits\n"
               "  -v, --version  prints the program's version and exits\n";
    return "Použití: tumbrik-engine [--help | --version]\n"
           "\n"
           "Počítačový hráč reversi Tumbriku bez okna: čte ze standardního vstupu jeden\n"
           "příkaz na řádek (boardsize, play, genmove, showboard, nodes, seed, quit, ...)\n"
           "a na každý odpoví na standardní výstup. Víc řekne man tumbrik-engine.\n"
           "\n"
           "Volby:\n"
           "  -h, --help     vypíše tuto nápovědu a skončí\n"
           "  -v, --version  vypíše verzi programu a skončí\n";
}

std::string versionText(bool english)
{
    return std::string("Tumbrik ") + TUMBRIK_VERSION + "\n" +
           (english ? "Reversi computer player with a line protocol.\n"
                    : "Počítačový hráč reversi s řádkovým protokolem.\n");
}

std::string refusalText(bool english, const std::string& argument)
{
    if (english)
        return "tumbrik-engine: unknown argument \"" + argument +
               "\"; tumbrik-engine --help lists the options\n";
    return "tumbrik-engine: neznámý argument „" + argument +
           "“; volby vypíše tumbrik-engine --help\n";
}
} // namespace

// The returned function asks getenv anew on each call and copies the value, so a caller's string
// does not change with the environment. A variable set to an empty string comes back as an empty
// string, not as nothing.
Environment processEnvironment()
{
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (!value) return std::nullopt;
        return std::string(value);
    };
}

bool english(const Environment& environment)
{
    std::string locale;
    // An empty variable counts as unset: with LC_ALL="" and LANG=en_US the loop goes on to LANG.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::optional<std::string> value = environment(name);
        if (value && !value->empty()) {
            locale = *value;
            break;
        }
    }
    // This must come before LANGUAGE is read: with LANG=C, LANGUAGE=en still gives Czech.
    if (locale.empty() || locale == "C" || locale == "POSIX") return false;
    const std::optional<std::string> language = environment("LANGUAGE");
    // Only the first entry decides: "en_GB:cs" is cut to "en_GB" and gives English, "cs:en" gives
    // Czech. Without a colon, find returns npos and substr keeps the whole value.
    if (language && !language->empty()) return isEnglish(language->substr(0, language->find(':')));
    return isEnglish(locale);
}

std::optional<int> handle(const std::vector<std::string>& arguments, std::ostream& out,
                          std::ostream& err, const Environment& environment)
{
    if (arguments.empty()) return std::nullopt;
    const bool inEnglish = english(environment);
    bool help = false;
    // Every argument is checked before anything is printed, so "--help --bogus" writes only the
    // refusal and returns 2.
    for (const std::string& argument : arguments) {
        if (argument == "-h" || argument == "--help") {
            help = true;
        } else if (argument != "-v" && argument != "--version") {
            err << refusalText(inEnglish, argument);
            return 2;
        }
    }
    // As for tumbrik, --help wins over --version.
    out << (help ? helpText(inEnglish) : versionText(inEnglish)) << std::flush;
    // The flush above comes first, so that a write that fails only when the buffer is emptied
    // still gives status 1.
    return out ? 0 : 1;
}

} // namespace EngineArguments
