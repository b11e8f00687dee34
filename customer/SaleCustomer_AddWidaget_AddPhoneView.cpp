/*
 * Builds one contact row and converts between its controls and a contact map. sexType is the value
 * behind the two boxes: a click sets it and showSex redraws both. setData keeps the whole map it
 * was given and getData lays the shown fields over it, so keys without a control survive. The row
 * does not remove itself; its button emits deleteThis and leaves the rest to the owner.
 */
#include "customer/SaleCustomer_AddWidaget_AddPhoneView.h"
#include "core/JsonFields.h"

#include "customer/CustomerFormStyle.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

SaleCustomer_AddWidaget_AddPhoneView::SaleCustomer_AddWidaget_AddPhoneView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SaleCustomer_AddWidaget_AddPhoneView"));
    setFixedHeight(40);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto *spacerLabel = new QLabel(this);
    spacerLabel->setFixedWidth(90);
    row->addWidget(spacerLabel);
    nameLineEdit = customerform::makeLine(this, QStringLiteral("nameLineEdit"), QStringLiteral("请输入客户姓名"));
    phoneLineEdit = customerform::makeLine(this, QStringLiteral("phoneLineEdit"), QStringLiteral("请输入手机号码"));
    customerform::acceptPhone(phoneLineEdit);
    row->addWidget(nameLineEdit);
    row->addWidget(phoneLineEdit);
    checkBox_1 = customerform::makeSexBox(this, QStringLiteral("checkBox_1"), QStringLiteral("先生"));
    checkBox_2 = customerform::makeSexBox(this, QStringLiteral("checkBox_2"), QStringLiteral("女士"));
    row->addWidget(checkBox_1);
    row->addWidget(checkBox_2);
    deleteButton = new QPushButton(this);
    deleteButton->setObjectName(QStringLiteral("deleteButton"));
    deleteButton->setFixedSize(40, 40);
    deleteButton->setCursor(Qt::PointingHandCursor);
    deleteButton->setStyleSheet(QStringLiteral("border:0px;image: url(:/res/icon_deleteTag.png);padding:12px;"));
    row->addWidget(deleteButton);
    showSex();
    connect(checkBox_1, &QCheckBox::clicked, this, [this] {
        sexType = 0;
        showSex();
    });
    connect(checkBox_2, &QCheckBox::clicked, this, [this] {
        sexType = 1;
        showSex();
    });
    connect(deleteButton, &QPushButton::clicked, this, &SaleCustomer_AddWidaget_AddPhoneView::deleteThis);
}

SaleCustomer_AddWidaget_AddPhoneView::~SaleCustomer_AddWidaget_AddPhoneView() = default;

// setChecked() does not emit clicked(), so this cannot call the handlers again. Clicking the box
// already ticked unticks it for a moment and this ticks it again, so one of the two stays chosen.
void SaleCustomer_AddWidaget_AddPhoneView::showSex()
{
    checkBox_1->setChecked(sexType == 0);
    checkBox_2->setChecked(sexType != 0);
}

QVariantMap SaleCustomer_AddWidaget_AddPhoneView::getData() const
{
    // A row that was never filled has an empty map here, so a new contact holds just the three
    // keys below.
    QVariantMap contact = kept;
    contact.insert(QStringLiteral("name"), nameLineEdit->text());
    contact.insert(QStringLiteral("phone"), phoneLineEdit->text());
    contact.insert(QStringLiteral("sex"), sexType);
    return contact;
}

void SaleCustomer_AddWidaget_AddPhoneView::setData(const QVariantMap &contact)
{
    kept = contact;
    nameLineEdit->setText(jsonfields::text(contact.value(QStringLiteral("name"))));
    phoneLineEdit->setText(jsonfields::text(contact.value(QStringLiteral("phone"))));
    // Any number but 1 becomes 0, and getData then returns that 0 in place of the stored one.
    sexType = jsonfields::number(contact.value(QStringLiteral("sex"))) == 1 ? 1 : 0;
    showSex();
}
