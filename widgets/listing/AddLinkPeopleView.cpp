#include "AddLinkPeopleView.h"
#include "core/JsonFields.h"
#include "ui_AddLinkPeopleView.h"

#include "widgets/keyboard/TabChain.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/StoredChoice.h"


QString maskPhoneNumber(const QString &phone)
{
    if (phone.size() <= 7)
        return phone;
    return phone.left(3) + QStringLiteral("********");
}

AddLinkPeopleView::AddLinkPeopleView(QWidget *parent, bool noAddress)
    : QWidget(parent)
    , ui(new Ui::AddLinkPeopleView)
    , noAddress(noAddress)
{
    ui->setupUi(this);
    if (noAddress) {
        ui->comboBox_LinkPeopleGrader->hide();
    } else {
        ui->comboBox_LinkPeopleGrader->makeComboEditable();
        ui->comboBox_LinkPeopleGrader->setComboItemHeight(30);
        // The box is drawn as the listing forms' first contact draws its own,
        // with a narrower left padding so that its centred field still holds
        // two characters inside the same 50 pixels; a larger font widens it.
        CustomComboBox *box = ui->comboBox_LinkPeopleGrader;
        box->ensurePolished();
        box->setFixedWidth(qMax(50, box->sizeHint().width()));
    }
    connect(ui->deletePushButton, &QPushButton::clicked, this, &AddLinkPeopleView::deleteLinkPeople);
}

AddLinkPeopleView::~AddLinkPeopleView() = default;

void AddLinkPeopleView::setPhoneMode(int before, int after)
{
    segmentedPhone = true;
    ui->widget_phone->setBeforeAfter(before, after);
    // The digit boxes are made anew, after the row's − : Tab takes them where
    // they show, before it.
    chainWhereItStands(ui->widget_phone);
    ui->stackedWidget->setCurrentIndex(1);
}

void AddLinkPeopleView::addLinkPeople(const QVariantMap &contact, bool hidePhone)
{
    ui->contactsLineEdit->setText(jsonfields::text(contact.value(QStringLiteral("name"))));

    // A record without a form of address keeps the row's default rather than
    // blanking the caption box.
    // The hidden box takes no typing: a stored form of address it does not
    // list ("小姐") is held as an item of its own, or it came back as "先生".
    const QString level = jsonfields::text(contact.value(QStringLiteral("level")));
    if (!level.isEmpty() && noAddress)
        showStoredChoice(ui->comboBox_LinkPeopleGrader, level);
    else if (!level.isEmpty())
        ui->comboBox_LinkPeopleGrader->setCurrentText(level);

    const QString phone = jsonfields::text(contact.value(QStringLiteral("phone")));
    if (segmentedPhone) {
        ui->widget_phone->setDefaultPhone(phone);
    } else if (hidePhone) {
        fullPhone = phone;
        ui->tellineEdit->setText(maskPhoneNumber(phone));
    } else {
        ui->tellineEdit->setText(phone);
    }
}

QVariantMap AddLinkPeopleView::getAllLinkPeople(int kind) const
{
    QVariantMap contact;
    contact.insert(QStringLiteral("name"), ui->contactsLineEdit->text());
    const QString address = ui->comboBox_LinkPeopleGrader->currentText();
    if (kind == 0)
        contact.insert(QStringLiteral("level"), address);
    else if (kind == 1)
        contact.insert(QStringLiteral("sex"), address);

    QString phone;
    if (segmentedPhone) {
        phone = ui->widget_phone->getPhone();
    } else {
        phone = ui->tellineEdit->text();
        // The masked text stands for the stored number until the user edits it.
        if (!fullPhone.isEmpty() && phone == maskPhoneNumber(fullPhone))
            phone = fullPhone;
    }
    contact.insert(QStringLiteral("phone"), phone);
    return contact;
}

void AddLinkPeopleView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!chained) {
        chained = true;
        chainWhereItStands(this);
    }
}

QWidget *AddLinkPeopleView::nameField() const
{
    return ui->contactsLineEdit;
}

QWidget *AddLinkPeopleView::phoneField() const
{
    if (segmentedPhone)
        return ui->widget_phone;
    return ui->tellineEdit;
}
