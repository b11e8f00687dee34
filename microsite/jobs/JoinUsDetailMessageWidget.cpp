#include "microsite/jobs/JoinUsDetailMessageWidget.h"

#include "ui_JoinUsDetailMessageWidget.h"

#include "core/ReplyShape.h"

JoinUsDetailMessageWidget::JoinUsDetailMessageWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::JoinUsDetailMessageWidget)
{
    ui->setupUi(this);
    for (QLabel *label : {ui->label_title, ui->label_salary, ui->label_education, ui->label_tags, ui->label_tel,
                          ui->label_address, ui->label_content})
        label->setTextFormat(Qt::PlainText);
}

JoinUsDetailMessageWidget::~JoinUsDetailMessageWidget() = default;

void JoinUsDetailMessageWidget::setJobData(const MicroWebsite_JoinUsJob_Model::ListData &job)
{
    using replyshape::shown;
    ui->label_title->setText(shown(job.title));
    ui->label_salary->setText(shown(job.xinzi));
    ui->label_education->setText(shown(job.xueli) + QStringLiteral(" | ") + shown(job.jingyan));
    ui->label_tags->setVisible(!job.tags.isEmpty());
    ui->label_tags->setText(shown(job.tags.join(QStringLiteral("  "))));
    ui->label_tel->setText(QStringLiteral("联系电话：") + shown(job.tel));
    ui->label_address->setText(QStringLiteral("地址：") + shown(job.address));
    ui->label_content->setText(shown(job.content));
}
