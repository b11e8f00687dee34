#include "contract/steps/AddAppointAddressWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

AddAppointAddressWidget::AddAppointAddressWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AddAppointAddressWidget"));
    resize(494, 351);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#AddAppointAddressWidget{background-color: rgb(248, 249, 253);}"
                                 "QWidget{font: 13px \"微软雅黑\";}"
                                 "QLineEdit{background:white;border:1px solid rgb(221,221,221);border-radius:3px;}"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(40, 30, 40, 30);
    column->addStretch();
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(20);
    auto line = [this](const QString &name, const QString &placeholder) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setPlaceholderText(placeholder);
        edit->setMinimumWidth(240);
        edit->setMaximumHeight(35);
        edit->setMinimumHeight(35);
        return edit;
    };
    auto label = [this](const QString &text) {
        auto *tag = new QLabel(text, this);
        tag->setMinimumWidth(80);
        return tag;
    };
    nameLineEdit = line(QStringLiteral("nameLineEdit"), QStringLiteral("请输入地址名称"));
    addressLineEdit = line(QStringLiteral("addressLineEdit"), QStringLiteral("请输入详细地址"));
    grid->addWidget(label(QStringLiteral("地址名称：")), 0, 0);
    grid->addWidget(nameLineEdit, 0, 1);
    grid->addWidget(label(QStringLiteral("详细地址：")), 1, 0);
    grid->addWidget(addressLineEdit, 1, 1);
    column->addLayout(grid);
    column->addSpacing(30);
    auto *buttonRow = new QHBoxLayout;
    sureToolButton = new QToolButton(this);
    sureToolButton->setObjectName(QStringLiteral("sureToolButton"));
    sureToolButton->setText(QStringLiteral("确定"));
    sureToolButton->setMinimumWidth(250);
    sureToolButton->setMinimumHeight(32);
    sureToolButton->setCursor(Qt::PointingHandCursor);
    sureToolButton->setStyleSheet(QStringLiteral(
        "color:white;background-color: rgb(12, 145, 235);border-radius:15px;font-size:15px;"));
    buttonRow->addStretch();
    buttonRow->addWidget(sureToolButton);
    buttonRow->addStretch();
    column->addLayout(buttonRow);
    column->addStretch();
    connect(sureToolButton, &QToolButton::clicked, this, &AddAppointAddressWidget::addAddress);
}

void AddAppointAddressWidget::addAddress()
{
    // Blanks around a text are no part of it; a text of blanks is none.
    const QString name = nameLineEdit->text().trimmed();
    const QString address = addressLineEdit->text().trimmed();
    if (name.isEmpty()) {
        warnAt(nameLineEdit, QStringLiteral("请输入地址名称"));
        return;
    }
    if (address.isEmpty()) {
        warnAt(addressLineEdit, QStringLiteral("请输入详细地址"));
        return;
    }
    const QByteArray body = FormBody().add(QStringLiteral("name"), name).add(QStringLiteral("address"), address);
    auto *request = FormSender(this, &sending).keepRequest().post(api::app_scontractaddressadd, body);
    if (request)
        connect(request, &NetRequestObjecet::loadSuccess, this, &AddAppointAddressWidget::addSuccess);
}
