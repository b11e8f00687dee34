/*
 * Lets the user search the locally stored listings and pick the one a contract is linked to. Each
 * change of the search text queries the local table again and rebuilds the rows, with a fixed
 * entry for the signing agent at the end. A row reports a press or a request to view its listing;
 * the chooser turns the first into choosePeople and the second into the listing's detail page.
 * Choosing by key goes through the same choose() call and relies on row numbers matching
 * resultList.
 */
#include "contract/list/ChooseHouseProvicerWidget.h"
#include "widgets/keyboard/TypedWork.h"

#include "storage/SearchParamValue.h"
#include "widgets/keyboard/RowKeys.h"
#include "widgets/listing/HouseDetailOpener.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Both texts together mark the special entry: signerEntry writes them and isSignerEntry compares
// them, so the two methods must go on sharing these constants. They are read as UTF-8 bytes, hence
// fromUtf8 at each use.
const char kSignerName[] = "签约人提供";
const char kSignerAuthor[] = "签约人";

bool isSignerEntry(const HouseMessage_DataSqlTable::HouseMessageData &house)
{
    return house.name == QString::fromUtf8(kSignerName) && house.author == QString::fromUtf8(kSignerAuthor);
}

} // namespace

ChooseHouseProvicerItemView::ChooseHouseProvicerItemView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ChooseHouseProvicerItemView"));
    resize(571, 40);
    setFixedHeight(40);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#ChooseHouseProvicerItemView{background:white;}*{font: 14px \"微软雅黑\";}"));
    auto *top = new QVBoxLayout(this);
    top->setObjectName(QStringLiteral("verticalLayout"));
    top->setSpacing(0);
    top->setContentsMargins(0, 0, 0, 1);
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("widget"));
    auto *row = new QHBoxLayout(body);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    row->setContentsMargins(10, 0, 10, 0);
    nameLabel = new QLabel(body);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    nameLabel->setTextFormat(Qt::RichText);
    pushButton = new QPushButton(QStringLiteral("查看房源"), body);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    pushButton->setMaximumWidth(85);
    pushButton->setCursor(Qt::PointingHandCursor);
    pushButton->setStyleSheet(QStringLiteral("QPushButton{border:0px;color: rgb(12,123,245);}"));
    auto *label_2 = new QLabel(body);
    label_2->setObjectName(QStringLiteral("label_2"));
    label_2->setMaximumSize(15, 30);
    label_2->setStyleSheet(QStringLiteral("border-image:url(:/res/icon_house_right.png);"));
    row->addWidget(nameLabel, 1);
    row->addWidget(pushButton);
    row->addWidget(label_2);
    top->addWidget(body);
    // A listing without a valid id has no detail page to open, so the click is dropped here.
    connect(pushButton, &QPushButton::clicked, this, [this] {
        if (house.id.isValid())
            emit goToHouseDetail(house);
    });
}

void ChooseHouseProvicerItemView::setHouseData(const House &model)
{
    house = model;
    // Estate names, rooms and agents are the company's own texts: escaped.
    if (isSignerEntry(model)) {
        nameLabel->setText(QStringLiteral("<span style=\"font-size:15px;color:#0c7bf5;\">%1</span>")
                               .arg(model.name.toHtmlEscaped()));
        // The entry stands for no stored listing, so there is nothing to view.
        pushButton->hide();
        return;
    }
    pushButton->show();
    // The three values go into one arg() call, which fills the markers in a single pass; chained
    // calls would also replace a %2 that happens to stand in an estate name. Building 3, unit 2,
    // room 501 gives 3-2-501 after the name.
    nameLabel->setText(QStringLiteral("<span style=\"font-size:15px;color:#0c7bf5;\">%1 %2</span>"
                                      "<span style=\"font-size:12px;color:#3c3c00;\">(%3提供)</span>")
                           .arg(model.name.toHtmlEscaped(),
                                (model.buildingNo + ChooseHouseProvicerWidget::unitPart(model.unitNo) + model.roomNo)
                                    .toHtmlEscaped(),
                                model.author.toHtmlEscaped()));
}

// A left press on the detail button is taken by that button and does not reach this handler, so
// viewing a listing does not choose it.
void ChooseHouseProvicerItemView::mousePressEvent(QMouseEvent *event)
{
    emit clickItem(house);
    QWidget::mousePressEvent(event);
}

ChooseHouseProvicerWidget::ChooseHouseProvicerWidget(int houseKind, QWidget *parent)
    : QWidget(parent), kind(houseKind)
{
    setObjectName(QStringLiteral("ChooseHouseProvicerWidget"));
    resize(433, 644);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#ChooseHouseProvicerWidget{background:white;}*{font: 14px \"微软雅黑\";}"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("widget"));
    bar->setFixedHeight(40);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setObjectName(QStringLiteral("horizontalLayout"));
    barLayout->setSpacing(0);
    barLayout->setContentsMargins(0, 0, 0, 1);
    lineEdit = new QLineEdit(bar);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setPlaceholderText(QStringLiteral("请输入房源信息搜索提供人"));
    lineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    lineEdit->setStyleSheet(QStringLiteral("QLineEdit{border:1px solid rgb(221,221,221);}"));
    lineEdit->setMinimumHeight(39);
    toolButton = new QToolButton(bar);
    toolButton->setObjectName(QStringLiteral("toolButton"));
    toolButton->setText(QStringLiteral("搜索"));
    toolButton->setMaximumWidth(60);
    toolButton->setMinimumHeight(39);
    toolButton->setCursor(Qt::PointingHandCursor);
    toolButton->setStyleSheet(QStringLiteral("QToolButton{border:0px;color:white;background: rgb(12,145,235);}"));
    barLayout->addWidget(lineEdit);
    barLayout->addWidget(toolButton);
    layout->addWidget(bar);
    resultListWidget = new ScrollListWidget(this);
    resultListWidget->setObjectName(QStringLiteral("resultListWidget"));
    layout->addWidget(resultListWidget, 1);

    // The first fill runs from the event loop after 50 ms, not in the constructor. With this as
    // context it is dropped if the chooser is destroyed before then.
    QTimer::singleShot(50, this, [this] { deal_textChange(QString()); });
    connect(lineEdit, &QLineEdit::textChanged, this, &ChooseHouseProvicerWidget::deal_textChange);
    // The range check turns a row number without a result, such as -1, into no choice.
    chooseRowsByKeys(lineEdit, resultListWidget, [this](int row) {
        if (row >= 0 && row < resultList.size())
            choose(resultList.at(row));
    });
}

ChooseHouseProvicerWidget::~ChooseHouseProvicerWidget() = default;

void ChooseHouseProvicerWidget::choose(const House &house)
{
    // The listing is captured by value, so the signal carries it whatever becomes of the row or of
    // resultList in the meantime.
    handOverChosen(this, [this, house] { emit choosePeople(house); });
}

ChooseHouseProvicerWidget::House ChooseHouseProvicerWidget::signerEntry()
{
    House house;
    house.name = QString::fromUtf8(kSignerName);
    house.author = QString::fromUtf8(kSignerAuthor);
    return house;
}

QString ChooseHouseProvicerWidget::unitPart(const QString &unitNo)
{
    // For unit 2 part is -2- and is returned as it is. For unit -1 it becomes --1-, the one value
    // turned into #, so building 3 and room 501 read 3#501.
    const QString part = QStringLiteral("-%1-").arg(unitNo);
    return part == QStringLiteral("--1-") ? QStringLiteral("#") : part;
}

QString ChooseHouseProvicerWidget::houseText(const House &house)
{
    return house.name + house.buildingNo + unitPart(house.unitNo) + house.roomNo;
}

void ChooseHouseProvicerWidget::deal_textChange(const QString &txt)
{
    auto *store = new HouseMessage_DataSqlTable(this);
    SearchParamValue criteria;
    criteria.keyword = txt;
    resultList = store->getHouseList(kind, 0, true, 1, 100, criteria, QStringLiteral("id"), true, QStringList());
    // resultList holds the listings by value, so the table object is no longer needed; without
    // deleteLater() one would pile up under this widget for each keystroke.
    store->deleteLater();
    // Appended after the matches, so it is there even when the search finds none: with three
    // matches they are rows 0 to 2 and this is row 3.
    resultList.append(signerEntry());
    resultListWidget->clearItems();
    for (int i = 0; i < resultList.size(); ++i) {
        const House house = resultList.at(i);
        auto *row = new ChooseHouseProvicerItemView(this);
        row->setHouseData(house);
        resultListWidget->addItem(i, row);
        connect(row, &ChooseHouseProvicerItemView::goToHouseDetail, this, &ChooseHouseProvicerWidget::openDetail);
        connect(row, &ChooseHouseProvicerItemView::clickItem, this, [this, house] { choose(house); });
    }
}

void ChooseHouseProvicerWidget::openDetail(const House &house)
{
    if (house.id.isValid())
        openHouseDetailById(this, house.id);
}
