/*
 * Builds one row of input fields for an additional contract party and hands their texts over as a
 * map. The owner creates it, sets the caption and placeholder for its side, fills the fields and
 * later reads them back; nothing is checked or stored here. A click on the delete button only
 * raises a signal, because the row also stands in the owner's layout and lists and has to be taken
 * out there.
 */
#include "contract/list/AddPartyAOrBView.h"

#include "contract/list/ContractFormStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

AddPartyAOrBView::AddPartyAOrBView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AddPartyAOrBView"));
    resize(706, 52);
    setMinimumHeight(35);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(contractform::formStyle(QStringLiteral("AddPartyAOrBView")));
    auto *top = new QHBoxLayout(this);
    top->setObjectName(QStringLiteral("horizontalLayout"));
    top->setSpacing(0);
    top->setContentsMargins(0, 0, 0, 0);
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("widget_24"));
    body->setMinimumHeight(35);
    auto *row = new QHBoxLayout(body);
    row->setObjectName(QStringLiteral("horizontalLayout_32"));
    row->setSpacing(5);
    row->setContentsMargins(0, 0, 5, 0);
    top->addWidget(body);

    // The caption and placeholder given here are starting values; setTitleText replaces both once
    // the side is known.
    label_title = contractform::fieldLabel(QStringLiteral("甲方姓名:"), true, body);
    label_title->setObjectName(QStringLiteral("label_title"));
    lineEdit_partyName = contractform::lineEdit(QStringLiteral("lineEdit_partyName"), QStringLiteral("请输入买方姓名"), body);
    row->addWidget(contractform::group(QStringLiteral("widget_31"), label_title, lineEdit_partyName, body));
    auto *label_20 = contractform::fieldLabel(QStringLiteral("手机号码:"), true, body);
    label_20->setObjectName(QStringLiteral("label_20"));
    lineEdit_partyPhone = contractform::lineEdit(QStringLiteral("lineEdit_partyPhone"), QStringLiteral("请输入电话号码"), body);
    row->addWidget(contractform::group(QStringLiteral("widget_30"), label_20, lineEdit_partyPhone, body));
    auto *label_21 = contractform::fieldLabel(QStringLiteral("身份证号码："), false, body);
    label_21->setObjectName(QStringLiteral("label_21"));
    lineEdit_cer_num = contractform::lineEdit(QStringLiteral("lineEdit_cer_num"), QStringLiteral("请输入身份证号码"), body);
    row->addWidget(contractform::group(QStringLiteral("widget_29"), label_21, lineEdit_cer_num, body));

    pushButton_deleteParty = new QPushButton(body);
    pushButton_deleteParty->setObjectName(QStringLiteral("pushButton_deleteParty"));
    pushButton_deleteParty->setFixedSize(20, 20);
    pushButton_deleteParty->setCursor(Qt::PointingHandCursor);
    pushButton_deleteParty->setStyleSheet(QStringLiteral("QPushButton{border:0px;border-image:url(:/res/add_jian.png);}"
                                                         "QPushButton:hover{border-image:url(:/res/add_jian_light.png);}"));
    row->addWidget(pushButton_deleteParty);
    connect(pushButton_deleteParty, &QPushButton::clicked, this, &AddPartyAOrBView::deleteThisParty);
}

void AddPartyAOrBView::setTitleText(const QString &title, const QString &placeholder)
{
    // Plain text has to be in force before the caption is set, so a title is shown literally
    // instead of being taken for markup.
    label_title->setTextFormat(Qt::PlainText);
    label_title->setText(title);
    lineEdit_partyName->setPlaceholderText(placeholder);
}

void AddPartyAOrBView::setPartyData(const QString &name, const QString &phone, const QString &cer)
{
    // setText() replaces whatever stands in the field; an empty string leaves it blank, so its
    // placeholder shows.
    lineEdit_partyName->setText(name);
    lineEdit_partyPhone->setText(phone);
    lineEdit_cer_num->setText(cer);
}

QVariantMap AddPartyAOrBView::getPartyData() const
{
    // The keys are the ones ContractEntryForm::partyJson writes for the fixed party, so both kinds
    // of party end up in one array with the same shape. Renaming one here would lose that value
    // for the added parties.
    return {{QStringLiteral("name"), lineEdit_partyName->text()},
            {QStringLiteral("phone"), lineEdit_partyPhone->text()},
            {QStringLiteral("idcard"), lineEdit_cer_num->text()}};
}
