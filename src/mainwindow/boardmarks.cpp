// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow/boardmarks.h"

#include <QCoreApplication>
#include <QFont>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace {
using search::Judgement;

// Zero gets no sign and a negative number brings its own minus: 4 gives "+4", 0 gives "0", -4
// gives "-4".
QString signedNumber(int n)
{
    return n > 0 ? QStringLiteral("+%1").arg(n) : QString::number(n);
}

} // namespace

// False without a position. The sizes are compared before matches() is asked, and a game it throws
// on counts as another position.
bool BoardMarks::belongsTo(const TGame& game) const
{
    if (!position || game.BoardSize != position->size()) return false;
    try {
        return position->matches(game);
    } catch (const std::exception&) {
        return false;
    }
}

QString judgementText(const Judgement& value)
{
    switch (value.kind) {
    case Judgement::Kind::Margin:
        return signedNumber(value.amount);
    case Judgement::Kind::Outcome:
        if (value.amount > 0) return QCoreApplication::translate("BoardMarks", "výhra");
        if (value.amount < 0) return QCoreApplication::translate("BoardMarks", "prohra");
        return QCoreApplication::translate("BoardMarks", "remíza");
    case Judgement::Kind::Estimate:
        break;
    }
    // Only an estimate gets here, as the other kinds have returned. The sign is put on by hand,
    // since toString writes no plus, hence the absolute value: -2.34 gives "-" and 2.3, with the
    // locale's decimal sign.
    const double stones = value.stones();
    const QString number = QLocale().toString(std::abs(stones), 'f', 1);
    return QCoreApplication::translate("BoardMarks", "odhad %1")
        .arg((stones < 0 ? QStringLiteral("-") : QStringLiteral("+")) + number);
}

QString cellValueText(const Judgement& value)
{
    switch (value.kind) {
    case Judgement::Kind::Margin:
        return signedNumber(value.amount);
    case Judgement::Kind::Outcome:
        return value.amount > 0   ? QStringLiteral("+")
               : value.amount < 0 ? QStringLiteral("-")
                                  : QStringLiteral("=");
    case Judgement::Kind::Estimate:
        break;
    }
    // Rounds halves away from zero: 2.5 stones show as "+3", while -0.4 shows as a plain "0".
    return signedNumber(static_cast<int>(std::lround(value.stones())));
}

// Does not ask belongsTo() itself: the caller must, or the marks land on another position.
void paintBoardMarks(QImage& image, const TGame& game, const BoardMarks& marks, bool highContrast)
{
    if (marks.empty()) return;
    const int c = game.CellSize;
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    // Two fifths of the cell, 16 pixels for a cell of 40, but never under 6.
    font.setPixelSize(std::max(6, c * 2 / 5));
    for (const search::JudgedMove& m : marks.values) {
        // A pass has no cell to write in.
        if (m.move.isPass()) continue;
        const QRect cell(int(m.move.x()) * c, int(m.move.y()) * c, c, c);
        // Exact values stand out; the evaluation's guesses stay quiet.
        font.setBold(m.value.exact());
        painter.setFont(font);
        // In high contrast both kinds are white, so only the bold type tells them apart.
        painter.setPen(highContrast      ? QColor(Qt::white)
                       : m.value.exact() ? QColor(Qt::black)
                                         : QColor(80, 80, 80));
        painter.drawText(cell, Qt::AlignCenter, cellValueText(m.value));
    }
    // Drawn after the values, so the frame lies over them.
    if (marks.hint && !marks.hint->move.isPass()) {
        const int x = int(marks.hint->move.x()) * c;
        const int y = int(marks.hint->move.y()) * c;
        // Neither player's colour, nor the shape of a move hint.
        QPen pen(highContrast ? QColor(255, 210, 0) : QColor(0, 150, 0));
        pen.setWidth(2);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The pen reaches one pixel to either side of the outline: in a cell of 40 the frame
        // covers 1 to 40 from the cell's edge, and so stays inside it.
        painter.drawRect(QRectF(x + 2, y + 2, c - 3, c - 3));
    }
}
