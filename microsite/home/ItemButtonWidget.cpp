#include "microsite/home/ItemButtonWidget.h"

#include "ui_ItemButtonWidget.h"

#include <QMouseEvent>

ItemButtonWidget::ItemButtonWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ItemButtonWidget)
{
    ui->setupUi(this);
    ui->label_title->setTextFormat(Qt::PlainText);
    // Presses on the icon or the title count as presses on the tile.
    ui->label_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui->label_title->setAttribute(Qt::WA_TransparentForMouseEvents);
}

ItemButtonWidget::~ItemButtonWidget() = default;

void ItemButtonWidget::setData(const QString &title, const QString &icon)
{
    ui->label_title->setText(title);
    ui->label_icon->setStyleSheet(QString());
    ui->label_icon->setBackgroundImage(icon, false, 0);
}

QString ItemButtonWidget::title() const
{
    return ui->label_title->text();
}

void ItemButtonWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->buttons() & Qt::LeftButton)
        emit clickItem();
    else if (event->buttons() & Qt::RightButton)
        emit rightClickItem();
}
