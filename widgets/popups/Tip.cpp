#include "Tip.h"
#include "WindowDrag.h"
#include "ui_Tip.h"

#include "storage/BaseSqlObject.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/kit/StyleSheets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

Tip::Tip(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::Tip>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    // The notice takes the keyboard while it shows; Escape (or Return) closes it.
    setKeyboardWay(ui->closeBtn, QStringLiteral("Escape"));
    auto *branding = new BaseSqlObject(this);
    ui->logoLabel->setStyleSheet(
        QStringLiteral("image: url(%1);").arg(quotedStylePath(branding->getCompanyLogo())));
}

Tip::~Tip() = default;

void Tip::setText(const QString &text)
{
    ui->contentLabel->setText(text);
}

QString Tip::text() const
{
    return ui->contentLabel->text();
}

namespace {

bool closesTip(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape)
        && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

bool Tip::event(QEvent *event)
{
    // A shortcut of the page beneath (Escape closing a pop-up) must not take
    // the key the tip closes with.
    if (event->type() == QEvent::ShortcutOverride && closesTip(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void Tip::keyPressEvent(QKeyEvent *event)
{
    if (!closesTip(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!event->isAutoRepeat())
        close();
}

void Tip::keyReleaseEvent(QKeyEvent *event)
{
    // The release belongs to the tip's press: the main window's hot keys
    // (Escape asks to quit) never see half of it.
    if (closesTip(event)) {
        event->accept();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void Tip::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    QWidget *focused = QApplication::focusWidget();
    if (focused && focused != this && !isAncestorOf(focused))
        previousFocus = focused;
    ui->knowButton->setFocus(Qt::OtherFocusReason);
}

void Tip::hideEvent(QHideEvent *event)
{
    QWidget *focused = QApplication::focusWidget();
    if ((!focused || focused == this || isAncestorOf(focused)) && previousFocus && previousFocus->isVisible()
        && previousFocus->isEnabled())
        previousFocus->setFocus(Qt::OtherFocusReason);
    QWidget::hideEvent(event);
}

void Tip::on_knowButton_clicked()
{
    close();
}

void Tip::on_closeBtn_clicked()
{
    close();
}

void Tip::mousePressEvent(QMouseEvent *event)
{
    dragging = true;
    dragOffset = WindowDrag::grabOffset(this, event);
}

void Tip::mouseReleaseEvent(QMouseEvent *)
{
    dragging = false;
}

void Tip::mouseMoveEvent(QMouseEvent *event)
{
    if (dragging && event->buttons() != Qt::NoButton) {
        move(event->globalPos() - dragOffset);
        dragOffset = event->globalPos() - pos();
    }
}

void showToastOn(QWidget *widget, const QString &text)
{
    if (!widget)
        return;
    auto *tip = new Tip(widget);
    tip->setText(text);
    const int height = tip->height();
    tip->resize(240, height);
    tip->move((widget->width() - 240) / 2, (widget->height() - height) / 2);
    tip->show();
}
