#include "EleContractReviewWidget.h"

#include "widgets/kit/FormSender.h"

#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

EleContractReviewWidget::EleContractReviewWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EleContractReviewWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(550, 360);
    setStyleSheet(QStringLiteral("background-color: white;font: 14px \"微软雅黑\";"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(30, 20, 30, 20);
    auto *choiceRow = new QWidget(this);
    choiceRow->setObjectName(QStringLiteral("widget_review"));
    choiceRow->setMinimumHeight(40);
    auto *choice = new QHBoxLayout(choiceRow);
    choice->setContentsMargins(0, 0, 0, 0);
    choice->addWidget(new QLabel(QStringLiteral("审核结果："), choiceRow));
    m_pass = new QRadioButton(QStringLiteral("通过"), choiceRow);
    m_pass->setObjectName(QStringLiteral("radioButton_review_open"));
    auto *reject = new QRadioButton(QStringLiteral("驳回"), choiceRow);
    reject->setObjectName(QStringLiteral("radioButton_review_close"));
    m_pass->setChecked(true);
    choice->addWidget(m_pass);
    choice->addWidget(reject);
    choice->addStretch();
    column->addWidget(choiceRow);
    // The reason row shows only while "驳回" is chosen; its text stays.
    auto *reasonRow = new QWidget(this);
    reasonRow->setObjectName(QStringLiteral("widget_reason"));
    reasonRow->setMaximumHeight(250);
    auto *reasonLayout = new QVBoxLayout(reasonRow);
    reasonLayout->setContentsMargins(0, 0, 0, 0);
    reasonLayout->addWidget(new QLabel(QStringLiteral("驳回原因："), reasonRow));
    m_reason = new QTextEdit(reasonRow);
    m_reason->setObjectName(QStringLiteral("textEdit_reason"));
    m_reason->setAcceptRichText(false);
    m_reason->setPlaceholderText(QStringLiteral("请输入驳回原因"));
    m_reason->setStyleSheet(QStringLiteral("border:1px solid rgb(212,212,212);"));
    reasonLayout->addWidget(m_reason, 1);
    column->addWidget(reasonRow, 1);
    reasonRow->hide();
    connect(reject, &QRadioButton::toggled, reasonRow, &QWidget::setVisible);
    column->addStretch();
    auto *submit = new QPushButton(QStringLiteral("提交"), this);
    submit->setObjectName(QStringLiteral("submitButton"));
    submit->setFixedSize(210, 40);
    submit->setStyleSheet(QStringLiteral("color:white;background-color: rgb(12, 145, 235);border-radius:20px;font: 16px;"));
    column->addWidget(submit, 0, Qt::AlignHCenter);
    connect(submit, &QPushButton::clicked, this, &EleContractReviewWidget::submit);
}

void EleContractReviewWidget::setContractId(const QString &path, int id)
{
    m_path = path;
    m_id = id;
}

void EleContractReviewWidget::submit()
{
    // One verdict at a time: a second click while one is out sends nothing.
    if (m_sending || m_path.isEmpty())
        return;
    const bool passed = m_pass->isChecked();
    auto *request = FormSender(this, &m_sending)
                        .post(m_path, FormBody()
                                          .add(QStringLiteral("id"), m_id)
                                          .add(QStringLiteral("state"), passed ? 1 : 2)
                                          .add(QStringLiteral("remark"), passed ? QString() : m_reason->toPlainText()));
    connect(request, &NetRequestObjecet::loadSuccess, this, &EleContractReviewWidget::reviewSuccess);
}
