#include "CustomComboBox.h"

#include "CustomComboBoxLineEdit.h"

#include "widgets/keyboard/TileKeys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QStyledItemDelegate>

CustomComboBox::CustomComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // The menu-like delegate some styles pick ignores the size-hint and
    // alignment roles that the row height and caption boxes rely on.
    setItemDelegate(new QStyledItemDelegate(this));
    connect(this, QOverload<int>::of(&QComboBox::activated), this, &CustomComboBox::clickItem);
}

void CustomComboBox::clickItem()
{
    if (!customLineEdit)
        return;
    if (auto *edit = qobject_cast<CustomComboBoxLineEdit *>(lineEdit()))
        edit->setPopupShown(false);
}

void CustomComboBox::hidePopup()
{
    QComboBox::hidePopup();
    if (!customLineEdit)
        return;
    auto *edit = qobject_cast<CustomComboBoxLineEdit *>(lineEdit());
    if (!edit)
        return;
    // However the list was closed (a click on the field or beside it, Escape,
    // a choice), the field counts it closed, so its next click opens it. A
    // click on the field of an open list is taken by the list, which closes:
    // the field never sees that click.
    edit->setPopupShown(false);
}

void CustomComboBox::setComboItemHeight(int height)
{
    for (int i = 0; i < count(); ++i)
        setItemData(i, QSize(30, height), Qt::SizeHintRole);
    // Setting the same style sheet again makes the list take the new sizes.
    setStyleSheet(styleSheet());
}

void CustomComboBox::makeComboEditable()
{
    // A refilled caption box keeps its text field; only new items need centring.
    if (!customLineEdit || !qobject_cast<CustomComboBoxLineEdit *>(lineEdit())) {
        customLineEdit = true;
        auto *edit = new CustomComboBoxLineEdit;
        edit->setAlignment(Qt::AlignCenter);
        setLineEdit(edit);
        // The box hands its field its own focus; Shift+Tab would then stop
        // at the field where it stands in the chain (the end, made later)
        // and land on this box from anywhere. The field takes no keyboard.
        edit->setFocusProxy(nullptr);
        // Tab reaches it, so that a keyboard user can set it too; a click
        // opens its list without taking the keyboard from where it was.
        setFocusPolicy(Qt::TabFocus);
        // A box that held the keyboard before its list arrived and made it a
        // caption box gives the keyboard on to the next field: what was
        // being typed goes on there, never to a button between (地址库> of
        // 预约办理), which the next Space would press.
        if (hasFocus())
            focusNextField();
        // The caption shows the current item, however the page set its
        // text (setCurrentText of an editable box sets the text alone): a
        // listed text makes its item current, any other stands alone with
        // none, so that the list opened and closed again changes nothing.
        connect(edit, &QLineEdit::textChanged, this, &CustomComboBox::followCaption);
        connect(edit, &CustomComboBoxLineEdit::tapClick, this, [this](bool show) {
            if (show)
                showPopup();
            else
                hidePopup();
        });
    }
    for (int i = 0; i < count(); ++i)
        setItemData(i, int(Qt::AlignCenter), Qt::TextAlignmentRole);
}

void CustomComboBox::focusNextField()
{
    QWidget *window = this->window();
    QWidget *at = this;
    for (int steps = 0; steps < 10000; ++steps) {
        at = at->nextInFocusChain();
        if (!at || at == this)
            break;
        const bool stop = (at->focusPolicy() & Qt::TabFocus) && at->isEnabled() && at->isVisibleTo(window)
                          && !at->focusProxy() && at->window() == window;
        if (stop && !qobject_cast<QAbstractButton *>(at) && !actsOnOneKey(at)) {
            at->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    // No field follows: the next stop, as Tab goes.
    focusNextChild();
}

void CustomComboBox::makeActsMenu()
{
    makeComboEditable();
    markActsOnOneKey(this);
}

void CustomComboBox::hideFirstPopupItem()
{
    if (count() > 0)
        setItemData(0, QSize(30, 0), Qt::SizeHintRole);
}

QStringList CustomComboBox::allItemTexts() const
{
    QStringList texts;
    texts.reserve(count());
    for (int i = 0; i < count(); ++i)
        texts << itemText(i);
    return texts;
}

void CustomComboBox::followCaption(const QString &text)
{
    if (followingCaption || (currentIndex() >= 0 && itemText(currentIndex()) == text))
        return;
    const int at = findText(text, Qt::MatchExactly);
    if (at < 0 && (text.isEmpty() || currentIndex() < 0))
        return;
    followingCaption = true;
    setCurrentIndex(at);
    // No item current clears the field: the text stands alone.
    if (at < 0)
        setEditText(text);
    followingCaption = false;
}

void CustomComboBox::showValue(const QString &text)
{
    const int at = findText(text, Qt::MatchExactly);
    // No item stays current behind a value the list lacks: its text would
    // come back with the next layout.
    setCurrentIndex(at);
    if (isEditable())
        setEditText(text);
    else if (at < 0)
        setCurrentText(text);
}


// A box the user types in (made editable by its page with a text field of
// its own) keeps the plain keys; every other box is worked as a caption box
// is, also one its page left without the caption's text field.
bool CustomComboBox::takesCaptionKeys() const
{
    return customLineEdit || !isEditable();
}

void CustomComboBox::keyPressEvent(QKeyEvent *event)
{
    if (!takesCaptionKeys()) {
        QComboBox::keyPressEvent(event);
        return;
    }
    takeCaptionKey(this, event);
}

void takeCaptionKey(QComboBox *box, QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool plain = !(mods & ~Qt::ShiftModifier);
    const bool opens = (plain && (event->key() == Qt::Key_Space || event->key() == Qt::Key_F4))
                       || ((mods == Qt::NoModifier || mods == Qt::AltModifier) && event->key() == Qt::Key_Down);
    if (opens) {
        // The list opens with the choice shown marked; its arrows and Return choose.
        if (!event->isAutoRepeat()) {
            if (auto *edit = qobject_cast<CustomComboBoxLineEdit *>(box->lineEdit()))
                edit->setPopupShown(true);
            box->showPopup();
        }
        event->accept();
        return;
    }
    // A caption takes no typing, and its value changes only through its
    // list: the plain keys that would type or step it are held here. Every
    // other key (Return and Escape, which confirm or close the form, F6, a
    // hot key, a lone Alt on its way to one) is the window's.
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        event->setAccepted(plain);
        return;
    default:
        break;
    }
    const QString text = event->text();
    event->setAccepted(plain && !text.isEmpty() && text.at(0).isPrint());
}

void CustomComboBox::keyReleaseEvent(QKeyEvent *event)
{
    if (!takesCaptionKeys()) {
        QComboBox::keyReleaseEvent(event);
        return;
    }
    event->ignore();
}

void CustomComboBox::wheelEvent(QWheelEvent *event)
{
    // The plain widget handling ignores the event, so it goes on to the
    // parent and a scrolling page keeps scrolling.
    QWidget::wheelEvent(event);
}
