// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QWidget>
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/gamemove.h"

class QChart;
class QChartView;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace Ui {
class MoveListWindow;
}

// "Průběh hry": every move of the game's line with its number, player, cell
// and the stones it turned, the position on the board marked, and under it a
// graph of the game, the value of each position for player 1. Row k stands for
// the position after k moves, row 0 for the start.
class MoveListWindow : public QWidget {
    Q_OBJECT
public:
    explicit MoveListWindow(QWidget* parent = nullptr);
    ~MoveListWindow() override;

    // The line's moves on a board of `size`; `current` of them are on the board.
    // The graph keeps the values of the rows whose moves stay the same.
    void showMoves(const std::vector<GameMove>& line, std::size_t current, unsigned size);
    // The value of the position after `moves` moves for player 1, in stones;
    // nothing takes its point off the graph.
    void setValue(std::size_t moves, std::optional<double> value);
    void clearValues();
    // The status bar's line: the hint's value, or nothing.
    void showNote(const QString& text);

    std::size_t rowCount() const;
    std::size_t markedRow() const { return current_; }
    QString note() const;
    // The graph's points, x the number of moves; the marked position's alone.
    const QLineSeries& valueSeries() const { return *values_; }
    const QScatterSeries& markSeries() const { return *mark_; }

signals:
    // A click on the row of the position after `moves` moves.
    void moveChosen(std::size_t moves);

private:
    void fillRow(int row, const GameMove* move, unsigned size);
    void markRow();
    void redrawGraph();

    Ui::MoveListWindow* ui;
    QChart* chart_ = nullptr;
    QChartView* chartView_ = nullptr;
    QLineSeries* values_ = nullptr;
    QScatterSeries* mark_ = nullptr;
    QValueAxis* axisX_ = nullptr;
    QValueAxis* axisY_ = nullptr;
    std::vector<GameMove> line_;
    std::vector<std::optional<double>> points_;
    std::size_t current_ = 0;
};
