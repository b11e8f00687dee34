#pragma once

#include <QString>

// A desktop launcher: a ".desktop" file (freedesktop.org desktop entry) that
// starts a program with an icon and a name.
class DesktopShortcut
{
public:
    // Writes the launcher at path in one step (an existing file is replaced)
    // and makes it executable, as desktops require of trusted launchers.
    // Returns whether the file was saved.
    static bool write(const QString &path, const QString &name, const QString &program,
                      const QString &workingDirectory, const QString &icon);

    // program quoted for the Exec key.
    static QString execValue(const QString &program);
};
