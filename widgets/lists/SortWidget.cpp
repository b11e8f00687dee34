#include "SortWidget.h"

#include "core/JsonFields.h"
#include "SortItemView.h"
#include "widgets/keyboard/TabChain.h"

#include <QGridLayout>

namespace {

QByteArray nextGridToken()
{
    static quint64 serial = 0;
    return QByteArray::number(++serial);
}

} // namespace

SortWidget::SortWidget(QWidget *parent)
    : QWidget(parent)
    , token(nextGridToken())
{
    setObjectName(QStringLiteral("SortWidget"));
    resize(493, 46);
    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
}

void SortWidget::setButtonIdList(const QList<int> &codes)
{
    buttonCodes = codes;
}

void SortWidget::setItems(const QList<QVariantMap> &list, int columnCount)
{
    columns = qMax(1, columnCount);
    const int rows = (list.size() + columns - 1) / columns;
    setFixedHeight(rows * 40);

    for (SortItemView *cell : qAsConst(cells)) {
        gridLayout->removeWidget(cell);
        cell->hide();
        cell->deleteLater();
    }
    cells.clear();
    items = list;

    for (int i = 0; i < items.size(); ++i) {
        auto *cell = new SortItemView(this);
        cell->setCursor(Qt::PointingHandCursor);
        cell->setGridToken(token);
        gridLayout->addWidget(cell, i / columns, i % columns);
        cells << cell;
        // The cells stay where they are; the item shown at i may change.
        connect(cell, &SortItemView::statechange, this, [this, i](bool choose) {
            if (i < items.size())
                items[i].insert(QStringLiteral("choose"), choose);
        });
        connect(cell, &SortItemView::changeTo, this, &SortWidget::moveItem);
        connect(cell, &SortItemView::moveByKeys, this, [this, i](int step) {
            const int to = i + step;
            if (moveItem(i / columns, i % columns, to / columns, to % columns))
                cells.at(to)->takeKeyboard();   // the keyboard goes with the option
        });
        connect(cell, &SortItemView::btnClick, this, [this, i] {
            if (i < items.size())
                emit btnClick(jsonfields::number(items.at(i).value(QStringLiteral("id"))));
        });
    }
    showItems();
    // The cells come after the page around the grid was made (its 取消 and
    // 保存 below): Tab reaches their ticks where the grid stands.
    chainWhereItStands(this);
}

void SortWidget::showItems()
{
    for (int i = 0; i < cells.size() && i < items.size(); ++i) {
        const QVariantMap &item = items.at(i);
        cells.at(i)->setItem(i / columns, i % columns, jsonfields::text(item.value(QStringLiteral("title"))),
                             jsonfields::flag(item.value(QStringLiteral("choose"))),
                             buttonCodes.contains(jsonfields::number(item.value(QStringLiteral("id")))));
    }
}

bool SortWidget::moveItem(int fromRow, int fromColumn, int toRow, int toColumn)
{
    if (fromColumn >= columns || toColumn >= columns)
        return false;
    const int from = fromRow * columns + fromColumn;
    const int to = toRow * columns + toColumn;
    if (from < 0 || to < 0 || from >= items.size() || to >= items.size())
        return false;
    items.move(from, to);
    // The drop arrives while the drag still runs inside the source cell (its
    // event filter, a nested event loop): the cells must outlive it, so they
    // show the new order instead of being made anew.
    showItems();
    return true;
}

QList<QVariantMap> SortWidget::getItemList() const
{
    QList<QVariantMap> chosen;
    QList<QVariantMap> others;
    for (const QVariantMap &item : items)
        (jsonfields::flag(item.value(QStringLiteral("choose"))) ? chosen : others) << item;
    // Every page sends these back to its server: each choice goes as the
    // tick shows it, never as a 1 or "1" a server reading true would miss.
    return withChoiceAsFlag(chosen + others);
}

QList<QVariantMap> SortWidget::withChoiceAsFlag(QList<QVariantMap> items)
{
    for (QVariantMap &item : items)
        item.insert(QStringLiteral("choose"), jsonfields::flag(item.value(QStringLiteral("choose"))));
    return items;
}

bool SortWidget::noneChosen() const
{
    for (const QVariantMap &item : items) {
        if (jsonfields::flag(item.value(QStringLiteral("choose"))))
            return false;
    }
    return true;
}
