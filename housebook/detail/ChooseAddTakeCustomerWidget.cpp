/*
 * Lets an agent pick a customer, write a remark and optionally set a reminder, then posts the
 * viewing for one listing. setHouseData() comes first: it stores the listing and loads the
 * customers for its type, and deal_allCustomer() fills the combo box from the reply. The two
 * popups change the reminder's time and recipient. submitData() checks all the ids before it
 * builds the form, and a successful reply becomes addSuccess().
 */
#include "housebook/detail/ChooseAddTakeCustomerWidget.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/controls/LiteralText.h"
#include "ui_ChooseAddTakeCustomerWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/JsonFields.h"
#include "core/ReplyShape.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/pickers/CustomDateChooseWidghet.h"
#include "widgets/pickers/DayWorkChooseSendPeopleWidget.h"

#include <QCheckBox>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QTextEdit>

namespace {
// Shared by the code that writes the time button's text and the code that parses it. The button's
// text is the only place the chosen time is kept, so both sides must use the same format.
const char kReminderFormat[] = "yyyy-MM-dd H:mm";
const char kGreyed[] = "color: rgb(200,200,200);";
} // namespace

ChooseAddTakeCustomerWidget::ChooseAddTakeCustomerWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ChooseAddTakeCustomerWidget)
{
    ui->setupUi(this);
    comboBox_customer = ui->comboBox_customer;
    remark_textEdit = ui->remark_textEdit;
    checkBox_notice = ui->checkBox_notice;
    widget_notice = ui->widget_notice;
    pushButton_noticeTime = ui->pushButton_noticeTime;
    pushButton_noticePeopel = ui->pushButton_noticePeopel;
    textEdit_notice_content = ui->textEdit_notice_content;
    submitButton = ui->submitButton;

    widget_notice->setEnabled(false);
    widget_notice->setStyleSheet(QString::fromUtf8(kGreyed));
    // toggled() fires on any change of the check state, so the reminder area follows the box even
    // when code sets it. It starts disabled and grey, which assumes the box starts unchecked.
    connect(checkBox_notice, &QCheckBox::toggled, this, [this](bool on) {
        widget_notice->setEnabled(on);
        widget_notice->setStyleSheet(on ? QString() : QString::fromUtf8(kGreyed));
    });
    pushButton_noticeTime->setText(QDateTime::currentDateTime().toString(QString::fromLatin1(kReminderFormat)));
    connect(pushButton_noticeTime, &QPushButton::clicked, this, &ChooseAddTakeCustomerWidget::dateChoose);
    servedByItsField(ui->pushButton_noticeTime_right, pushButton_noticeTime);
    UserMessage_DataSqlTable table;
    const auto user = table.getUserMessage().userinfo;
    // The signed-in user is the default recipient. The map uses the keys "name" and "id", the same
    // ones that are read from a person chosen in peopleChoose().
    recipient = {{QStringLiteral("name"), user.name}, {QStringLiteral("id"), user.userid.value()}};
    setLiteralText(pushButton_noticePeopel, user.name.isEmpty() ? QStringLiteral("请选择") : user.name);
    connect(pushButton_noticePeopel, &QPushButton::clicked, this, &ChooseAddTakeCustomerWidget::peopleChoose);
    servedByItsField(ui->pushButton_noticePeopel_right, pushButton_noticePeopel);
    connect(submitButton, &QPushButton::clicked, this, &ChooseAddTakeCustomerWidget::submitData);
}

ChooseAddTakeCustomerWidget::~ChooseAddTakeCustomerWidget()
{
    delete ui;
}

void ChooseAddTakeCustomerWidget::setHouseData(RecordId id, int type)
{
    // Both values are stored before the download, which posts houseType; the listing id is not
    // used until submitData().
    houseId = id;
    houseType = type;
    download_allCustomer();
}

void ChooseAddTakeCustomerWidget::download_allCustomer()
{
    auto *request = new NetRequestObjecet(this);
    // A failure shows the reason and leaves the customers and the combo box as they were.
    connect(request, &NetRequestObjecet::loadFail, this, [this, request](int code) {
        showRequestFailureOn(this, requestFailureReason(code, request->lastMessage()));
    });
    connect(request, &NetRequestObjecet::loadSuccess, this, &ChooseAddTakeCustomerWidget::deal_allCustomer);
    request->download(api::app_myclientposts, FormBody().add(QStringLiteral("type"), houseType));
}

void ChooseAddTakeCustomerWidget::deal_allCustomer(QJsonValue resultValue)
{
    customers.clear();
    customers = jsonfields::maps(resultValue);
    QStringList names;
    for (const QVariantMap &customer : qAsConst(customers))
        names << jsonfields::text(customer.value(QStringLiteral("name")));
    // Names are added in the order of customers, so a combo row is also an index into that list;
    // submitData() depends on this. Sorting or filtering one without the other would file the
    // viewing under the wrong customer.
    comboBox_customer->clear();
    if (names.isEmpty())
        comboBox_customer->addItem(QStringLiteral("暂无客户"));
    else
        comboBox_customer->addItems(names);
    comboBox_customer->makeComboEditable();
    comboBox_customer->setComboItemHeight(30);
}

void ChooseAddTakeCustomerWidget::dateChoose()
{
    // Reads the time back from the button, so the chooser opens at the last choice and not at the
    // present moment.
    const QDateTime current = QDateTime::fromString(pushButton_noticeTime->text(), QString::fromLatin1(kReminderFormat));
    auto *popup = new CommonAddWidget(this);
    popup->resize(462, 262);
    popup->showWidget(QStringLiteral("选择日期"), nullptr, QColor(0, 0, 0, 30), 2);
    auto *chooser = new CustomDateChooseWidghet(this);
    popup->insertContent(0, chooser);
    popup->show();
    chooser->setDateTime(current);
    chooser->setFormat(QString::fromLatin1(kReminderFormat));
    connect(chooser, &CustomDateChooseWidghet::resultDate, popup, &CommonAddWidget::closeWidget);
    // The chosen text goes straight onto the button, and submitData() parses it from there.
    connect(chooser, &CustomDateChooseWidghet::resultDate, pushButton_noticeTime, &QPushButton::setText);
}

void ChooseAddTakeCustomerWidget::peopleChoose()
{
    auto *popup = new CommonAddWidget(this);
    popup->resize(362, 662);
    popup->showWidget(QStringLiteral("选择提醒对象"), nullptr, QColor(0, 0, 0, 30), 2);
    auto *picker = new DayWorkChooseSendPeopleWidget(this);
    popup->insertContent(0, picker);
    popup->show();
    connect(picker, &DayWorkChooseSendPeopleWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    // An empty choice keeps the recipient there is.
    connect(picker, &DayWorkChooseSendPeopleWidget::backChooseResult, this, [this](const QList<QVariantMap> &chosen) {
        if (chosen.isEmpty())
            return;
        // Only the first person counts, as the reminder has a single recipient. The whole map is
        // kept because submitData() needs its id, while the button shows just the name.
        recipient = chosen.first();
        setLiteralText(pushButton_noticePeopel, jsonfields::text(recipient.value(QStringLiteral("name"))));
    });
    picker->initChooseData({recipient}, true, 0, 0);
}

void ChooseAddTakeCustomerWidget::submitData()
{
    // Ignores a second click while a viewing is being sent, which could otherwise file it twice.
    // The flag's address is handed to FormSender below; no line in this class sets it.
    if (sending)
        return;
    // Tests the text as well as the list, so the hint to add customers first appears only while
    // the placeholder entry is showing.
    if (customers.isEmpty() && comboBox_customer->currentText() == QStringLiteral("暂无客户")) {
        showWarning(QStringLiteral("您的客户本暂无客户，请先前往客户本添加客户后，再添加带看！"));
        return;
    }
    // The entry the user chose, not the first customer of that name: two
    // customers may share a name.
    const int index = comboBox_customer->currentIndex();
    // Guards customers.at() below. The combo box is editable and may hold the placeholder: if its
    // text was changed while the list is empty, index 0 is not below size 0 and the click does
    // nothing.
    if (index < 0 || index >= customers.size())
        return;
    // A customer or a reminder recipient whose id is no id is never filed
    // as record 0: the viewing would go to nobody, said to have succeeded.
    const RecordId clientId = RecordId::of(customers.at(index).value(QStringLiteral("id")));
    RecordId recipientId;
    // The recipient's id is read only when a reminder is wanted, so an unusable one does not block
    // a viewing without a reminder. A successful read fills recipientId, which the reminder fields
    // use further down.
    if (!clientId.isValid() || !houseId.isValid()
        || (checkBox_notice->isChecked() && !RecordId::read(recipient.value(QStringLiteral("id")), &recipientId))) {
        showWarning(replyshape::wrongShapeText());
        return;
    }
    QMap<QString, QString> fields{{QStringLiteral("clientid"), clientId.toString()},
                                  {QStringLiteral("houseids"), houseId.toString()},
                                  {QStringLiteral("remark"), remark_textEdit->toPlainText()}};
    // The reminder fields are left out altogether when the box is unchecked, rather than sent
    // empty.
    if (checkBox_notice->isChecked()) {
        const QDateTime when = QDateTime::fromString(pushButton_noticeTime->text(), QString::fromLatin1(kReminderFormat));
        fields.insert(QStringLiteral("tixing"), QStringLiteral("1"));
        fields.insert(QStringLiteral("startdate"), when.date().toString(QStringLiteral("yyyy-MM-dd")));
        // Hour and minute go out as plain numbers without padding: 9:05 is sent as "9" and "5".
        fields.insert(QStringLiteral("starthour"), QString::number(when.time().hour()));
        fields.insert(QStringLiteral("startminute"), QString::number(when.time().minute()));
        fields.insert(QStringLiteral("tixinguserid"), recipientId.toString());
        fields.insert(QStringLiteral("contents"), textEdit_notice_content->toPlainText());
    }
    auto *request =
        FormSender(this, &sending).keepRequest().post(api::app_daikanadd, FormBody::fromMap(fields));
    // The request's success signal is tied directly to this form's own signal, so the owner
    // decides what happens next, such as closing the window.
    connect(request, &NetRequestObjecet::loadSuccess, this, &ChooseAddTakeCustomerWidget::addSuccess);
}
