#include "microsite/home/ItemButtonWidget.h"

#include "ui_ItemButtonWidget.h"

#include "widgets/keyboard/FocusMark.h"

#include <QKeyEvent>
#include <QMouseEvent>

ItemButtonWidget::ItemButtonWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ItemButtonWidget)
{
    ui->setupUi(this);
    ui->label_title->setTextFormat(Qt::PlainText);
    // A custom app's icon need not be square: shown whole and centred.
    ui->label_icon->setKeepsAspect(true);
    // Presses on the icon or the title count as presses on the tile, and the
    // tile shows the pointing hand: it is what takes the click.
    for (QWidget *part : {static_cast<QWidget *>(ui->label_icon), static_cast<QWidget *>(ui->label_title)}) {
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
        part->unsetCursor();
    }
    setCursor(Qt::PointingHandCursor);
    // Each tile opens its app: Tab reaches it, Space or Return opens it as a
    // click does, the menu key asks what a right click asks.
    setFocusPolicy(Qt::StrongFocus);
    markFocusOf(this);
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

void ItemButtonWidget::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    if (plain && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        if (!event->isAutoRepeat())
            emit clickItem();
        event->accept();
        return;
    }
    if (key == Qt::Key_Menu || (key == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        if (!event->isAutoRepeat())
            emit rightClickItem();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
