#include "contract/settings/ContractBaseSetItemView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

ContractBaseSetItemView::ContractBaseSetItemView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ContractBaseSetItemView"));
    setFixedHeight(30);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("widget_panel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    outer->addWidget(panel);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(10);
    label_number = new QLabel(panel);
    label_number->setObjectName(QStringLiteral("label_number"));
    label_number->setMinimumWidth(20);
    label_number->setAlignment(Qt::AlignCenter);
    lineEdit_name = new QLineEdit(panel);
    lineEdit_name->setObjectName(QStringLiteral("lineEdit_name"));
    lineEdit_name->setContextMenuPolicy(Qt::NoContextMenu);
    row->addWidget(label_number);
    row->addWidget(lineEdit_name);
    row->addStretch();
    const struct { const char *name; const char *text; const char *colour; } rowButtons[] = {
        {"pushButton_up", "上移", "rgb(12, 145, 235)"},
        {"pushButton_down", "下移", "rgb(12, 145, 235)"},
        {"pushButton_edit", "编辑", "rgb(12, 145, 235)"},
        {"pushButton_delete", "删除", "rgb(255, 0, 0)"},
    };
    for (const auto &made : rowButtons) {
        auto *push = new QPushButton(QString::fromUtf8(made.text), panel);
        push->setObjectName(QString::fromLatin1(made.name));
        push->setCursor(Qt::PointingHandCursor);
        push->setStyleSheet(QStringLiteral("border:0px;color: %1;").arg(QLatin1String(made.colour)));
        row->addWidget(push);
        buttons << push;
    }
    pushButton_edit = buttons.at(2);
    panel->setStyleSheet(QStringLiteral("QWidget#widget_panel{background-color: rgb(255, 255, 255);}"
                                        "QWidget{font: 13px \"微软雅黑\";}"));
    connect(buttons.at(0), &QPushButton::clicked, this, &ContractBaseSetItemView::upMove);
    connect(buttons.at(1), &QPushButton::clicked, this, &ContractBaseSetItemView::downMove);
    connect(buttons.at(3), &QPushButton::clicked, this, &ContractBaseSetItemView::deleteStep);
    connect(pushButton_edit, &QPushButton::clicked, this, [this] {
        if (pushButton_edit->text() == QStringLiteral("编辑")) {
            startEditName();
            lineEdit_name->setFocus();
        } else {
            endEditName();
        }
    });
    connect(lineEdit_name, &QLineEdit::editingFinished, this, [this] { emit txtEndChange(lineEdit_name->text()); });
    endEditName();
}

QPushButton *ContractBaseSetItemView::button(const QString &text) const
{
    for (QPushButton *push : buttons) {
        if (push->text() == text)
            return push;
    }
    return nullptr;
}

void ContractBaseSetItemView::setContent(int number, const QString &text)
{
    label_number->setText(QStringLiteral("%1.").arg(number));
    lineEdit_name->setText(text);
}

void ContractBaseSetItemView::startEditName()
{
    lineEdit_name->setEnabled(true);
    lineEdit_name->setStyleSheet(QStringLiteral(
        "color:black;border:1px solid rgb(221,221,221);background-color: rgb(245, 245, 245);border-radius:5px;"));
    pushButton_edit->setText(QStringLiteral("完成"));
}

void ContractBaseSetItemView::endEditName()
{
    lineEdit_name->setEnabled(false);
    lineEdit_name->setStyleSheet(QStringLiteral("color:rgb(60,60,60);border:0px;background:transparent;"));
    pushButton_edit->setText(QStringLiteral("编辑"));
}

void ContractBaseSetItemView::enterEvent(QEvent *event)
{
    panel->setStyleSheet(QStringLiteral("QWidget#widget_panel{background-color: rgb(250, 250, 250);}"
                                        "QWidget{font: 13px \"微软雅黑\";}"));
    QWidget::enterEvent(event);
}

void ContractBaseSetItemView::leaveEvent(QEvent *event)
{
    panel->setStyleSheet(QStringLiteral("QWidget#widget_panel{background-color: rgb(255, 255, 255);}"
                                        "QWidget{font: 13px \"微软雅黑\";}"));
    QWidget::leaveEvent(event);
}
