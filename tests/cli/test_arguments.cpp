// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/arguments.h"

namespace {
using Variables = std::map<std::string, std::string>;

// Turns a map of variables into the lookup that the engine's argument code is given, so no test
// reads the real environment. A name missing from the map yields nullopt, while a name mapped to
// "" yields an empty string, so the two can be told apart.
EngineArguments::Environment environment(const Variables& variables)
{
    // The map is captured by value, so the lookup does not depend on the caller's map, often a
    // temporary, staying alive.
    return [variables](const std::string& name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };
}

// One environment and whether it must select English; a false expectation means the program keeps
// its Czech texts.
struct LocaleCase {
    Variables variables;
    bool english;
};

class EngineLanguage : public testing::TestWithParam<LocaleCase> {};

// The same choice as tumbrik's, measured with tumbrik --version.
TEST_P(EngineLanguage, FollowsTheLocaleAsTumbrikDoes)
{
    EXPECT_EQ(EngineArguments::english(environment(GetParam().variables)), GetParam().english);
}

// The rows fix an order of precedence. LC_ALL and LC_MESSAGES win over LANG, and the first entry
// of LANGUAGE wins over the locale: "en_GB:cs" gives English, "de:en" does not, although it lists
// en second. An empty LANGUAGE counts for nothing. LANGUAGE is also ignored when the locale is C
// or POSIX or when none is set, yet C.UTF-8 lets it through.
INSTANTIATE_TEST_SUITE_P(
    Locales, EngineLanguage,
    testing::Values(LocaleCase{{}, false}, LocaleCase{{{"LANG", "en_US.UTF-8"}}, true},
                    LocaleCase{{{"LANG", "cs_CZ.UTF-8"}, {"LANGUAGE", "en"}}, true},
                    LocaleCase{{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "cs"}}, false},
                    LocaleCase{{{"LANG", "cs_CZ.UTF-8"}, {"LANGUAGE", "en_GB:cs"}}, true},
                    LocaleCase{{{"LANG", "cs_CZ.UTF-8"}, {"LANGUAGE", "de:en"}}, false},
                    LocaleCase{{{"LANG", "cs_CZ.UTF-8"}, {"LANGUAGE", ""}}, false},
                    LocaleCase{{{"LANG", "C"}, {"LANGUAGE", "en"}}, false},
                    LocaleCase{{{"LC_ALL", "POSIX"}, {"LANGUAGE", "en"}}, false},
                    LocaleCase{{{"LANGUAGE", "en"}}, false},
                    LocaleCase{{{"LANG", "C.UTF-8"}, {"LANGUAGE", "en"}}, true},
                    LocaleCase{{{"LANG", "C.UTF-8"}}, false},
                    LocaleCase{{{"LC_ALL", "en_US.UTF-8"}, {"LANG", "cs_CZ.UTF-8"}}, true},
                    LocaleCase{{{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, false},
                    LocaleCase{{{"LC_MESSAGES", "en_GB.UTF-8"}, {"LANG", "cs_CZ.UTF-8"}}, true}));

// A status of nullopt means that handle left the run to go on; a number is the exit status it
// settled on. outStart is only the beginning of the expected output, whereas err must match in
// full.
struct ArgumentCase {
    std::vector<std::string> arguments;
    std::optional<int> status;
    std::string outStart;
    std::string err;
};

class EngineCommandLine : public testing::TestWithParam<ArgumentCase> {};

TEST_P(EngineCommandLine, AnswersLikeTumbrik)
{
    std::ostringstream out;
    std::ostringstream err;
    const ArgumentCase& c = GetParam();
    EXPECT_EQ(
        EngineArguments::handle(c.arguments, out, err, environment({{"LANG", "cs_CZ.UTF-8"}})),
        c.status);
    // Only a prefix is compared, since the version number and the rest of the help are not fixed
    // here. If the output is shorter than outStart, substr returns what there is and the
    // comparison fails without throwing.
    EXPECT_EQ(out.str().substr(0, c.outStart.size()), c.outStart);
    // An empty prefix matches every output, so rows that expect silence need this separate check.
    if (c.outStart.empty()) {
        EXPECT_EQ(out.str(), "");
    }
    EXPECT_EQ(err.str(), c.err);
}

const std::string Usage = "Použití: tumbrik-engine [--help | --version]\n";
const std::string Version = "Tumbrik ";

// The complete Czech error line for an unknown argument, with the argument quoted as typed. It
// fits the cs_CZ locale that the parameterised test passes in.
std::string refusal(const std::string& argument)
{
    return "tumbrik-engine: neznámý argument „" + argument +
           "“; volby vypíše tumbrik-engine --help\n";
}

// Help wins over version whatever their order, and an unknown argument wins over both: "--help x"
// ends with status 2 and prints no help, so nothing may be written before all the arguments are
// checked. "--" has no special meaning, and "--helps" is not taken for "--help".
INSTANTIATE_TEST_SUITE_P(Arguments, EngineCommandLine,
                         testing::Values(ArgumentCase{{}, std::nullopt, "", ""},
                                         ArgumentCase{{"--help"}, 0, Usage, ""},
                                         ArgumentCase{{"-h"}, 0, Usage, ""},
                                         ArgumentCase{{"--version"}, 0, Version, ""},
                                         ArgumentCase{{"-v"}, 0, Version, ""},
                                         ArgumentCase{{"--version", "--help"}, 0, Usage, ""},
                                         ArgumentCase{{"--help", "x"}, 2, "", refusal("x")},
                                         ArgumentCase{{"--"}, 2, "", refusal("--")},
                                         ArgumentCase{{"--helps"}, 2, "", refusal("--helps")}));

TEST(EngineCommandLine, EnglishUnderAnEnglishLocale)
{
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(EngineArguments::handle({"--help"}, out, err, environment({{"LANG", "en_US.UTF-8"}})),
              0);
    // rfind with position 0 can match only at the very start, which makes it a prefix test; the
    // full output is shown on failure.
    EXPECT_EQ(out.str().rfind("Usage: tumbrik-engine [--help | --version]\n", 0), 0u) << out.str();
    EXPECT_EQ(EngineArguments::handle({"-x"}, out, err, environment({{"LANG", "en_US.UTF-8"}})), 2);
    // err is shared by both calls, so an exact match also proves that the --help call wrote
    // nothing to it.
    EXPECT_EQ(err.str(), "tumbrik-engine: unknown argument \"-x\"; tumbrik-engine --help lists the "
                         "options\n");
}

TEST(EngineCommandLine, AFailedWriteIsStatusOne)
{
    std::ostringstream out;
    std::ostringstream err;
    // With badbit set beforehand every write to out fails, as on a closed or full output. The
    // command line itself is valid, so status 1 can come only from the failed write.
    out.setstate(std::ios::badbit);
    EXPECT_EQ(EngineArguments::handle({"--version"}, out, err, environment({})), 1);
}
// The expected gtp, level and nodes count only when status is nullopt. Rows that are refused fill
// them with false and zeros, which are never compared.
struct OptionCase {
    std::vector<std::string> arguments;
    std::optional<int> status;
    bool gtp;
    unsigned level;
    std::optional<std::uint64_t> nodes;
    std::string err;
};

class EngineOptions : public testing::TestWithParam<OptionCase> {};

// --gtp runs GTP with the level and budget given; a value out of its range,
// or one without --gtp, is refused before anything runs.
TEST_P(EngineOptions, RunGtpOrAreRefused)
{
    std::ostringstream out;
    std::ostringstream err;
    EngineArguments::Options options;
    const OptionCase& c = GetParam();
    EXPECT_EQ(
        EngineArguments::handle(c.arguments, out, err, environment({{"LANG", "en_US"}}), options),
        c.status);
    EXPECT_EQ(err.str(), c.err);
    // Neither outcome may print to standard output: an accepted --gtp has not started yet, and a
    // refusal belongs on err.
    EXPECT_EQ(out.str(), "");
    // After a refusal the contents of options are left unspecified, so they are checked only when
    // the run goes on.
    if (!c.status) {
        EXPECT_EQ(options.gtp, c.gtp);
        EXPECT_EQ(options.level, c.level);
        EXPECT_EQ(options.nodes, c.nodes);
    }
}

const std::string LevelRange = "tumbrik-engine: --level takes a whole number from 1 to 5\n";
const std::string NodesRange = "tumbrik-engine: --nodes takes a whole number from 1 to 10^12\n";

// Both "--level 3" and "--level=1" are accepted, before or after --gtp. Without them the level is
// 5 and nodes stays empty. The bounds are tried from both sides: 1000000000000 nodes pass and
// 1000000000001 are refused. A number too big for 64 bits, the form "1e6" and a --level with
// nothing after it all get the same range message as a plain wrong value.
INSTANTIATE_TEST_SUITE_P(
    Options, EngineOptions,
    testing::Values(
        OptionCase{{"--gtp"}, std::nullopt, true, 5, std::nullopt, ""},
        OptionCase{{"--gtp", "--level", "3"}, std::nullopt, true, 3, std::nullopt, ""},
        OptionCase{{"--level=1", "--gtp", "--nodes=1000"}, std::nullopt, true, 1, 1000, ""},
        OptionCase{{"--gtp", "--nodes", "1000000000000"}, std::nullopt, true, 5, 1000000000000, ""},
        OptionCase{{"--gtp", "--level", "0"}, 2, false, 0, 0, LevelRange},
        OptionCase{{"--gtp", "--level", "6"}, 2, false, 0, 0, LevelRange},
        OptionCase{{"--gtp", "--level"}, 2, false, 0, 0, LevelRange},
        OptionCase{{"--gtp", "--level=-1"}, 2, false, 0, 0, LevelRange},
        OptionCase{{"--gtp", "--nodes", "0"}, 2, false, 0, 0, NodesRange},
        OptionCase{{"--gtp", "--nodes", "1000000000001"}, 2, false, 0, 0, NodesRange},
        OptionCase{{"--gtp", "--nodes", "99999999999999999999"}, 2, false, 0, 0, NodesRange},
        OptionCase{{"--gtp", "--nodes", "1e6"}, 2, false, 0, 0, NodesRange},
        OptionCase{{"--level", "3"},
                   2,
                   false,
                   0,
                   0,
                   "tumbrik-engine: --level and --nodes go with --gtp\n"},
        OptionCase{{"--gtp", "--rules"},
                   2,
                   false,
                   0,
                   0,
                   "tumbrik-engine: unknown argument \"--rules\"; tumbrik-engine --help lists "
                   "the options\n"}));

TEST(EngineCommandLine, HelpNamesTheGtpOptions)
{
    std::ostringstream out;
    std::ostringstream err;
    EngineArguments::Options options;
    // Help is printed even next to --gtp, and it is a finished run with status 0, not nullopt, so
    // the protocol does not start.
    EXPECT_EQ(EngineArguments::handle({"--gtp", "--help"}, out, err,
                                      environment({{"LANG", "en_US.UTF-8"}}), options),
              0);
    EXPECT_NE(out.str().find("tumbrik-engine --gtp [--level N] [--nodes K]\n"), std::string::npos)
        << out.str();
}

} // namespace
