// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow/boardaccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <map>
#include <vector>

#include "engine/notation/cellname.h"
#include "mainwindow/boardimage.h"

namespace {
// The pixels of cell (x, y) within the board.
QRect cellRect(const TBoardImage& board, unsigned x, unsigned y)
{
    // Size 0 gives a cell width of 0 instead of a division by zero. Otherwise the division rounds
    // down: a width of 403 with 8 cells gives 50, and the last 3 pixels belong to no cell.
    const unsigned size = board.shownBoard().size;
    const int c = size ? board.width() / static_cast<int>(size) : 0;
    return QRect(static_cast<int>(x) * c, static_cast<int>(y) * c, c, c);
}

// One cell. Cells belong to the board's interface, which keeps those of every
// board size it has shown for as long as it lives; a cell of another size than
// the board's now is not valid.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // The size is kept beside the position because a cell is tied to the board size it was made
    // for; isValid compares the two.
    CellAccessible(TBoardImage* board, unsigned x, unsigned y, unsigned size)
        : board_(board), x_(x), y_(y), size_(size)
    {
    }

    // A cell made for size 8 turns invalid while the board shows size 10 and valid again once 8
    // returns. The null test comes first, as the widget may be gone.
    bool isValid() const override { return board_ && board_->shownBoard().size == size_; }
    // A cell has no QObject behind it, so Qt can find it only by the id that
    // BoardAccessible::child registers.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return board_ ? board_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        // Qt caches one interface per object, so this yields the same pointer each time, and
        // indexOfChild can compare it with its own address.
        return board_ ? QAccessible::queryAccessibleInterface(board_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        // Validity is tested before the board is read: on a smaller board x_ and y_ could lie
        // outside it.
        if (!isValid() || t != QAccessible::Name) return QString();
        return cellText(x_, y_, size_, board_->shownBoard().at(x_, y_));
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid()) return QRect();
        const QRect local = cellRect(*board_, x_, y_);
        return QRect(board_->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        // An invalid cell reports that flag alone and returns before board_ is used, which may be
        // null by then.
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.focusable = true;
        s.focused = board_->currentCell() == QPoint(static_cast<int>(x_), static_cast<int>(y_));
        s.invisible = !board_->isVisible();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast must come before the conversion to void*: the table part sits at another
        // address within the object than the first base, and void* can no longer adjust it.
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return static_cast<int>(x_); }
    int rowIndex() const override { return static_cast<int>(y_); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    // Becomes null by itself when the widget is destroyed, which a registered cell may outlive.
    QPointer<TBoardImage> board_;
    unsigned x_;
    unsigned y_;
    unsigned size_;
};

// The board as a table: rows from the top, columns from the left, as the
// board is drawn; their headers are the notation's row numbers and letters.
class BoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit BoardAccessible(TBoardImage* board) : QAccessibleWidget(board, QAccessible::Table) {}
    // Registered cells belong to Qt's cache, not to this object, so they have to be deleted there
    // by id.
    ~BoardAccessible() override { dropCells(); }
    BoardAccessible(const BoardAccessible&) = delete;
    BoardAccessible& operator=(const BoardAccessible&) = delete;

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return static_cast<int>(size() * size()); }
    QAccessibleInterface* child(int index) const override
    {
        // With size 0 there are no children, so every index is refused here and the divisions by
        // size() below are not reached.
        if (index < 0 || index >= childCount()) return nullptr;
        std::vector<QAccessible::Id>& ids = cells_[size()];
        // New entries are 0, which marks a cell not made yet; once the list has its full length
        // this changes nothing.
        ids.resize(size() * size());
        QAccessible::Id& id = ids[static_cast<std::size_t>(index)];
        if (!id) {
            // Cells are numbered row by row: on a board of 8, index 19 is x = 3, y = 2, and
            // indexOfChild turns it back as 2 * 8 + 3.
            const unsigned x = static_cast<unsigned>(index) % size();
            const unsigned y = static_cast<unsigned>(index) / size();
            id =
                QAccessible::registerAccessibleInterface(new CellAccessible(board(), x, y, size()));
        }
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // The parent test refuses cells of another board.
        if (!child || child->role() != QAccessible::Cell || child->parent() != this) return -1;
        auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
        // A cell left from another size is refused, since its row and column would give a wrong
        // index with the present size.
        if (!cell || !child->isValid()) return -1;
        return cell->rowIndex() * static_cast<int>(size()) + cell->columnIndex();
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint local = board()->mapFromGlobal(QPoint(x, y));
        // The rectangle test also keeps out negative coordinates, which division would round
        // toward zero into column or row 0.
        if (!size() || !board()->rect().contains(local)) return nullptr;
        const int c = board()->width() / static_cast<int>(size());
        // The width per cell is 0 when the board has fewer pixels than cells in a row. The other
        // tests refuse the strip left by rounding: at width 403 and size 8, x = 401 gives column
        // 8.
        if (c <= 0 || local.x() / c >= static_cast<int>(size()) ||
            local.y() / c >= static_cast<int>(size()))
            return nullptr;
        return child(local.y() / c * static_cast<int>(size()) + local.x() / c);
    }
    QAccessibleInterface* focusChild() const override
    {
        const std::optional<QPoint> cell = board()->currentCell();
        return cell ? child(cell->y() * static_cast<int>(size()) + cell->x()) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        const int n = static_cast<int>(size());
        // Row and column are checked separately, because row 0, column 8 on a board of 8 would
        // otherwise name the first cell of row 1.
        if (row < 0 || column < 0 || row >= n || column >= n) return nullptr;
        return child(row * n + column);
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override
    {
        if (column < 0 || column >= static_cast<int>(size())) return QString();
        return QString(QLatin1Char(static_cast<char>('a' + column)));
    }
    QString rowDescription(int row) const override
    {
        if (row < 0 || row >= static_cast<int>(size())) return QString();
        // Row numbers run upward from the bottom: on a board of 8, row 0 is labelled 8 and row 7
        // is labelled 1.
        return QString::number(static_cast<int>(size()) - row);
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return static_cast<int>(size()); }
    int rowCount() const override { return static_cast<int>(size()); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // The cells follow the board's size by themselves.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    TBoardImage* board() const { return static_cast<TBoardImage*>(object()); }
    // Asked anew on every call, so a change of board size needs no notice here.
    unsigned size() const { return board()->shownBoard().size; }

    void dropCells()
    {
        // An id of 0 belongs to a cell that was never asked for, so there is nothing to delete.
        for (const auto& [size, ids] : cells_)
            for (const QAccessible::Id id : ids)
                if (id) QAccessible::deleteAccessibleInterface(id);
        cells_.clear();
    }

    // By board size, so that no cell is deleted while a client may hold it.
    mutable std::map<unsigned, std::vector<QAccessible::Id>> cells_;
};

// Null tells Qt that this factory does not serve the class, and it goes on to look elsewhere. Qt
// takes ownership of the interface returned.
QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (className == QLatin1String("TBoardImage") && object && object->isWidgetType())
        return new BoardAccessible(static_cast<TBoardImage*>(object));
    return nullptr;
}
} // namespace

// Has to run before the board's interface is first requested, since Qt keeps the one it has
// already made for an object.
void installBoardAccessibility()
{
    QAccessible::installFactory(factory);
}

QString cellStateText(CellState state)
{
    // Without a default branch the compiler can warn about a state added later; such a value would
    // be read out as empty.
    switch (state) {
    case CellState::Player1:
        // The Czech text is also the key of the translation within the TBoardImage context, so
        // changing it loses the translations filed under it.
        return QCoreApplication::translate("TBoardImage", "hráč 1");
    case CellState::Player2:
        return QCoreApplication::translate("TBoardImage", "hráč 2");
    case CellState::PossibleMove:
        return QCoreApplication::translate("TBoardImage", "možný tah");
    case CellState::Empty:
        break;
    }
    return QCoreApplication::translate("TBoardImage", "prázdné");
}

QString cellText(unsigned x, unsigned y, unsigned size, CellState state)
{
    return QString::fromStdString(notation::cellName(Move::at(x, y), size)) + QStringLiteral(", ") +
           cellStateText(state);
}
