/*
 * Decides, before a text control handles a key press, whether the key should skip it and go to its
 * parents. Controls that type no text, or that carry the dynamic property set by takeEveryKeyOn(),
 * are left alone first; then the modifiers and the key's text decide. Skipping means ignoring the
 * event and returning true, which tells the caller to withhold it from the control.
 */
#include "WindowKeys.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

const char kTakesEveryKey[] = "domoraTakesEveryKey";

bool typesText(const QWidget *target)
{
    return qobject_cast<const QLineEdit *>(target) || qobject_cast<const QTextEdit *>(target)
           || qobject_cast<const QPlainTextEdit *>(target) || qobject_cast<const QAbstractSpinBox *>(target)
           || qobject_cast<const QComboBox *>(target);
}

// A drop-down without a field to type in searches its items for the text of
// every key, Ctrl+L's control character too: no key with Ctrl is its own.
bool ctrlKeyOfPlainBox(const QWidget *target, const QKeyEvent *key)
{
    const auto *box = qobject_cast<const QComboBox *>(target);
    return box && !box->isEditable() && (key->modifiers() & Qt::ControlModifier) && !key->text().isEmpty();
}

} // namespace

bool passWindowKeyOn(QWidget *target, QKeyEvent *key)
{
    if (key->type() != QEvent::KeyPress || !target || !typesText(target) || target->property(kTakesEveryKey).toBool())
        return false;
    if (ctrlKeyOfPlainBox(target, key)) {
        key->ignore();
        return true;
    }
    const Qt::KeyboardModifiers mods = key->modifiers();
    // Alt+Q passes this test; plain Q and Ctrl+Alt+Q stop here and stay with the control.
    if (!(mods & (Qt::AltModifier | Qt::MetaModifier)) || (mods & Qt::ControlModifier))
        return false;
    const QString text = key->text();
    // Alt+Left brings no printable text, so it would not be typed and the control gets it as
    // usual.
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    key->ignore();
    return true;
}

void takeEveryKeyOn(QWidget *control)
{
    if (control)
        control->setProperty(kTakesEveryKey, true);
}
