#include "housebook/detail/HouseBookDetailTakeLookHistoryWidget.h"
#include "ui_HouseBookDetailTakeLookHistoryWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/kit/LatestRequest.h"
#include "core/ReplyShape.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/kit/CommonAddWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/kit/FormSender.h"
#include "widgets/pickers/CustomDateChooseWidghet.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/listing/TakeLookListItem.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
constexpr int kViewingPageSize = 15;
const char kReminderFormat[] = "yyyy-MM-dd H:mm";
const char kGreyed[] = "color: rgb(200,200,200);";
} // namespace

ChooseAddTakeCustomerWidget::ChooseAddTakeCustomerWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ChooseAddTakeCustomerWidget"));
    resize(650, 500);
    setStyleSheet(QStringLiteral("font: 13px \"微软雅黑\";"));
    auto *outer = new QVBoxLayout(this);
    auto *panel = new QWidget(this);
    panel->setStyleSheet(QStringLiteral("background-color: white;"));
    outer->addWidget(panel);
    auto *form = new QFormLayout(panel);
    form->setContentsMargins(30, 20, 30, 20);
    form->setVerticalSpacing(14);
    comboBox_customer = new CustomComboBox(panel);
    comboBox_customer->setMinimumHeight(32);
    form->addRow(QStringLiteral("带看客户："), comboBox_customer);
    remark_textEdit = new QTextEdit(panel);
    remark_textEdit->setAcceptRichText(false);
    remark_textEdit->setMaximumHeight(90);
    remark_textEdit->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);"));
    form->addRow(QStringLiteral("带看反馈："), remark_textEdit);
    checkBox_notice = new QCheckBox(QStringLiteral("启用提醒功能"), panel);
    form->addRow(QString(), checkBox_notice);
    widget_notice = new QWidget(panel);
    auto *noticeForm = new QFormLayout(widget_notice);
    noticeForm->setContentsMargins(0, 0, 0, 0);
    auto *timeRow = new QHBoxLayout;
    pushButton_noticeTime = new QPushButton(widget_notice);
    pushButton_noticeTime->setFlat(true);
    auto *timeIcon = new QPushButton(widget_notice);
    timeIcon->setFlat(true);
    timeIcon->setIcon(QIcon(QStringLiteral(":/res/icon_calendar.png")));
    timeRow->addWidget(pushButton_noticeTime);
    timeRow->addWidget(timeIcon);
    timeRow->addStretch();
    noticeForm->addRow(QStringLiteral("提醒时间："), timeRow);
    pushButton_noticePeopel = new QPushButton(QStringLiteral("请选择"), widget_notice);
    pushButton_noticePeopel->setFlat(true);
    noticeForm->addRow(QStringLiteral("提醒对象:"), pushButton_noticePeopel);
    textEdit_notice_content = new QTextEdit(widget_notice);
    textEdit_notice_content->setAcceptRichText(false);
    textEdit_notice_content->setMaximumHeight(70);
    textEdit_notice_content->setPlaceholderText(QStringLiteral("请输入提醒内容"));
    textEdit_notice_content->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);"));
    noticeForm->addRow(QStringLiteral("提醒内容："), textEdit_notice_content);
    form->addRow(widget_notice);
    submitButton = new QPushButton(QStringLiteral("提交"), panel);
    submitButton->setFixedSize(210, 40);
    submitButton->setCursor(Qt::PointingHandCursor);
    submitButton->setStyleSheet(QStringLiteral("color:white;font: 16px \"微软雅黑\";background-color: rgb(12, 145, 235);"
                                               "border-radius:20px;"));
    form->addRow(QString(), submitButton);

    widget_notice->setEnabled(false);
    widget_notice->setStyleSheet(QString::fromUtf8(kGreyed));
    connect(checkBox_notice, &QCheckBox::toggled, this, [this](bool on) {
        widget_notice->setEnabled(on);
        widget_notice->setStyleSheet(on ? QString() : QString::fromUtf8(kGreyed));
    });
    pushButton_noticeTime->setText(QDateTime::currentDateTime().toString(QString::fromLatin1(kReminderFormat)));
    connect(pushButton_noticeTime, &QPushButton::clicked, this, &ChooseAddTakeCustomerWidget::dateChoose);
    connect(timeIcon, &QPushButton::clicked, this, &ChooseAddTakeCustomerWidget::dateChoose);
    UserMessage_DataSqlTable table;
    const auto user = table.getUserMessage().userinfo;
    recipient = {{QStringLiteral("name"), user.name}, {QStringLiteral("id"), user.userid}};
    pushButton_noticePeopel->setText(user.name.isEmpty() ? QStringLiteral("请选择") : user.name);
    connect(submitButton, &QPushButton::clicked, this, &ChooseAddTakeCustomerWidget::submitData);
}

void ChooseAddTakeCustomerWidget::setHouseData(int id, int type)
{
    houseId = id;
    houseType = type;
    download_allCustomer();
}

void ChooseAddTakeCustomerWidget::download_allCustomer()
{
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadFail, this, [this, request](int code) {
        showRequestFailureOn(this, requestFailureReason(code, request->lastMessage()));
    });
    connect(request, &NetRequestObjecet::loadSuccess, this, &ChooseAddTakeCustomerWidget::deal_allCustomer);
    request->download(api::app_myclientposts, FormBody().add(QStringLiteral("type"), houseType));
}

void ChooseAddTakeCustomerWidget::deal_allCustomer(QJsonValue resultValue)
{
    customers.clear();
    for (const QJsonValue &element : resultValue.toArray()) {
        if (element.isObject())
            customers << element.toObject().toVariantMap();
    }
    QStringList names;
    for (const QVariantMap &customer : qAsConst(customers))
        names << customer.value(QStringLiteral("name")).toString();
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
    connect(chooser, &CustomDateChooseWidghet::resultDate, pushButton_noticeTime, &QPushButton::setText);
}

void ChooseAddTakeCustomerWidget::submitData()
{
    if (sending)
        return;
    if (customers.isEmpty() && comboBox_customer->currentText() == QStringLiteral("暂无客户")) {
        showWarning(QStringLiteral("您的客户本暂无客户，请先前往客户本添加客户后，再添加带看！"));
        return;
    }
    // The entry the user chose, not the first customer of that name: two
    // customers may share a name.
    const int index = comboBox_customer->currentIndex();
    if (index < 0 || index >= customers.size())
        return;
    const int clientId = customers.at(index).value(QStringLiteral("id")).toInt();
    if (clientId <= 0)
        return;
    QMap<QString, QString> fields{{QStringLiteral("clientid"), QString::number(clientId)},
                                  {QStringLiteral("houseids"), QString::number(houseId)},
                                  {QStringLiteral("remark"), remark_textEdit->toPlainText()}};
    if (checkBox_notice->isChecked()) {
        const QDateTime when = QDateTime::fromString(pushButton_noticeTime->text(), QString::fromLatin1(kReminderFormat));
        fields.insert(QStringLiteral("tixing"), QStringLiteral("1"));
        fields.insert(QStringLiteral("startdate"), when.date().toString(QStringLiteral("yyyy-MM-dd")));
        fields.insert(QStringLiteral("starthour"), QString::number(when.time().hour()));
        fields.insert(QStringLiteral("startminute"), QString::number(when.time().minute()));
        fields.insert(QStringLiteral("tixinguserid"), QString::number(recipient.value(QStringLiteral("id")).toInt()));
        fields.insert(QStringLiteral("contents"), textEdit_notice_content->toPlainText());
    }
    auto *request =
        FormSender(this, &sending).keepRequest().post(api::app_daikanadd, FormBody::fromMap(fields));
    connect(request, &NetRequestObjecet::loadSuccess, this, &ChooseAddTakeCustomerWidget::addSuccess);
}

HouseBookDetailTakeLookHistoryWidget::HouseBookDetailTakeLookHistoryWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HouseBookDetailTakeLookHistoryWidget)
{
    ui->setupUi(this);
    takeLookListView = ui->takeLookListView;
    addTakeLookButton = ui->addTakeLookButton;
    pushButton_lastPage = ui->pushButton_lastPage;
    pushButton_nextPage = ui->pushButton_nextPage;
    pushButton_lastPage->hide();
    pushButton_nextPage->hide();
    connect(pushButton_lastPage, &QPushButton::clicked, this, &HouseBookDetailTakeLookHistoryWidget::lastPage);
    connect(pushButton_nextPage, &QPushButton::clicked, this, &HouseBookDetailTakeLookHistoryWidget::nextPage);
    connect(addTakeLookButton, &QPushButton::clicked, this, &HouseBookDetailTakeLookHistoryWidget::addTakeLook);
}

HouseBookDetailTakeLookHistoryWidget::~HouseBookDetailTakeLookHistoryWidget()
{
    delete ui;
}

void HouseBookDetailTakeLookHistoryWidget::setHouseData(int id, int type)
{
    pageIndex = 1;
    houseId = id;
    houseType = type;
    download_followLookData();
}

void HouseBookDetailTakeLookHistoryWidget::download_followLookData()
{
    if (houseId <= 0)
        return;
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadFail, this, [this, request](int code) {
        showRequestFailureOn(this, requestFailureReason(code, request->lastMessage()));
    });
    connect(request, &NetRequestObjecet::loadSuccess, this, &HouseBookDetailTakeLookHistoryWidget::deal_followLookData);
    request->download(api::app_housebookdaikanposts, FormBody()
                                                         .add(QStringLiteral("id"), houseId)
                                                         .add(QStringLiteral("pageindex"), pageIndex)
                                                         .add(QStringLiteral("pagesize"), kViewingPageSize));
}

void HouseBookDetailTakeLookHistoryWidget::deal_followLookData(QJsonValue resultValue)
{
    // A page of the wrong shape or longer than asked for is a failure: the
    // viewings shown stay.
    if (!replyshape::isRowList(resultValue, kViewingPageSize)) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    auto *model = new HousebookTakeLookList_Model(resultValue, this);
    rows = model->list;
    model->deleteLater();
    const bool paging = !(pageIndex == 1 && rows.size() < kViewingPageSize);
    pushButton_lastPage->setVisible(paging);
    pushButton_nextPage->setVisible(paging);
    loadFollowLookList();
}

void HouseBookDetailTakeLookHistoryWidget::loadFollowLookList()
{
    for (TakeLookListItem *item : qAsConst(itemList))
        takeLookListView->removeItem(item);
    itemList.clear();
    takeLookListView->setMargins(10, 0, 0, 0, 5);
    for (int i = 0; i < rows.size(); ++i) {
        const HousebookTakeLookList_Model::ListData &row = rows.at(i);
        auto *item = new TakeLookListItem(this);
        takeLookListView->addItem(i, item);
        itemList << item;
        QString phone = row.clientphone;
        if (phone.size() > 3 && !judgeCanSeeCustomer(houseType, row))
            phone = phone.left(3) + QStringLiteral("********");
        item->setRemark(row.userface, row.username, row.time,
                        QStringLiteral("带看了一组客户:%1(%2)").arg(row.clientname, phone), row.remark);
        if (row.tixingId > 0)
            item->setExpired(QStringLiteral("提醒:%1(%2-%3)").arg(row.tixingTime, row.tixingUser, row.tixingContents));
    }
}

bool HouseBookDetailTakeLookHistoryWidget::judgeCanSeeCustomer(int itemType, HousebookTakeLookList_Model::ListData row)
{
    const bool rent = itemType == 1;
    const int p1 = rent ? 40 : 38;
    const int p2 = rent ? 41 : 39;
    const int p3 = rent ? 53 : 52;
    if (row.clientid == 0)
        return true;
    UserMessage_DataSqlTable table;
    const auto user = table.getUserMessage().userinfo;
    if (user.ismanager)
        return true;
    if (!user.phone.isEmpty() && user.phone == row.agentphone)
        return true;
    if (!table.getAuthSelected(p1))
        return false;
    // Range 1 is the user's own store: the viewing must come from it.
    if (table.getAuthRange(p1) == UserMessage_DataSqlTable::AuthRangeStore
        && (row.storename.isEmpty() || row.storename != user.store))
        return false;
    if (!table.getAuthSelected(p2))
        return false;
    return table.getAuthSelected(p3);
}

void HouseBookDetailTakeLookHistoryWidget::lastPage()
{
    if (pageIndex <= 1) {
        showWarning(QStringLiteral("当前已经是第一页了，无法向上翻页了！"));
        return;
    }
    --pageIndex;
    download_followLookData();
}

void HouseBookDetailTakeLookHistoryWidget::nextPage()
{
    if (rows.size() < kViewingPageSize) {
        showWarning(QStringLiteral("当前已经是最后一页了，无法向下翻页了！"));
        return;
    }
    ++pageIndex;
    download_followLookData();
}

void HouseBookDetailTakeLookHistoryWidget::addTakeLook()
{
    if (houseId <= 0)
        return;
    auto *popup = new CommonAddWidget(this);
    popup->resize(662, 552);
    popup->showWidget(QStringLiteral("选择带看客户"), nullptr, QColor(0, 0, 0, 60), 2);
    auto *form = new ChooseAddTakeCustomerWidget(this);
    form->setHouseData(houseId, houseType);
    popup->insertContent(0, form);
    popup->show();
    connect(form, &ChooseAddTakeCustomerWidget::addSuccess, this, [this, popup] {
        download_followLookData();
        popup->closeWidget();
    });
}
