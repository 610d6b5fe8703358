// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow/movelistwindow.h"

#include <QBrush>
#include <QChart>
#include <QChartView>
#include <QFont>
#include <QHeaderView>
#include <QLineSeries>
#include <QPainter>
#include <QPen>
#include <QScatterSeries>
#include <QTableWidgetItem>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <string>

#include "common/formfont.h"
#include "engine/notation/cellname.h"
#include "ui_movelistwindow.h"

namespace {
// The turned stones count too: the same cell played by the same player can turn others after a
// different beginning.
bool sameMove(const GameMove& a, const GameMove& b)
{
    return a.player == b.player && a.move == b.move && a.turned == b.turned;
}

// A pass is answered first, so only real cells reach cellName. Free functions have no tr(), hence
// the explicit context.
QString cellText(Move m, unsigned size)
{
    if (m.isPass()) return QCoreApplication::translate("MoveListWindow", "pas");
    return QString::fromStdString(notation::cellName(m, size));
}

// The count, then the names in text order: "d4" and "c5" become "2: c5 d4". Text order would put
// "c10" before "c9". Nothing turned gives an empty string.
QString turnedText(const BoardCells& turned, unsigned size)
{
    QStringList names;
    for (const Move m : turned)
        names << QString::fromStdString(notation::cellName(m, size));
    names.sort();
    return names.isEmpty()
               ? QString()
               : QStringLiteral("%1: %2").arg(names.size()).arg(names.join(QLatin1Char(' ')));
}
} // namespace

// Qt::Window makes this a window of its own even when it has a parent.
MoveListWindow::MoveListWindow(QWidget* parent) : QWidget(parent), ui(new Ui::MoveListWindow)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(formFont());
    QHeaderView* header = ui->Moves->horizontalHeader();
    for (int column = 0; column < 3; ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);

    // None of these objects is deleted by hand: the chart takes over the series and axes added to
    // it, the view takes the chart, and the layout gives the view a parent in this window.
    values_ = new QLineSeries;
    mark_ = new QScatterSeries;
    mark_->setMarkerSize(8);
    chart_ = new QChart;
    chart_->legend()->hide();
    chart_->addSeries(values_);
    chart_->addSeries(mark_);
    axisX_ = new QValueAxis;
    axisY_ = new QValueAxis;
    axisX_->setLabelFormat(QStringLiteral("%d"));
    axisY_->setLabelFormat(QStringLiteral("%d"));
    axisY_->setTitleText(tr("Hodnota pro hráče 1"));
    chart_->addAxis(axisX_, Qt::AlignBottom);
    chart_->addAxis(axisY_, Qt::AlignLeft);
    // A series can attach only to an axis of its own chart, so this follows addSeries and addAxis.
    for (QAbstractSeries* series :
         {static_cast<QAbstractSeries*>(values_), static_cast<QAbstractSeries*>(mark_)}) {
        series->attachAxis(axisX_);
        series->attachAxis(axisY_);
    }
    chart_->setMargins(QMargins(2, 2, 2, 2));
    chartView_ = new QChartView(chart_);
    chartView_->setRenderHint(QPainter::Antialiasing);
    chartView_->setMinimumHeight(170);
    ui->Layout->insertWidget(1, chartView_);

    // The row equals the number of moves played, with row 0 as the start. The click only reports
    // the choice; the mark moves when showMoves is called with a new current.
    connect(ui->Moves, &QTableWidget::cellClicked, this,
            [this](int row, int) { emit moveChosen(static_cast<std::size_t>(row)); });
    // Gives the axes their ranges before there are values: with none, the vertical one runs from
    // -8 to 8.
    redrawGraph();
}

// Frees only the generated holder of pointers; the widgets go with their parent.
MoveListWindow::~MoveListWindow()
{
    delete ui;
}

// Values already known stay for the positions that the old and new lines share, so stepping back
// or branching off doesn't lose them.
void MoveListWindow::showMoves(const std::vector<GameMove>& line, std::size_t current,
                               unsigned size)
{
    // Has to run before line_ is overwritten, as it compares with the old line.
    std::size_t same = 0;
    while (same < line.size() && same < line_.size() && sameMove(line[same], line_[same]))
        ++same;
    line_ = line;
    current_ = std::min(current, line.size());
    points_.resize(line.size() + 1);
    // points_[k] belongs to the position after k moves, so a common beginning of `same` moves
    // keeps entries 0 to `same`. If 3 moves agree and the new line has 6, entries 0 to 3 stay and
    // 4 to 6 are emptied.
    std::fill(points_.begin() + static_cast<std::ptrdiff_t>(same + 1), points_.end(), std::nullopt);

    ui->Moves->setRowCount(static_cast<int>(line.size() + 1));
    fillRow(0, nullptr, size);
    for (std::size_t k = 0; k < line.size(); ++k)
        fillRow(static_cast<int>(k + 1), &line[k], size);
    // Comes after the rows are filled: it expects an item in every cell, and fillRow has just
    // written the numbers without the arrow.
    markRow();
    redrawGraph();
}

// A null move stands for the starting position, which has neither player nor turned stones.
void MoveListWindow::fillRow(int row, const GameMove* move, unsigned size)
{
    const QStringList texts =
        move ? QStringList{QString::number(row),
                           QString::number(static_cast<unsigned>(move->player)),
                           cellText(move->move, size), turnedText(move->turned, size)}
             : QStringList{QStringLiteral("0"), QString(), tr("začátek"), QString()};
    for (int column = 0; column < texts.size(); ++column) {
        QTableWidgetItem* item = ui->Moves->item(row, column);
        // Rows new to the table have no items yet. setItem hands the item to the table, which
        // deletes it when the row is removed.
        if (!item) {
            item = new QTableWidgetItem;
            ui->Moves->setItem(row, column, item);
        }
        item->setText(texts[column]);
    }
}

// Goes through every row, not just the marked one, so the previous mark loses its bold type and
// arrow.
void MoveListWindow::markRow()
{
    const int marked = static_cast<int>(current_);
    for (int row = 0; row < ui->Moves->rowCount(); ++row) {
        for (int column = 0; column < ui->Moves->columnCount(); ++column) {
            QTableWidgetItem* item = ui->Moves->item(row, column);
            QFont font = item->font();
            font.setBold(row == marked);
            item->setFont(font);
        }
        QTableWidgetItem* number = ui->Moves->item(row, 0);
        // Built from the row index rather than the cell's text, so arrows can't pile up.
        const QString plain = QString::number(row);
        number->setText(row == marked ? QStringLiteral("▶ ") + plain : plain);
    }
    // Keeps the table's signals back until the function ends, so moving the current cell from code
    // isn't reported as a selection.
    const QSignalBlocker quiet(ui->Moves);
    ui->Moves->setCurrentCell(marked, 0);
    ui->Moves->scrollToItem(ui->Moves->item(marked, 0));
}

// `moves` is the count of moves before the valued position. A count beyond the present line is
// ignored, and an empty value removes the point.
void MoveListWindow::setValue(std::size_t moves, std::optional<double> value)
{
    if (moves >= points_.size()) return;
    points_[moves] = value;
    redrawGraph();
}

void MoveListWindow::clearValues()
{
    std::fill(points_.begin(), points_.end(), std::nullopt);
    redrawGraph();
}

void MoveListWindow::redrawGraph()
{
    QList<QPointF> points;
    // Starting at 8 keeps the vertical range from shrinking to nothing when all values are small
    // or zero.
    double largest = 8;
    for (std::size_t k = 0; k < points_.size(); ++k) {
        // A position without a value adds no point, so the curve joins its neighbours directly.
        if (!points_[k]) continue;
        points.append(QPointF(double(k), *points_[k]));
        largest = std::max(largest, std::abs(*points_[k]));
    }
    values_->replace(points);
    QList<QPointF> marked;
    // The marker shows only when the current position has a value; otherwise the empty list clears
    // it.
    if (current_ < points_.size() && points_[current_])
        marked.append(QPointF(double(current_), *points_[current_]));
    mark_->replace(marked);
    axisX_->setRange(0, std::max<double>(10, double(line_.size())));
    // Rounds up to a multiple of 8: 13 gives ceil(1.625) * 8 = 16. The range is the same both
    // ways, so zero stays in the middle.
    const double range = std::ceil(largest / 8) * 8;
    axisY_->setRange(-range, range);
}

void MoveListWindow::showNote(const QString& text)
{
    // A message shown without a timeout stays until it is replaced or cleared.
    if (text.isEmpty())
        ui->StatusBar->clearMessage();
    else
        ui->StatusBar->showMessage(text);
}

QString MoveListWindow::note() const
{
    return ui->StatusBar->currentMessage();
}

// Includes the starting row, so after showMoves it is one more than the number of moves.
std::size_t MoveListWindow::rowCount() const
{
    return static_cast<std::size_t>(ui->Moves->rowCount());
}
