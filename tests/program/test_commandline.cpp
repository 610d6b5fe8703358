// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>

// The built program, run as a child process in an environment the test sets.
namespace {

// Starts the built program as a child process with a controlled display and locale, and checks its
// exit status and both output streams. Each parameterized test inherits a helper that prepares the
// environment, runs the program with time limits and returns what it printed. The statuses
// expected are 0 for help and version, 2 for an argument it does not know and 1 when no display
// can be reached. Since a program that opens its window would not end by itself, running into the
// time limit counts as a failure.
enum class Display {
    None,              // no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM at all
    Offscreen,         // QT_QPA_PLATFORM=offscreen: a window would open and wait
    UnreachableX,      // DISPLAY names a server that does not exist
    XcbWithoutDisplay, // QT_QPA_PLATFORM=xcb, no DISPLAY
    UnreachableWayland // WAYLAND_DISPLAY names a socket that does not exist
};

struct Outcome {
    // Stays at -1 when the program did not start or had to be killed, which matches none of the
    // expected statuses, so the caller's checks fail as well.
    int status = -1;
    QString out;
    QString err;
};

// The locale's variables of the child, each unset unless given.
struct LocaleSettings {
    const char* lcAll = nullptr;
    const char* lcMessages = nullptr;
    const char* lang = nullptr;
    const char* language = nullptr;
};

// The tests speak Czech whatever the locale they are run in.
const LocaleSettings Czech{nullptr, nullptr, "cs_CZ.UTF-8", nullptr};

// A base class for the fixtures, which gives each test its own instance and with it a fresh
// runtime directory.
class Program {
public:
    Outcome run(const QStringList& arguments, Display display, const LocaleSettings& locale = Czech)
    {
        // The child starts from the tester's own environment, so that search paths and the like
        // still work. What could sway the display or the language is then taken out and only what
        // the case asks for is put back.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name :
             {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE",
              "XDG_RUNTIME_DIR", "LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
            env.remove(QString::fromLatin1(name));
        // The names are paired with the values of this case; a null value leaves the variable
        // unset, which is not the same as setting it to an empty text.
        const std::pair<const char*, const char*> localeVariables[] = {
            {"LC_ALL", locale.lcAll},
            {"LC_MESSAGES", locale.lcMessages},
            {"LANG", locale.lang},
            {"LANGUAGE", locale.language}};
        for (const auto& [name, value] : localeVariables)
            if (value) env.insert(QString::fromLatin1(name), QString::fromLatin1(value));
        // Wayland clients look for their socket in this directory, by a default name if none is
        // given. An empty temporary directory keeps the child from finding the session that the
        // tests themselves run in.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
        switch (display) {
        case Display::None:
            break;
        case Display::Offscreen:
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            break;
        case Display::UnreachableX:
            // The expected English message for an unreachable display quotes this value, so the
            // two must be changed together.
            env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":7391"));
            break;
        case Display::XcbWithoutDisplay:
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            break;
        case Display::UnreachableWayland:
            env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("tumbrik-no-such-socket"));
            // Qt can take the session type into account when it picks a platform, so it is set to
            // agree with the socket's name.
            env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
            break;
        }
        QProcess process;
        process.setProcessEnvironment(env);
        // The path is a string literal that the build defines. The arguments go over as a list
        // without a shell, so an empty one still arrives as an argument of its own.
        process.start(QStringLiteral(TUMBRIK_PROGRAM), arguments);
        Outcome outcome;
        if (!process.waitForStarted(10000)) {
            // ADD_FAILURE records the failure and carries on; FAIL would return without a value,
            // which this function's return type does not allow.
            ADD_FAILURE() << "the program did not start";
            return outcome;
        }
        // A program that opened its window waits for a player: that is the fault.
        if (!process.waitForFinished(20000)) {
            process.kill();
            // Waits for the killed child to be gone before the QProcess is destroyed.
            process.waitForFinished();
            ADD_FAILURE() << "still running after 20 s: it opened a window";
            return outcome;
        }
        // An exit code means something only after a normal exit, so a crash is reported on its own
        // and not just as a wrong number.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "crashed or aborted";
        outcome.status = process.exitCode();
        // Both streams are decoded as UTF-8 whatever the locale of the case, so the program must
        // write UTF-8 even under the C locale.
        outcome.out = QString::fromUtf8(process.readAllStandardOutput());
        outcome.err = QString::fromUtf8(process.readAllStandardError());
        return outcome;
    }

private:
    QTemporaryDir runtimeDir;
};

struct Answer {
    const char* name;
    QStringList arguments;
    Display display;
    const char* expected; // in standard output
};

// gtest prints the parameter with this when a test fails; it shows the arguments as they would be
// typed, not the row's name.
std::ostream& operator<<(std::ostream& os, const Answer& a)
{
    return os << a.arguments.join(QLatin1Char(' ')).toStdString();
}

class Answers : public ::testing::TestWithParam<Answer>, protected Program {};

// The expected text only has to occur somewhere in the output, so a row can test one telling
// phrase. Standard error must stay empty, so a warning about the missing display would fail the
// test too.
TEST_P(Answers, PrintCzechTextAndExitZeroWithoutWindow)
{
    const Answer& a = GetParam();
    const Outcome outcome = run(a.arguments, a.display);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(outcome.out.contains(QString::fromUtf8(a.expected))) << outcome.out.toStdString();
    EXPECT_TRUE(outcome.err.isEmpty()) << outcome.err.toStdString();
}

// The rows with the offscreen platform prove that the answer comes instead of the window, those
// without a reachable display that none is needed for it. In the last row --help comes second and
// still wins, so the order of the two does not matter.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, Answers,
    ::testing::Values(
        Answer{"HelpWithoutDisplay",
               {QStringLiteral("--help")},
               Display::None,
               "Použití: tumbrik [--help | --version]"},
        Answer{
            "ShortHelp", {QStringLiteral("-h")}, Display::None, "vypíše verzi programu a skončí"},
        Answer{
            "HelpWhereAWindowCouldOpen", {QStringLiteral("--help")}, Display::Offscreen, "Volby:"},
        Answer{"VersionWithoutDisplay",
               {QStringLiteral("--version")},
               Display::None,
               "Tumbrik " TUMBRIK_VERSION "\n"},
        Answer{"ShortVersionWithUnreachableDisplay",
               {QStringLiteral("-v")},
               Display::UnreachableX,
               "Desková hra reversi"},
        Answer{"VersionWhereAWindowCouldOpen",
               {QStringLiteral("--version")},
               Display::Offscreen,
               "Tumbrik " TUMBRIK_VERSION},
        Answer{"HelpWinsOverVersion",
               {QStringLiteral("--version"), QStringLiteral("--help")},
               Display::None,
               "Použití:"}),
    [](const ::testing::TestParamInfo<Answer>& row) { return std::string(row.param.name); });

struct Refusal {
    const char* name;
    QStringList arguments;
    const char* named; // the argument the message names
};

std::ostream& operator<<(std::ostream& os, const Refusal& r)
{
    return os << r.arguments.join(QLatin1Char(' ')).toStdString();
}

class Refusals : public ::testing::TestWithParam<Refusal>, protected Program {};

// Run where a window could open, so that ignoring the argument and starting the game shows up as a
// time-out.
TEST_P(Refusals, NameTheArgumentOnOneLineAndExitTwo)
{
    const Refusal& r = GetParam();
    const Outcome outcome = run(r.arguments, Display::Offscreen);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_TRUE(outcome.out.isEmpty()) << outcome.out.toStdString();
    // One line break in all, and at the very end, means exactly one complete line; a usage text
    // printed after the message would fail here.
    EXPECT_EQ(outcome.err.count(QLatin1Char('\n')), 1) << outcome.err.toStdString();
    EXPECT_TRUE(outcome.err.endsWith(QLatin1Char('\n')));
    EXPECT_TRUE(outcome.err.contains(
        QStringLiteral("neznámý argument „%1“").arg(QString::fromUtf8(r.named))))
        << outcome.err.toStdString();
}

// An unknown argument outweighs a valid one: "--help hra.txt" is refused and hra.txt is named.
// With "-platform xcb" the first of the two is named, so an option that Qt would take for itself
// must be refused before Qt gets to read it.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, Refusals,
    ::testing::Values(Refusal{"UnknownLongOption", {QStringLiteral("--foo")}, "--foo"},
                      Refusal{"UnknownShortOption", {QStringLiteral("-x")}, "-x"},
                      Refusal{"FileName", {QStringLiteral("hra.txt")}, "hra.txt"},
                      Refusal{"HelpWithAFileName",
                              {QStringLiteral("--help"), QStringLiteral("hra.txt")},
                              "hra.txt"},
                      Refusal{"ValueForHelp", {QStringLiteral("--help=plno")}, "--help=plno"},
                      Refusal{"QtPlatformOption",
                              {QStringLiteral("-platform"), QStringLiteral("xcb")},
                              "-platform"},
                      Refusal{"EndOfOptions", {QStringLiteral("--")}, "--"},
                      Refusal{"EmptyArgument", {QString()}, ""}),
    [](const ::testing::TestParamInfo<Refusal>& row) { return std::string(row.param.name); });

struct Setting {
    const char* name;
    Display display;
};

std::ostream& operator<<(std::ostream& os, const Setting& s)
{
    return os << s.name;
}

class NoDisplay : public ::testing::TestWithParam<Setting>, protected Program {};

// Started without arguments, the program wants its window. The wording may differ from one kind of
// missing display to another, so only the words they have in common are looked for.
TEST_P(NoDisplay, SaysSoInCzechAndExitsOne)
{
    const Outcome outcome = run({}, GetParam().display);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(outcome.out.isEmpty()) << outcome.out.toStdString();
    EXPECT_TRUE(outcome.err.contains(QStringLiteral("grafický displej")))
        << outcome.err.toStdString();
}

// The first row names no display at all. The others name a display or a platform that cannot be
// used, so looking at whether a variable is set would not be enough to pass them.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, NoDisplay,
    ::testing::Values(Setting{"NoneNamed", Display::None},
                      Setting{"UnreachableX", Display::UnreachableX},
                      Setting{"XcbWithoutDisplay", Display::XcbWithoutDisplay},
                      Setting{"UnreachableWayland", Display::UnreachableWayland}),
    [](const ::testing::TestParamInfo<Setting>& row) { return std::string(row.param.name); });

// The language comes from the locale as Qt reads it: LC_ALL before LC_MESSAGES
// before LANG, then LANGUAGE. English for English, Czech for everything else.
struct LocaleCase {
    const char* name;
    LocaleSettings locale;
    // The language expected of the answer: true for English, false for Czech.
    bool english;
};

std::ostream& operator<<(std::ostream& os, const LocaleCase& c)
{
    return os << c.name;
}

// The second line of the version's output, compared whole; a change of wording in the program has
// to be made here as well.
const char* const EnglishVersion = "Reversi board game in Czech and English.";
const char* const CzechVersion = "Desková hra reversi s českým rozhraním.";

class Locales : public ::testing::TestWithParam<LocaleCase>, protected Program {};

// No display is given, so the language must be settled without opening a window. The output is
// compared in full: the version line, one sentence in the chosen language and a line break.
TEST_P(Locales, ChooseTheLanguageOfTheAnswers)
{
    const LocaleCase& c = GetParam();
    const Outcome version = run({QStringLiteral("--version")}, Display::None, c.locale);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, QStringLiteral("Tumbrik " TUMBRIK_VERSION "\n") +
                               QString::fromUtf8(c.english ? EnglishVersion : CzechVersion) +
                               QLatin1Char('\n'));
    EXPECT_TRUE(version.err.isEmpty()) << version.err.toStdString();
}

// Values left out of the inner braces are null, so {"POSIX"} sets LC_ALL alone. With LC_ALL "C"
// over English in LC_MESSAGES and LANG the answer is Czech, because the first variable set decides
// and C is not English. With LANG Czech and LANGUAGE "en:cs" it is English, but under LANG "C" the
// list is not consulted and Czech remains.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, Locales,
    ::testing::Values(
        LocaleCase{"Czech", {nullptr, nullptr, "cs_CZ.UTF-8"}, false},
        LocaleCase{"NoLocaleAtAll", {}, false}, LocaleCase{"C", {nullptr, nullptr, "C"}, false},
        LocaleCase{"CUtf8", {nullptr, nullptr, "C.UTF-8"}, false},
        LocaleCase{"Posix", {"POSIX"}, false},
        LocaleCase{"GermanWithoutATranslation", {nullptr, nullptr, "de_DE.UTF-8"}, false},
        LocaleCase{"Slovak", {nullptr, nullptr, "sk_SK.UTF-8"}, false},
        LocaleCase{"AmericanEnglish", {nullptr, nullptr, "en_US.UTF-8"}, true},
        LocaleCase{"BritishEnglish", {nullptr, nullptr, "en_GB.UTF-8"}, true},
        LocaleCase{"EnglishWithoutARegion", {nullptr, nullptr, "en"}, true},
        LocaleCase{"LcAllEnglishOverCzechLang", {"en_US.UTF-8", nullptr, "cs_CZ.UTF-8"}, true},
        LocaleCase{"LcAllCzechOverEnglishLang", {"cs_CZ.UTF-8", nullptr, "en_US.UTF-8"}, false},
        LocaleCase{"LcAllCOverEnglishMessages", {"C", "en_US.UTF-8", "en_US.UTF-8"}, false},
        LocaleCase{"LcMessagesEnglishOverCzechLang", {nullptr, "en_US.UTF-8", "cs_CZ.UTF-8"}, true},
        LocaleCase{
            "LcMessagesCzechOverEnglishLang", {nullptr, "cs_CZ.UTF-8", "en_US.UTF-8"}, false},
        // GNU's list of preferred languages comes first, except under the C locale.
        LocaleCase{"LanguageListEnglishFirst", {nullptr, nullptr, "cs_CZ.UTF-8", "en:cs"}, true},
        LocaleCase{"LanguageListCzechFirst", {nullptr, nullptr, "en_US.UTF-8", "cs:en"}, false},
        LocaleCase{"LanguageListUnderC", {nullptr, nullptr, "C", "en"}, false}),
    [](const ::testing::TestParamInfo<LocaleCase>& row) { return std::string(row.param.name); });

const LocaleSettings English{nullptr, nullptr, "en_US.UTF-8", nullptr};
// Accented letters and the Czech quotation marks, none of which the English texts use. The sign ×
// in the help is not among them, so it may appear.
const QString CzechLetters = QStringLiteral("áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ„“");

// Every answer of the program in English, whole: no Czech is left in it.
struct EnglishAnswer {
    const char* name;
    QStringList arguments;
    Display display;
    int status;
    // Compared with standard output as a whole, so spacing and line breaks count.
    const char* out;
    const char* err; // the start of standard error
};

std::ostream& operator<<(std::ostream& os, const EnglishAnswer& a)
{
    return os << a.name;
}

class EnglishAnswers : public ::testing::TestWithParam<EnglishAnswer>, protected Program {};

// Unlike the Czech tests, which look for phrases, this one pins the full standard output, so any
// change to the English help has to be repeated in the table.
TEST_P(EnglishAnswers, AreWholeAndEnglish)
{
    const EnglishAnswer& a = GetParam();
    const Outcome outcome = run(a.arguments, a.display, English);
    EXPECT_EQ(outcome.status, a.status);
    EXPECT_EQ(outcome.out, QString::fromUtf8(a.out));
    // Every text contains the empty one, so a row that expects no error output needs a check of
    // its own; the search would pass whatever was printed.
    if (*a.err) {
        EXPECT_TRUE(outcome.err.contains(QString::fromUtf8(a.err))) << outcome.err.toStdString();
    } else {
        EXPECT_TRUE(outcome.err.isEmpty()) << outcome.err.toStdString();
    }
    // Searches both streams, so a Czech message printed beside the expected English one is
    // noticed, as long as it has one of these letters.
    for (const QChar c : outcome.out + outcome.err)
        EXPECT_FALSE(CzechLetters.contains(c)) << outcome.err.toStdString();
}

// The last two rows tell the two display messages apart. With nothing set, the text says that
// neither variable is set; with DISPLAY at :7391 it names the variable and its value, so the user
// can see which setting failed.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, EnglishAnswers,
    ::testing::Values(
        EnglishAnswer{
            "Help",
            {QStringLiteral("--help")},
            Display::None,
            0,
            "Usage: tumbrik [--help | --version]\n"
            "\n"
            "Reversi board game: a board of 8 × 8, 10 × 10 or 12 × 12 cells, against a person\n"
            "or the computer. Without options it opens the game window.\n"
            "\n"
            "Options:\n"
            "  -h, --help     prints this help and exits\n"
            "  -v, --version  prints the program's version and exits\n",
            ""},
        EnglishAnswer{"Refusal",
                      {QStringLiteral("--foo")},
                      Display::Offscreen,
                      2,
                      "",
                      "tumbrik: unknown argument \"--foo\"; tumbrik --help lists the options\n"},
        EnglishAnswer{"NoDisplay",
                      {},
                      Display::None,
                      1,
                      "",
                      "tumbrik: no graphical display is available (neither DISPLAY nor "
                      "WAYLAND_DISPLAY is set); start the game in a graphical session.\n"},
        EnglishAnswer{"UnreachableDisplay",
                      {},
                      Display::UnreachableX,
                      1,
                      "",
                      "tumbrik: the game window cannot be opened, the graphical display "
                      "(DISPLAY=:7391) is not available.\n"}),
    [](const ::testing::TestParamInfo<EnglishAnswer>& row) { return std::string(row.param.name); });

} // namespace
