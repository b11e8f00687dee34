#include "shell/Account.h"
#include "ui_Account.h"

#include "widgets/controls/ClickableLabel.h"
#include "widgets/keyboard/KeyboardKeeper.h"

#include <QToolButton>

namespace {

// Hovered, pressed or not: one look for the whole row.
const char rowStyle[] = "color: rgb(0, 0, 0);padding-left:10px; padding-right:10px;";

} // namespace

Account::Account(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::Account)
{
    ui->setupUi(this);
    ui->label_content->setCheckedStyleSheet(QLatin1String(rowStyle));
    ui->label_content->setUncheckedStyleSheet(QLatin1String(rowStyle));
    connect(ui->toolButton, &QToolButton::clicked, this, [this] { emit deleteData(content()); });
    connect(ui->label_content, &ClickableLabel::click, this, [this](const QString &) { emit selectData(content()); });
    // The start window's phone field takes the list's keys (LoginInput): Down
    // and Up mark a remembered number, Return picks it as a click on it does.
    setKeyboardWay(ui->label_content, QStringLiteral("Down, Up and Return in the phone field pick the number"));
}

Account::~Account()
{
    delete ui;
}

void Account::setContent(const QString &content)
{
    ui->label_content->setText(content);
}

QString Account::content() const
{
    return ui->label_content->text();
}
