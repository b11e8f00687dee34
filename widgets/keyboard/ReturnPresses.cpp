#include "ReturnPresses.h"
#include "TypedWork.h"

#include "KeyboardKeeper.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace {

// An area whose Return is its own, from whatever part has the keyboard.
const char kTakesReturn[] = "takesReturnFromItsParts";

// Lives on the field it watches.
class ReturnPress : public QObject
{
public:
    ReturnPress(QWidget *watched, QAbstractButton *button) : QObject(watched), m_button(button)
    {
        watched->installEventFilter(this);
        setKeyboardWay(button, QStringLiteral("Return"), watched);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        if (!key->isAutoRepeat() && m_button && m_button->isEnabled() && m_button->isVisible())
            m_button->click();
        return true;
    }

private:
    QPointer<QAbstractButton> m_button;
};

} // namespace

void pressOnReturn(QLineEdit *field, QAbstractButton *button)
{
    if (field && button)
        new ReturnPress(field, button);
}

void pressOnReturn(const QList<QLineEdit *> &fields, QAbstractButton *button)
{
    for (QLineEdit *field : fields)
        pressOnReturn(field, button);
}

void pressOnReturnIn(QWidget *area, QAbstractButton *button)
{
    // Keys a child leaves unused come up to the area, where this sees them.
    if (area && button) {
        new ReturnPress(area, button);
        if (area != button)
            takeReturnFromParts(area);
    }
}

void takeReturnFromParts(QWidget *area)
{
    if (area)
        area->setProperty(kTakesReturn, true);
}

bool pressFocusedButtonOnReturn(QWidget *target, QKeyEvent *key)
{
    if (key->type() != QEvent::KeyPress || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        || (key->modifiers() & ~Qt::KeypadModifier) || target != QApplication::focusWidget())
        return false;
    auto *button = qobject_cast<QAbstractButton *>(target);
    auto *push = qobject_cast<QPushButton *>(target);
    // A button Tab passes over (a date part's arrow) leaves Return to the
    // form around it, even where it holds the focus.
    if (!button || (!push && !qobject_cast<QToolButton *>(target)) || !(button->focusPolicy() & Qt::TabFocus)
        || qobject_cast<QDialog *>(target->window()))
        return false;
    // A button made to take Return itself (autoDefault) presses on its own.
    if (push && (push->autoDefault() || push->isDefault()))
        return false;
    for (QWidget *above = target->parentWidget(); above; above = above->parentWidget()) {
        if (above->property(kTakesReturn).toBool())
            return false;
        if (above->isWindow())
            break;
    }
    // As a click: a window's × asks before it drops typed work.
    if (!key->isAutoRepeat() && button->isEnabled() && button->isVisible())
        pressAsUser(button);
    key->accept();
    return true;
}
