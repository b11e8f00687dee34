#include "ChoosePeople_Item.h"
#include "ui_ChoosePeople_Item.h"

#include <QFont>
#include <QFontMetrics>

ChoosePeople_Item::ChoosePeople_Item(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ChoosePeople_Item)
{
    ui->setupUi(this);
    ui->editPushButton->hide();
    connect(ui->deletePushButton, &QPushButton::clicked, this, &ChoosePeople_Item::deleteBtnClick);
    connect(ui->editPushButton, &QPushButton::clicked, this, &ChoosePeople_Item::modifyItem);
}

ChoosePeople_Item::~ChoosePeople_Item() = default;

void ChoosePeople_Item::setItem(const QString &text, int id)
{
    m_itemId = id;
    ui->label->setText(text);
    fitWidth();
}

// The chip is as wide as its text and the buttons it shows, so the width
// follows every change of either.
void ChoosePeople_Item::fitWidth()
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    const int width = QFontMetrics(font).horizontalAdvance(ui->label->text())
                      + (ui->editPushButton->isHidden() ? 35 : 60);
    setMinimumWidth(width);
    setMaximumWidth(width);
}

void ChoosePeople_Item::hideDeleteButton()
{
    ui->deletePushButton->hide();
}

void ChoosePeople_Item::showEditButton()
{
    ui->editPushButton->show();
    fitWidth();
}

QString ChoosePeople_Item::text() const
{
    return ui->label->text();
}
