#include "ReturnPresses.h"

#include "KeyboardKeeper.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace {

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
    if (area && button)
        new ReturnPress(area, button);
}
