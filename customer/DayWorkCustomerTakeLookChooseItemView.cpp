/*
 * Shows one customer as a row with a tick box and, below it, a tick box for each house found in
 * that customer's viewings. setData fills the row; a tick lists the houses, fetching the viewings
 * first if none are held, and an untick collapses the row again. Ticking the customer emits
 * chooseID or removeID, while ticking a house emits valueChange with the whole list of chosen
 * houses. The fetched houses stay in viewed and the ticked ones in chosen, so both outlive a
 * collapse.
 */
#include "customer/DayWorkCustomerTakeLookChooseItemView.h"
#include "core/JsonFields.h"

#include "customer/CustomerFormStyle.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/controls/OmitLabel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QVBoxLayout>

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
    checkBox->setStyleSheet(customerform::tickBoxStyle(30));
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

// The box is ticked before customerId is stored: on a row without a valid id so far, checkChanged
// returns early and a restored choice is not announced as a new one. That early return also skips
// the download, so it is started here for a chosen customer.
void DayWorkCustomerTakeLookChooseItemView::setData(RecordId id, const QString &title, const QString &des,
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
    if (!customerId.isValid())
        return;
    if (state == Qt::Checked) {
        // viewed is also empty when the customer's viewings held no houses, so such a customer is
        // asked for again on each tick. dealTakeLookList opens the list when the answer comes.
        if (viewed.isEmpty())
            download_customerTakeLook();
        else
            showTakeLookHouse(true);
        // Sent without waiting for the download. chosen survives an untick, so ticking the
        // customer again reports the houses picked before.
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
    // Cleared first, so an answer that is not an array leaves the row without house boxes instead
    // of showing the former ones.
    viewed.clear();
    if (value.isArray()) {
        for (const QJsonValue &record : jsonfields::list(value)) {
            if (!record.isObject())
                continue;
            viewed << jsonfields::maps(jsonfields::record(record).value(QStringLiteral("matchhouse")));
        }
    }
    showTakeLookHouse(true);
}

void DayWorkCustomerTakeLookChooseItemView::showTakeLookHouse(bool show)
{
    // deleteLater keeps a box alive until control is back in the event loop, so it is taken out of
    // the layout at once and its pointer is dropped from boxes.
    for (QCheckBox *box : boxes) {
        verticalLayout_house->removeWidget(box);
        box->deleteLater();
    }
    boxes.clear();
    // Hiding takes the same path with an empty list, which leaves viewed untouched for the next
    // tick.
    const QList<QVariantMap> houses = show ? viewed : QList<QVariantMap>();
    for (const QVariantMap &house : houses) {
        auto *box = new QCheckBox(jsonfields::text(house.value(QStringLiteral("name"))), widget_house);
        box->setFixedHeight(35);
        box->setCursor(Qt::PointingHandCursor);
        box->setStyleSheet(QStringLiteral("color: rgb(60, 60, 60);") + customerform::tickBoxStyle(30));
        // Set before the signal is connected; otherwise a restored tick would append the house to
        // chosen a second time and emit valueChange. contains compares whole maps, so a house
        // counts as chosen only when all its fields match.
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
    // The customer line takes 50 and each house box 35: two houses give 35 * 2 + 50 = 120, none
    // gives 50. The numbers must agree with the fixed heights of top and of the boxes.
    const int height = 35 * houses.size() + 50;
    setMinimumHeight(height);
    setMaximumHeight(height);
    emit housesShown();
}

void DayWorkCustomerTakeLookChooseItemView::toggle()
{
    // clickItem goes out before the tick changes, so a directly connected receiver still sees the
    // old state. setChecked then runs checkChanged, which emits chooseID or removeID.
    if (customerId.isValid())
        emit clickItem();
    checkBox->setChecked(!checkBox->isChecked());
}

void DayWorkCustomerTakeLookChooseItemView::mousePressEvent(QMouseEvent *event)
{
    toggle();
    QWidget::mousePressEvent(event);
}
