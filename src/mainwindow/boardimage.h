// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <optional>

#include "mainwindow/canvas.h"
#include "mainwindow/shownboard.h"

// The visible board: a widget that shows the last picture copied onto its
// canvas and reports mouse presses and releases in its own coordinates.
//
// The picture has the resolution of the screen the widget is on. For screen
// readers the board is also a table of cells (boardaccessible.h): what the
// last drawing showed, and a current cell that the keyboard moves.
class TBoardImage : public QWidget {
    Q_OBJECT
public:
    explicit TBoardImage(QWidget* parent = nullptr);

    Canvas& canvas() { return canvas_; }
    const QImage& picture() const { return picture_; }

    // Gives the picture, and the image that a drawing composes before it is
    // copied here, the size and device pixel ratio of the screen the widget
    // is on now. A picture made anew starts white.
    void matchPixelRatio(QImage& buffer);

    const ShownBoard& shownBoard() const { return shown_; }
    // What the picture now shows; screen readers hear of every cell that changed.
    void setShownBoard(ShownBoard board);
    // The cell (column, row from the top) that has the focus of screen
    // readers; none at first and after a change of the board's size.
    std::optional<QPoint> currentCell() const { return current_; }
    void setCurrentCell(std::optional<QPoint> cell);

signals:
    void mousePressed(Qt::MouseButton button, QPoint pos);
    void mouseReleased(Qt::MouseButton button, QPoint pos);
    // The widget is now on a screen of another pixel ratio: draw it again.
    void pixelRatioChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Asks once, from the event loop, for a drawing at the widget's ratio.
    void checkPixelRatio();
    void notifyFocus();

    QImage picture_;
    Canvas canvas_;
    ShownBoard shown_;
    std::optional<QPoint> current_;
    bool redrawAsked_ = false;
};
