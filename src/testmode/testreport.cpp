#include "testmode/testreport.h"

int TestReport::successRate() const
{
    const std::int64_t decided = std::int64_t(tally.testedWins) + tally.comparedWins;
    if (decided <= 0) return -1;
    // In whole numbers, so that the halves are exact.
    const std::int64_t scaled = 100 * std::int64_t(tally.testedWins);
    std::int64_t rate = scaled / decided;
    const std::int64_t twiceRest = 2 * (scaled % decided);
    if (twiceRest > decided || (twiceRest == decided && rate % 2 != 0)) ++rate;
    return static_cast<int>(rate);
}

QStringList TestReport::lines() const
{
    const int rate = successRate();
    const QString rateText =
        rate < 0 ? QStringLiteral("-") : QString::number(rate) + QLatin1Char('%');
    return {
        QStringLiteral("Výsledek testu ") + QString::number(testNumber),
        QString(),
        QStringLiteral("Počet her: ") + QString::number(requested),
        QStringLiteral("Režim testované logiky: ") + testedLevel,
        QStringLiteral("Počet vítězství: ") + QString::number(tally.testedWins),
        QStringLiteral("Režim srovnávané logiky: ") + comparedLevel,
        QStringLiteral("Počet vítězství: ") + QString::number(tally.comparedWins),
        QStringLiteral("Počet remíz: ") + QString::number(tally.draws),
        QStringLiteral("Celková úspěšnost ") + rateText,
    };
}
