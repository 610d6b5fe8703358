// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "engine/position/position.h"
#include "engine/search/judge.h"
#include "engine/tgame.h"

class QImage;

// What the searching level said about one position of the game: the best move
// ("Poradit tah") and the values of the legal moves ("Hodnocení tahů"). They
// are drawn only while the game is in that very position.
struct BoardMarks {
    std::optional<Position> position;
    std::optional<search::JudgedMove> hint;
    std::vector<search::JudgedMove> values;
    // Every legal move with its value, once the analyst has answered; the
    // hint and the values shown are taken from it.
    std::optional<std::vector<search::JudgedMove>> judged;

    bool empty() const { return !hint && values.empty(); }
    bool belongsTo(const TGame& game) const;
};

// A value as the status bar and the tooltip say it: "+4", "výhra", or the
// evaluation in stones.
QString judgementText(const search::Judgement& value);
// The same, short enough for a cell: the margin, "+", "=" or "-" for an
// outcome, the evaluation in whole stones.
QString cellValueText(const search::Judgement& value);

// Paints the marks onto the board's image, over what the renderer drew: a
// frame of its own round the hinted cell, and each value in its empty cell,
// in small type, so that the hints' marks around it stay readable.
void paintBoardMarks(QImage& image, const TGame& game, const BoardMarks& marks, bool highContrast);
