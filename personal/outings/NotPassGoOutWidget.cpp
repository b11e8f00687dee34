#include "NotPassGoOutWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/kit/FormSender.h"

#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

NotPassGoOutWidget::NotPassGoOutWidget(int id, QWidget *parent) : QWidget(parent), m_id(id)
{
    setObjectName(QStringLiteral("NotPassGoOutWidget"));
    resize(400, 300);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#NotPassGoOutWidget{background:white;}QWidget{font:14px \"微软雅黑\";}"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 10, 20, 10);
    textEdit = new QTextEdit(this);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setAcceptRichText(false);
    textEdit->setMaximumHeight(150);
    textEdit->setPlaceholderText(QStringLiteral("请输入驳回理由"));
    textEdit->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);padding:5px;"));
    column->addWidget(textEdit);
    auto *submit = new QPushButton(QStringLiteral("驳回"), this);
    submit->setObjectName(QStringLiteral("submitButton"));
    submit->setFixedHeight(34);
    submit->setMaximumWidth(210);
    submit->setMinimumWidth(180);
    submit->setCursor(Qt::PointingHandCursor);
    submit->setStyleSheet(QStringLiteral("background:red;color:white;font:16px \"微软雅黑\";border:none;"
                                         "border-radius:17px;"));
    column->addWidget(submit, 0, Qt::AlignHCenter);
    column->addStretch();
    connect(submit, &QPushButton::clicked, this, &NotPassGoOutWidget::notPassClickSure);
}

void NotPassGoOutWidget::notPassClickSure()
{
    NetRequestObjecet *request = FormSender(this, &m_sending)
                                     .post(api::workcenter_waichushenpi, FormBody()
                                                                             .add("id", m_id)
                                                                             .add("reasons", textEdit->toPlainText())
                                                                             .add("status", 2));
    if (request)
        connect(request, &NetRequestObjecet::loadSuccess, this, &NotPassGoOutWidget::resutDeal);
}

void NotPassGoOutWidget::resutDeal()
{
    emit noPassSuccess();
}
