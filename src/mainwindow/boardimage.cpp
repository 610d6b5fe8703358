// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow/boardimage.h"

#include <QAccessible>
#include <QEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <utility>

#include "engine/gameview.h"

namespace {
// The device pixels of a widget of the given size at the given ratio.
QSize deviceSize(QSize size, qreal ratio)
{
    return QSize(static_cast<int>(std::ceil(size.width() * ratio - 1e-6)),
                 static_cast<int>(std::ceil(size.height() * ratio - 1e-6)));
}

// Makes the image anew unless it has that size and ratio already.
bool fit(QImage& image, QSize size, qreal ratio)
{
    const QSize device = deviceSize(size, ratio);
    if (image.size() == device && image.devicePixelRatio() == ratio &&
        image.format() == QImage::Format_RGB32)
        return false;
    image = QImage(device, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    return true;
}
} // namespace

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
    if (fit(picture_, event->size(), devicePixelRatioF())) picture_.fill(Qt::white);
    QWidget::resizeEvent(event);
}

void TBoardImage::matchPixelRatio(QImage& buffer)
{
    const qreal ratio = devicePixelRatioF();
    if (fit(picture_, size(), ratio)) picture_.fill(Qt::white);
    fit(buffer, size(), ratio);
    redrawAsked_ = false;
}

bool TBoardImage::event(QEvent* event)
{
    // Qt tells a widget that its window moved to another screen; the ratio
    // may have changed with it.
    if (event->type() == QEvent::ScreenChangeInternal) checkPixelRatio();
    return QWidget::event(event);
}

void TBoardImage::checkPixelRatio()
{
    if (redrawAsked_ || picture_.devicePixelRatio() == devicePixelRatioF()) return;
    redrawAsked_ = true;
    QMetaObject::invokeMethod(this, &TBoardImage::pixelRatioChanged, Qt::QueuedConnection);
}

void TBoardImage::paintEvent(QPaintEvent*)
{
    // A ratio that changed without a screen change is found here; until the
    // board is drawn again, the old picture is shown scaled.
    checkPixelRatio();
    QPainter painter(this);
    if (picture_.devicePixelRatio() == devicePixelRatioF()) {
        painter.drawImage(QPointF(0, 0), picture_);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(rect()), picture_);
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

void TBoardImage::setShownBoard(ShownBoard board)
{
    if (board == shown_) return;
    const ShownBoard old = std::exchange(shown_, std::move(board));
    if (old.size != shown_.size) {
        // Another board: other cells, and no cell is current on it yet.
        current_.reset();
        QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&event);
        return;
    }
    for (std::size_t i = 0; i < shown_.cells.size(); ++i) {
        if (old.cells[i] == shown_.cells[i]) continue;
        QAccessibleEvent event(this, QAccessible::NameChanged);
        event.setChild(static_cast<int>(i));
        QAccessible::updateAccessibility(&event);
    }
}

void TBoardImage::setCurrentCell(std::optional<QPoint> cell)
{
    const int size = static_cast<int>(shown_.size);
    if (cell && (cell->x() < 0 || cell->y() < 0 || cell->x() >= size || cell->y() >= size))
        throw std::out_of_range("Current cell outside the board");
    if (cell == current_) return;
    current_ = cell;
    notifyFocus();
}

void TBoardImage::notifyFocus()
{
    if (!current_) return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(current_->y() * static_cast<int>(shown_.size) + current_->x());
    QAccessible::updateAccessibility(&event);
}
