#include "WindowKeys.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

bool typesText(const QWidget *target)
{
    return qobject_cast<const QLineEdit *>(target) || qobject_cast<const QTextEdit *>(target)
           || qobject_cast<const QPlainTextEdit *>(target) || qobject_cast<const QAbstractSpinBox *>(target)
           || qobject_cast<const QComboBox *>(target);
}

} // namespace

bool passWindowKeyOn(QWidget *target, QKeyEvent *key)
{
    if (key->type() != QEvent::KeyPress || !target || !typesText(target))
        return false;
    const Qt::KeyboardModifiers mods = key->modifiers();
    if (!(mods & (Qt::AltModifier | Qt::MetaModifier)) || (mods & Qt::ControlModifier))
        return false;
    const QString text = key->text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    key->ignore();
    return true;
}
