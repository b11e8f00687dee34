#include "contract/settings/ContractStepGroupAddOrEditWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/controls/LiteralText.h"
#include "widgets/keyboard/TabChain.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

ContractStepGroupAddOrEditWidget::ContractStepGroupAddOrEditWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ContractStepGroupAddOrEditWidget"));
    resize(400, 610);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#ContractStepGroupAddOrEditWidget{background:white;}"
                                 "QWidget{font: 14px \"微软雅黑\";}"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 0);
    auto *nameRow = new QWidget(this);
    nameRow->setFixedHeight(40);
    auto *nameLine = new QHBoxLayout(nameRow);
    nameLine->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(QStringLiteral("步骤模板名："), nameRow);
    label->setFixedWidth(90);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    nameLine->addWidget(label);
    auto *nameBox = new QWidget(nameRow);
    nameBox->setObjectName(QStringLiteral("widget_name"));
    nameBox->setAttribute(Qt::WA_StyledBackground);
    nameBox->setStyleSheet(QStringLiteral("QWidget#widget_name{border:1px solid rgb(221,221,221);}"));
    auto *boxLine = new QHBoxLayout(nameBox);
    boxLine->setContentsMargins(2, 2, 2, 2);
    lineEdit_name = new QLineEdit(nameBox);
    lineEdit_name->setObjectName(QStringLiteral("lineEdit_name"));
    lineEdit_name->setPlaceholderText(QStringLiteral("请输入合同步骤模板名"));
    lineEdit_name->setStyleSheet(QStringLiteral("border:0px;"));
    boxLine->addWidget(lineEdit_name);
    nameLine->addWidget(nameBox, 1);
    column->addWidget(nameRow);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Only its ticks are stops; the area itself would be a stop that does nothing.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto *boxes = new QWidget(scroll);
    boxColumn = new QVBoxLayout(boxes);
    boxColumn->setContentsMargins(15, 0, 0, 0);
    boxColumn->addStretch();
    scroll->setWidget(boxes);
    column->addWidget(scroll, 1);
    auto *bottom = new QWidget(this);
    bottom->setMinimumHeight(60);
    auto *bottomRow = new QHBoxLayout(bottom);
    pushButton_sure = new QPushButton(QStringLiteral("提交"), bottom);
    pushButton_sure->setObjectName(QStringLiteral("pushButton_sure"));
    pushButton_sure->setFixedHeight(40);
    pushButton_sure->setMaximumWidth(210);
    pushButton_sure->setMinimumWidth(210);
    pushButton_sure->setCursor(Qt::PointingHandCursor);
    pushButton_sure->setStyleSheet(QStringLiteral(
        "background-color: rgb(12, 145, 235);color:white;font: 16px \"微软雅黑\";border-radius:20px;"));
    bottomRow->addStretch();
    bottomRow->addWidget(pushButton_sure);
    bottomRow->addStretch();
    column->addWidget(bottom);
    connect(pushButton_sure, &QPushButton::clicked, this, &ContractStepGroupAddOrEditWidget::sureButtonClick);
}

void ContractStepGroupAddOrEditWidget::setData(const QList<ContractStepSet_Model::StepInfo> &steps,
                                               const ContractStepSet_Model::StepGroup &model)
{
    group = model;
    lineEdit_name->setText(group.name);
    for (const ContractStepSet_Model::StepInfo &step : steps) {
        auto *box = new QCheckBox(this);
        setLiteralText(box, step.name);
        box->setMinimumHeight(40);
        box->setProperty("id", step.id.toVariant());
        box->setChecked(group.stepIds.contains(step.id));
        boxColumn->insertWidget(boxColumn->count() - 1, box);
        checkBoxes << box;
    }
    // The ticks are made after 提交: it goes back behind them.
    confirmLastInTabChain(this, pushButton_sure);
}

void ContractStepGroupAddOrEditWidget::sureButtonClick()
{
    // Blanks around the name are no part of it; a name of blanks is none.
    const QString name = lineEdit_name->text().trimmed();
    if (name.isEmpty()) {
        warnAt(lineEdit_name, QStringLiteral("请输入合同步骤模板名"));
        return;
    }
    QStringList ids;
    for (QCheckBox *box : qAsConst(checkBoxes)) {
        if (box->isChecked())
            ids << RecordId::of(box->property("id")).toString();
    }
    if (ids.isEmpty()) {
        showWarning(QStringLiteral("请至少选择一个步骤！"));
        return;
    }
    FormBody body;
    body.add(QStringLiteral("name"), name).add(QStringLiteral("content"), ids.join(QLatin1Char(',')));
    QString path = api::app_scontractstepmodadd;
    if (group.id.isValid()) {
        path = api::app_scontractstepmodmodify;
        body.add(QStringLiteral("id"), group.id);
    }
    if (auto *request = FormSender(this, &sending)
                            .clearCover()
                            .waitWord(QStringLiteral("添加步骤模板中..."))
                            .keepRequest()
                            .post(path, body))
        connect(request, &NetRequestObjecet::loadSuccess, this, &ContractStepGroupAddOrEditWidget::operatesSuccess);
}
