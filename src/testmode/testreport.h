// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "engine/enums.h"

// What a test run counted.
struct TestTally {
    std::int32_t testedWins = 0;
    std::int32_t comparedWins = 0;
    std::int32_t draws = 0;
};

// The report of one test run as the test window shows and saves it.
struct TestReport {
    std::int32_t testNumber = 1;
    std::uint16_t requested = 0;
    QString testedLevel;
    QString comparedLevel;
    TestTally tally;
    // The run was stopped before all its games: the report says how many it
    // played, in a line of its own after the others.
    bool stopped = false;
    // Tournament rules are named in a line after the success rate; the
    // program's own rule needs none.
    RuleSet rules = RuleSet::Tumbrik;

    // The tested level's share of the decided games in whole percent, an exact
    // half going to the even neighbour; -1 when no game was decided. Games
    // that a stopped run never played are not counted as its losses.
    int successRate() const;

    QStringList lines() const;
};
