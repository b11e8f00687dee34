#include "contract/steps/EditContractStepItemView.h"

#include "core/JsonFields.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

EditContractStepItemView::EditContractStepItemView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EditContractStepItemView"));
    setFixedHeight(30);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#EditContractStepItemView{background:white;} QWidget{font: 13px \"微软雅黑\";}"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(15, 0, 15, 0);
    box = new QCheckBox(this);
    box->setObjectName(QStringLiteral("checkBox"));
    box->setCursor(Qt::PointingHandCursor);
    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    label->setTextFormat(Qt::PlainText);
    toolButton_last = new QToolButton(this);
    toolButton_last->setObjectName(QStringLiteral("toolButton_last"));
    toolButton_last->setText(QStringLiteral("上移"));
    toolButton_next = new QToolButton(this);
    toolButton_next->setObjectName(QStringLiteral("toolButton_next"));
    toolButton_next->setText(QStringLiteral("下移"));
    for (QToolButton *button : {toolButton_last, toolButton_next}) {
        button->setStyleSheet(QStringLiteral("color: rgb(12, 145, 235);border:0px;"));
        button->setCursor(Qt::PointingHandCursor);
    }
    row->addWidget(box);
    row->addWidget(label);
    row->addStretch();
    row->addWidget(toolButton_last);
    row->addWidget(toolButton_next);

    connect(box, &QCheckBox::stateChanged, this, [this](int state) {
        const bool checked = state == Qt::Checked;
        stepData.insert(QStringLiteral("choose"), checked);
        emit chooseItem(stepData);
        label->setStyleSheet(checked ? QString() : QStringLiteral("color:rgb(120,120,120);"));
    });
    connect(toolButton_last, &QToolButton::clicked, this, &EditContractStepItemView::upMove);
    connect(toolButton_next, &QToolButton::clicked, this, &EditContractStepItemView::downMove);
}

void EditContractStepItemView::setData(const QVariantMap &data)
{
    stepData = data;
    box->setChecked(jsonfields::flag(data.value(QStringLiteral("choose"))));
    const bool movable = jsonfields::flag(data.value(QStringLiteral("ismodify")));
    setEnabled(movable);
    toolButton_last->setVisible(movable);
    toolButton_next->setVisible(movable);
    label->setText(jsonfields::text(data.value(QStringLiteral("name"))));
}

void EditContractStepItemView::setChecked(bool checked)
{
    box->setChecked(checked);
}

void EditContractStepItemView::mousePressEvent(QMouseEvent *event)
{
    // The row's own area, the name included, toggles the tick like the box.
    if (isEnabled())
        box->setChecked(!box->isChecked());
    QWidget::mousePressEvent(event);
}
