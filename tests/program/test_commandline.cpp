#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

// The built program, run as a child process in an environment the test sets.
namespace {

enum class Display {
    None,              // no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM at all
    Offscreen,         // QT_QPA_PLATFORM=offscreen: a window would open and wait
    UnreachableX,      // DISPLAY names a server that does not exist
    XcbWithoutDisplay, // QT_QPA_PLATFORM=xcb, no DISPLAY
    UnreachableWayland // WAYLAND_DISPLAY names a socket that does not exist
};

struct Outcome {
    int status = -1;
    QString out;
    QString err;
};

class Program {
public:
    Outcome run(const QStringList& arguments, Display display)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                 "XDG_SESSION_TYPE", "XDG_RUNTIME_DIR"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
        switch (display) {
        case Display::None:
            break;
        case Display::Offscreen:
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            break;
        case Display::UnreachableX:
            env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":7391"));
            break;
        case Display::XcbWithoutDisplay:
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            break;
        case Display::UnreachableWayland:
            env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("tumbrik-no-such-socket"));
            env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
            break;
        }
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(TUMBRIK_PROGRAM), arguments);
        Outcome outcome;
        if (!process.waitForStarted(10000)) {
            ADD_FAILURE() << "the program did not start";
            return outcome;
        }
        // A program that opened its window waits for a player: that is the fault.
        if (!process.waitForFinished(20000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "still running after 20 s: it opened a window";
            return outcome;
        }
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "crashed or aborted";
        outcome.status = process.exitCode();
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

std::ostream& operator<<(std::ostream& os, const Answer& a)
{
    return os << a.arguments.join(QLatin1Char(' ')).toStdString();
}

class Answers : public ::testing::TestWithParam<Answer>, protected Program {};

TEST_P(Answers, PrintCzechTextAndExitZeroWithoutWindow)
{
    const Answer& a = GetParam();
    const Outcome outcome = run(a.arguments, a.display);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(outcome.out.contains(QString::fromUtf8(a.expected))) << outcome.out.toStdString();
    EXPECT_TRUE(outcome.err.isEmpty()) << outcome.err.toStdString();
}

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
    [](const ::testing::TestParamInfo<Answer>& info) { return std::string(info.param.name); });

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

TEST_P(Refusals, NameTheArgumentOnOneLineAndExitTwo)
{
    const Refusal& r = GetParam();
    const Outcome outcome = run(r.arguments, Display::Offscreen);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_TRUE(outcome.out.isEmpty()) << outcome.out.toStdString();
    EXPECT_EQ(outcome.err.count(QLatin1Char('\n')), 1) << outcome.err.toStdString();
    EXPECT_TRUE(outcome.err.endsWith(QLatin1Char('\n')));
    EXPECT_TRUE(outcome.err.contains(
        QStringLiteral("neznámý argument „%1“").arg(QString::fromUtf8(r.named))))
        << outcome.err.toStdString();
}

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
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

struct Setting {
    const char* name;
    Display display;
};

std::ostream& operator<<(std::ostream& os, const Setting& s)
{
    return os << s.name;
}

class NoDisplay : public ::testing::TestWithParam<Setting>, protected Program {};

TEST_P(NoDisplay, SaysSoInCzechAndExitsOne)
{
    const Outcome outcome = run({}, GetParam().display);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(outcome.out.isEmpty()) << outcome.out.toStdString();
    EXPECT_TRUE(outcome.err.contains(QStringLiteral("grafický displej")))
        << outcome.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, NoDisplay,
    ::testing::Values(Setting{"NoneNamed", Display::None},
                      Setting{"UnreachableX", Display::UnreachableX},
                      Setting{"XcbWithoutDisplay", Display::XcbWithoutDisplay},
                      Setting{"UnreachableWayland", Display::UnreachableWayland}),
    [](const ::testing::TestParamInfo<Setting>& info) { return std::string(info.param.name); });

} // namespace
