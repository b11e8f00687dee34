#include "contract/settings/ContractStepGroupItemView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ContractStepGroupItemView::ContractStepGroupItemView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ContractStepGroupItemView"));
    setStyleSheet(QStringLiteral("QWidget{font: 14px \"微软雅黑\";}"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 5, 0, 5);
    column->setSpacing(0);
    auto *top = new QWidget(this);
    top->setMaximumHeight(30);
    auto *line = new QHBoxLayout(top);
    line->setContentsMargins(0, 0, 0, 0);
    label_name = new QLabel(QStringLiteral("合同步骤："), top);
    label_name->setObjectName(QStringLiteral("label_name"));
    label_name->setTextFormat(Qt::PlainText);
    pushButton_edit = new QPushButton(QStringLiteral("编辑步骤>"), top);
    pushButton_edit->setObjectName(QStringLiteral("pushButton_edit"));
    pushButton_edit->setStyleSheet(QStringLiteral("border:0px;color: rgb(12, 145, 235);"));
    pushButton_delete = new QPushButton(QStringLiteral("删除步骤>"), top);
    pushButton_delete->setObjectName(QStringLiteral("pushButton_delete"));
    pushButton_delete->setStyleSheet(QStringLiteral("border:0px;color: rgb(255, 0, 0);"));
    for (QPushButton *push : {pushButton_edit, pushButton_delete})
        push->setCursor(Qt::PointingHandCursor);
    line->addWidget(label_name);
    line->addWidget(pushButton_edit);
    line->addWidget(pushButton_delete);
    line->addStretch();
    column->addWidget(top);
    label_steps = new QLabel(this);
    label_steps->setObjectName(QStringLiteral("label_steps"));
    label_steps->setMinimumHeight(40);
    label_steps->setWordWrap(true);
    label_steps->setTextFormat(Qt::RichText);
    column->addWidget(label_steps);
    connect(pushButton_edit, &QPushButton::clicked, this, &ContractStepGroupItemView::editClick);
    connect(pushButton_delete, &QPushButton::clicked, this, &ContractStepGroupItemView::deleteClick);
}

void ContractStepGroupItemView::setName(const QString &name)
{
    label_name->setText(name);
}

void ContractStepGroupItemView::setSteps(const QString &steps)
{
    label_steps->setText(steps);
}
