/*
 * Builds the text of a desktop entry in memory, then replaces the target file with it in one step.
 * Each caller's text is escaped before it joins a line, so a line break in a value cannot start
 * another key. The program path gets a quoting layer of its own before that escaping. Permissions
 * are set last, once the saved file stands under its final name.
 */
#include "platform/DesktopShortcut.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Values of a desktop entry are single lines; backslash escapes the rest.
QString entryValue(const QString &text)
{
    // Control characters without an escape here are dropped, so "a", tab, bell, "b" gives a\tb.
    QString value;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            value += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            value += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            value += QLatin1String("\\r");
        else if (c == QLatin1Char('\t'))
            value += QLatin1String("\\t");
        else if (c.unicode() >= 0x20)
            value += c;
    }
    return value;
}

} // namespace

QString DesktopShortcut::execValue(const QString &program)
{
    // Inside double quotes the Exec key needs ", `, $ and \ escaped, and the
    // whole value is then escaped once more as a string value; "%" is a
    // field code and doubles.
    QString quoted;
    // For example, /opt/a$b 50% becomes "/opt/a\$b 50%%" here, and entryValue() then doubles the
    // backslash: "/opt/a\\$b 50%%".
    for (const QChar c : program) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    return entryValue(QLatin1Char('"') + quoted + QLatin1Char('"'));
}

bool DesktopShortcut::write(const QString &path, const QString &name, const QString &program,
                            const QString &workingDirectory, const QString &icon)
{
    if (path.isEmpty() || program.isEmpty())
        return false;
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\n");
    text += QStringLiteral("Name=") + entryValue(name) + QLatin1Char('\n');
    text += QStringLiteral("Exec=") + execValue(program) + QLatin1Char('\n');
    if (!workingDirectory.isEmpty())
        text += QStringLiteral("Path=") + entryValue(workingDirectory) + QLatin1Char('\n');
    if (!icon.isEmpty())
        text += QStringLiteral("Icon=") + entryValue(icon) + QLatin1Char('\n');
    text += QStringLiteral("Terminal=false\n");

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    // QSaveFile remembers a failed write, so checking commit() covers the write above too; on
    // failure an existing launcher stays untouched.
    if (!file.commit())
        return false;
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                           | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                           | QFile::ExeOther);
}
