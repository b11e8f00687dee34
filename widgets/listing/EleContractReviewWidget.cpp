#include "EleContractReviewWidget.h"
#include "ui_EleContractReviewWidget.h"

#include "widgets/requests/FormSender.h"

#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

EleContractReviewWidget::EleContractReviewWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::EleContractReviewWidget>())
{
    ui->setupUi(this);
    // The reason row shows only while "驳回" is chosen; its text stays.
    ui->widget_reason->hide();
    connect(ui->radioButton_review_close, &QRadioButton::toggled, ui->widget_reason, &QWidget::setVisible);
    connect(ui->submitButton, &QPushButton::clicked, this, &EleContractReviewWidget::submitData);
}

EleContractReviewWidget::~EleContractReviewWidget() = default;

void EleContractReviewWidget::setContractId(const QString &path, RecordId id)
{
    m_path = path;
    m_id = id;
}

void EleContractReviewWidget::submitData()
{
    // One verdict at a time: a second click while one is out sends nothing.
    if (m_sending || m_path.isEmpty())
        return;
    const bool passed = ui->radioButton_review_open->isChecked();
    auto *request = FormSender(this, &m_sending)
                        .post(m_path, FormBody()
                                          .add(QStringLiteral("id"), m_id)
                                          .add(QStringLiteral("state"), passed ? 1 : 2)
                                          .add(QStringLiteral("remark"), passed ? QString() : ui->textEdit_reason->toPlainText()));
    connect(request, &NetRequestObjecet::loadSuccess, this, &EleContractReviewWidget::reviewSuccess);
}
