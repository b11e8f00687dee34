#include "shell/MainWindow.h"

#include "core/ConfigStore.h"
#include "core/HotKeys.h"

#include <QApplication>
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
    // F6 goes between the page and the app bar from anywhere in the window
    // (the title bar's buttons, or no control at all right after sign-in):
    // the workbench takes it as it takes it from inside. A key that came up
    // through the workbench was left to the hot keys already.
    // (An event the workbench leaves comes back up here: it is sent once.)
    static bool forwarding = false;
    QWidget *focus = QApplication::focusWidget();
    if (event->key() == Qt::Key_F6 && m_pageHost && !forwarding && !(focus && m_pageHost->isAncestorOf(focus))) {
        forwarding = true;
        event->setAccepted(false);
        QCoreApplication::sendEvent(m_pageHost, event);
        forwarding = false;
        if (event->isAccepted())
            return;
    }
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
            values[i] = hotKeyActing(HotKey(i), values[i]);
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
