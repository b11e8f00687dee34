#include "contract/steps/AddStepAppointWidget.h"

#include "contract/steps/AddAppointAddressWidget.h"
#include "core/JsonFields.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/requests/FormSender.h"
#include "widgets/pickers/CustomDateChooseWidghet.h"
#include "widgets/requests/LatestRequest.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// How the form shows a time, before a pick and after one: the minutes
// padded, so that 2:07 never reads as "2:7". Times typed elsewhere without
// padding are still read.
const QString kUnpaddedFormat = QStringLiteral("yyyy-M-d H:m");
const QString kChosenFormat = QStringLiteral("yyyy-MM-dd H:mm");

QLabel *appointRowLabel(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setFixedWidth(90);
    label->setStyleSheet(QStringLiteral("color: rgb(80, 80, 80);"));
    return label;
}

} // namespace

AddStepAppointWidget::AddStepAppointWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AddStepAppointWidget"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#AddStepAppointWidget{background:white;} QWidget{font: 13px \"微软雅黑\";}"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(40, 20, 40, 20);
    column->setSpacing(0);

    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(appointRowLabel(this, QStringLiteral("预约时间：")));
    auto *dateBox = new QWidget(this);
    dateBox->setObjectName(QStringLiteral("widget_date"));
    dateBox->setAttribute(Qt::WA_StyledBackground);
    dateBox->setStyleSheet(QStringLiteral("QWidget#widget_date{border:1px solid rgb(221,221,221);}"));
    auto *dateLine = new QHBoxLayout(dateBox);
    dateLine->setContentsMargins(1, 1, 1, 1);
    pushButton_date = new QPushButton(dateBox);
    pushButton_date->setObjectName(QStringLiteral("pushButton_date"));
    pushButton_date->setStyleSheet(QStringLiteral("border:0px;text-align:left;padding-left:8px;"));
    pushButton_date_right = new QPushButton(dateBox);
    pushButton_date_right->setObjectName(QStringLiteral("pushButton_date_right"));
    pushButton_date_right->setFixedWidth(25);
    pushButton_date_right->setIcon(QIcon(QStringLiteral(":/res/icon_calendar.png")));
    pushButton_date_right->setStyleSheet(QStringLiteral("border:0px;"));
    for (QPushButton *button : {pushButton_date, pushButton_date_right})
        button->setCursor(Qt::PointingHandCursor);
    dateLine->addWidget(pushButton_date, 1);
    dateLine->addWidget(pushButton_date_right);
    dateRow->addWidget(dateBox, 1);
    auto *dateHost = new QWidget(this);
    dateHost->setFixedHeight(35);
    dateRow->setContentsMargins(0, 0, 0, 0);
    dateHost->setLayout(dateRow);
    column->addWidget(dateHost);

    auto *targetHost = new QWidget(this);
    targetHost->setFixedHeight(35);
    auto *targetRow = new QHBoxLayout(targetHost);
    targetRow->setContentsMargins(0, 0, 0, 0);
    targetRow->setSpacing(20);
    targetRow->addWidget(appointRowLabel(targetHost, QStringLiteral("预约对象：")));
    const QString targets[3] = {QStringLiteral("双方"), QStringLiteral("卖方"), QStringLiteral("买方")};
    for (int i = 0; i < 3; ++i) {
        radioButtons[i] = new QRadioButton(targets[i], targetHost);
        radioButtons[i]->setObjectName(QStringLiteral("radioButton_%1").arg(i + 1));
        targetRow->addWidget(radioButtons[i]);
    }
    radioButtons[0]->setChecked(true);
    targetRow->addStretch();
    column->addWidget(targetHost);

    auto *addressHost = new QWidget(this);
    addressHost->setFixedHeight(35);
    auto *addressRow = new QHBoxLayout(addressHost);
    addressRow->setContentsMargins(0, 0, 0, 0);
    addressRow->setSpacing(10);
    addressRow->addWidget(appointRowLabel(addressHost, QStringLiteral("办理地点：")));
    comboBox_address = new CustomComboBox(addressHost);
    comboBox_address->setObjectName(QStringLiteral("comboBox_address"));
    comboBox_address->setStyleSheet(QStringLiteral(
        "QComboBox{color: rgb(60, 60, 60);border:1px solid rgb(221,221,221);border-radius:3px;}"));
    addressRow->addWidget(comboBox_address, 1);
    pushButton_address = new QPushButton(QStringLiteral("地址库>"), addressHost);
    pushButton_address->setObjectName(QStringLiteral("pushButton_address"));
    pushButton_address->setFixedWidth(100);
    pushButton_address->setCursor(Qt::PointingHandCursor);
    pushButton_address->setStyleSheet(QStringLiteral("border:0px;color: rgb(12, 124, 234);"));
    addressRow->addWidget(pushButton_address);
    column->addWidget(addressHost);

    auto *remarkHost = new QWidget(this);
    remarkHost->setFixedHeight(80);
    auto *remarkRow = new QHBoxLayout(remarkHost);
    remarkRow->setContentsMargins(0, 5, 0, 5);
    remarkRow->addWidget(appointRowLabel(remarkHost, QStringLiteral("备注：")), 0, Qt::AlignTop);
    remark_textEdit = new QPlainTextEdit(remarkHost);
    remark_textEdit->setObjectName(QStringLiteral("remark_textEdit"));
    remark_textEdit->setContextMenuPolicy(Qt::NoContextMenu);
    remark_textEdit->setStyleSheet(QStringLiteral("background:white;border:1px solid rgb(221,221,221);"));
    remarkRow->addWidget(remark_textEdit, 1);
    column->addWidget(remarkHost);
    column->addStretch();

    auto *submitRow = new QHBoxLayout;
    submit = new QPushButton(QStringLiteral("提交"), this);
    submit->setObjectName(QStringLiteral("submitButton"));
    submit->setFixedSize(210, 40);
    submit->setCursor(Qt::PointingHandCursor);
    submit->setStyleSheet(QStringLiteral("color:white;background-color: rgb(12, 145, 235);border-radius:20px;"));
    submitRow->addStretch();
    submitRow->addWidget(submit);
    submitRow->addStretch();
    column->addLayout(submitRow);

    pushButton_date->setText(QDateTime::currentDateTime().toString(kChosenFormat));
    connect(pushButton_date, &QPushButton::clicked, this, &AddStepAppointWidget::dateChoose);
    servedByItsField(pushButton_date_right, pushButton_date);
    downloadDefalutAddress();
    connect(pushButton_address, &QPushButton::clicked, this, &AddStepAppointWidget::addNewAddress);
    connect(submit, &QPushButton::clicked, this, &AddStepAppointWidget::deal_submitClick);
}

QRadioButton *AddStepAppointWidget::targetButton(int index) const
{
    return index >= 1 && index <= 3 ? radioButtons[index - 1] : nullptr;
}

void AddStepAppointWidget::setContractStep(RecordId id, const QString &name)
{
    contractId = id;
    stepName = name;
}

void AddStepAppointWidget::dateChoose()
{
    QDateTime shown = QDateTime::fromString(pushButton_date->text(), kChosenFormat);
    if (!shown.isValid())
        shown = QDateTime::fromString(pushButton_date->text(), kUnpaddedFormat);
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(462, 262);
    popup->showWidget(QStringLiteral("选择日期"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *chooser = new CustomDateChooseWidghet(this);
    chooser->setDateTime(shown);
    chooser->setFormat(kChosenFormat);
    popup->insertContent(0, chooser);
    popup->show();
    QPointer<CommonAddWidget> frame = popup;
    connect(chooser, &CustomDateChooseWidghet::resultDate, this, [this, frame](const QString &date) {
        if (frame)
            frame->closeWidget();
        pushButton_date->setText(date);
    });
}

void AddStepAppointWidget::downloadDefalutAddress()
{
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadSuccess, this, &AddStepAppointWidget::deal_defalutAddress);
    request->download(api::app_scontractaddress, QByteArray());
}

void AddStepAppointWidget::deal_defalutAddress(QJsonValue resultValue)
{
    addressList.clear();
    if (resultValue.isArray()) {
        for (const QJsonValue &element : resultValue.toArray()) {
            if (element.isObject())
                addressList.append(element.toObject().toVariantMap());
        }
    }
    QStringList labels;
    for (int i = addressList.size() - 1; i >= 0; --i) {
        if (jsonfields::text(addressList.at(i).value(QStringLiteral("name"))).isEmpty())
            addressList.removeAt(i);
    }
    for (const QVariantMap &record : qAsConst(addressList))
        labels << jsonfields::text(record.value(QStringLiteral("name")));
    comboBox_address->clear();
    comboBox_address->addItems(labels);
    comboBox_address->makeComboEditable();
    comboBox_address->setComboItemHeight(30);
    // An address just entered is the one the agent means to book: the newest
    // of that name, as the book lists them in the order they were entered.
    const int entered = enteredAddress.isEmpty() ? -1 : labels.lastIndexOf(enteredAddress);
    enteredAddress.clear();
    if (entered >= 0)
        comboBox_address->setCurrentIndex(entered);
    if (labels.isEmpty()) {
        auto *box = new AlertWidget(this);
        box->setSureText(QStringLiteral("添加"));
        box->showMessage(QStringLiteral("您的地址库中暂无地址，请添加地址后再进行预约！"), 2, 1);
        connect(box, &AlertWidget::sureClick, this, &AddStepAppointWidget::addNewAddress);
    }
}

void AddStepAppointWidget::addNewAddress()
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(500, 450);
    popup->showWidget(QStringLiteral("地址库"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *form = new AddAppointAddressWidget(this);
    popup->insertContent(0, form);
    popup->show();
    QPointer<CommonAddWidget> frame = popup;
    QPointer<AddAppointAddressWidget> entry = form;
    connect(form, &AddAppointAddressWidget::addSuccess, this, [this, frame, entry] {
        if (entry)
            enteredAddress = entry->nameLine()->text();
        if (frame)
            frame->closeWidget();
        downloadDefalutAddress();
    });
}

void AddStepAppointWidget::deal_submitClick()
{
    // The box and the list go one to one: the address chosen is the one at
    // the box's place, so of two addresses of one name the second is not
    // booked as the first. By name only when the box was changed otherwise.
    const QString chosen = comboBox_address->currentText();
    const int index = comboBox_address->currentIndex();
    RecordId addressId;
    if (index >= 0 && index < addressList.size()
        && jsonfields::text(addressList.at(index).value(QStringLiteral("name"))) == chosen) {
        addressId = RecordId::of(addressList.at(index).value(QStringLiteral("id")));
    } else {
        for (const QVariantMap &record : qAsConst(addressList)) {
            if (jsonfields::text(record.value(QStringLiteral("name"))) == chosen) {
                addressId = RecordId::of(record.value(QStringLiteral("id")));
                break;
            }
        }
    }
    const int target = radioButtons[1]->isChecked() ? 1 : radioButtons[2]->isChecked() ? 2 : 0;
    if (!addressId.isValid()) {
        warnAt(comboBox_address, QStringLiteral("请选择预约地址后再进行提交!"));
        return;
    }
    const QByteArray body = FormBody()
                                .add(QStringLiteral("contractid"), contractId)
                                .add(QStringLiteral("stepname"), stepName)
                                .add(QStringLiteral("addressid"), addressId)
                                .add(QStringLiteral("remark"), remark_textEdit->toPlainText())
                                .add(QStringLiteral("appointtime"), pushButton_date->text())
                                .add(QStringLiteral("appotarget"), target);
    auto *request = FormSender(this, &sending).keepRequest().post(api::app_scontractappointadd, body);
    if (request)
        connect(request, &NetRequestObjecet::loadSuccess, this, &AddStepAppointWidget::addSuccess);
}
