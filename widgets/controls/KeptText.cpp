/*
 * Keeps the exact stored text beside a text box, in two dynamic properties of the box itself.
 * Filling records the stored text and what the box then shows; reading compares the present text
 * with that record and returns either the stored text or the box's own.
 */
#include "widgets/controls/KeptText.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

namespace {

// The stored text, and what the box showed of it right after filling.
const char *const kStored = "keptStoredText";
const char *const kShown = "keptShownText";

QString shownText(const QWidget *box)
{
    if (const auto *edit = qobject_cast<const QTextEdit *>(box))
        return edit->toPlainText();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(box))
        return plain->toPlainText();
    if (const auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    return QString();
}

void remember(QWidget *box, const QString &stored)
{
    box->setProperty(kStored, stored);
    // Read back only after the box is filled: a text edit given "a\r\nb" shows "a\nb", and that
    // form is what later reads must match.
    box->setProperty(kShown, shownText(box));
}

QString kept(const QWidget *box)
{
    return keepsStoredText(box) ? box->property(kStored).toString() : shownText(box);
}

} // namespace

void keepText(QTextEdit *box, const QString &stored)
{
    box->setPlainText(stored);
    remember(box, stored);
}

void keepText(QPlainTextEdit *box, const QString &stored)
{
    box->setPlainText(stored);
    remember(box, stored);
}

void keepText(QLineEdit *box, const QString &stored)
{
    keepText(box, stored, stored);
}

void keepText(QLineEdit *box, const QString &stored, const QString &shown)
{
    box->setText(shown);
    remember(box, stored);
}

QString keptText(const QTextEdit *box)
{
    return kept(box);
}

QString keptText(const QPlainTextEdit *box)
{
    return kept(box);
}

QString keptText(const QLineEdit *box)
{
    return kept(box);
}

bool keepsStoredText(const QWidget *box)
{
    const QVariant shown = box->property(kShown);
    // An invalid property means the box was never filled through keepText, which differs from
    // being filled with an empty text.
    return shown.isValid() && shown.toString() == shownText(box);
}
