#include "widgets/rights/PermissionHouseBookWidget.h"
#include "widgets/rights/RightsRange.h"
#include "widgets/controls/LiteralText.h"

#include "storage/HouseBookSet_SqlTable.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/rights/RightsPageRows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// One permission item of the page and its controls.
struct PermissionItemSpec
{
    int id;
    const char *box;
    const char *text;
    const char *caption;   // a label before the range, or null
    int rangeEntries;      // 0 none, 2 company and store, 3 with "仅自己"
    const char *combo;
    const char *count;     // the count field, or null
    const char *unit;
};

const char kBoxStyle[] =
    "QCheckBox {spacing: 5px;}QCheckBox::indicator {width: 14px;height: 14px;}"
    "QCheckBox::indicator:unchecked {image: url(:/res/uncheck.png);}"
    "QCheckBox::indicator:unchecked:hover {image: url(:/res/check_hover.png);}"
    "QCheckBox::indicator:checked {image: url(:/res/check.png);}";

// Slots of the items that govern a dependent row or group, and of those rows.
enum PermissionSlot { SlotBaseMessage = 2, SlotLouDong = 4, SlotSaleStates = 14, SlotRentStates = 16, SlotReview = 22,
            SlotContact = 31 };

const PermissionItemSpec kPermissionItems[] = {
    {7, "checkBox_addHouse", "录入新房源", nullptr, 0, nullptr, nullptr,  nullptr},
    {8, "checkBox_ownerHouse", "修改自己房源", nullptr, 0, nullptr, nullptr,  nullptr},
    {9, "checkBox_modifyBaseMessage", "修改公盘基本信息", nullptr, 0, nullptr, nullptr,  nullptr},
    {10, "checkBox_modifyPhotos", "修改公盘图片", nullptr, 0, nullptr, nullptr,  nullptr},
    {11, "checkBox_modifyLouDong", "修改公盘楼栋号", nullptr, 0, nullptr, nullptr,  nullptr},
    {12, "checkBox_downloadPhotos", "下载房源图片", nullptr, 0, nullptr, nullptr,  nullptr},
    {29, "checkBox_seeCompanyNum", "限制公盘每天查看条数", nullptr, 0, nullptr, "lineEdit_seeCompanyNum",  "条"},
    {30, "checkBox_companyMustFollow", "公盘查看必跟进", nullptr, 0, nullptr, nullptr,  nullptr},
    {31, "checkBox_seePrivateHouseLouDong", "查看私盘楼栋号", nullptr, 2, "comboBox_seePrivateHouseLouDong", nullptr,
      nullptr},
    {32, "checkBox_seePrivateHouseTel", "查看私盘电话号码", nullptr, 2, "comboBox_seePrivateHouseTel", nullptr, 
     nullptr},
    {33, "checkBox_privateHouseMustFollow", "私盘查看必跟进", nullptr, 0, nullptr, nullptr,  nullptr},
    {34, "checkBox_privateHouseChange", "私盘多少天后自动转化为公盘", nullptr, 0, nullptr, "lineEdit_privateHouseChange",
      "天"},
    {36, "checkBox_deleteHouse", "删除房源", nullptr, 3, "comboBox_deleteHouse", nullptr,  nullptr},
    {37, "checkBox_modifyHouseCommunity", "修改房源所在小区", nullptr, 3, "comboBox_modifyHouseCommunity", nullptr,
      nullptr},
    {114, "checkBox_seeSaleStateHouse", "可查看出售状态房源", nullptr, 3, "comboBox_seeSaleStateHouse", nullptr, 
     nullptr},
    {48, "checkBox_modifyHouseSaleState", "修改出售房源状态", nullptr, 3, "comboBox_modifyHouseSaleState", nullptr,
      nullptr},
    {115, "checkBox_seeRentStateHouse", "可查看出租状态房源", nullptr, 3, "comboBox_seeRentStateHouse", nullptr, 
     nullptr},
    {59, "checkBox_modifyHouseRentState", "修改出租房源状态", nullptr, 3, "comboBox_modifyHouseRentState", nullptr,
      nullptr},
    {62, "checkBox_houseDescribe_push", "房源推广-推送房源", nullptr, 3, "comboBox_houseDescribe_push", nullptr, 
     nullptr},
    {63, "checkBox_houseDescribe_edit", "房源推广-编辑", nullptr, 3, "comboBox_houseDescribe_edit", nullptr, 
     nullptr},
    {64, "checkBox_houseDescribe_addEvelate", "房源推广-添加房源评价", nullptr, 0, nullptr, nullptr,  nullptr},
    {84, "checkBox_houseDescribe_deleteEvelate", "房源推广-删除房源评价", nullptr, 3,
     "comboBox_houseDescribe_deleteEvelate", nullptr,  nullptr},
    {99, "checkBox_highSeperate_review", "团队协作-信息审核", nullptr, 0, nullptr, nullptr,  nullptr},
    {100, "checkBox_highSepeate_report_review", "团队协作-举报审核", nullptr, 0, nullptr, nullptr,  nullptr},
    {101, "checkBox_privateHouseUpperLimit", "私盘拥有上限", nullptr, 0, nullptr, "lineEdit_privateHouseUpperLimit",
      "条"},
    {102, "checkBox_watchSuoPanHouse", "查看锁盘房源", "可查看锁盘范围：", 2, "comboBox_watchSuoPanHouse", nullptr,
      nullptr},
    {103, "checkBox_privateToPublic", "私盘转公盘", "可操作房源：", 2, "comboBox_privateToPublic", nullptr, 
     nullptr},
    {104, "checkBox_fenPeiWeiHuPeople", "团队协作-分配维护人", "可操作房源：", 2, "comboBox_fenPeiWeiHuPeople", nullptr,
      nullptr},
    {108, "checkBox_house_suopan", "房源锁盘", nullptr, 3, "comboBox_house_suopan", nullptr,  nullptr},
    {109, "checkBox_house_fenpan", "房源封盘", nullptr, 3, "comboBox_house_fenpan", nullptr,  nullptr},
    {110, "checkBox_house_zhiding", "房源置顶", nullptr, 3, "comboBox_house_zhiding", nullptr,  nullptr},
    {112, "checkBox_modifyContact", "修改公盘联系人信息", nullptr, 0, nullptr, nullptr,  nullptr},
};
constexpr int kPermissionItemCount = int(sizeof(kPermissionItems) / sizeof(kPermissionItems[0]));

} // namespace

PermissionHouseBookWidget::PermissionHouseBookWidget(QWidget *parent)
    : QWidget(parent)
    , items(kPermissionItemCount)
    , boxes(kPermissionItemCount, nullptr)
    , combos(kPermissionItemCount, nullptr)
    , counts(kPermissionItemCount, nullptr)
{
    buildPage();

    // The state boxes carry the labels the company gave the grades.
    {
        HouseBookSet_SqlTable set(this);
        const QVariantMap cache = set.readSet();
        QStringList sale, rent;
        for (const char *letter : {"A", "B", "C", "D"}) {
            sale << set.getStateTitle(true, QString::fromLatin1(letter), cache);
            rent << set.getStateTitle(false, QString::fromLatin1(letter), cache);
        }
        sale << QStringLiteral("暂不售") << QStringLiteral("电话无效") << QStringLiteral("成交") << QStringLiteral("已售")
             << QStringLiteral("无效");
        rent << QStringLiteral("暂不租") << QStringLiteral("电话无效") << QStringLiteral("成交") << QStringLiteral("已租")
             << QStringLiteral("无效");
        addBoxs(saleStateBoxes, gridLayout_saleStateChoose, 1, sale);
        addBoxs(rentStateBoxes, gridLayout_rentStateChoose, 2, rent);
    }
    addBoxs(roleBoxes, gridLayout_highSeperate_review_range, 3,
            {QStringLiteral("维护人"), QStringLiteral("委托人"), QStringLiteral("实勘人"), QStringLiteral("钥匙人"),
             QStringLiteral("独家代理人"), QStringLiteral("成交人")});
    dealValueChange();
}

PermissionHouseBookWidget::~PermissionHouseBookWidget() = default;

const QList<int> &PermissionHouseBookWidget::itemIds()
{
    static const QList<int> ids = [] {
        QList<int> list;
        for (const PermissionItemSpec &item : kPermissionItems)
            list << item.id;
        return list;
    }();
    return ids;
}

int PermissionHouseBookWidget::slotOf(int id) const
{
    return itemIds().indexOf(id);
}

void PermissionHouseBookWidget::buildPage()
{
    setStyleSheet(QStringLiteral("#PermissionHouseBookWidget{background:white;}QWidget{font: 14px \"微软雅黑\";"
                                 "color: rgb(80, 80, 80);}QLineEdit{border:1px solid rgb(221, 221, 221);}")
                  + QString::fromLatin1(kRightsComboStyle));
    setObjectName(QStringLiteral("PermissionHouseBookWidget"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    auto *contents = new QWidget(scrollArea);
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setStyleSheet(QStringLiteral("#scrollAreaWidgetContents{background:white;}"));
    auto *column = new QVBoxLayout(contents);
    column->setContentsMargins(45, 15, 20, 15);
    column->setSpacing(5);
    scrollArea->setWidget(contents);
    outer->addWidget(scrollArea);

    const QList<int> shown{7, 8, 36, 9, 11, 10, 37, 12, 29, 30, 101, 31, 32, 33, 34, 114, 48,
                           115, 59, 108, 109, 110, 62, 63, 64, 84, 104, 99, 100, 102, 103};
    for (const int id : shown) {
        const int slot = slotOf(id);
        QWidget *row = buildRow(slot, column);
        if (id == 11) {
            // Items 11 and 112 share one row, which item 9 shows or hides.
            widget_modifyLouDong = row;
            row->setObjectName(QStringLiteral("widget_modifyLouDong"));
            auto *line = static_cast<QHBoxLayout *>(row->layout());
            const PermissionItemSpec &contact = kPermissionItems[SlotContact];
            auto *box = new QCheckBox(QString::fromUtf8(contact.text), row);
            box->setObjectName(QString::fromLatin1(contact.box));
            box->setStyleSheet(QString::fromLatin1(kBoxStyle));
            box->setCursor(Qt::PointingHandCursor);
            box->setMinimumHeight(30);
            boxes[SlotContact] = box;
            line->insertWidget(line->count() - 1, box);
        } else if (id == 114) {
            widget_stateSaleChoose = buildGroup("widget_stateSaleChoose", gridLayout_saleStateChoose, column);
            gridLayout_saleStateChoose->setObjectName(QStringLiteral("gridLayout_saleStateChoose"));
        } else if (id == 115) {
            widget_stateRentChoose = buildGroup("widget_stateRentChoose", gridLayout_rentStateChoose, column);
            gridLayout_rentStateChoose->setObjectName(QStringLiteral("gridLayout_rentStateChoose"));
        } else if (id == 99) {
            widget_highSeperate_review_range =
                buildGroup("widget_highSeperate_review_range", gridLayout_highSeperate_review_range, column);
            gridLayout_highSeperate_review_range->setObjectName(QStringLiteral("gridLayout_highSeperate_review_range"));
        }
    }
    column->addStretch(1);
}

QWidget *PermissionHouseBookWidget::buildRow(int slot, QVBoxLayout *column)
{
    const PermissionItemSpec &item = kPermissionItems[slot];
    auto *row = new QWidget(column->parentWidget());
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(20);
    auto *box = new QCheckBox(QString::fromUtf8(item.text), row);
    box->setObjectName(QString::fromLatin1(item.box));
    box->setStyleSheet(QString::fromLatin1(kBoxStyle));
    box->setCursor(Qt::PointingHandCursor);
    box->setMinimumHeight(30);
    boxes[slot] = box;
    line->addWidget(box);
    if (item.caption)
        line->addWidget(new QLabel(QString::fromUtf8(item.caption), row));
    if (item.rangeEntries > 0) {
        auto *combo = new CustomComboBox(row);
        combo->setObjectName(QString::fromLatin1(item.combo));
        addRangeEntries(combo, item.rangeEntries);
        combo->setComboItemHeight(30);
        combo->setFixedSize(120, 30);
        combo->setCursor(Qt::PointingHandCursor);
        combos[slot] = combo;
        line->addWidget(combo);
    }
    if (item.count) {
        auto *edit = new QLineEdit(row);
        edit->setObjectName(QString::fromLatin1(item.count));
        edit->setFixedSize(60, 30);
        edit->setAlignment(Qt::AlignCenter);
        // A count is a whole number: "5.5" or "-5" is refused and said,
        // never stored as 55 or 5.
        acceptCounts(edit);
        counts[slot] = edit;
        auto *unitRow = new QHBoxLayout;
        unitRow->setSpacing(3);
        unitRow->addWidget(edit);
        unitRow->addWidget(new QLabel(QString::fromUtf8(item.unit), row));
        line->addLayout(unitRow);
    }
    line->addStretch(1);
    column->addWidget(row);
    return row;
}

QWidget *PermissionHouseBookWidget::buildGroup(const char *name, QGridLayout *&grid, QVBoxLayout *column)
{
    auto *group = new QWidget(column->parentWidget());
    group->setObjectName(QString::fromLatin1(name));
    grid = new QGridLayout(group);
    grid->setContentsMargins(25, 0, 0, 5);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(0);
    column->addWidget(group);
    return group;
}

void PermissionHouseBookWidget::addBoxs(QList<QCheckBox *> &boxList, QGridLayout *layout, int type,
                                        const QStringList &allList)
{
    boxList.clear();
    for (int i = 0; i < allList.size(); ++i) {
        auto *box = new QCheckBox(literalAmpersands(allList.at(i)), this);
        box->setMinimumHeight(30);
        box->setStyleSheet(QString::fromLatin1(kBoxStyle));
        box->setCursor(Qt::PointingHandCursor);
        layout->addWidget(box, i / 4, i % 4);
        boxList.append(box);
        const QString text = allList.at(i);
        connect(box, &QCheckBox::clicked, this, [this, type, text](bool checked) {
            if (type == 1)
                sonBoxsChoose(SlotSaleStates, HouseBookSet_SqlTable::takeBracketText(text), checked);
            else if (type == 2)
                sonBoxsChoose(SlotRentStates, HouseBookSet_SqlTable::takeBracketText(text), checked);
            else if (type == 3)
                sonBoxsChoose(SlotReview, text, checked);
        });
    }
}

void PermissionHouseBookWidget::dealValueChange()
{
    for (int slot = 0; slot < kPermissionItemCount; ++slot) {
        connect(boxes[slot], &QCheckBox::clicked, this, [this, slot](bool checked) {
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
                items[slot].insert(QStringLiteral("count"), text.toInt(nullptr, 10));
                report();
            });
        }
    }
}

void PermissionHouseBookWidget::dependentsOf(int slot, bool selected)
{
    if (slot == SlotBaseMessage)
        followChange(selected);
    else if (slot == SlotSaleStates)
        changeFollow(widget_stateSaleChoose, saleStateBoxes, SlotSaleStates, selected);
    else if (slot == SlotRentStates)
        changeFollow(widget_stateRentChoose, rentStateBoxes, SlotRentStates, selected);
    else if (slot == SlotReview)
        changeFollow(widget_highSeperate_review_range, roleBoxes, SlotReview, selected);
}

void PermissionHouseBookWidget::followChange(bool choose)
{
    if (choose) {
        widget_modifyLouDong->show();
        return;
    }
    items[SlotLouDong].insert(QStringLiteral("selected"), false);
    items[SlotContact].insert(QStringLiteral("selected"), false);
    boxes[SlotLouDong]->setChecked(false);
    boxes[SlotContact]->setChecked(false);
    widget_modifyLouDong->hide();
}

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
    QStringList parts = items[slot].value(QStringLiteral("sons")).toString().split(QLatin1Char(','));
    if (checked)
        parts.append(code);
    else
        parts.removeAll(code);
    items[slot].insert(QStringLiteral("sons"), parts.join(QLatin1Char(',')));
    report();
}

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
    for (const QVariant &element : list) {
        const QVariantMap map = element.toMap();
        const int slot = slotOf(map.value(QStringLiteral("id")).toInt());
        if (slot < 0)
            continue;
        const bool selected = map.value(QStringLiteral("selected")).toBool();
        const int range = map.value(QStringLiteral("range")).toInt();
        const QString sons = map.value(QStringLiteral("sons")).toString();
        items[slot] = map;
        boxes[slot]->setChecked(selected);
        if (slot == SlotBaseMessage) {
            followChange(selected);
        } else if (slot == SlotSaleStates || slot == SlotRentStates) {
            QList<QCheckBox *> &group = slot == SlotSaleStates ? saleStateBoxes : rentStateBoxes;
            if (selected)
                setDeHaveChoose(sons, group, true);
            changeFollow(slot == SlotSaleStates ? widget_stateSaleChoose : widget_stateRentChoose, group, slot,
                         selected);
        } else if (slot == SlotReview) {
            if (selected)
                setDeHaveChoose(sons, roleBoxes, false);
            changeFollow(widget_highSeperate_review_range, roleBoxes, SlotReview, selected);
        }
        if (CustomComboBox *combo = combos[slot]) {
            showRangeByPosition(combo, range);
        }
        if (QLineEdit *edit = counts[slot])
            edit->setText(QString::number(map.value(QStringLiteral("count")).toInt()));
    }
}

QList<QVariantMap> PermissionHouseBookWidget::valueList() const
{
    return QList<QVariantMap>(items.cbegin(), items.cend());
}

void PermissionHouseBookWidget::report()
{
    emit valueChange(valueList());
}
