// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "inlanguage.h"
#include "testmode/testreport.h"

namespace {
// Checks the text lines and the success rate of a TestReport without playing a game. Here reportOf
// turns three tallies into a report that is consistent in itself, with the requested count equal
// to their sum, and the cases then overwrite single fields to show what each line depends on. The
// expected texts are Czech unless a case installs English for its scope. The parameterised suite
// at the end pins down the rounding of the rate.
TestReport reportOf(int tested, int compared, int draws)
{
    TestReport report;
    // The sum has to fit 16 bits: the largest cases below, 65534 + 1, give exactly 65535.
    report.requested = static_cast<std::uint16_t>(tested + compared + draws);
    report.testedLevel = QStringLiteral("vysoká");
    report.comparedLevel = QStringLiteral("nízká");
    report.tally = {tested, compared, draws};
    return report;
}

TEST(TestReport, HasTheNineLinesInOrder)
{
    const QStringList expected = {
        QStringLiteral("Výsledek testu 1"),      QString(),
        QStringLiteral("Počet her: 100"),        QStringLiteral("Režim testované logiky: vysoká"),
        QStringLiteral("Počet vítězství: 80"),   QStringLiteral("Režim srovnávané logiky: nízká"),
        QStringLiteral("Počet vítězství: 15"),   QStringLiteral("Počet remíz: 5"),
        QStringLiteral("Celková úspěšnost 84%"),
    };
    // Draws stay out of the rate: 80 of 95 decided games is 84.2, shown as 84%, whereas 80 of 100
    // would be 80%.
    EXPECT_EQ(reportOf(80, 15, 5).lines(), expected);
}

TEST(TestReport, GivesTheRequestedCountAndNumber)
{
    TestReport report = reportOf(3, 4, 1);
    report.requested = 100;
    report.testNumber = 12;
    const QStringList lines = report.lines();
    EXPECT_EQ(lines[0], QStringLiteral("Výsledek testu 12"));
    EXPECT_EQ(lines[2], QStringLiteral("Počet her: 100"));
}

TEST(TestReport, ShowsADashWhenNoGameWasDecided)
{
    // With no decided game there is nothing to divide by, and draws do not help. Three lost games
    // are a real 0%, which must not turn into the dash.
    EXPECT_EQ(reportOf(0, 0, 7).lines().last(), QStringLiteral("Celková úspěšnost -"));
    EXPECT_EQ(reportOf(0, 0, 0).lines().last(), QStringLiteral("Celková úspěšnost -"));
    EXPECT_EQ(reportOf(0, 3, 7).lines().last(), QStringLiteral("Celková úspěšnost 0%"));
    EXPECT_EQ(reportOf(5, 0, 0).lines().last(), QStringLiteral("Celková úspěšnost 100%"));
}

// A stopped run played fewer games than it asked for: one more line says how
// many, and the rate is of those. A finished run has no such line.
TEST(TestReport, StoppedRunSaysHowManyGamesItPlayed)
{
    TestReport report = reportOf(28, 0, 0);
    report.requested = 100;
    report.stopped = true;
    const QStringList lines = report.lines();
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[2], QStringLiteral("Počet her: 100"));
    EXPECT_EQ(lines[8], QStringLiteral("Celková úspěšnost 100%"));
    EXPECT_EQ(lines[9], QStringLiteral("Odehráno her: 28 (test přerušen)"));
    // The flag alone decides about the extra line: the tally still holds 28 of 100 games here, yet
    // the line goes.
    report.stopped = false;
    EXPECT_EQ(report.lines().size(), 9);
}

// Tournament rules are named after the rate, before the line of a stopped
// run; the program's own rule adds nothing.
TEST(TestReport, TournamentRulesAddOneLine)
{
    TestReport report = reportOf(28, 2, 0);
    report.rules = RuleSet::Tournament;
    QStringList lines = report.lines();
    ASSERT_EQ(lines.size(), 10);
    // 28 of 30 is 93.3.
    EXPECT_EQ(lines[8], QStringLiteral("Celková úspěšnost 93%"));
    EXPECT_EQ(lines[9], QStringLiteral("Pravidla: turnajová"));
    report.stopped = true;
    lines = report.lines();
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[9], QStringLiteral("Pravidla: turnajová"));
    EXPECT_EQ(lines[10], QStringLiteral("Odehráno her: 30 (test přerušen)"));
    // lines() words the report anew at each call, so the same object now answers in English.
    const InstalledLanguage english(Language::English);
    EXPECT_EQ(report.lines().value(9), QStringLiteral("Rules: tournament"));
}

TEST(TestReport, StoppedRunLineInEnglish)
{
    const InstalledLanguage english(Language::English);
    TestReport report = reportOf(3, 4, 5);
    report.stopped = true;
    // Draws count as played games: 3 + 4 + 5 = 12.
    EXPECT_EQ(report.lines().value(9), QStringLiteral("Games played: 12 (test stopped)"));
}

struct RateCase {
    int tested;
    int compared;
    int rate;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RateCase.
void PrintTo(const RateCase& c, std::ostream* os)
{
    *os << c.tested << " of " << c.tested + c.compared;
}

class SuccessRate : public testing::TestWithParam<RateCase> {};

TEST_P(SuccessRate, RoundsHalvesToEven)
{
    const RateCase& c = GetParam();
    EXPECT_EQ(reportOf(c.tested, c.compared, 0).successRate(), c.rate);
}

// Exact halves go to the even neighbour: 1 of 8 is 12.5 and gives 12, 3 of 8 is 37.5 and gives 38,
// 1 of 200 is 0.5 and gives 0, 3 of 200 is 1.5 and gives 2. The pairs with 65534 reach the largest
// count of games.
INSTANTIATE_TEST_SUITE_P(Rates, SuccessRate,
                         testing::Values(RateCase{80, 15, 84}, RateCase{1, 7, 12},
                                         RateCase{3, 5, 38}, RateCase{5, 35, 12},
                                         RateCase{15, 25, 38}, RateCase{1, 1, 50},
                                         RateCase{1, 2, 33}, RateCase{2, 1, 67},
                                         RateCase{1, 199, 0}, RateCase{1, 200, 0},
                                         RateCase{3, 197, 2}, RateCase{199, 1, 100},
                                         RateCase{65534, 1, 100}, RateCase{1, 65534, 0},
                                         RateCase{29, 171, 14}, RateCase{87, 113, 44}));
} // namespace
