#include "HoverTableWidget.h"

#include "widgets/controls/HoverTip.h"
#include "widgets/controls/LiteralText.h"

#include "RowPressHold.h"
#include "TableRowCellWidget.h"

#include "core/ReplyShape.h"
#include "widgets/keyboard/TabChain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractSpinBox>
#include <QChildEvent>
#include <QComboBox>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QHeaderView>
#include <QPalette>
#include <QStyledItemDelegate>
#include <QTextEdit>
#include <QToolTip>

namespace {
const QColor hoverGrey(245, 245, 245, 255);

// Cells show server text: a text of megabytes is cut before it is measured
// or drawn, so one bad row never holds up the table's layout.
class ShownTextDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->text.size() > replyshape::maxShownChars)
            option->text = replyshape::shown(option->text);
    }
};
} // namespace

HoverTableWidget::HoverTableWidget(QWidget *parent)
    : QTableWidget(parent)
    , baseColor(0, 255, 0, 0)
{
    setMouseTracking(true);
    // The selected row is grey with dark text on every list, also where a
    // form's style sheet names no selection colours: the style's blue would
    // hide the blue tag chips and white text on grey cannot be read.
    QPalette selection = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        selection.setColor(group, QPalette::Highlight, hoverGrey);
        selection.setColor(group, QPalette::HighlightedText, QColor(60, 60, 60));
    }
    setPalette(selection);
    setItemDelegate(new ShownTextDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the next control, not from cell to cell, nor from
    // picture to picture within a cell (the 团队协作 icons of a row): their
    // click is the row's, which the table's own keys open.
    setTabKeyNavigation(false);
    viewport()->installEventFilter(this);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setFixedHeight(40);

    // A press on a row's button (编辑, 删除 …) is one act on its own record:
    // the rows the page makes anew from it take no press before they are on
    // screen. The header is no row.
    auto *presses = new RowPressHold(viewport());
    const auto rebuilt = [presses] { presses->rowsRebuilt(); };
    connect(model(), &QAbstractItemModel::modelReset, presses, rebuilt);
    connect(model(), &QAbstractItemModel::layoutChanged, presses, rebuilt);
    connect(model(), &QAbstractItemModel::rowsInserted, presses, rebuilt);
    connect(model(), &QAbstractItemModel::rowsRemoved, presses, rebuilt);

    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { showCellOf(now); });
    connect(this, &QTableWidget::cellEntered, this, [this](int row, int) { cellHasEntered(row); });
    connect(this, &QAbstractItemView::entered, this, &HoverTableWidget::showToolTip);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (item(index.row(), index.column()))
            rowClicked(index.row());
    });
}

bool HoverTableWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == viewport() && event->type() == QEvent::ChildAdded) {
        if (auto *cell = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child())) {
            QList<QWidget *> parts = cell->findChildren<QWidget *>();
            parts.prepend(cell);
            // Buttons and fields of a cell act on their own (a row's 操作, a
            // figure typed in) and stay stops.
            for (QWidget *part : qAsConst(parts)) {
                const bool ownStop = qobject_cast<QAbstractButton *>(part) || qobject_cast<QLineEdit *>(part)
                                     || qobject_cast<QAbstractSpinBox *>(part) || qobject_cast<QComboBox *>(part)
                                     || qobject_cast<QTextEdit *>(part) || qobject_cast<QPlainTextEdit *>(part)
                                     || qobject_cast<QAbstractItemView *>(part);
                if (!ownStop && (part->focusPolicy() & Qt::TabFocus))
                    part->setFocusPolicy(Qt::NoFocus);
            }
            // A cell may make a control later (the ●●● of the tags that do
            // not fit): it is chained as it comes.
            for (QWidget *part : qAsConst(parts))
                part->installEventFilter(this);
            chainCellsSoon();
        }
    } else if (event->type() == QEvent::ChildAdded && watched != this) {
        auto *part = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child());
        auto *owner = qobject_cast<QWidget *>(watched);
        if (part && owner && viewport()->isAncestorOf(owner)) {
            part->installEventFilter(this);
            chainCellsSoon();
        }
    }
    return QTableWidget::eventFilter(watched, event);
}

void HoverTableWidget::chainCellsSoon()
{
    // Once the cell stands in its place (the view files it after taking it
    // in), and once for all the cells of a refill.
    if (cellsToChain)
        return;
    cellsToChain = true;
    QMetaObject::invokeMethod(this, [this] { chainCells(); }, Qt::QueuedConnection);
}

void HoverTableWidget::chainCells()
{
    cellsToChain = false;
    QList<QWidget *> cells;
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            if (QWidget *cell = cellWidget(row, column))
                cells << cell;
        }
    }
    if (cells.isEmpty())
        return;
    const auto inCell = [&cells](const QWidget *w) {
        for (const QWidget *cell : qAsConst(cells)) {
            if (cell == w || cell->isAncestorOf(w))
                return true;
        }
        return false;
    };
    // The cells follow the table's own parts (its viewport, bars, headers),
    // which stand right after it: Shift+Tab from what follows the cells
    // would otherwise meet the viewport after them, which hands its focus to
    // the table, and skip the cells that Tab reached.
    QWidget *anchor = this;
    for (QWidget *w = nextInFocusChain(); w && w != this && isAncestorOf(w); w = w->nextInFocusChain()) {
        if (!inCell(w))
            anchor = w;
    }
    // Qt orders stops only: the anchor counts as one while the cells are
    // placed.
    const Qt::FocusPolicy policy = anchor->focusPolicy();
    if (policy == Qt::NoFocus && !anchor->focusProxy())
        anchor->setFocusPolicy(Qt::TabFocus);
    QWidget *previous = anchor;
    for (QWidget *cell : qAsConst(cells))
        previous = chainAfter(previous, cell);
    anchor->setFocusPolicy(policy);
}

void HoverTableWidget::showCellOf(QWidget *focused)
{
    if (!focused || !viewport()->isAncestorOf(focused))
        return;
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            QWidget *cell = cellWidget(row, column);
            if (cell && (cell == focused || cell->isAncestorOf(focused))) {
                scrollTo(model()->index(row, column));
                return;
            }
        }
    }
}

QString HoverTableWidget::selectedCellStyle()
{
    return QStringLiteral("background-color:rgba(245,245,245,255);");
}

QString HoverTableWidget::houseTableCellText(const HouseTableItemData &data)
{
    const QString part = QStringLiteral("<HouseTableItemWidget>");
    const QString tag = QStringLiteral("<HouseTableTagSplit>");
    return (data.pending ? QStringLiteral("待处理") : QString()) + part + data.text + part
        + data.leftTags.join(tag) + part + data.rightTags.join(tag);
}

void HoverTableWidget::setItemCellWidget(int row, int column, QWidget *widget)
{
    if (auto *cell = qobject_cast<TableRowCellWidget *>(widget)) {
        if (row == selectedRow)
            cell->setStyleSheet(selectedCellStyle());
        connect(cell, &TableRowCellWidget::enterRow, this, &HoverTableWidget::cellHasEntered);
        connect(cell, &TableRowCellWidget::clickRow, this, &HoverTableWidget::rowClicked);
    }
    setCellWidget(row, column, widget);
}

bool HoverTableWidget::event(QEvent *event)
{
    // The pages (and their forms) give their tables no focus so that a click
    // on a row leaves the keyboard where it was; Tab must still reach them.
    if (event->type() == QEvent::Polish && focusPolicy() == Qt::NoFocus)
        setFocusPolicy(Qt::TabFocus);
    return QTableWidget::event(event);
}

void HoverTableWidget::focusInEvent(QFocusEvent *event)
{
    QTableWidget::focusInEvent(event);
    // Come to by Tab, the table shows at once where Return would go.
    const bool byTab = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (byTab && (selectedRow < 0 || selectedRow >= rowCount()) && rowCount() > 0)
        markRow(0);
    else if (byTab && selectedRow >= 0 && selectedRow < rowCount())
        markRow(selectedRow);
}

void HoverTableWidget::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Menu && mods == Qt::NoModifier)
        || (event->key() == Qt::Key_F10 && mods == Qt::ShiftModifier)) {
        // The row menu a right click opens, for the row the keyboard marked.
        const int marked = selectedRow >= 0 && selectedRow < rowCount() ? selectedRow : -1;
        if (marked >= 0 && !event->isAutoRepeat() && contextMenuPolicy() == Qt::CustomContextMenu) {
            const QRect row = visualRect(model()->index(marked, 0));
            emit customContextMenuRequested(QPoint(viewport()->width() / 4, row.center().y()));
        }
        event->accept();
        return;
    }
    if (mods) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    const int marked = selectedRow >= 0 && selectedRow < rowCount() ? selectedRow : -1;
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (rowCount() > 0)
            markRow(event->key() == Qt::Key_Down ? qMin(marked + 1, rowCount() - 1) : qMax(marked - 1, 0));
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Taken here: passed on, it would press a dialog's default button.
        // A held key opens one row, not a window for each repeat.
        if (marked >= 0 && !event->isAutoRepeat())
            rowClicked(marked);
        event->accept();
        return;
    case Qt::Key_Space:
        if (marked >= 0 && !event->isAutoRepeat())
            tickRow(marked);
        event->accept();
        return;
    default:
        QTableWidget::keyPressEvent(event);
    }
}

QPoint HoverTableWidget::menuPlace(const QPoint &pos) const
{
    return viewport()->mapToGlobal(pos);
}

void HoverTableWidget::markRow(int row)
{
    selectRow(row);
    // Cells drawn by widgets show no selection: the row is shaded as under
    // the pointer.
    cellHasEntered(row);
    scrollTo(model()->index(row, 0));
}

void HoverTableWidget::tickRow(int row)
{
    for (int column = 0; column < columnCount(); ++column) {
        if (QTableWidgetItem *it = item(row, column)) {
            if (it->flags() & Qt::ItemIsUserCheckable) {
                it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
                return;
            }
        } else if (QWidget *widget = cellWidget(row, column)) {
            const auto boxes = widget->findChildren<QAbstractButton *>();
            for (QAbstractButton *box : boxes) {
                if (box->isCheckable() && box->isVisibleTo(widget) && box->isEnabled()) {
                    box->click();
                    return;
                }
            }
            if (auto *box = qobject_cast<QAbstractButton *>(widget); box && box->isCheckable()) {
                box->click();
                return;
            }
        }
    }
}

void HoverTableWidget::rowClicked(int row)
{
    selectedRow = row;
    emit clickRowIndex(row);
}

void HoverTableWidget::setRowColor(int row, const QColor &color)
{
    for (int column = 0; column < columnCount(); ++column) {
        if (QTableWidgetItem *it = item(row, column)) {
            it->setBackground(color);
        } else if (QWidget *widget = cellWidget(row, column)) {
            widget->setStyleSheet(QStringLiteral("background-color:rgba(%1,%2,%3,%4);")
                                      .arg(color.red())
                                      .arg(color.green())
                                      .arg(color.blue())
                                      .arg(color.alpha()));
        }
    }
}

void HoverTableWidget::cellHasEntered(int row)
{
    if (cellWidget(hoveredRow, 0))
        setRowColor(hoveredRow, baseColor);
    if (cellWidget(row, 0))
        setRowColor(row, hoverGrey);
    if (item(hoveredRow, 0))
        setRowColor(hoveredRow, baseColor);
    if (item(row, 0))
        setRowColor(row, hoverGrey);
    hoveredRow = row;
}

void HoverTableWidget::leaveEvent(QEvent *event)
{
    if (cellWidget(hoveredRow, 0))
        setRowColor(hoveredRow, baseColor);
    if (item(hoveredRow, 0))
        setRowColor(hoveredRow, baseColor);
    QTableWidget::leaveEvent(event);
}

void HoverTableWidget::showToolTip(const QModelIndex &index)
{
    if (index.row() < 0 || index.column() < 0 || !index.model())
        return;
    // Plain text: a listing's name must not be read as markup.
    const QString text = replyshape::shown(index.model()->data(index, Qt::DisplayRole).toString());
    hovertip::show(viewport(), literalToolTip(text));
}

void HoverTableWidget::selectRow(int row)
{
    selectedRow = row;
    QTableWidget::selectRow(row);
}
