#include "DayWorkHouseChooseWidget.h"
#include "ui_DayWorkChooseListForm.h"

#include "DayWorkHouseChooseItemView.h"

#include "storage/SearchParamValue.h"
#include "widgets/listing/HouseStoreSearch.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QLineEdit>
#include <QLocale>

namespace {

const int kChooserRows = 30;

QString number(double value)
{
    // Exact as stored, never in exponent form.
    return QLocale::c().toString(value, 'f', QLocale::FloatingPointShortest);
}

} // namespace

DayWorkHouseChooseWidget::DayWorkHouseChooseWidget(int type, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::DayWorkChooseListForm)
    , houseType(type)
{
    // The customer and contract tabs' form, with this tab's own name and
    // search hint.
    ui->setupUi(this);
    setObjectName(QStringLiteral("DayWorkHouseChooseWidget"));
    setAttribute(Qt::WA_StyledBackground);
    ui->widget->setAttribute(Qt::WA_StyledBackground);
    ui->lineEdit->setPlaceholderText(QStringLiteral("请输入房源信息搜索"));
    const int kind = houseType;
    storeSearch = new HouseStoreSearch([kind](const QString &key) { return queryListings(kind, key); }, this);
    connect(storeSearch, &HouseStoreSearch::found, this, [this](const QString &, const Houses &houses) {
        houseList = houses;
        showList();
    });
    connect(ui->lineEdit, &QLineEdit::textChanged, this, &DayWorkHouseChooseWidget::downloadHouse);
    DayWorkHouseChooseItemView::pressByKeys(ui->lineEdit, ui->contentScrollView);
}

DayWorkHouseChooseWidget::Houses DayWorkHouseChooseWidget::queryListings(int type, const QString &key)
{
    HouseMessage_DataSqlTable store;
    SearchParamValue param;
    param.keyword = key;
    // The rows show no count: the store stops after the page.
    return store.getFirstHouses(type == 1 ? 6 : 5, true, kChooserRows, param, QStringLiteral("id"), true,
                                {QStringLiteral("id"), QStringLiteral("types"), QStringLiteral("name"),
                                 QStringLiteral("buildingNo"), QStringLiteral("unitNo"), QStringLiteral("roomNo"),
                                 QStringLiteral("builtuparea"), QStringLiteral("price"), QStringLiteral("zuunit")});
}

DayWorkHouseChooseWidget::~DayWorkHouseChooseWidget() = default;

QLineEdit *DayWorkHouseChooseWidget::searchLine() const
{
    return ui->lineEdit;
}

void DayWorkHouseChooseWidget::setChooseList(const Houses &list)
{
    chooseList = list;
    downloadHouse(QString());
}

void DayWorkHouseChooseWidget::downloadHouse(const QString &text)
{
    storeSearch->search(text);
}

bool DayWorkHouseChooseWidget::isLoading() const
{
    return storeSearch->isWaiting();
}

QList<DayWorkHouseChooseItemView *> DayWorkHouseChooseWidget::rows() const
{
    return daywork::rowsOf<DayWorkHouseChooseItemView>(ui->contentScrollView);
}

int DayWorkHouseChooseWidget::judgeHouseIsChoose(RecordId id)
{
    for (int i = 0; i < chooseList.size(); ++i) {
        if (chooseList.at(i).id == id)
            return i;
    }
    return -1;
}

QString DayWorkHouseChooseWidget::titleOf(const HouseMessage_DataSqlTable::HouseMessageData &house)
{
    QString unit = QStringLiteral("-%1-").arg(house.unitNo);
    if (unit == QLatin1String("--1-"))
        unit = QStringLiteral("#");
    // In one pass: an estate called "100%1" must not become a placeholder.
    return QStringLiteral("%1%2%3%4").arg(house.name, house.buildingNo, unit, house.roomNo);
}

QString DayWorkHouseChooseWidget::infoOf(const HouseMessage_DataSqlTable::HouseMessageData &house)
{
    if (house.types == 1)
        return QStringLiteral("%1㎡ %2%3;").arg(number(house.builtuparea), number(house.price), house.zuunit);
    return QStringLiteral("%1㎡ %2万;").arg(number(house.builtuparea), number(house.price));
}

void DayWorkHouseChooseWidget::showList()
{
    ui->contentScrollView->clearItems();
    for (int i = 0; i < houseList.size(); ++i) {
        HouseMessage_DataSqlTable::HouseMessageData house = houseList.at(i);
        // The store empties both for an address the user may not see.
        if (house.buildingNo.isEmpty() && house.roomNo.isEmpty())
            continue;
        const QString title = titleOf(house);
        const QString info = infoOf(house);
        house.showText = QStringLiteral("%1 %2").arg(title, info);
        auto *row = new DayWorkHouseChooseItemView(this);
        ui->contentScrollView->addItem(i, row);
        // The listings are the local store's, kept by the ids it was synced with.
        const RecordId id = house.id;
        row->setItemData(id, title.toHtmlEscaped(), info, judgeHouseIsChoose(id) != -1);
        connect(row, &DayWorkHouseChooseItemView::chooseID, this, [this, house](RecordId id) {
            if (judgeHouseIsChoose(id) != -1)
                return;
            chooseList.append(house);
            emit chooseValueChange(chooseList);
        });
        connect(row, &DayWorkHouseChooseItemView::removeID, this, [this](RecordId id) {
            const int at = judgeHouseIsChoose(id);
            if (at == -1)
                return;
            chooseList.removeAt(at);
            emit chooseValueChange(chooseList);
        });
    }
    emit rowsShown();
}
