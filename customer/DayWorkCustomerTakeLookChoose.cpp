#include "customer/DayWorkCustomerTakeLookChoose.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "storage/BaseSqlObject.h"
#include "widgets/LatestRequest.h"
#include "widgets/OmitLabel.h"
#include "widgets/QProgressIndicator.h"
#include "widgets/ScrollListWidget.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const char kTagIndicator[] = "QCheckBox::indicator{width:30px;height:30px;}"
                             "QCheckBox::indicator:unchecked{image:url(:/res/icon_tag_unchecked.png);}"
                             "QCheckBox::indicator:checked{image:url(:/res/icon_tag_checked.png);}";
const char kTabOn[] = "border:0px;border-bottom:3px solid rgb(12, 145, 235);color: rgb(12, 145, 235);"
                      "font: 15px \"微软雅黑\";";
const char kTabOff[] = "border:0px;border-bottom:3px solid rgb(245, 245, 245);color: rgb(140, 140, 140);"
                       "font: 15px \"微软雅黑\";";

} // namespace

// --- a customer row ---

DayWorkCustomerTakeLookChooseItemView::DayWorkCustomerTakeLookChooseItemView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DayWorkCustomerTakeLookChooseItemView"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#DayWorkCustomerTakeLookChooseItemView{background:white;"
                                 "border-bottom:1px solid rgb(221, 221, 221);}QWidget{font: 14px \"微软雅黑\";}"));
    setMinimumHeight(50);
    setMaximumHeight(50);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *top = new QWidget(this);
    top->setFixedHeight(50);
    auto *line = new QHBoxLayout(top);
    line->setContentsMargins(10, 0, 5, 0);
    line->setSpacing(5);
    checkBox = new QCheckBox(top);
    checkBox->setObjectName(QStringLiteral("checkBox"));
    checkBox->setMaximumWidth(30);
    checkBox->setCursor(Qt::PointingHandCursor);
    checkBox->setStyleSheet(QString::fromLatin1(kTagIndicator));
    line->addWidget(checkBox);
    label_title = new QLabel(QStringLiteral("小区名"), top);
    label_title->setObjectName(QStringLiteral("label_title"));
    label_title->setTextFormat(Qt::RichText);
    line->addWidget(label_title, 1);
    label_des = new OmitLabel(top);
    label_des->setObjectName(QStringLiteral("label_des"));
    label_des->setText(QStringLiteral("信息"));
    label_des->setStyleSheet(QStringLiteral("color: rgb(80, 80, 80);"));
    line->addWidget(label_des, 1);
    column->addWidget(top);
    widget_house = new QWidget(this);
    widget_house->setObjectName(QStringLiteral("widget_house"));
    verticalLayout_house = new QVBoxLayout(widget_house);
    verticalLayout_house->setContentsMargins(40, 0, 0, 0);
    verticalLayout_house->setSpacing(0);
    column->addWidget(widget_house);
    connect(checkBox, &QCheckBox::stateChanged, this, &DayWorkCustomerTakeLookChooseItemView::checkChanged);
}

DayWorkCustomerTakeLookChooseItemView::~DayWorkCustomerTakeLookChooseItemView() = default;

void DayWorkCustomerTakeLookChooseItemView::setData(int id, const QString &title, const QString &des,
                                                    const QList<QVariantMap> &chosenHouses, bool isChosen)
{
    label_title->setText(title);
    label_des->setOmitText(des, QString());
    checkBox->setChecked(isChosen);
    customerId = id;
    chosen = chosenHouses;
    if (isChosen)
        download_customerTakeLook();
}

void DayWorkCustomerTakeLookChooseItemView::checkChanged(int state)
{
    if (customerId <= 0)
        return;
    if (state == Qt::Checked) {
        if (viewed.isEmpty())
            download_customerTakeLook();
        else
            showTakeLookHouse(true);
        emit chooseID(customerId, chosen);
    } else {
        showTakeLookHouse(false);
        emit removeID(customerId);
    }
}

void DayWorkCustomerTakeLookChooseItemView::download_customerTakeLook()
{
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadSuccess, this, &DayWorkCustomerTakeLookChooseItemView::dealTakeLookList);
    request->download(api::app_clientdaikanposts,
                      FormBody().add(QStringLiteral("id"), customerId).add(QStringLiteral("type"), 0));
}

void DayWorkCustomerTakeLookChooseItemView::dealTakeLookList(const QJsonValue &value)
{
    viewed.clear();
    if (value.isArray()) {
        for (const QJsonValue &record : value.toArray()) {
            const QJsonValue houses = record.toObject().value(QStringLiteral("matchhouse"));
            if (!record.isObject() || !houses.isArray())
                continue;
            for (const QJsonValue &house : houses.toArray()) {
                if (house.isObject())
                    viewed << house.toObject().toVariantMap();
            }
        }
    }
    showTakeLookHouse(true);
}

void DayWorkCustomerTakeLookChooseItemView::showTakeLookHouse(bool show)
{
    for (QCheckBox *box : boxes) {
        verticalLayout_house->removeWidget(box);
        box->deleteLater();
    }
    boxes.clear();
    const QList<QVariantMap> houses = show ? viewed : QList<QVariantMap>();
    for (const QVariantMap &house : houses) {
        auto *box = new QCheckBox(house.value(QStringLiteral("name")).toString(), widget_house);
        box->setFixedHeight(35);
        box->setCursor(Qt::PointingHandCursor);
        box->setStyleSheet(QStringLiteral("color: rgb(60, 60, 60);") + QString::fromLatin1(kTagIndicator));
        box->setChecked(chosen.contains(house));
        connect(box, &QCheckBox::stateChanged, this, [this, house](int state) {
            if (state == Qt::Checked)
                chosen << house;
            else
                chosen.removeOne(house);
            emit valueChange(customerId, chosen);
        });
        verticalLayout_house->addWidget(box);
        boxes << box;
    }
    const int height = 35 * houses.size() + 50;
    setMinimumHeight(height);
    setMaximumHeight(height);
    emit housesShown();
}

void DayWorkCustomerTakeLookChooseItemView::mousePressEvent(QMouseEvent *event)
{
    if (customerId > 0)
        emit clickItem();
    checkBox->setChecked(!checkBox->isChecked());
    QWidget::mousePressEvent(event);
}

// --- a tab's list ---

DayWorkCustomerTakeLookChooseWidget::DayWorkCustomerTakeLookChooseWidget(int type, QWidget *parent)
    : QWidget(parent)
    , customerType(type)
{
    setObjectName(QStringLiteral("DayWorkCustomerTakeLookChooseWidget"));
    resize(425, 584);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#DayWorkCustomerTakeLookChooseWidget{background:white;}"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    lineEdit = new QLineEdit(this);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setFixedHeight(40);
    lineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    lineEdit->setPlaceholderText(QStringLiteral("请输入客户姓名搜索"));
    lineEdit->setStyleSheet(QStringLiteral("border:0px;border-bottom:1px solid rgb(221, 221, 221);"
                                           "font: 14px \"微软雅黑\";padding-left:10px;"));
    layout->addWidget(lineEdit);
    contentScrollView = new ScrollListWidget(this);
    contentScrollView->setObjectName(QStringLiteral("contentScrollView"));
    layout->addWidget(contentScrollView, 1);
    request = new LatestRequest(this);
    connect(request, &LatestRequest::succeeded, this, &DayWorkCustomerTakeLookChooseWidget::deal_CustomerList);
    connect(request, &LatestRequest::finished, this, [this] {
        if (overlay)
            overlay->stopAnimation();
    });
    connect(lineEdit, &QLineEdit::textChanged, this, &DayWorkCustomerTakeLookChooseWidget::downloadCustomer);
}

DayWorkCustomerTakeLookChooseWidget::~DayWorkCustomerTakeLookChooseWidget() = default;

QList<DayWorkCustomerTakeLookChooseItemView *> DayWorkCustomerTakeLookChooseWidget::rows() const
{
    QList<DayWorkCustomerTakeLookChooseItemView *> list;
    for (QWidget *item : contentScrollView->items()) {
        if (auto *row = qobject_cast<DayWorkCustomerTakeLookChooseItemView *>(item))
            list << row;
    }
    return list;
}

void DayWorkCustomerTakeLookChooseWidget::setChooseList(const QList<QVariantMap> &list)
{
    choice = list;
    downloadCustomer(QString());
}

void DayWorkCustomerTakeLookChooseWidget::downloadCustomer(const QString &text)
{
    FormBody body;
    body.add(QStringLiteral("type"), customerType).add(QStringLiteral("gongsitype"), 1);
    if (!text.isEmpty())
        body.add(QStringLiteral("name"), text);
    // One overlay for the searches under way; it goes with the newest's end.
    if (!overlay)
        overlay = QProgressIndicator::showWaitOverlay(contentScrollView, false, QString());
    request->post(api::app_clientposts, body);
}

void DayWorkCustomerTakeLookChooseWidget::deal_CustomerList(const QJsonValue &value)
{
    customers.clear();
    const QJsonValue data = value.toObject().value(QStringLiteral("data"));
    if (value.isObject() && data.isArray()) {
        for (const QJsonValue &element : data.toArray()) {
            if (element.isObject())
                customers << element.toObject().toVariantMap();
        }
    }
    showList();
}

int DayWorkCustomerTakeLookChooseWidget::judgeHouseIsChoose(int id)
{
    for (int i = 0; i < choice.size(); ++i) {
        if (choice.at(i).value(QStringLiteral("id")).toInt() == id)
            return i;
    }
    return -1;
}

void DayWorkCustomerTakeLookChooseWidget::showList()
{
    contentScrollView->clearItems();
    BaseSqlObject json;
    for (int i = 0; i < customers.size(); ++i) {
        QVariantMap record = customers.at(i);
        const QString name = record.value(QStringLiteral("name")).toString();
        const QString phone = record.value(QStringLiteral("phone")).toString();
        // Names and phones come from the server: escaped in the rich title.
        const QString title = QStringLiteral("<span style=\"font-size:14px;\">%1 </span>"
                                             "<span style=\"font-size:11px;color:#505050;\">%2</span>")
                                  .arg(name.toHtmlEscaped(), phone.toHtmlEscaped());
        const QString des = record.value(QStringLiteral("demand")).toString();
        record.insert(QStringLiteral("post_title"),
                      json.mapToJson({{QStringLiteral("name"), name},
                                      {QStringLiteral("phone"), phone},
                                      {QStringLiteral("authorphone"), record.value(QStringLiteral("authorphone")).toString()},
                                      {QStringLiteral("storeid"), record.value(QStringLiteral("storeid")).toInt()}}));
        auto *row = new DayWorkCustomerTakeLookChooseItemView(this);
        contentScrollView->addItem(i, row);
        const int id = record.value(QStringLiteral("id")).toInt();
        const int position = judgeHouseIsChoose(id);
        QList<QVariantMap> houses;
        if (position >= 0)
            houses = json.jsonToMapVector(choice.at(position).value(QStringLiteral("match_house")).toString());
        row->setData(id, title, des, houses, position >= 0);
        auto entry = [record](const QList<QVariantMap> &chosenHouses) {
            QVariantMap copy = record;
            BaseSqlObject writer;
            copy.insert(QStringLiteral("match_house"), writer.mapVectorToJson(chosenHouses));
            return copy;
        };
        connect(row, &DayWorkCustomerTakeLookChooseItemView::chooseID, this,
                [this, entry](int customer, const QList<QVariantMap> &chosenHouses) {
                    if (judgeHouseIsChoose(customer) >= 0)
                        return;
                    choice << entry(chosenHouses);
                    emit chooseValueChange(choice);
                });
        connect(row, &DayWorkCustomerTakeLookChooseItemView::removeID, this, [this](int customer) {
            const int at = judgeHouseIsChoose(customer);
            if (at < 0)
                return;
            choice.removeAt(at);
            emit chooseValueChange(choice);
        });
        connect(row, &DayWorkCustomerTakeLookChooseItemView::valueChange, this,
                [this, entry](int customer, const QList<QVariantMap> &chosenHouses) {
                    const int at = judgeHouseIsChoose(customer);
                    if (at < 0)
                        return;
                    choice[at] = entry(chosenHouses);
                    emit chooseValueChange(choice);
                });
    }
    emit listShown();
}

// --- the stack ---

DayWorkCustomerTakeLookChooseStackWidget::DayWorkCustomerTakeLookChooseStackWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DayWorkCustomerTakeLookChooseStackWidget"));
    resize(427, 658);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#DayWorkCustomerTakeLookChooseStackWidget{background:white;}"
                                 "QWidget{font: 14px \"微软雅黑\";}"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *navWidget = new QWidget(this);
    navWidget->setObjectName(QStringLiteral("navWidget"));
    navWidget->setMinimumHeight(44);
    navWidget->setAttribute(Qt::WA_StyledBackground);
    navWidget->setStyleSheet(QStringLiteral("QWidget#navWidget{background-color: rgb(245, 245, 245);"
                                            "border-bottom:1px solid rgb(221, 221, 221);}"));
    auto *nav = new QHBoxLayout(navWidget);
    nav->setContentsMargins(0, 0, 10, 0);
    auto *widget_3 = new QWidget(navWidget);
    widget_3->setMaximumWidth(45);
    widget_3->setMinimumWidth(45);
    nav->addWidget(widget_3);
    nav->addStretch();
    btn_1 = new QPushButton(QStringLiteral("购房客户"), navWidget);
    btn_1->setObjectName(QStringLiteral("btn_1"));
    btn_2 = new QPushButton(QStringLiteral("租房客户"), navWidget);
    btn_2->setObjectName(QStringLiteral("btn_2"));
    for (QPushButton *tab : {btn_1, btn_2}) {
        tab->setFlat(true);
        tab->setMinimumSize(80, 30);
        tab->setMaximumWidth(120);
        tab->setFixedHeight(44);
        tab->setCursor(Qt::PointingHandCursor);
        tab->setStyleSheet(QString::fromUtf8(kTabOff));
        nav->addWidget(tab);
    }
    nav->insertSpacing(nav->indexOf(btn_2), 10);
    nav->addStretch();
    auto *widget_2 = new QWidget(navWidget);
    widget_2->setMaximumWidth(45);
    auto *closeLayout = new QHBoxLayout(widget_2);
    closeLayout->setContentsMargins(0, 0, 0, 0);
    closeBtn = new QPushButton(widget_2);
    closeBtn->setObjectName(QStringLiteral("closeBtn"));
    closeBtn->setFixedSize(20, 20);
    closeBtn->setCursor(Qt::PointingHandCursor);
    closeBtn->setStyleSheet(QStringLiteral("QPushButton{border:0px;border-image:url(:/res/icon_close.png);}"
                                           "QPushButton:hover{border-image:url(:/res/icon_main_window_close_pressed.png);}"));
    closeLayout->addWidget(closeBtn);
    nav->addWidget(widget_2);
    layout->addWidget(navWidget);
    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    layout->addWidget(stackedWidget, 1);
    layout->addSpacing(10);
    auto *widget_53 = new QWidget(this);
    widget_53->setFixedHeight(40);
    auto *bottom = new QHBoxLayout(widget_53);
    bottom->setContentsMargins(0, 0, 0, 0);
    submitButton = new QPushButton(QStringLiteral("确定(购房客户0组 租房客户0组)"), widget_53);
    submitButton->setObjectName(QStringLiteral("submitButton"));
    submitButton->setFixedHeight(34);
    submitButton->setMaximumWidth(300);
    submitButton->setMinimumWidth(260);
    submitButton->setCursor(Qt::PointingHandCursor);
    submitButton->setStyleSheet(QStringLiteral("border:0px;background-color: rgb(12, 145, 235);color:white;"
                                               "font: 15px \"微软雅黑\";border-radius:17px;"));
    bottom->addWidget(submitButton, 0, Qt::AlignHCenter);
    layout->addWidget(widget_53);
    layout->addSpacing(8);
    connect(closeBtn, &QPushButton::clicked, this, &DayWorkCustomerTakeLookChooseStackWidget::closeWidget);
    connect(submitButton, &QPushButton::clicked, this, &DayWorkCustomerTakeLookChooseStackWidget::submitBtnClick);
    childWidgetSwitch();
}

DayWorkCustomerTakeLookChooseStackWidget::~DayWorkCustomerTakeLookChooseStackWidget() = default;

void DayWorkCustomerTakeLookChooseStackWidget::childWidgetSwitch()
{
    connect(btn_1, &QPushButton::clicked, this, [this] { setCurrentPage(1); });
    connect(btn_2, &QPushButton::clicked, this, [this] { setCurrentPage(2); });
}

void DayWorkCustomerTakeLookChooseStackWidget::setChooseData(const QList<QVariantMap> &buy,
                                                             const QList<QVariantMap> &rent)
{
    buyChoice = buy;
    rentChoice = rent;
    refreshOkText();
    setCurrentPage(1);
}

void DayWorkCustomerTakeLookChooseStackWidget::refreshOkText()
{
    submitButton->setText(QStringLiteral("确定(购房客户%1组 租房客户%2组)").arg(buyChoice.size()).arg(rentChoice.size()));
}

void DayWorkCustomerTakeLookChooseStackWidget::setCurrentPage(int chooseIndex)
{
    currentPage = chooseIndex <= 0 ? 1 : chooseIndex;
    btn_1->setStyleSheet(QString::fromUtf8(kTabOff));
    btn_2->setStyleSheet(QString::fromUtf8(kTabOff));
    if (currentPage > 2)
        return;
    const bool buying = currentPage == 1;
    (buying ? btn_1 : btn_2)->setStyleSheet(QString::fromUtf8(kTabOn));
    DayWorkCustomerTakeLookChooseWidget *&tab = buying ? buyPage : rentPage;
    if (!tab) {
        tab = new DayWorkCustomerTakeLookChooseWidget(buying ? 3 : 4, this);
        tab->setChooseList(buying ? buyChoice : rentChoice);
        connect(tab, &DayWorkCustomerTakeLookChooseWidget::chooseValueChange, this,
                [this, buying](const QList<QVariantMap> &list) {
                    (buying ? buyChoice : rentChoice) = list;
                    refreshOkText();
                });
    }
    if (stackedWidget->indexOf(tab) < 0)
        stackedWidget->addWidget(tab);
    stackedWidget->setCurrentWidget(tab);
}

void DayWorkCustomerTakeLookChooseStackWidget::submitBtnClick()
{
    emit closeWidget();
    emit submitChooseList(buyChoice, rentChoice);
}
