/*
 * Builds the line that states the reason and disables the controls given, passing over null
 * entries.
 */
#include "RightsNotice.h"

#include "StyleSheets.h"

#include <QLabel>

namespace rightsnotice {

QLabel *makeLine(QWidget *parent, const QString &reason)
{
    auto *line = new QLabel(parent);
    line->setObjectName(QStringLiteral("label_noRight"));
    // By default a label guesses the format and would render a reason that looks like markup.
    line->setTextFormat(Qt::PlainText);
    line->setText(reason);
    line->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);font:13px \"微软雅黑\";"));
    // Clear of the page's edge or of the control beside it.
    line->setContentsMargins(10, 0, 0, 0);
    return line;
}

void holdBack(const QList<QWidget *> &controls)
{
    for (QWidget *control : controls) {
        if (!control)
            continue;
        // The look is a :disabled rule, so it shows once the next call disables the control.
        giveDisabledLook(control);
        control->setEnabled(false);
    }
}

} // namespace rightsnotice
