#include "DayWorkPeople.h"

#include "core/JsonFields.h"
#include "core/AppGlobals.h"
#include "core/ConfigStore.h"
#include "core/FieldRules.h"
#include "storage/BaseSqlObject.h"
#include "widgets/controls/LiteralText.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/pickers/DayWorkChooseSendPeopleWidget.h"
#include "storage/UserMessage_DataSqlTable.h"

#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTextEdit>

namespace daywork {

namespace {

QString settingsKey(PeopleKind kind)
{
    return userKey + (kind == Approvers ? QStringLiteral("_daywork_review") : QStringLiteral("_daywork_copy"));
}

} // namespace

QList<QVariantMap> rememberedPeople(PeopleKind kind)
{
    QList<QVariantMap> people;
    for (const QVariantMap &person : BaseSqlObject().jsonToMapVector(readConfig(settingsKey(kind)))) {
        if (RecordId::of(person.value(QStringLiteral("id"))).isValid())
            people << person;
    }
    return people;
}

void rememberPeople(const QList<QVariantMap> &approvers, const QList<QVariantMap> &copies)
{
    BaseSqlObject json;
    writeConfig(settingsKey(Approvers), json.mapVectorToJson(approvers));
    writeConfig(settingsKey(Copies), json.mapVectorToJson(copies));
}

void showPeopleOn(QPushButton *button, const QList<QVariantMap> &people)
{
    QStringList names;
    for (const QVariantMap &person : people)
        names << jsonfields::text(person.value(QStringLiteral("name")));
    setLiteralText(button, people.isEmpty() ? QStringLiteral("请选择") : names.join(QLatin1Char(',')));
    setLiteralToolTip(button, people.isEmpty() ? QString() : names.join(QLatin1Char(',')));
}

RecordIds peopleIds(const QList<QVariantMap> &people)
{
    RecordIds ids;
    for (const QVariantMap &person : people) {
        RecordId id;
        if (RecordId::read(person.value(QStringLiteral("id")), &id))
            ids << id;
    }
    return ids;
}

void choosePeople(QWidget *form, PeopleKind kind, const QList<QVariantMap> &current, int width,
                  std::function<void(const QList<QVariantMap> &)> chosen)
{
    auto *popup = new CommonAddWidget(form, true);
    popup->resize(width, 662);
    popup->showWidget(kind == Approvers ? QStringLiteral("选择审批人") : QStringLiteral("选择抄送人"), nullptr,
                      QColor(0, 0, 0, 30), 1, true);
    auto *picker = new DayWorkChooseSendPeopleWidget(form);
    popup->insertContent(0, picker);
    popup->show();
    QObject::connect(picker, &DayWorkChooseSendPeopleWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    QPointer<QWidget> alive(form);
    QObject::connect(picker, &DayWorkChooseSendPeopleWidget::backChooseResult, form,
                     [alive, chosen](const QList<QVariantMap> &list) {
                         if (alive)
                             chosen(list);
                     });
    // The writer neither approves his own report or outing nor is sent a
    // copy of what he wrote.
    picker->leaveOut(UserMessage_DataSqlTable().getUserMessage().userinfo.userid);
    picker->initChooseData(current, kind == Approvers, 0, 0);
}

QString contentOf(const QTextEdit *box)
{
    const QString text = box->toPlainText();
    return fieldrules::isBlank(text) ? QString() : text;
}

QString tabStyle(bool chosen)
{
    return QStringLiteral("color: %1;border: 3px solid %2;border-left: 0px;border-top: 0px;border-right: 0px;"
                          "border-radius:0px;font: 15px \"微软雅黑\";")
        .arg(chosen ? QStringLiteral("rgb(12, 145, 235)") : QStringLiteral("rgb(140, 140, 140)"),
             chosen ? QStringLiteral("rgb(12, 145, 235)") : QStringLiteral("rgb(245,245,245)"));
}

void PeopleChoice::setButtons(QPushButton *approverButton, QPushButton *copyButton, int pickerWidth)
{
    m_approverButton = approverButton;
    m_copyButton = copyButton;
    m_width = pickerWidth;
    // The two buttons share one line in equal halves: the names a button
    // shows (a whole store sent a copy) are cut on it, with the tooltip
    // naming them all, and never take the other half's room.
    for (QPushButton *button : {approverButton, copyButton}) {
        QSizePolicy policy = button->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Ignored);
        button->setSizePolicy(policy);
    }
}

void PeopleChoice::preset()
{
    approvers = rememberedPeople(Approvers);
    copies = rememberedPeople(Copies);
    showPeopleOn(m_approverButton, approvers);
    showPeopleOn(m_copyButton, copies);
}

void PeopleChoice::choose(QWidget *form, PeopleKind kind)
{
    choosePeople(form, kind, kind == Approvers ? approvers : copies, m_width, [this, kind](const QList<QVariantMap> &people) {
        (kind == Approvers ? approvers : copies) = people;
        showPeopleOn(kind == Approvers ? m_approverButton : m_copyButton, people);
    });
}

} // namespace daywork
