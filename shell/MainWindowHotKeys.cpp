#include "shell/MainWindow.h"

#include "core/ConfigStore.h"
#include "core/HotKeys.h"

#include <QKeyEvent>

namespace {

// The action of each hot key, in the order of core/HotKeys.h: when two
// settings hold the same text, the first wins.
void (MainWindow::*const hotKeyActions[hotKeyCount])() = {
    &MainWindow::lock,
    &MainWindow::againLogin,
    &MainWindow::quitexe,
};

} // namespace

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->isAutoRepeat())
        return;
    const QString name = hotKeyName(event->key(), event->modifiers());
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

    QString values[hotKeyCount];
    for (int i = 0; i < hotKeyCount; ++i)
        values[i] = readConfig(hotKeySetting(HotKey(i)));
    for (int i = 0; i < hotKeyCount; ++i) {
        if (values[i].isEmpty()) {
            values[i] = hotKeyDefault(HotKey(i));
            writeConfig(hotKeySetting(HotKey(i)), values[i]);
        }
    }
    for (int i = 0; i < hotKeyCount; ++i) {
        if (combination == values[i]) {
            (this->*hotKeyActions[i])();
            return;
        }
    }
}
