#include "shell/MainWindow.h"

#include "core/ConfigStore.h"

#include <QKeyEvent>

namespace {

struct HotKey
{
    const char *settingKey;
    const char *defaultText;
    void (MainWindow::*action)();
};

// Checked in this order: when two settings hold the same text, the first wins.
const HotKey hotKeys[] = {
    {"QuickKey_lock", "Alt+Q", &MainWindow::lock},
    {"QuickKey_change", "Alt+W", &MainWindow::againLogin},
    {"QuickKey_exit", "Esc", &MainWindow::quitexe},
};

} // namespace

QStringList MainWindow::hotKeyTexts()
{
    QStringList texts;
    for (const HotKey &hotKey : hotKeys) {
        const QString stored = readConfig(QLatin1String(hotKey.settingKey));
        texts << (stored.isEmpty() ? QLatin1String(hotKey.defaultText) : stored);
    }
    return texts;
}

QString MainWindow::keyName(int key, Qt::KeyboardModifiers modifiers)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return QString(QChar('A' + (key - Qt::Key_A)));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        const QString digit = QString::number(key - Qt::Key_0);
        return modifiers == Qt::KeypadModifier ? QStringLiteral("Num ") + digit : digit;
    }
    switch (key) {
    case Qt::Key_Escape: return QStringLiteral("Esc");
    case Qt::Key_Tab: return QStringLiteral("Tab");
    case Qt::Key_CapsLock: return QStringLiteral("Caps Lock");
    case Qt::Key_Up: return QStringLiteral("↑");
    case Qt::Key_Down: return QStringLiteral("↓");
    case Qt::Key_Left: return QStringLiteral("←");
    case Qt::Key_Right: return QStringLiteral("→");
    case Qt::Key_Clear: return QStringLiteral("clear");
    case Qt::Key_Shift: return QStringLiteral("Shift");
    case Qt::Key_Alt: return QStringLiteral("Alt");
    case Qt::Key_Control: return QStringLiteral("Ctrl");
    case Qt::Key_QuoteLeft: return QStringLiteral("`");
    default: return QString();
    }
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->isAutoRepeat())
        return;
    const QString name = keyName(event->key(), event->modifiers());
    if (!name.isEmpty() && !keyList.contains(name))
        keyList.append(name);
}

void MainWindow::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Backspace || event->isAutoRepeat()) {
        keyList.clear();
        return;
    }
    if (keyList.isEmpty())
        return;
    const QString combination = keyList.join(QLatin1Char('+'));
    // The list is judged at the first release, whatever follows.
    keyList.clear();

    QString values[3];
    for (int i = 0; i < 3; ++i)
        values[i] = readConfig(QLatin1String(hotKeys[i].settingKey));
    for (int i = 0; i < 3; ++i) {
        if (values[i].isEmpty()) {
            values[i] = QLatin1String(hotKeys[i].defaultText);
            writeConfig(QLatin1String(hotKeys[i].settingKey), values[i]);
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (combination == values[i]) {
            (this->*hotKeys[i].action)();
            return;
        }
    }
}
