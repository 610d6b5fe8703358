// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/arguments.h"

#include <cstdlib>

namespace EngineArguments {
namespace {
// rfind with position 0 tests only the beginning of the name. "en", "en_US.UTF-8" and "en.UTF-8"
// match, but "eng" does not, as a longer name needs a separator after the "en".
bool isEnglish(const std::string& name)
{
    return name == "en" || name.rfind("en_", 0) == 0 || name.rfind("en.", 0) == 0 ||
           name.rfind("en@", 0) == 0;
}

// The bounds in both texts, 1 to 5 and 1 to 10^12, are written out by hand and must change
// together with those that handle checks.
std::string helpText(bool english)
{
    if (english)
        return "Usage: tumbrik-engine [--help | --version]\n"
               "       tumbrik-engine --gtp [--level N] [--nodes K]\n"
               "\n"
               "The Reversi computer player of Tumbrik without a window: it reads one command\n"
               "a line on standard input (boardsize, play, genmove, showboard, rules, solve,\n"
               "analyse, nodes, seed, quit, ...) and answers each on standard output. With\n"
               "--gtp it speaks the Go Text Protocol, version 2, as Othello programs do, under\n"
               "tournament rules. man tumbrik-engine tells more.\n"
               "\n"
               "Options:\n"
               "  -h, --help     prints this help and exits\n"
               "  -v, --version  prints the program's version and exits\n"
               "  --gtp          speaks GTP instead of the line protocol\n"
               "  --level N      the level of GTP's genmove, 1 to 5 (5, \"mistr\", unless set)\n"
               "  --nodes K      the node budget of a level-5 move, 1 to 10^12 (unless set, the\n"
               "                 window's: 3000000 on 8 x 8, 2000000 on 10 x 10, 1500000 on\n"
               "                 12 x 12)\n";
    return "Použití: tumbrik-engine [--help | --version]\n"
           "        tumbrik-engine --gtp [--level N] [--nodes K]\n"
           "\n"
           "Počítačový hráč reversi Tumbriku bez okna: čte ze standardního vstupu jeden\n"
           "příkaz na řádek (boardsize, play, genmove, showboard, rules, solve, analyse,\n"
           "nodes, seed, quit, ...) a na každý odpoví na standardní výstup. S volbou --gtp\n"
           "mluví protokolem GTP verze 2 jako programy othella, podle turnajových\n"
           "pravidel. Víc řekne man tumbrik-engine.\n"
           "\n"
           "Volby:\n"
           "  -h, --help     vypíše tuto nápovědu a skončí\n"
           "  -v, --version  vypíše verzi programu a skončí\n"
           "  --gtp          mluví protokolem GTP místo řádkového protokolu\n"
           "  --level N      úroveň tahů genmove v GTP, 1 až 5 (bez volby 5, „mistr“)\n"
           "  --nodes K      počet uzlů na tah úrovně 5, 1 až 10^12 (bez volby jako v okně:\n"
           "                 3000000 na 8 × 8, 2000000 na 10 × 10, 1500000 na 12 × 12)\n";
}

std::string versionText(bool english)
{
    // Starting from a std::string makes each + join text; two bare literals cannot be added.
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

// The lookup is a function, so english can be given any other source of variables. An unset
// variable gives nothing and an empty one an empty string; the value is copied because getenv's
// own storage may change later.
Environment processEnvironment()
{
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (!value) return std::nullopt;
        return std::string(value);
    };
}

// Decides the language of every message here; whatever is not recognised as English gets Czech.
bool english(const Environment& environment)
{
    std::string locale;
    // The first of the three that is set and not empty decides, so an empty LC_ALL does not hide
    // LANG.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::optional<std::string> value = environment(name);
        if (value && !value->empty()) {
            locale = *value;
            break;
        }
    }
    // Checked before LANGUAGE, which therefore has no effect without a locale or in the plain C
    // one: LC_ALL=C with LANGUAGE=en stays Czech.
    if (locale.empty() || locale == "C" || locale == "POSIX") return false;
    const std::optional<std::string> language = environment("LANGUAGE");
    // Only the first entry of the colon-separated list counts: LANG=en_US.UTF-8 with
    // LANGUAGE=cs:en gives Czech. Without a colon find returns npos and substr takes the whole
    // value.
    if (language && !language->empty()) return isEnglish(language->substr(0, language->find(':')));
    return isEnglish(locale);
}

namespace {
// A whole number from low to high, or nothing.
std::optional<std::uint64_t> numberIn(const std::string& text, std::uint64_t low,
                                      std::uint64_t high)
{
    // Thirteen digits are just enough for 10^12, and no number that long can overflow 64 bits in
    // the loop below. Leading zeros count towards the length. A higher upper bound would need a
    // longer limit here.
    if (text.empty() || text.size() > 13) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        // Signs, spaces and decimal points are refused along with letters, so "+5" is no number.
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value < low || value > high) return std::nullopt;
    return value;
}

// The range comes already worded in the chosen language; only the sentence around it is picked
// here.
std::string valueRefusal(bool english, const std::string& option, const std::string& range)
{
    if (english) return "tumbrik-engine: " + option + " takes a whole number from " + range + "\n";
    return "tumbrik-engine: " + option + " chce celé číslo od " + range + "\n";
}
} // namespace

std::optional<int> handle(const std::vector<std::string>& arguments, std::ostream& out,
                          std::ostream& err, const Environment& environment)
{
    // For callers that want only the exit status; the options read are dropped.
    Options options;
    return handle(arguments, out, err, environment, options);
}

// Nothing returned means that the program should go on and run with the options; a number is the
// status to exit with. Options are stored as they are read, so after a refusal some may already be
// set.
std::optional<int> handle(const std::vector<std::string>& arguments, std::ostream& out,
                          std::ostream& err, const Environment& environment, Options& options)
{
    if (arguments.empty()) return std::nullopt;
    const bool inEnglish = english(environment);
    bool help = false;
    bool version = false;
    bool tuned = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const std::size_t equals = argument.find('=');
        // Without an equals sign the position is npos and the name is the whole argument. Only
        // --level and --nodes are compared by name; the others need the whole argument to match,
        // so "--gtp=1" is refused as unknown.
        const std::string name = argument.substr(0, equals);
        if (argument == "-h" || argument == "--help") {
            help = true;
        } else if (argument == "-v" || argument == "--version") {
            version = true;
        } else if (argument == "--gtp") {
            options.gtp = true;
        } else if (name == "--level" || name == "--nodes") {
            // Stays empty when the option is the last argument or ends in "=", and numberIn then
            // refuses it like any other bad value.
            std::string value;
            if (equals != std::string::npos)
                value = argument.substr(equals + 1);
            else if (i + 1 < arguments.size())
                value = arguments[++i];
            const bool level = name == "--level";
            const std::optional<std::uint64_t> n =
                level ? numberIn(value, 1, 5) : numberIn(value, 1, 1'000'000'000'000);
            if (!n) {
                err << valueRefusal(inEnglish, name,
                                    std::string("1 ") + (inEnglish ? "to " : "do ") +
                                        (level ? "5" : "10^12"));
                return 2;
            }
            if (level)
                options.level = static_cast<unsigned>(*n);
            else
                options.nodes = *n;
            tuned = true;
        } else {
            // A bad argument ends the reading at once, so even after --help it gives status 2 and
            // no help is printed.
            err << refusalText(inEnglish, argument);
            return 2;
        }
    }
    // Looked at only after the loop, since --gtp may come after --level. With --help or --version
    // a lone --level is let through.
    if (!help && !version) {
        if (tuned && !options.gtp) {
            err << (inEnglish ? "tumbrik-engine: --level and --nodes go with --gtp\n"
                              : "tumbrik-engine: volby --level a --nodes patří k --gtp\n");
            return 2;
        }
        return std::nullopt;
    }
    // As for tumbrik, --help wins over --version.
    out << (help ? helpText(inEnglish) : versionText(inEnglish)) << std::flush;
    return out ? 0 : 1;
}

} // namespace EngineArguments
