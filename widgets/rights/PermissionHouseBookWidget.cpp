/*
 * Manages 32 house rights through parallel lists of maps, check boxes, range combos and count
 * fields, all indexed by the item's slot. User changes are written into the slot's map, passed on
 * to dependent rows or group boxes where there are any, and sent out by report() as the full list.
 * The sale, rent and review groups are made at run time and edit the "sons" text of their item.
 * Filling sets the same controls from a job's list through calls that do not trigger the click,
 * activated or textEdited handlers.
 */
#include "widgets/rights/PermissionHouseBookWidget.h"
#include "widgets/keyboard/TabChain.h"
#include "core/JsonFields.h"
#include "ui_PermissionHouseBookWidget.h"

#include "storage/HouseBookSet_SqlTable.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/LiteralText.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/rights/RightsRange.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>

namespace {

// The section boxes of the grids: no hover colour and the plain cursor, as
// the form gives its five plain item boxes.
const char kBoxStyle[] =
    "QCheckBox {spacing: 5px;}QCheckBox:hover{color: rgb(80, 80, 80);}"
    "QCheckBox::indicator {width: 14px;height: 14px;}"
    "QCheckBox::indicator:unchecked {image: url(:/res/uncheck.png);}"
    "QCheckBox::indicator:unchecked:hover {image: url(:/res/check_hover.png);}"
    "QCheckBox::indicator:checked {image: url(:/res/check.png);}";

// Slots of the items that govern a dependent row or group, and of those rows.
enum PermissionSlot { SlotBaseMessage = 2, SlotLouDong = 4, SlotSaleStates = 14, SlotRentStates = 16, SlotReview = 22,
            SlotContact = 31 };

// The item ids in the order of the reported list.
const int kHouseBookItems[] = {7,  8,  9,  10, 11,  12,  29,  30,  31,  32,  33,  34,  36,  37,  114, 48,
                                 115, 59, 62, 63, 64, 84, 99, 100, 101, 102, 103, 104, 108, 109, 110, 112};
// The slot constants above are positions in this list: 2 is item 9, 4 is 11, 14 is 114, 16 is 115,
// 22 is 99 and 31 is 112. Inserting an id anywhere but at the end shifts them, and the boxes,
// combos and counts lists in the constructor must get an entry at the same place.
constexpr int kPermissionItemCount = int(sizeof(kHouseBookItems) / sizeof(kHouseBookItems[0]));

} // namespace

PermissionHouseBookWidget::PermissionHouseBookWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::PermissionHouseBookWidget)
    , items(kPermissionItemCount)
{
    ui->setupUi(this);
    // The controls of each item, in the order of the reported list.
    boxes = {ui->checkBox_addHouse, ui->checkBox_ownerHouse, ui->checkBox_modifyBaseMessage,
             ui->checkBox_modifyPhotos, ui->checkBox_modifyLouDong, ui->checkBox_downloadPhotos,
             ui->checkBox_seeCompanyNum, ui->checkBox_companyMustFollow, ui->checkBox_seePrivateHouseLouDong,
             ui->checkBox_seePrivateHouseTel, ui->checkBox_privateHouseMustFollow, ui->checkBox_privateHouseChange,
             ui->checkBox_deleteHouse, ui->checkBox_modifyHouseCommunity, ui->checkBox_seeSaleStateHouse,
             ui->checkBox_modifyHouseSaleState, ui->checkBox_seeRentStateHouse, ui->checkBox_modifyHouseRentState,
             ui->checkBox_houseDescribe_push, ui->checkBox_houseDescribe_edit, ui->checkBox_houseDescribe_addEvelate,
             ui->checkBox_houseDescribe_deleteEvelate, ui->checkBox_highSeperate_review,
             ui->checkBox_highSepeate_report_review, ui->checkBox_privateHouseUpperLimit,
             ui->checkBox_watchSuoPanHouse, ui->checkBox_privateToPublic, ui->checkBox_fenPeiWeiHuPeople,
             ui->checkBox_house_suopan, ui->checkBox_house_fenpan, ui->checkBox_house_zhiding,
             ui->checkBox_modifyContact};
    // Null where the item has no range. The nulls hold the places, so that combos[slot] and
    // boxes[slot] belong to the same item.
    combos = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
              ui->comboBox_seePrivateHouseLouDong, ui->comboBox_seePrivateHouseTel, nullptr, nullptr,
              ui->comboBox_deleteHouse, ui->comboBox_modifyHouseCommunity, ui->comboBox_seeSaleStateHouse,
              ui->comboBox_modifyHouseSaleState, ui->comboBox_seeRentStateHouse, ui->comboBox_modifyHouseRentState,
              ui->comboBox_houseDescribe_push, ui->comboBox_houseDescribe_edit, nullptr,
              ui->comboBox_houseDescribe_deleteEvelate, nullptr, nullptr, nullptr, ui->comboBox_watchSuoPanHouse,
              ui->comboBox_privateToPublic, ui->comboBox_fenPeiWeiHuPeople, ui->comboBox_house_suopan,
              ui->comboBox_house_fenpan, ui->comboBox_house_zhiding, nullptr};
    // Three items have a count: slots 6, 11 and 24, which are ids 29, 34 and 101.
    counts = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, ui->lineEdit_seeCompanyNum, nullptr, nullptr,
              nullptr, nullptr, ui->lineEdit_privateHouseChange, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
              nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, ui->lineEdit_privateHouseUpperLimit, nullptr,
              nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    for (CustomComboBox *combo : qAsConst(combos)) {
        if (combo)
            combo->setComboItemHeight(30);
    }
    // A count is a whole number: "5.5" or "-5" is refused and said, never
    // stored as 55 or 5.
    for (QLineEdit *edit : qAsConst(counts)) {
        if (edit)
            acceptCounts(edit);
    }

    // The state boxes carry the labels the company gave the grades.
    {
        HouseBookSet_SqlTable set(this);
        // Read once and passed to all eight title lookups below.
        const QVariantMap cache = set.readSet();
        QStringList sale, rent;
        for (const char *letter : {"A", "B", "C", "D"}) {
            sale << set.getStateTitle(true, QString::fromLatin1(letter), cache);
            rent << set.getStateTitle(false, QString::fromLatin1(letter), cache);
        }
        // The fixed states follow the four grades, which makes nine boxes in each group, laid out
        // as rows of 4, 4 and 1.
        sale << QStringLiteral("暂不售") << QStringLiteral("电话无效") << QStringLiteral("成交") << QStringLiteral("已售")
             << QStringLiteral("无效");
        rent << QStringLiteral("暂不租") << QStringLiteral("电话无效") << QStringLiteral("成交") << QStringLiteral("已租")
             << QStringLiteral("无效");
        addBoxs(saleStateBoxes, ui->gridLayout_saleStateChoose, 1, sale);
        addBoxs(rentStateBoxes, ui->gridLayout_rentStateChoose, 2, rent);
    }
    // The type numbers 1, 2 and 3 route a click in addBoxs() to the sale, rent and review item.
    addBoxs(roleBoxes, ui->gridLayout_highSeperate_review_range, 3,
            {QStringLiteral("维护人"), QStringLiteral("委托人"), QStringLiteral("实勘人"), QStringLiteral("钥匙人"),
             QStringLiteral("独家代理人"), QStringLiteral("成交人")});
    // Connects by slot, so the three control lists must be complete. Calling it again would
    // connect the controls twice.
    dealValueChange();
}

PermissionHouseBookWidget::~PermissionHouseBookWidget() = default;

const QList<int> &PermissionHouseBookWidget::itemNumbers()
{
    static const QList<int> ids = [] {
        QList<int> list;
        for (int id : kHouseBookItems)
            list << id;
        return list;
    }();
    return ids;
}

int PermissionHouseBookWidget::slotOf(int id) const
{
    // Gives -1 for an id the page does not have; callers must test it before indexing.
    return itemNumbers().indexOf(id);
}

void PermissionHouseBookWidget::addBoxs(QList<QCheckBox *> &boxList, QGridLayout *layout, int type,
                                        const QStringList &allList)
{
    // Makes one box per label and connects it at once. The click handler keeps the label as it
    // came in the list, not as it stands on the box, where setLiteralText() has set it;
    // setDeHaveChoose() goes through shownText() to read it back.
    boxList.clear();
    for (int i = 0; i < allList.size(); ++i) {
        auto *box = new QCheckBox(this);
        setLiteralText(box, allList.at(i));
        box->setMinimumHeight(30);
        box->setStyleSheet(QString::fromLatin1(kBoxStyle));
        layout->addWidget(box, i / 4, i % 4);
        boxList.append(box);
        const QString text = allList.at(i);
        connect(box, &QCheckBox::clicked, this, [this, type, text](bool checked) {
            // State boxes store the result of takeBracketText() and role boxes store the label
            // itself. setDeHaveChoose() must derive its code in the same way, or a stored choice
            // would not tick its box again.
            if (type == 1)
                sonBoxsChoose(SlotSaleStates, HouseBookSet_SqlTable::takeBracketText(text), checked);
            else if (type == 2)
                sonBoxsChoose(SlotRentStates, HouseBookSet_SqlTable::takeBracketText(text), checked);
            else if (type == 3)
                sonBoxsChoose(SlotReview, text, checked);
        });
    }
    // Made after the page: each is reached by Tab where it stands, under
    // its item, not after the rows below.
    for (QCheckBox *box : qAsConst(boxList))
        chainWhereItStands(box);
}

void PermissionHouseBookWidget::dealValueChange()
{
    for (int slot = 0; slot < kPermissionItemCount; ++slot) {
        connect(boxes[slot], &QCheckBox::clicked, this, [this, slot](bool checked) {
            // Store, follow, report, in this order: dependentsOf() may clear other maps or this
            // item's "sons", and the report has to include that.
            items[slot].insert(QStringLiteral("selected"), checked);
            dependentsOf(slot, checked);
            report();
        });
        if (CustomComboBox *combo = combos[slot]) {
            connect(combo, QOverload<int>::of(&QComboBox::activated), this, [this, slot](int index) {
                items[slot].insert(QStringLiteral("range"), index);
                report();
            });
        }
        // Only what the user types: the fill's setText is not reported.
        if (QLineEdit *edit = counts[slot]) {
            connect(edit, &QLineEdit::textEdited, this, [this, slot](const QString &text) {
                // Text that is not a number, such as an empty field, and a number past the int
                // range are both stored as 0.
                items[slot].insert(QStringLiteral("count"), text.toInt(nullptr, 10));
                report();
            });
        }
    }
}

// Used for clicks only. A fill makes the same calls itself, because it has to tick the group boxes
// from "sons" before the area is shown or cleared. Slots not named here have nothing that depends
// on them.
void PermissionHouseBookWidget::dependentsOf(int slot, bool selected)
{
    if (slot == SlotBaseMessage)
        followChange(selected);
    else if (slot == SlotSaleStates)
        changeFollow(ui->widget_stateSaleChoose, saleStateBoxes, SlotSaleStates, selected);
    else if (slot == SlotRentStates)
        changeFollow(ui->widget_stateRentChoose, rentStateBoxes, SlotRentStates, selected);
    else if (slot == SlotReview)
        changeFollow(ui->widget_highSeperate_review_range, roleBoxes, SlotReview, selected);
}

// Items 11 and 112 depend on item 9. Withdrawing it clears both in map and box before hiding their
// row; granting it only shows the row, so the user has to tick them anew. It does not report,
// which is left to the caller.
void PermissionHouseBookWidget::followChange(bool choose)
{
    if (choose) {
        ui->widget_modifyLouDong->show();
        return;
    }
    items[SlotLouDong].insert(QStringLiteral("selected"), false);
    items[SlotContact].insert(QStringLiteral("selected"), false);
    boxes[SlotLouDong]->setChecked(false);
    boxes[SlotContact]->setChecked(false);
    ui->widget_modifyLouDong->hide();
}

// Ticking the item only shows its group. Unticking clears the boxes and empties "sons" in the held
// map before hiding the area, so no choice stays behind out of sight.
void PermissionHouseBookWidget::changeFollow(QWidget *widget, QList<QCheckBox *> &boxList, int slot, bool choose)
{
    if (choose) {
        widget->show();
        return;
    }
    for (QCheckBox *box : boxList) {
        if (box->isChecked())
            box->setChecked(false);
    }
    items[slot].insert(QStringLiteral("sons"), QString());
    widget->hide();
}

void PermissionHouseBookWidget::sonBoxsChoose(int slot, const QString &code, bool checked)
{
    // Splitting an empty text gives one empty part, so the first choice is stored with a comma
    // before it: ticking "维护人" from nothing gives ",维护人", and unticking it gives the empty text
    // again. The comma does no harm when read back, as setDeHaveChoose() looks for whole parts.
    QStringList parts = jsonfields::text(items[slot].value(QStringLiteral("sons"))).split(QLatin1Char(','));
    if (checked)
        parts.append(code);
    else
        parts.removeAll(code);
    items[slot].insert(QStringLiteral("sons"), parts.join(QLatin1Char(',')));
    report();
}

// Ticks the boxes whose code is among the parts and unticks the rest, so nothing remains from the
// job shown before. Pass state as true for the sale and rent groups and false for the roles,
// matching what addBoxs() stores for them.
void PermissionHouseBookWidget::setDeHaveChoose(const QString &allSons, const QList<QCheckBox *> &list, bool state)
{
    const QStringList parts = allSons.split(QLatin1Char(','));
    for (QCheckBox *box : list) {
        const QString code = state ? HouseBookSet_SqlTable::takeBracketText(shownText(box->text())) : shownText(box->text());
        box->setChecked(parts.contains(code));
    }
}

void PermissionHouseBookWidget::setPermissionList(const QVariantList &list)
{
    QList<int> lacked;
    for (const QVariant &element : withLackedItems(list, itemNumbers(), &lacked)) {
        const QVariantMap map = jsonfields::record(element);
        const int slot = slotOf(jsonfields::number(map.value(QStringLiteral("id"))));
        if (slot < 0)
            continue;
        const bool selected = jsonfields::flag(map.value(QStringLiteral("selected")));
        const int range = jsonfields::number(map.value(QStringLiteral("range")));
        const QString sons = jsonfields::text(map.value(QStringLiteral("sons")));
        // The map is held before the follow steps, as changeFollow() may empty "sons" in it; the
        // other way round, the incoming text would come back.
        items[slot] = map;
        boxes[slot]->setChecked(selected);
        if (slot == SlotBaseMessage) {
            followChange(selected);
        } else if (slot == SlotSaleStates || slot == SlotRentStates) {
            QList<QCheckBox *> &group = slot == SlotSaleStates ? saleStateBoxes : rentStateBoxes;
            // For an item not granted the ticks are not read at all: changeFollow() clears the
            // group and "sons", whatever the list carried.
            if (selected)
                setDeHaveChoose(sons, group, true);
            changeFollow(slot == SlotSaleStates ? ui->widget_stateSaleChoose : ui->widget_stateRentChoose, group, slot,
                         selected);
        } else if (slot == SlotReview) {
            if (selected)
                setDeHaveChoose(sons, roleBoxes, false);
            changeFollow(ui->widget_highSeperate_review_range, roleBoxes, SlotReview, selected);
        }
        if (CustomComboBox *combo = combos[slot]) {
            showRangeByPosition(combo, range);
        }
        // setText does not emit textEdited, so the held count stays as the list gave it and
        // nothing is reported.
        if (QLineEdit *edit = counts[slot])
            edit->setText(QString::number(jsonfields::number(map.value(QStringLiteral("count")))));
    }
    // A count the job lacks shows none, as on a new page.
    for (int slot : qAsConst(lacked)) {
        // Done after the loop because followChange(false) writes "selected" into the maps of items
        // 11 and 112, which have to end up empty when the job lacks them.
        items[slot] = QVariantMap();
        if (QLineEdit *edit = counts[slot])
            edit->clear();
    }
}

QList<QVariantMap> PermissionHouseBookWidget::valueList() const
{
    // Copies the vector's maps in slot order, which is the order of itemNumbers().
    return QList<QVariantMap>(items.cbegin(), items.cend());
}

void PermissionHouseBookWidget::report()
{
    emit valueChange(valueList());
}
