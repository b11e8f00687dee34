#include "ScrollListWidget.h"

#include <QSet>
#include "ui_ScrollListWidget.h"

#include "widgets/keyboard/RowPlace.h"
#include "widgets/keyboard/TabChain.h"
#include "widgets/lists/RowPressHold.h"
#include "widgets/kit/StyleSheets.h"

#include <QApplication>
#include <QScrollBar>
#include <QSet>
#include <QTimer>

ScrollListWidget::ScrollListWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::ScrollListWidget>())
{
    ui->setupUi(this);
    // A row's press is one act on its own record: the rows its write has the
    // page make anew take no press before they are on screen.
    new RowPressHold(this);
    // The empty area below the rows is the page's own.
    showPageThrough(ui->scrollArea);
    // The area around the rows is no stop of Tab of its own: it shows no
    // focus, and what was typed there went nowhere. A row's control reached
    // by Tab is scrolled into view all the same; a list whose rows take the
    // keys (openRowsByKeys) makes the area its stop.
    ui->scrollArea->setFocusPolicy(Qt::NoFocus);
    ui->pushButton_addMore->hide();
    connect(ui->pushButton_addMore, &QPushButton::clicked, this, &ScrollListWidget::moreClick);
}

ScrollListWidget::~ScrollListWidget() = default;

void ScrollListWidget::addItem(int index, QWidget *item)
{
    if (!item)
        return;
    rows.removeAll(item);
    rows.append(item);
    if (RowPressHold *presses = RowPressHold::of(this))
        presses->rowsRebuilt(item);
    const int buttonPosition = ui->scroll_verticalLayout->indexOf(ui->pushButton_addMore);
    if (index < 0 || index > buttonPosition)
        index = buttonPosition;
    ui->scroll_verticalLayout->insertWidget(index, item, 0);
    // Each row's place as it stands, which the keyboard on a row made anew
    // goes by (RowPlace); a row taken out keeps the place it had.
    // Looked up in a set: a list of a thousand comments is built row by row,
    // and a search of the rows for every widget of the layout made that
    // cubic in the rows.
    QSet<const QWidget *> isRow;
    isRow.reserve(rows.size());
    for (const QPointer<QWidget> &row : qAsConst(rows))
        isRow.insert(row.data());
    int place = 0;
    for (int i = 0; i < ui->scroll_verticalLayout->count(); ++i) {
        QWidget *row = ui->scroll_verticalLayout->itemAt(i)->widget();
        if (row && isRow.contains(row))
            setRowPlace(row, place++);
    }
    // Rows come after the page around the list was made (its paging buttons,
    // its tool bar below): each takes its place in the Tab chain where it
    // stands, after the row or the filter above it.
    chainWhereItStands(item);
    updatePage();
}

void ScrollListWidget::removeItem(QWidget *item)
{
    if (RowPressHold *presses = RowPressHold::of(this))
        presses->rowsRebuilt();
    if (item) {
        ui->scroll_verticalLayout->removeWidget(item);
        item->deleteLater();
    }
    // By identity rather than layout position, so a caller that inserted out
    // of order never leaves a deleted row in the list.
    rows.removeAll(item);
    updatePage();
}

void ScrollListWidget::clearItems()
{
    const QList<QPointer<QWidget>> current = rows;
    for (const QPointer<QWidget> &row : current) {
        if (row)
            removeItem(row);
    }
    rows.clear();
    updatePage();
}

QList<QWidget *> ScrollListWidget::items() const
{
    QList<QWidget *> result;
    for (const QPointer<QWidget> &row : rows) {
        if (row)
            result << row.data();
    }
    return result;
}

void ScrollListWidget::setMargins(int left, int top, int right, int bottom, int spacing)
{
    ui->scroll_verticalLayout->setContentsMargins(left, top, right, bottom);
    ui->scroll_verticalLayout->setSpacing(spacing);
}

void ScrollListWidget::scrollToWidget(QWidget *widget)
{
    if (!widget)
        return;
    const int top = ui->scrollAreaWidgetContents->isAncestorOf(widget)
                        ? widget->mapTo(ui->scrollAreaWidgetContents, QPoint(0, 0)).y()
                        : widget->y();
    ui->scrollArea->verticalScrollBar()->setValue(top);
}

void ScrollListWidget::noteMove()
{
    QWidget *focus = QApplication::focusWidget();
    movedControl.clear();
    movedFrom = RecordId();
    if (!focus || !ui->scrollAreaWidgetContents->isAncestorOf(focus))
        return;
    movedControl = focus->objectName().isEmpty() ? QStringLiteral("*") : focus->objectName();
    for (const QPointer<QWidget> &row : qAsConst(rows)) {
        if (row && (row == focus || row->isAncestorOf(focus))) {
            movedFrom = rowRecordOf(row);
            break;
        }
    }
}

void ScrollListWidget::showMoved(QWidget *row)
{
    if (!row)
        return;
    const QString name = movedControl;
    const RecordId from = movedFrom;
    movedControl.clear();
    movedFrom = RecordId();
    QPointer<QWidget> moved = row;
    // Once the layout has shown the new row: a hidden one takes no focus and
    // has no place to scroll to.
    QTimer::singleShot(0, this, [this, moved, name, from] {
        if (!moved || !rows.contains(moved))
            return;
        // The rows' places and the scroll range as the new rows make them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // The keyboard on the row of another record than the one moved (a
        // move picked with the mouse while Tab had left the keyboard on
        // another card) stays with that record, on its new row.
        QWidget *target = moved;
        if (from.isValid() && from != rowRecordOf(moved)) {
            target = nullptr;
            for (const QPointer<QWidget> &other : qAsConst(rows)) {
                if (other && rowRecordOf(other) == from) {
                    target = other;
                    break;
                }
            }
            if (!target)
                return;
        }
        ui->scrollArea->ensureWidgetVisible(target, 0, 0);
        if (name.isNull())
            return;
        if (QWidget *control = keyboardStopIn(target, name == QLatin1String("*") ? QByteArray() : name.toUtf8()))
            control->setFocus(Qt::TabFocusReason);
    });
}

void ScrollListWidget::setContentMaximumWidth(int width)
{
    ui->scrollAreaWidgetContents->setMaximumWidth(width);
}

void ScrollListWidget::setMoreButtonVisible(bool visible)
{
    ui->pushButton_addMore->setVisible(visible);
}

void ScrollListWidget::updatePage()
{
    bool hasRows = false;
    for (const QPointer<QWidget> &row : qAsConst(rows))
        hasRows = hasRows || row;
    ui->stackedWidget->setCurrentIndex(hasRows ? 0 : 1);
    ui->widget_nodata->setVisible(!hasRows);
}
