/*
 * Collects a manager's daily report, made of five texts, the approvers and the copy recipients,
 * and posts it. The people are chosen and kept by people, while the texts stay in their fields
 * until submitClick reads them. submitClick needs an approver and at least one text that is not
 * empty. A successful reply ends in addDayWorkSuccess.
 */
#include "AddManagerDayWorkWidget.h"

#include "DayWorkPeople.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"

#include "ui_AddManagerDayWorkWidget.h"

#include <QPushButton>
#include <QTextEdit>

AddManagerDayWorkWidget::AddManagerDayWorkWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::AddManagerDayWorkWidget)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    // Comes before defalutValueSet, so that people has its buttons when preset runs.
    people.setButtons(ui->pushButton_shenPiPeople, ui->pushButton_chaoSongPeople, 362);
    defalutValueSet();
    // The server keeps each text to this length; the field keeps it too.
    for (const auto &[edit, name] : {std::pair<QTextEdit *, const char *>{ui->textEdit_morning, "上午工作"},
                                     {ui->textEdit_afternoon, "下午工作"},
                                     {ui->textEdit_today, "今日总结"},
                                     {ui->textEdit_suggest, "问题建议"},
                                     {ui->textEdit_tomorrow, "明日计划"}})
        limitText(edit, daywork::kMaxReportText, QString::fromUtf8(name));
    connect(ui->pushButton_shenPiPeople, &QPushButton::clicked, this, &AddManagerDayWorkWidget::chooseReviewPeople);
    // The button at the right has no clicked connection of its own here; it is tied to the field's
    // button.
    servedByItsField(ui->pushButton_shenPiPeople_right, ui->pushButton_shenPiPeople);
    connect(ui->pushButton_chaoSongPeople, &QPushButton::clicked, this, &AddManagerDayWorkWidget::chooseCopyPeople);
    servedByItsField(ui->pushButton_chaoSongPeople_right, ui->pushButton_chaoSongPeople);
    connect(ui->submitButton, &QPushButton::clicked, this, &AddManagerDayWorkWidget::submitClick);
}

// Placed here because deleting the form needs its complete class, which the generated header
// included above provides.
AddManagerDayWorkWidget::~AddManagerDayWorkWidget() = default;

// Presets the people and leaves the five texts alone.
void AddManagerDayWorkWidget::defalutValueSet()
{
    people.preset();
}

// Type 1 opens the choice of approvers, any other value that of the copy recipients.
void AddManagerDayWorkWidget::choosePeople(int type)
{
    people.choose(this, type == 1 ? daywork::Approvers : daywork::Copies);
}

void AddManagerDayWorkWidget::submitClick()
{
    // Ignores a second click while m_sending is set; the flag's address is given to FormSender
    // below.
    if (m_sending)
        return;
    const QString morning = daywork::contentOf(ui->textEdit_morning);
    const QString afternoon = daywork::contentOf(ui->textEdit_afternoon);
    const QString today = daywork::contentOf(ui->textEdit_today);
    const QString suggest = daywork::contentOf(ui->textEdit_suggest);
    const QString tomorrow = daywork::contentOf(ui->textEdit_tomorrow);
    if (people.approvers.isEmpty()) {
        warnAt(ui->pushButton_shenPiPeople, QStringLiteral("请选择审批人！"));
        return;
    }
    if (morning.isEmpty() && afternoon.isEmpty() && today.isEmpty() && suggest.isEmpty() && tomorrow.isEmpty()) {
        // Any one of the texts will do: the keyboard starts at the first.
        warnAt(ui->textEdit_morning, QStringLiteral("请至少选择一项审核项目！"));
        return;
    }
    // Type 1 tells this report from the agent's, which goes to the same address as type 0. There
    // are no item groups here, so no content field is sent. Empty texts are sent too, as one
    // filled text is enough to pass the check above.
    const QByteArray body = FormBody()
                                .add(QStringLiteral("type"), 1)
                                .add(QStringLiteral("shenpi"), daywork::peopleIds(people.approvers))
                                .add(QStringLiteral("chaosong"), daywork::peopleIds(people.copies))
                                .add(QStringLiteral("todcontent"), today)
                                .add(QStringLiteral("tomcontent"), tomorrow)
                                .add(QStringLiteral("swcontent"), morning)
                                .add(QStringLiteral("xwcontent"), afternoon)
                                .add(QStringLiteral("feedback"), suggest);
    // Without a request there is no reply to connect to.
    if (NetRequestObjecet *request = FormSender(this, &m_sending).post(api::app_nissinadd, body))
        connect(request, &NetRequestObjecet::loadSuccess, this, &AddManagerDayWorkWidget::submitSuccess);
    // Does not wait for the server's reply.
    people.remember();
}

void AddManagerDayWorkWidget::submitSuccess()
{
    emit addDayWorkSuccess();
}
