// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow/boardimage.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include "engine/gameview.h"

TBoardImage::TBoardImage(QWidget* parent)
    : QWidget(parent), picture_(BoardImageWidthPx, BoardImageWidthPx, QImage::Format_RGB32),
      canvas_(picture_)
{
    picture_.fill(Qt::white);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void TBoardImage::resizeEvent(QResizeEvent* event)
{
    // The picture follows the widget's size as set by the form; it starts white.
    if (event->size() != picture_.size()) {
        picture_ = QImage(event->size(), QImage::Format_RGB32);
        picture_.fill(Qt::white);
    }
    QWidget::resizeEvent(event);
}

void TBoardImage::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), picture_, event->rect());
}

void TBoardImage::mousePressEvent(QMouseEvent* event)
{
    emit mousePressed(event->button(), event->position().toPoint());
}

// Qt grabs the mouse for the widget that got the press, so a release outside
// still arrives here, in this widget's coordinates.
void TBoardImage::mouseReleaseEvent(QMouseEvent* event)
{
    emit mouseReleased(event->button(), event->position().toPoint());
}
