#include "AddManagerDayWorkWidget.h"

#include "DayWorkPeople.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/kit/FormSender.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

AddManagerDayWorkWidget::AddManagerDayWorkWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AddManagerDayWorkWidget"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#AddManagerDayWorkWidget{background:white;}") + daywork::formStyle());
    resize(800, 650);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(15);
    column->setContentsMargins(40, 10, 40, 10);
    textEdit_morning = daywork::textCell(this, column, QStringLiteral("上午工作:"), QStringLiteral("textEdit_morning"));
    textEdit_afternoon = daywork::textCell(this, column, QStringLiteral("下午工作:"), QStringLiteral("textEdit_afternoon"));
    textEdit_today = daywork::textCell(this, column, QStringLiteral("今日总结:"), QStringLiteral("textEdit_today"));
    textEdit_suggest = daywork::textCell(this, column, QStringLiteral("问题建议:"), QStringLiteral("textEdit_suggest"));
    textEdit_tomorrow = daywork::textCell(this, column, QStringLiteral("明日计划:"), QStringLiteral("textEdit_tomorrow"));
    auto *peopleLine = new QHBoxLayout;
    peopleLine->setSpacing(20);
    column->addLayout(peopleLine);
    people.addCells(this, peopleLine, 362);
    column->addStretch();
    QPushButton *submit = daywork::submitButton(this, column);
    defalutValueSet();
    connect(submit, &QPushButton::clicked, this, &AddManagerDayWorkWidget::submitClick);
}

void AddManagerDayWorkWidget::defalutValueSet()
{
    people.preset();
}

void AddManagerDayWorkWidget::choosePeople(int type)
{
    people.choose(this, type == 1 ? daywork::Approvers : daywork::Copies);
}

void AddManagerDayWorkWidget::submitClick()
{
    if (m_sending)
        return;
    const QString morning = textEdit_morning->toPlainText();
    const QString afternoon = textEdit_afternoon->toPlainText();
    const QString today = textEdit_today->toPlainText();
    const QString suggest = textEdit_suggest->toPlainText();
    const QString tomorrow = textEdit_tomorrow->toPlainText();
    if (people.approvers.isEmpty()) {
        showWarning(QStringLiteral("请选择审批人！"));
        return;
    }
    if (morning.isEmpty() && afternoon.isEmpty() && today.isEmpty() && suggest.isEmpty() && tomorrow.isEmpty()) {
        showWarning(QStringLiteral("请至少选择一项审核项目！"));
        return;
    }
    const QByteArray body = FormBody()
                                .add(QStringLiteral("type"), 1)
                                .add(QStringLiteral("shenpi"), daywork::peopleIds(people.approvers))
                                .add(QStringLiteral("chaosong"), daywork::peopleIds(people.copies))
                                .add(QStringLiteral("todcontent"), today)
                                .add(QStringLiteral("tomcontent"), tomorrow)
                                .add(QStringLiteral("swcontent"), morning)
                                .add(QStringLiteral("xwcontent"), afternoon)
                                .add(QStringLiteral("feedback"), suggest);
    if (NetRequestObjecet *request = FormSender(this, &m_sending).post(api::app_nissinadd, body))
        connect(request, &NetRequestObjecet::loadSuccess, this, &AddManagerDayWorkWidget::submitSuccess);
    people.remember();
}

void AddManagerDayWorkWidget::submitSuccess()
{
    emit addDayWorkSuccess();
}
