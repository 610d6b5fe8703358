// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testmode/testreport.h"

#include <QCoreApplication>

// Turns a run's tally into report text: lines() asks successRate() for the percentage and places
// it among the translated lines, and both only read the struct's fields.
int TestReport::successRate() const
{
    // Draws are left out; widening the first operand makes the whole sum 64-bit, so two large
    // counts cannot overflow.
    const std::int64_t decided = std::int64_t(tally.testedWins) + tally.comparedWins;
    // Also keeps the division below from dividing by zero.
    if (decided <= 0) return -1;
    // In whole numbers, so that the halves are exact.
    const std::int64_t scaled = 100 * std::int64_t(tally.testedWins);
    std::int64_t rate = scaled / decided;
    const std::int64_t twiceRest = 2 * (scaled % decided);
    // 1 win in 8 gives 12 rest 4, an exact half, and stays at 12; 3 in 8 gives 37 rest 4 and goes
    // up to 38.
    if (twiceRest > decided || (twiceRest == decided && rate % 2 != 0)) ++rate;
    return static_cast<int>(rate);
}

QStringList TestReport::lines() const
{
    const int rate = successRate();
    // The -1 for no decided games becomes a dash, without a percent sign.
    const QString rateText =
        rate < 0 ? QStringLiteral("-") : QString::number(rate) + QLatin1Char('%');
    QStringList report = {
        QCoreApplication::translate("TestReport", "Výsledek testu %1").arg(testNumber),
        QString(),
        QCoreApplication::translate("TestReport", "Počet her: %1").arg(requested),
        QCoreApplication::translate("TestReport", "Režim testované logiky: %1").arg(testedLevel),
        QCoreApplication::translate("TestReport", "Počet vítězství: %1").arg(tally.testedWins),
        QCoreApplication::translate("TestReport", "Režim srovnávané logiky: %1").arg(comparedLevel),
        QCoreApplication::translate("TestReport", "Počet vítězství: %1").arg(tally.comparedWins),
        QCoreApplication::translate("TestReport", "Počet remíz: %1").arg(tally.draws),
        QCoreApplication::translate("TestReport", "Celková úspěšnost %1").arg(rateText),
    };
    if (rules == RuleSet::Tournament)
        report.append(QCoreApplication::translate("TestReport", "Pravidla: turnajová"));
    if (stopped) {
        // Draws count here, unlike in the rate: 3 wins, 2 losses and 1 draw are 6 games played,
        // but 60% of 5.
        const std::int64_t played =
            std::int64_t(tally.testedWins) + tally.comparedWins + tally.draws;
        report.append(QCoreApplication::translate("TestReport", "Odehráno her: %1 (test přerušen)")
                          .arg(played));
    }
    return report;
}
