/*
 * Shows the texts its owner sets and turns button clicks and presses on the row into signals. It
 * keeps no posting itself, so whoever connects to the signals has to know which one the row stands
 * for.
 */
#include "microsite/jobs/JoinUsListView.h"

#include "ui_JoinUsListView.h"

#include "core/ReplyShape.h"

JoinUsListView::JoinUsListView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::JoinUsListView)
{
    ui->setupUi(this);
    connect(ui->pushButton_delete, &QPushButton::clicked, this, &JoinUsListView::deleteClick);
    connect(ui->pushButton_modify, &QPushButton::clicked, this, &JoinUsListView::modifyClick);
}

JoinUsListView::~JoinUsListView() = default;

void JoinUsListView::setJobName(const QString &text)
{
    ui->label_job->setOmitText(replyshape::shown(text), QString());
}

void JoinUsListView::setEducation(const QString &text)
{
    ui->label_education->setOmitText(replyshape::shown(text), QString());
}

void JoinUsListView::setWorkExperience(const QString &text)
{
    ui->label_workExperience->setOmitText(replyshape::shown(text), QString());
}

void JoinUsListView::setSalary(const QString &text)
{
    ui->label_salary->setOmitText(replyshape::shown(text), QString());
}

void JoinUsListView::hideOperations()
{
    ui->pushButton_modify->hide();
    ui->pushButton_delete->hide();
}

bool JoinUsListView::operationsShown() const
{
    // isHidden() reports the button's own hide(), so the answer is right even while the row is not
    // on screen yet, when isVisible() would be false.
    return !ui->pushButton_modify->isHidden() && !ui->pushButton_delete->isHidden();
}

void JoinUsListView::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    emit clickItem();
}
