/*
 * Collects one viewing record, with an optional reminder, and posts it as a form. The caller hands
 * over the customer and the matched houses through setNewHouseMode; further houses come from a
 * popup chooser and go to the head of the same list. The combo box entries carry positions in
 * houseList, so the two are rebuilt together. The reminder time lives as text on its button and
 * the person in noticePerson, both filled by popups. On submit, requestFields reads all of this
 * back, and an empty result means that no usable house is selected.
 */
#include "customer/AddTakeLookWidget.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/controls/LiteralText.h"
#include "core/JsonFields.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/requests/FormSender.h"
#include "customer/AddTakeLookHouseFromHouseBookWidget.h"
#include "customer/CustomerFormStyle.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/pickers/CustomDateChooseWidghet.h"
#include "widgets/pickers/DayWorkChooseSendPeopleWidget.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// The reminder time is written and parsed with this one format, since the button text is where it
// is kept. "H" has no leading zero, so five past nine reads "9:05".
const char kViewingTimeFormat[] = "yyyy-MM-dd H:mm";
// Holds Chinese characters, so it must be read with fromUtf8; the other two constants are plain
// ASCII and go through fromLatin1.
const char kNoMatchedHouse[] = "暂无匹配房源";
const char kGreyedNotice[] = "color: rgb(200,200,200);";
} // namespace

AddTakeLookWidget::AddTakeLookWidget(QWidget *parent)
    : QWidget(parent)
{
    // Comes first because everything below uses the widgets it creates.
    buildForm();
    // The check box starts unticked and reports only changes, so the disabled look has to be set
    // once by hand to match it.
    widget_notice->setEnabled(false);
    widget_notice->setStyleSheet(QString::fromLatin1(kGreyedNotice));
    connect(checkBox_notice, &QCheckBox::stateChanged, this, [this](int state) {
        const bool on = state == Qt::Checked;
        widget_notice->setEnabled(on);
        // An empty style sheet removes the grey, and the fields fall back to the form's own style.
        widget_notice->setStyleSheet(on ? QString() : QString::fromLatin1(kGreyedNotice));
    });
    // Starts at the present moment, so the text can be parsed from the beginning even if the date
    // popup is never opened.
    pushButton_noticeTime->setText(QDateTime::currentDateTime().toString(QString::fromLatin1(kViewingTimeFormat)));
    {
        // The block ends the life of the user table object as soon as the name and id are copied
        // out.
        UserMessage_DataSqlTable users;
        const auto user = users.getUserMessage().userinfo;
        // The stored user is the reminder's first recipient, so the form can be sent without
        // opening the people picker. The keys "name" and "id" are the ones requestFields and
        // peopleChoose read, so a picked person can replace this map as a whole.
        noticePerson = {{QStringLiteral("name"), user.name}, {QStringLiteral("id"), user.userid.toVariant()}};
        setLiteralText(pushButton_noticePeopel, user.name);
    }
    connect(pushButton_choose, &QPushButton::clicked, this, &AddTakeLookWidget::chooseHouseFromHouseBook);
    connect(pushButton_noticeTime, &QPushButton::clicked, this, &AddTakeLookWidget::dateChoose);
    servedByItsField(pushButton_noticeTime_right, pushButton_noticeTime);
    connect(pushButton_noticePeopel, &QPushButton::clicked, this, &AddTakeLookWidget::peopleChoose);
    servedByItsField(pushButton_noticePeopel_right, pushButton_noticePeopel);
    connect(submitButton, &QPushButton::clicked, this, &AddTakeLookWidget::submitData);
}

AddTakeLookWidget::~AddTakeLookWidget() = default;

// Creates the widgets and layouts but connects nothing and fills in no data. Object names matter
// where a style rule selects by them.
void AddTakeLookWidget::buildForm()
{
    setObjectName(QStringLiteral("AddTakeLookWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(650, 500);
    setStyleSheet(QStringLiteral("font: 13px \"微软雅黑\";"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 20, 30, 15);
    layout->setSpacing(12);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(12);
    label_title = customerform::makeRowLabel(this, QStringLiteral("label_title"), QStringLiteral("带看房源："), 100);
    houseComboBox = new CustomComboBox(this);
    houseComboBox->setObjectName(QStringLiteral("houseComboBox"));
    houseComboBox->setFixedHeight(30);
    pushButton_choose = new QPushButton(QStringLiteral("从房源本选择>"), this);
    pushButton_choose->setObjectName(QStringLiteral("pushButton_choose"));
    pushButton_choose->setMinimumWidth(100);
    pushButton_choose->setCursor(Qt::PointingHandCursor);
    pushButton_choose->setStyleSheet(QStringLiteral("border:0px;\ncolor: rgb(12, 124, 234);"));
    auto *houseRow = new QHBoxLayout;
    houseRow->addWidget(houseComboBox, 1);
    houseRow->addWidget(pushButton_choose);
    grid->addWidget(label_title, 0, 0);
    grid->addLayout(houseRow, 0, 1);
    grid->addWidget(customerform::makeRowLabel(this, QStringLiteral("label_6"), QStringLiteral("带看反馈："), 100), 1, 0,
                    Qt::AlignTop);
    remark_textEdit = new QTextEdit(this);
    remark_textEdit->setObjectName(QStringLiteral("remark_textEdit"));
    // Pasted text loses its formatting on the way in, which fits the plain text that is sent.
    remark_textEdit->setAcceptRichText(false);
    remark_textEdit->setFixedHeight(100);
    remark_textEdit->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);"));
    grid->addWidget(remark_textEdit, 1, 1);
    checkBox_notice = new QCheckBox(QStringLiteral("启用提醒功能"), this);
    checkBox_notice->setObjectName(QStringLiteral("checkBox_notice"));
    checkBox_notice->setCursor(Qt::PointingHandCursor);
    grid->addWidget(checkBox_notice, 2, 1);
    layout->addLayout(grid);

    // All reminder fields sit in this one container, because disabling a parent widget disables
    // its children: the check box then needs a single call.
    widget_notice = new QWidget(this);
    widget_notice->setObjectName(QStringLiteral("widget_notice"));
    auto *notice = new QGridLayout(widget_notice);
    notice->setContentsMargins(0, 0, 0, 0);
    notice->setHorizontalSpacing(10);
    notice->setVerticalSpacing(12);
    notice->addWidget(customerform::makeRowLabel(widget_notice, QStringLiteral("label_24"), QStringLiteral("提醒时间："), 100), 0, 0);
    auto *widget_noticeTime = new QWidget(widget_notice);
    widget_noticeTime->setObjectName(QStringLiteral("widget_noticeTime"));
    widget_noticeTime->setAttribute(Qt::WA_StyledBackground);
    // Selecting by object name keeps the border on the frame and off the two buttons inside, which
    // makes them look like one field.
    widget_noticeTime->setStyleSheet(QStringLiteral("QWidget#widget_noticeTime{border:1px solid rgb(221,221,221);}"));
    widget_noticeTime->setFixedHeight(30);
    auto *timeRow = new QHBoxLayout(widget_noticeTime);
    timeRow->setContentsMargins(10, 0, 5, 0);
    pushButton_noticeTime = new QPushButton(widget_noticeTime);
    pushButton_noticeTime->setObjectName(QStringLiteral("pushButton_noticeTime"));
    pushButton_noticeTime->setStyleSheet(QStringLiteral("border:0px;text-align:left;"));
    pushButton_noticeTime_right = new QPushButton(widget_noticeTime);
    pushButton_noticeTime_right->setObjectName(QStringLiteral("pushButton_noticeTime_right"));
    pushButton_noticeTime_right->setStyleSheet(QStringLiteral("border:0px;"));
    pushButton_noticeTime_right->setIcon(QIcon(QStringLiteral(":/res/icon_calendar.png")));
    timeRow->addWidget(pushButton_noticeTime, 1);
    timeRow->addWidget(pushButton_noticeTime_right);
    notice->addWidget(widget_noticeTime, 0, 1);
    notice->addWidget(customerform::makeRowLabel(widget_notice, QStringLiteral("label_11"), QStringLiteral("提醒对象:"), 100), 1, 0);
    auto *peopleRow = new QHBoxLayout;
    peopleRow->setSpacing(0);
    // This text stands only until the constructor puts the stored user's name in its place.
    pushButton_noticePeopel = new QPushButton(QStringLiteral("请选择"), widget_notice);
    pushButton_noticePeopel->setObjectName(QStringLiteral("pushButton_noticePeopel"));
    pushButton_noticePeopel->setFixedHeight(30);
    pushButton_noticePeopel->setStyleSheet(
        QStringLiteral("border:1px solid rgb(221,221,221);\ntext-align:left;\npadding:0px 0px 0px 20px;"));
    pushButton_noticePeopel_right = new QPushButton(QStringLiteral("+"), widget_notice);
    pushButton_noticePeopel_right->setObjectName(QStringLiteral("pushButton_noticePeopel_right"));
    pushButton_noticePeopel_right->setFixedSize(30, 30);
    pushButton_noticePeopel_right->setStyleSheet(
        QStringLiteral("background-color: rgb(236, 236, 236);\nborder:1px solid rgb(221,221,221);"));
    peopleRow->addWidget(pushButton_noticePeopel, 1);
    peopleRow->addWidget(pushButton_noticePeopel_right);
    notice->addLayout(peopleRow, 1, 1);
    notice->addWidget(customerform::makeRowLabel(widget_notice, QStringLiteral("label_2"), QStringLiteral("提醒内容："), 100), 2, 0,
                      Qt::AlignTop);
    textEdit_notice_content = new QTextEdit(widget_notice);
    textEdit_notice_content->setObjectName(QStringLiteral("textEdit_notice_content"));
    textEdit_notice_content->setAcceptRichText(false);
    textEdit_notice_content->setPlaceholderText(QStringLiteral("请输入提醒内容"));
    textEdit_notice_content->setFixedHeight(70);
    notice->addWidget(textEdit_notice_content, 2, 1);
    layout->addWidget(widget_notice);
    // Takes up the spare height, so the fields stay together at the top when the form is taller
    // than it needs to be.
    layout->addStretch();
    submitButton = customerform::makeBlueButton(this, QStringLiteral("submitButton"), QStringLiteral("提交"));
    layout->addWidget(submitButton, 0, Qt::AlignHCenter);
}

// Sets whom the viewing is for and what can be picked. Kind 3 changes the wording to new-house
// projects; other kinds leave the labels alone. The kind is kept for the chooser popup, and
// houseList must be set before the combo box is filled from it.
void AddTakeLookWidget::setNewHouseMode(RecordId id, const QList<CustomerBookDetail_Model::HouseItem> &houses, int kind)
{
    houseKind = kind;
    if (kind == 3) {
        label_title->setText(QStringLiteral("带看新房项目："));
        pushButton_choose->setText(QStringLiteral("从新房列表选择>"));
    }
    customerId = id;
    houseList = houses;
    setChooseCombobox();
}

// Rebuilds the combo box from houseList. It must run after every change of that list, or the
// positions stored in the entries would point at other houses.
void AddTakeLookWidget::setChooseCombobox()
{
    houseComboBox->clear();
    if (houseList.isEmpty()) {
        // The notice entry carries -1, which requestFields rejects, so the text cannot be sent as
        // a house.
        houseComboBox->addItem(QString::fromUtf8(kNoMatchedHouse), -1);
    } else {
        // Each entry carries its position: two houses of one name stay apart.
        for (int i = 0; i < houseList.size(); ++i)
            houseComboBox->addItem(houseList.at(i).name, i);
    }
    // Selects the first entry, which after addChosenHouse is the house just picked.
    houseComboBox->setCurrentIndex(0);
    houseComboBox->makeComboEditable();
    houseComboBox->setComboItemHeight(30);
}

// Puts the house at the head of the list, so the rebuild selects it. With A and B listed, adding C
// gives C, A, B with positions 0, 1, 2 and C current. A house that is already listed gets a second
// entry.
void AddTakeLookWidget::addChosenHouse(RecordId id, const QString &title)
{
    CustomerBookDetail_Model::HouseItem house;
    house.id = id;
    house.name = title;
    houseList.prepend(house);
    setChooseCombobox();
}

// Opens the chooser in a popup and returns at once; the pick arrives later through chooseHouse.
void AddTakeLookWidget::chooseHouseFromHouseBook()
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(400, 600);
    popup->showWidget(QStringLiteral("选择带看房源"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *chooser = new AddTakeLookHouseFromHouseBookWidget(this);
    popup->insertContent(0, chooser);
    popup->show();
    // The handler belongs to this form and not to the popup, so the popup may be gone when it
    // runs; the QPointer is null then and closing is skipped.
    QPointer<CommonAddWidget> frame = popup;
    connect(chooser, &AddTakeLookHouseFromHouseBookWidget::chooseHouse, this, [this, frame](ChooseItemModel model) {
        if (frame)
            frame->closeWidget();
        addChosenHouse(model.id, model.title);
    });
    // Starts the first search, so it comes last: the chooser is already in its popup and
    // connected.
    chooser->setHouseType(houseKind);
}

// Lets the user change the reminder time, starting from the one on the button.
void AddTakeLookWidget::dateChoose()
{
    const QDateTime current =
        QDateTime::fromString(pushButton_noticeTime->text(), QString::fromLatin1(kViewingTimeFormat));
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(462, 262);
    popup->showWidget(QStringLiteral("选择日期"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *chooser = new CustomDateChooseWidghet(this);
    popup->insertContent(0, chooser);
    popup->show();
    chooser->setDateTime(current);
    // The chooser must answer in the form's own format, because its text goes straight onto the
    // button and is parsed again by the next popup and by requestFields.
    chooser->setFormat(QString::fromLatin1(kViewingTimeFormat));
    // One result drives two connections: this one closes the popup, the next stores the text.
    // Closing the popup without a result leaves the old time in place.
    connect(chooser, &CustomDateChooseWidghet::resultDate, popup, &CommonAddWidget::closeWidget);
    connect(chooser, &CustomDateChooseWidghet::resultDate, this,
            [this](const QString &date) { pushButton_noticeTime->setText(date); });
}

// Opens the people picker with the present person handed to it. The connections are made before
// initChooseData, so nothing the picker reports while it is being filled is missed.
void AddTakeLookWidget::peopleChoose()
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(362, 662);
    popup->showWidget(QStringLiteral("选择提醒对象"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *picker = new DayWorkChooseSendPeopleWidget(this);
    popup->insertContent(0, picker);
    popup->show();
    connect(picker, &DayWorkChooseSendPeopleWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    connect(picker, &DayWorkChooseSendPeopleWidget::backChooseResult, this, [this](const QList<QVariantMap> &list) {
        // An empty answer keeps the former person, so the reminder does not lose its recipient.
        if (list.isEmpty())
            return;
        // The form holds one recipient, so the first entry is taken and further ones are ignored.
        noticePerson = list.first();
        setLiteralText(pushButton_noticePeopel, jsonfields::text(noticePerson.value(QStringLiteral("name"))));
    });
    picker->initChooseData({noticePerson}, true, 0, 0);
}

// Builds the form fields, or an empty map when no usable house is selected. The customer, house
// and remark go out for every valid house, so an empty map cannot mean anything else.
QMap<QString, QString> AddTakeLookWidget::requestFields() const
{
    QMap<QString, QString> fields;
    // The chosen entry decides, not its text: two houses may share a name.
    const int index = houseComboBox->currentData().toInt();
    // With no current entry, currentData() is invalid and toInt() gives 0, which would point at
    // the first house; the check on currentIndex() catches that. The other tests reject the -1 of
    // the notice entry, a position beyond the list and a house without a valid id.
    if (houseComboBox->currentIndex() < 0 || index < 0 || index >= houseList.size() || !houseList.at(index).id.isValid())
        return fields;
    fields.insert(QStringLiteral("clientid"), customerId.toString());
    fields.insert(QStringLiteral("houseids"), houseList.at(index).id.toString());
    fields.insert(QStringLiteral("remark"), remark_textEdit->toPlainText());
    // The reminder fields are added only while the box is ticked, so values left in the disabled
    // fields are not sent.
    if (checkBox_notice->isChecked()) {
        // The button text is split into a date and plain numbers without leading zeros: a time of
        // "9:05" is sent as starthour "9" and startminute "5".
        const QDateTime when =
            QDateTime::fromString(pushButton_noticeTime->text(), QString::fromLatin1(kViewingTimeFormat));
        fields.insert(QStringLiteral("tixing"), QStringLiteral("1"));
        fields.insert(QStringLiteral("startdate"), when.date().toString(QStringLiteral("yyyy-MM-dd")));
        fields.insert(QStringLiteral("starthour"), QString::number(when.time().hour()));
        fields.insert(QStringLiteral("startminute"), QString::number(when.time().minute()));
        // The id sits in the map as a variant, from the stored user or from the picker, and
        // RecordId turns both into the same text form.
        fields.insert(QStringLiteral("tixinguserid"), RecordId::of(noticePerson.value(QStringLiteral("id"))).toString());
        fields.insert(QStringLiteral("contents"), textEdit_notice_content->toPlainText());
    }
    return fields;
}

// Checks, then posts. While sending is set, a further press is dropped, so one viewing is not
// posted twice; the sender gets the address of that flag.
void AddTakeLookWidget::submitData()
{
    if (sending)
        return;
    const QMap<QString, QString> fields = requestFields();
    // The warning is placed at the combo box, the one field that can make the map empty.
    if (fields.isEmpty()) {
        warnAt(houseComboBox, QStringLiteral("请选择带看房源"));
        return;
    }
    auto *request = FormSender(this, &sending).keepRequest().post(api::app_daikanadd, FormBody::fromMap(fields));
    // Success is passed on through addSuccess; the form neither closes nor clears itself here.
    connect(request, &NetRequestObjecet::loadSuccess, this, &AddTakeLookWidget::addSuccess);
}
