#include "ApplicationItemChooseView.h"
#include "core/JsonFields.h"
#include "ui_ApplicationItemChooseView.h"

#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/keyboard/TypedWork.h"
#include "widgets/pickers/ChoosePeople_Item.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPointer>

ApplicationItemChooseView::ApplicationItemChooseView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ApplicationItemChooseView)
{
    ui->setupUi(this);
}

ApplicationItemChooseView::~ApplicationItemChooseView() = default;

void ApplicationItemChooseView::setPickerButton(QWidget *button)
{
    setKeyboardWay(this, QStringLiteral("the button beside opens the same picker"), button);
}

void ApplicationItemChooseView::setChipsShrink(bool on)
{
    shrinkChips = on;
    // The spacer asks for no room then, so the chips get the view's width
    // before anything is cut.
    ui->horizontalSpacer->changeSize(on ? 0 : 605, 20, on ? QSizePolicy::Minimum : QSizePolicy::Expanding,
                                     QSizePolicy::Minimum);
    ui->horizontalLayout->invalidate();
}

void ApplicationItemChooseView::setAddHousePeiTao(QList<QVariantMap> list, int column)
{
    layOut(list, column, Kind::Facility);
}

void ApplicationItemChooseView::setAddHousePeiTao(QList<QVariantMap> list)
{
    setAddHousePeiTao(list, 4);
}

void ApplicationItemChooseView::setHouseBookItem(QList<QVariantMap> list, int column)
{
    layOut(list, column, Kind::HouseBook);
}

void ApplicationItemChooseView::setHouseBookItem(QList<QVariantMap> list)
{
    setHouseBookItem(list, 4);
}

void ApplicationItemChooseView::insertHouseBookItemMap(QVariantMap map)
{
    if (items.contains(map))
        return;
    QList<QVariantMap> list = items;
    list.append(map);
    setHouseBookItem(list, columnCount);
}

void ApplicationItemChooseView::mousePressEvent(QMouseEvent *event)
{
    const QPointer<ApplicationItemChooseView> alive(this);
    emit click();
    if (alive)
        QWidget::mousePressEvent(event);
}

void ApplicationItemChooseView::layOut(const QList<QVariantMap> &list, int column, Kind kind)
{
    // A column count below 1 would divide by zero; one column is the nearest sane grid.
    column = qMax(1, column);
    items = list;
    columnCount = column;
    ++layoutSerial;

    for (QWidget *page : qAsConst(gridPages)) {
        ui->horizontalLayout->removeWidget(page);
        page->hide();
        page->deleteLater();
    }
    gridPages.clear();

    auto *grid = new QWidget(ui->widget);
    auto *gridLayout = new QGridLayout(grid);
    gridLayout->setContentsMargins(0, 1, 0, 1);
    gridLayout->setHorizontalSpacing(5);
    gridLayout->setVerticalSpacing(kind == Kind::Facility ? 5 : 10);
    // Shrinkable chips take the room before the spacer does; what they leave
    // goes to a column after the last, so that a short row (one job tag)
    // stands at the left, not in the middle of the view.
    // The chips' columns take the room first, each chip up to its whole
    // text: a long tag in a row with room shows whole.
    ui->horizontalLayout->insertWidget(0, grid, shrinkChips ? 1 : 0);
    if (shrinkChips) {
        for (int at = 0; at < qMin(column, int(list.size())); ++at)
            gridLayout->setColumnStretch(at, 100);
        gridLayout->setColumnStretch(column, 1);
    }
    gridPages.append(grid);

    QList<ChoosePeople_Item *> chips;
    int widest = 0;
    for (int i = 0; i < list.size(); ++i) {
        ChoosePeople_Item *chip = makeChip(list.at(i), i, list, kind);
        gridLayout->addWidget(chip, i / column, i % column);
        chips << chip;
        widest = qMax(widest, chip->minimumWidth());
    }
    // Made anew, the chips would come last in the window's Tab chain, after
    // its 提交; their buttons (×, 编辑) follow the view where Tab stops on it
    // (a box whose press opens its picker), else what comes before the view
    // (Qt orders only after what takes focus).
    QWidget *previous = chipsAfter ? chipsAfter.data() : this;
    if (!chipsAfter && !(focusPolicy() & Qt::TabFocus)) {
        previous = previousInFocusChain();
        while (previous != this && (isAncestorOf(previous) || !(previous->focusPolicy() & Qt::TabFocus)))
            previous = previous->previousInFocusChain();
    }
    for (ChoosePeople_Item *chip : qAsConst(chips)) {
        for (QAbstractButton *button : chip->findChildren<QAbstractButton *>()) {
            QWidget::setTabOrder(previous, button);
            previous = button;
        }
    }
    // Facility chips as wide as the widest: a short chip under a long one
    // would leave a wider gap to its neighbour than the others have.
    if (kind == Kind::Facility) {
        for (ChoosePeople_Item *chip : qAsConst(chips))
            chip->setFixedWidth(widest);
    }

    // The chips are what the form holds: one removed by its × or added by the
    // user is work, as typing is; a load of the program's is none.
    QStringList titles;
    for (const QVariantMap &item : list)
        titles << jsonfields::text(item.value(QStringLiteral("title")));
    noteListValue(this, titles.join(QLatin1Char('\n')));

    const int rows = (list.size() + column - 1) / column;
    if (kind == Kind::Facility) {
        const int height = rows * 35;
        setMaximumHeight(height);
        emit heightChange(height);
    } else {
        const int height = rows * 40;
        setMaximumHeight(height);
        setMinimumHeight(height);
    }
}

ChoosePeople_Item *ApplicationItemChooseView::makeChip(const QVariantMap &item, int index,
                                                       const QList<QVariantMap> &list, Kind kind)
{
    auto *chip = new ChoosePeople_Item(this);
    chip->setMinimumHeight(25);
    const RecordId id = RecordId::of(item.value(QStringLiteral("id")));
    const bool editable = kind == Kind::HouseBook && jsonfields::flag(item.value(QStringLiteral("modify")));
    if (kind == Kind::HouseBook) {
        if (jsonfields::flag(item.value(QStringLiteral("defalut"))))
            chip->hideDeleteButton();
        if (editable)
            chip->showEditButton();
    }
    chip->setItem(jsonfields::text(item.value(QStringLiteral("title"))), id);
    if (shrinkChips)
        chip->setShrinkable(true);

    const quint64 serial = layoutSerial;
    connect(chip, &ChoosePeople_Item::deleteBtnClick, this, [this, serial, index, list, id, kind, editable] {
        if (serial != layoutSerial)
            return;
        // A page deletes what it edits itself; a plain chip of the settings'
        // lists the view drops, and tells the list changed, not a deletion a
        // page could take for one to send.
        if (kind != Kind::HouseBook || editable)
            emit deleteItem(id);
        if (editable)
            return;
        // The handler above may have laid out a new list; a second layout
        // from this stale one would bring a removed chip back.
        if (serial != layoutSerial)
            return;
        QList<QVariantMap> rest = list;
        if (index < rest.size())
            rest.removeAt(index);
        layOut(rest, columnCount, kind);
        if (kind == Kind::HouseBook)
            emit appChange();
    });
    if (editable) {
        connect(chip, &ChoosePeople_Item::modifyItem, this, [this, serial, item] {
            if (serial == layoutSerial)
                emit modifyItem(item);
        });
    }
    return chip;
}
