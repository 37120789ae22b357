// The board as a screen reader sees it: a table "牌桌" of 5 rows by 8 columns, a cell per slot.
#include "boardaccessible.h"

#include "board.h"
#include "cardslot.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <array>

namespace {

class BoardAccessible;

// One slot: its place and picture as its name, "第1列第2欄，小狗"; its
// default action turns it, as a click does.
class SlotAccessible : public QAccessibleInterface,
                       public QAccessibleActionInterface,
                       public QAccessibleTableCellInterface
{
public:
    // Keeps the board in a QPointer so that isValid() turns false once the Board is destroyed;
    // slot is the row-major index the board gave the cell.
    SlotAccessible(Board *board, int slot) : board_(board), slot_(slot) {}

    int slot() const { return slot_; }

    bool isValid() const override { return board_; }
    // A cell has no QObject of its own: it lives in Qt's registry by id, and the board's interface
    // hands it out through child().
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return board_->window()->windowHandle(); }
    // The board's interface, which boardFactory makes as a BoardAccessible.
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(board_); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Cell; }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            // Row-major numbering from 1. With 8 columns, slot 10 is row 10 / 8 + 1 = 2 and column
            // 10 % 8 + 1 = 3, so its name is "第2列第3欄，" followed by the picture's name.
            return QStringLiteral("第%1列第%2欄，").arg(rowIndex() + 1).arg(columnIndex() + 1)
                   + board_->pictureName(slot_);
        case QAccessible::Description:
            // Non-empty only while this slot carries the board's latest news (Board::slotNews);
            // every other slot answers an empty description.
            return board_->slotNews(slot_);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    // Global screen coordinates of the whole CardSlot, its sunken border included.
    QRect rect() const override
    {
        const CardSlot *card = board_->slotWidget(slot_);
        return {card->mapToGlobal(QPoint(0, 0)), card->size()};
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        // Exactly one cell is focused, and only while the board holds the keyboard focus. This
        // matches the Focus events Board::reportFocus sends with the current slot as child.
        state.focused = board_->hasFocus() && board_->currentSlot() == slot_;
        // Visibility follows the board, not the individual slot widget.
        state.invisible = !board_->isVisible();
        return state;
    }

    // Only the action and table-cell interfaces are offered; any other type gets null.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    // Like Qt's own buttons, the press is queued and the action returns at
    // once: a turn may open the end of game's modal dialogs.
    void doAction(const QString &name) override
    {
        // Once the board is gone, the action does nothing. Because board_ is the context object, a
        // press still queued when the board is destroyed is dropped rather than run.
        if (name == pressAction() && board_) {
            QMetaObject::invokeMethod(
                board_, [board = board_.data(), slot = slot_] { board->press(slot); }, Qt::QueuedConnection);
        }
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return slot_ % ColumnCount; }
    int rowIndex() const override { return slot_ / ColumnCount; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    // The table is the board's own interface, the same one parent() returns.
    QAccessibleInterface *table() const override { return parent(); }

private:
    QPointer<Board> board_;
    int slot_;
};

// The board: a table whose only cells are the 40 slots. Its name is "牌桌"
// (the widget's own) and its description the latest news.
class BoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    // The widget's role becomes Table; name and other texts come from QAccessibleWidget unless
    // overridden below.
    explicit BoardAccessible(Board *board) : QAccessibleWidget(board, QAccessible::Table) {}

    // Unregisters each cell that child() created; a zero id marks a slot whose cell was never
    // asked for.
    ~BoardAccessible() override
    {
        for (QAccessible::Id id : cells_) {
            if (id)
                QAccessible::deleteAccessibleInterface(id);
        }
    }

    Board *board() const { return static_cast<Board *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        // Only the description is replaced, by the board's latest news. The name stays the
        // widget's accessible name set in Board's constructor.
        return t == QAccessible::Description ? board()->news() : QAccessibleWidget::text(t);
    }

    int childCount() const override { return SlotCount; }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= SlotCount)
            return nullptr;
        // Made when first asked for; the registry owns it from then on.
        QAccessible::Id &id = cells_[index];
        // A zero id means the cell does not exist yet. Registering it hands ownership to the
        // registry and gives back a non-zero id that later calls reuse.
        if (!id)
            id = QAccessible::registerAccessibleInterface(new SlotAccessible(board(), index));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Only a SlotAccessible whose parent is this board's interface has an index here; any
        // other interface gets -1.
        const auto *cell = dynamic_cast<const SlotAccessible *>(child);
        return cell && cell->parent() == this ? cell->slot() : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // x and y are screen coordinates. A point in the 1-pixel gap between slots finds no
        // CardSlot, so there is no cell there.
        const QPoint point = board()->mapFromGlobal(QPoint(x, y));
        const auto *card = qobject_cast<const CardSlot *>(board()->childAt(point));
        return card ? child(card->slot()) : nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        // No focused cell while the focus is elsewhere, so a reader is not pointed at the board's
        // cursor.
        return board()->hasFocus() ? child(board()->currentSlot()) : nullptr;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        // Every other interface type is left to QAccessibleWidget.
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        // Out-of-range cells are null. Inside the range the index is row-major: row 1, column 2 is
        // child 1 × ColumnCount + 2.
        if (row < 0 || row >= RowCount || column < 0 || column >= ColumnCount)
            return nullptr;
        return child(row * ColumnCount + column);
    }
    int rowCount() const override { return RowCount; }
    int columnCount() const override { return ColumnCount; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    // Slots are turned, never selected.
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // Selection requests are refused: the table has no selection to change.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Ignored: the table always has the same fixed number of cells.
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

private:
    // mutable because the const child() fills it in lazily; all ids start at zero, meaning no cell
    // made yet.
    mutable std::array<QAccessible::Id, SlotCount> cells_{};
};

// Qt asks the installed factories for an interface by class name. Anything other than a Board gets
// null and is left to Qt's other factories.
QAccessibleInterface *boardFactory(const QString &className, QObject *object)
{
    auto *board = className == QLatin1String("Board") ? qobject_cast<Board *>(object) : nullptr;
    return board ? new BoardAccessible(board) : nullptr;
}

} // namespace

void installBoardAccessibility()
{
    // A function-local static is initialised only once, so however often this runs, the factory is
    // installed a single time.
    static const bool installed = [] {
        QAccessible::installFactory(boardFactory);
        return true;
    }();
    // The flag exists only to run the installation once; nothing reads it.
    Q_UNUSED(installed);
}
