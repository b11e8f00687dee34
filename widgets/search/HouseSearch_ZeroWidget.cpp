#include "HouseSearch_ZeroWidget.h"

#include <QLineEdit>
#include <QVBoxLayout>

HouseSearch_ZeroWidget::HouseSearch_ZeroWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HouseSearch_ZeroWidget"));
    resize(150, 35);
    setMaximumWidth(200);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    lineTextEdit = new QLineEdit(this);
    lineTextEdit->setObjectName(QStringLiteral("lineTextEdit"));
    lineTextEdit->setFont(QFont(QStringLiteral("微软雅黑")));
    lineTextEdit->setContextMenuPolicy(Qt::NoContextMenu);
    lineTextEdit->setStyleSheet(QStringLiteral(
        "QLineEdit{background-color: rgb(255, 255, 255);border:1px solid rgb(221,221,221);border-radius:3px;"
        "color: rgb(60, 60, 60);}"));
    verticalLayout->addWidget(lineTextEdit);

    connect(lineTextEdit, &QLineEdit::textChanged, this, [this](const QString &text) { emit lineTextValue(searchItem, text); });
    connect(lineTextEdit, &QLineEdit::returnPressed, this, &HouseSearch_ZeroWidget::startSearch);
}

void HouseSearch_ZeroWidget::setItem(const QString &placeholder, int item)
{
    searchItem = item;
    lineTextEdit->setPlaceholderText(placeholder);
}

void HouseSearch_ZeroWidget::setValue(const QString &value)
{
    lineTextEdit->setText(value);
    emit lineTextValue(searchItem, lineTextEdit->text());
}

void HouseSearch_ZeroWidget::clearValue()
{
    lineTextEdit->clear();
    emit lineTextValue(searchItem, QString());
}
