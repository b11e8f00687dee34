#include "HouseSearchView.h"
#include "core/JoinedList.h"
#include "widgets/keyboard/TabChain.h"
#include "core/FieldRules.h"
#include "core/JsonFields.h"
#include "ui_HouseSearchView.h"

#include "HouseSearch_EightWidget.h"
#include "HouseSearch_FifthWidget.h"
#include "HouseSearch_FirstWidget.h"
#include "HouseSearch_FourWidget.h"
#include "HouseSearch_SecondWidget.h"
#include "HouseSearch_SevenWidget.h"
#include "HouseSearch_SixWidget.h"
#include "HouseSearch_StoreStaffWidget.h"
#include "HouseSearch_ThirdWidget.h"
#include "HouseSearch_ZeroWidget.h"

#include "widgets/keyboard/TypedWork.h"

#include <QGridLayout>

namespace {

// Runs act on widget as the search item class it is; false for any other
// widget (the empty widget of an unknown kind).
template<typename Act>
bool forSearchItem(QWidget *widget, Act act)
{
    if (auto *item = qobject_cast<HouseSearch_ZeroWidget *>(widget)) return act(item), true;
    if (auto *item = qobject_cast<HouseSearch_FirstWidget *>(widget)) return act(item), true;
    if (auto *item = qobject_cast<HouseSearch_SecondWidget *>(widget)) return act(item), true;
    if (auto *item = qobject_cast<HouseSearch_ThirdWidget *>(widget)) return act(item), true;
    if (auto *item = qobject_cast<HouseSearch_FourWidget *>(widget)) return act(item), true;
    if (auto *item = qobject_cast<HouseSearch_FifthWidget *>(widget)) return act(item), true;
    if (auto *item = qobject_cast<HouseSearch_SixWidget *>(widget)) return act(item), true;
    if (auto *item = qobject_cast<HouseSearch_SevenWidget *>(widget)) return act(item), true;
    if (auto *item = qobject_cast<HouseSearch_StoreStaffWidget *>(widget)) return act(item), true;
    if (auto *item = qobject_cast<HouseSearch_EightWidget *>(widget)) return act(item), true;
    return false;
}

// The number of a search item: the program's own numbering of the fields it
// offers (1 to 74 search, others only show), never a record of the server.
int numberOf(const QVariantMap &item)
{
    return jsonfields::number(item.value(QStringLiteral("id")));
}

// The item of that kind and number among widgets, or null.
template<typename Item>
Item *itemOf(const QList<QPointer<QWidget>> &widgets, int number)
{
    for (const QPointer<QWidget> &widget : widgets) {
        if (auto *item = qobject_cast<Item *>(widget.data()); item && item->itemNumber() == number)
            return item;
    }
    return nullptr;
}

} // namespace

HouseSearchView::HouseSearchView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HouseSearchView)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    // Its criteria only choose what the list shows: no work to keep.
    markAsFilter(this);
    // Reached by Tab as 清空 beside it is: the conditions chosen from lists
    // are searched without the mouse too.
    ui->searchButton->setFocusPolicy(Qt::StrongFocus);
    connect(ui->searchButton, &QPushButton::clicked, this, &HouseSearchView::searchClick);
    connect(ui->clearButton, &QPushButton::clicked, this, &HouseSearchView::clearData);
}

HouseSearchView::~HouseSearchView() = default;

void HouseSearchView::setListType(int kind)
{
    listType = kind;
}

QWidget *HouseSearchView::createItemWidget(const QVariantMap &item)
{
    const int number = numberOf(item);
    const QString title = jsonfields::text(item.value(QStringLiteral("title")));
    const QString placeholder = jsonfields::text(item.value(QStringLiteral("placeholder")));
    const QStringList entries = placeholder.split(QLatin1Char(','), Qt::KeepEmptyParts);
    switch (jsonfields::number(item.value(QStringLiteral("type")))) {
    case 0: {
        auto *widget = new HouseSearch_ZeroWidget(this);
        widget->setItem(placeholder, number);
        connect(widget, &HouseSearch_ZeroWidget::lineTextValue, this, &HouseSearchView::changValue);
        connect(widget, &HouseSearch_ZeroWidget::startSearch, this, &HouseSearchView::searchClick);
        return widget;
    }
    case 1: {
        auto *widget = new HouseSearch_FirstWidget(this);
        widget->setItem(entries, number);
        connect(widget, &HouseSearch_FirstWidget::comboboxValue, this, &HouseSearchView::changValue);
        return widget;
    }
    case 2: {
        auto *widget = new HouseSearch_SecondWidget(this);
        widget->setItem(number, placeholder);
        connect(widget, &HouseSearch_SecondWidget::lineTextValue, this, &HouseSearchView::changValue);
        connect(widget, &HouseSearch_SecondWidget::startSearch, this, &HouseSearchView::searchClick);
        return widget;
    }
    case 3: {
        auto *widget = new HouseSearch_ThirdWidget(this);
        widget->setItem(number);
        connect(widget, &HouseSearch_ThirdWidget::lineTextValue, this, &HouseSearchView::changValue);
        connect(widget, &HouseSearch_ThirdWidget::startSearch, this, &HouseSearchView::searchClick);
        return widget;
    }
    case 4: {
        auto *widget = new HouseSearch_FourWidget(this);
        widget->setItem(number, title);
        connect(widget, &HouseSearch_FourWidget::lineTextValue, this, &HouseSearchView::changValue);
        connect(widget, &HouseSearch_FourWidget::startSearch, this, &HouseSearchView::searchClick);
        return widget;
    }
    case 5: {
        auto *widget = new HouseSearch_FifthWidget(this);
        widget->setItem(number, title);
        connect(widget, &HouseSearch_FifthWidget::dateValue, this, &HouseSearchView::changValue);
        return widget;
    }
    case 6: {
        auto *widget = new HouseSearch_SixWidget(this);
        widget->setItem(placeholder, number);
        connect(widget, &HouseSearch_SixWidget::lineTextValue, this, &HouseSearchView::changValue);
        connect(widget, &HouseSearch_SixWidget::startSearch, this, &HouseSearchView::searchClick);
        return widget;
    }
    case 7: {
        auto *widget = new HouseSearch_SevenWidget(this);
        widget->setItem(entries, number);
        connect(widget, &HouseSearch_SevenWidget::comboboxValue, this, &HouseSearchView::changValue);
        return widget;
    }
    case 8: {
        auto *widget = new HouseSearch_StoreStaffWidget(this);
        widget->setItem(number, placeholder);
        connect(widget, &HouseSearch_StoreStaffWidget::comboboxValue, this, &HouseSearchView::changValue);
        return widget;
    }
    case 9: {
        auto *widget = new HouseSearch_EightWidget(this);
        widget->setItem(number, placeholder);
        connect(widget, &HouseSearch_EightWidget::lineTextValue, this, &HouseSearchView::changValue);
        connect(widget, &HouseSearch_EightWidget::startSearch, this, &HouseSearchView::searchClick);
        return widget;
    }
    default:
        return new QWidget(this);
    }
}

void HouseSearchView::setSearchItems(const QList<QVariantMap> &items)
{
    itemMaps.clear();
    itemWidgets.clear();
    for (const QPointer<QObject> &object : qAsConst(builtObjects)) {
        if (object) {
            // Out of the row at once, so the new items take their places now.
            if (auto *widget = qobject_cast<QWidget *>(object.data())) {
                ui->horizontalLayout->removeWidget(widget);
                widget->hide();
            }
            object->deleteLater();
        }
    }
    builtObjects.clear();
    itemMaps = items;

    auto *gridWidget = new QWidget(this);
    gridWidget->setObjectName(QStringLiteral("itemGridWidget"));
    ui->horizontalLayout->insertWidget(0, gridWidget);
    grid = new QGridLayout(gridWidget);
    grid->setSpacing(5);
    grid->setContentsMargins(0, 0, 0, 0);
    builtObjects << gridWidget << grid.data();

    int budget = ui->btnWidget->maximumWidth();
    int columnWidth = 0;
    for (const QVariantMap &item : items) {
        QWidget *widget = createItemWidget(item);
        if (jsonfields::flag(item.value(QStringLiteral("SingleLine")))) {
            ui->horizontalLayout->insertWidget(ui->horizontalLayout->count() - 2, widget);
            budget += widget->maximumWidth();
        } else {
            const int n = grid->count();
            grid->addWidget(widget, n % 2, n / 2);
            grid->setColumnStretch(n / 2, 4);
            if (n % 2 == 0) {
                columnWidth = widget->maximumWidth();
                budget += columnWidth;
            } else if (widget->maximumWidth() < columnWidth) {
                // A column counts with the narrower of its two items.
                budget -= columnWidth - widget->maximumWidth();
            }
        }
        builtObjects << widget;
        itemWidgets << widget;
    }
    // The items come after the page around the panel was made (the list
    // below it, its paging bar): Tab reaches them where they show, just
    // before the panel's own 搜索 and 重置, which were made with the panel.
    // The stop before 搜索 is what the items follow (Qt orders stops only).
    QWidget *before = ui->searchButton->previousInFocusChain();
    while (before && before != ui->searchButton && !(before->focusPolicy() & Qt::TabFocus))
        before = before->previousInFocusChain();
    if (before && before != ui->searchButton) {
        QWidget *last = chainAfter(before, gridWidget);
        for (QWidget *widget : qAsConst(itemWidgets)) {
            if (widget && !gridWidget->isAncestorOf(widget))
                last = chainAfter(last, widget);
        }
    }
    setMaximumWidth(qMin(budget, QWIDGETSIZE_MAX));
}

QList<QWidget *> HouseSearchView::searchItemWidgets() const
{
    QList<QWidget *> list;
    for (const QPointer<QWidget> &widget : itemWidgets)
        list << widget.data();
    return list;
}

QGridLayout *HouseSearchView::itemGrid() const
{
    return grid.data();
}

void HouseSearchView::changValue(int number, QString text)
{
    for (QVariantMap &item : itemMaps) {
        if (numberOf(item) == number) {
            item.insert(QStringLiteral("content"), text);
            return;
        }
    }
}

SearchParamValue HouseSearchView::buildSearchParam(bool *isNull) const
{
    SearchParamValue param;
    bool none = true;
    for (const QVariantMap &item : itemMaps) {
        const int number = numberOf(item);
        param.setItemText(number, jsonfields::text(item.value(QStringLiteral("content"))));
        if (number >= 1 && number <= 74)
            none = false;
    }
    if (isNull)
        *isNull = none;
    return param;
}

FieldRefusal HouseSearchView::rangeProblem() const
{
    // The two-field items: a number range (type 4) and a date range (type 5).
    for (const QVariantMap &item : itemMaps) {
        const QStringList ends = joinedlist::splitWhole(jsonfields::text(item.value(QStringLiteral("content"))));
        if (ends.size() != 2)
            continue;
        const int number = numberOf(item);
        QWidget *low = nullptr;
        QString problem;
        switch (jsonfields::number(item.value(QStringLiteral("type")))) {
        case 4:
            problem = fieldrules::rangeProblem(jsonfields::text(item.value(QStringLiteral("title"))), ends.at(0), ends.at(1));
            if (auto *range = itemOf<HouseSearch_FourWidget>(itemWidgets, number))
                low = range->lowField();
            break;
        case 5:
            problem = fieldrules::dayOrderProblem(ends.at(0), ends.at(1), QStringLiteral("yyyy/MM/dd"));
            if (auto *days = itemOf<HouseSearch_FifthWidget>(itemWidgets, number))
                low = days->startField();
            break;
        default:
            break;
        }
        if (!problem.isEmpty())
            return fieldRefusal(low, problem);
    }
    return {};
}

void HouseSearchView::searchClick()
{
    // A range the wrong way round finds nothing: the user mends it first.
    if (refuse(rangeProblem()))
        return;
    bool isNull = true;
    SearchParamValue param = buildSearchParam(&isNull);
    switch (listType) {
    case 0:
    case 2:
        emit searchParam(param, isNull);
        break;
    case 1:
        // One price range serves rents and sale prices on the market pages.
        if (param.priceMax.isEmpty())
            param.priceMax = param.rentMax;
        if (param.priceMin.isEmpty())
            param.priceMin = param.rentMin;
        emit searchParam(param, isNull);
        break;
    default:
        break;
    }
}

void HouseSearchView::clearData()
{
    emit againSet();
    for (const QPointer<QWidget> &widget : qAsConst(itemWidgets))
        forSearchItem(widget.data(), [](auto *item) { item->clearValue(); });
}

QWidget *HouseSearchView::getItemWidget(int number)
{
    for (const QPointer<QWidget> &widget : qAsConst(itemWidgets)) {
        bool match = false;
        forSearchItem(widget.data(), [&](auto *item) { match = item->itemNumber() == number; });
        if (match)
            return widget.data();
    }
    return nullptr;
}

bool HouseSearchView::setItemValue(int number, const QString &value)
{
    QWidget *widget = getItemWidget(number);
    if (!widget)
        return false;
    forSearchItem(widget, [&](auto *item) { item->setValue(value); });
    return true;
}
