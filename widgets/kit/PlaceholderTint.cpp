/*
 * Gives a field's placeholder half the opacity of its text where both would look alike, from an
 * application-wide event filter. Setting the palette raises a further palette change, which comes
 * back to the filter; the comparison in tint() ends that round, as the placeholder is fainter by
 * then.
 */
#include "widgets/kit/PlaceholderTint.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

bool showsPlaceholder(QObject *object)
{
    return qobject_cast<QLineEdit *>(object) || qobject_cast<QTextEdit *>(object)
        || qobject_cast<QPlainTextEdit *>(object);
}

class PlaceholderTint : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A style sheet's colours arrive as a palette change, at polish and
        // whenever the sheet of the field or of a window above it changes.
        if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::Show) && showsPlaceholder(watched))
            tint(static_cast<QWidget *>(watched));
        return QObject::eventFilter(watched, event);
    }

private:
    static void tint(QWidget *field)
    {
        QPalette palette = field->palette();
        bool changed = false;
        // Each group has its own colours, and a sheet may set just one of them, as with :disabled.
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            const QColor text = palette.color(group, QPalette::Text);
            const QColor placeholder = palette.color(group, QPalette::PlaceholderText);
            // A placeholder of another colour, or one already fainter than the text, stays as it
            // is.
            if (placeholder.rgb() != text.rgb() || placeholder.alpha() < text.alpha())
                continue;
            QColor faint = text;
            // Opaque text has alpha 255, which gives 127.
            faint.setAlpha(text.alpha() / 2);
            palette.setColor(group, QPalette::PlaceholderText, faint);
            changed = true;
        }
        if (changed)
            field->setPalette(palette);
    }
};

} // namespace

void installPlaceholderTint()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    qApp->installEventFilter(new PlaceholderTint(qApp));
}
