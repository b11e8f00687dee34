#include "ItemSelectSonView.h"
#include "ui_ItemSelectSonView.h"

#include <QPointer>

ItemSelectSonView::ItemSelectSonView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ItemSelectSonView)
{
    ui->setupUi(this);
}

ItemSelectSonView::~ItemSelectSonView() = default;

void ItemSelectSonView::setText(const QString &text, bool selected)
{
    ui->titleLabel->setText(text);
    setSelected(selected);
}

void ItemSelectSonView::setSelected(bool selected)
{
    if (selected) {
        ui->label->setStyleSheet(QStringLiteral("image: url(:/res/icon_tag_arrow_right.png);"));
        ui->titleLabel->setStyleSheet(QStringLiteral("color: rgb(12, 147, 240);"));
    } else {
        ui->label->setStyleSheet(QString());
        ui->titleLabel->setStyleSheet(QString());
    }
    this->selected = selected;
}

void ItemSelectSonView::setIndent(int left)
{
    ui->horizontalLayout->setContentsMargins(left, 0, 0, 0);
}

QString ItemSelectSonView::text() const
{
    return ui->titleLabel->text();
}

void ItemSelectSonView::mousePressEvent(QMouseEvent *event)
{
    const QPointer<ItemSelectSonView> alive(this);
    if (!selected)
        emit itemSelect();
    if (alive)
        QWidget::mousePressEvent(event);
}
