#include "housebook/roles/HighSeperateReportReviewWidget.h"

#include "ui_HighSeperateReportReviewWidget.h"

#include "core/ApiPaths.h"
#include "core/NetRequestObjecet.h"
#include "core/FormBody.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/requests/FormSender.h"
#include "widgets/popups/AlertWidget.h"

HighSeperateReportReviewWidget::HighSeperateReportReviewWidget(RecordId id, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HighSeperateReportReviewWidget)
    , reportId(id)
{
    ui->setupUi(this);
    acceptCounts(ui->lineEdit_days);
    for (QRadioButton *button : {ui->radioButton_review_shuShi, ui->radioButton_review_fanGong, ui->radioButton_review_boHui})
        connect(button, &QRadioButton::clicked, this, &HighSeperateReportReviewWidget::clickChange);
    connect(ui->submitButton, &QPushButton::clicked, this, &HighSeperateReportReviewWidget::submitDataClick);
}

HighSeperateReportReviewWidget::~HighSeperateReportReviewWidget()
{
    delete ui;
}

void HighSeperateReportReviewWidget::clickChange()
{
    if (ui->radioButton_review_shuShi->isChecked())
        ui->stackedWidget->setCurrentWidget(ui->page_shuShi);
    else if (ui->radioButton_review_fanGong->isChecked())
        ui->stackedWidget->setCurrentWidget(ui->page_fanGong);
    else if (ui->radioButton_review_boHui->isChecked())
        ui->stackedWidget->setCurrentWidget(ui->page_boHui);
}

void HighSeperateReportReviewWidget::submitDataClick()
{
    const int verdict = ui->radioButton_review_fanGong->isChecked() ? Rework
                        : ui->radioButton_review_boHui->isChecked() ? Rejected
                                                                    : Upheld;
    QMap<QString, QString> fields;
    fields.insert(QStringLiteral("id"), reportId.toString());
    fields.insert(QStringLiteral("state"), QString::number(verdict));
    if (verdict == Rework) {
        const int days = ui->lineEdit_days->text().toInt(nullptr, 10);
        if (days <= 0) {
            warnAt(ui->lineEdit_days, QStringLiteral("请填写返工时限！"));
            return;
        }
        fields.insert(QStringLiteral("days"), QString::number(days));
    } else if (verdict == Rejected) {
        fields.insert(QStringLiteral("content"), ui->textEdit_reason->toPlainText());
    }
    auto *request = FormSender(this).once().post(api::fd_jubaoshenpi, FormBody::fromMap(fields));
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] { emit reviewSuccess(); });
}
