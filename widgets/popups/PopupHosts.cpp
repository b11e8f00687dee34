#include "PopupHosts.h"

#include <QApplication>
#include <QScreen>

QList<QPointer<QWidget>> &openPopupFrames()
{
    static QList<QPointer<QWidget>> frames;
    return frames;
}

QWidget *newestPopupFrame()
{
    const auto &frames = openPopupFrames();
    for (auto it = frames.crbegin(); it != frames.crend(); ++it) {
        if (*it)
            return it->data();
    }
    return nullptr;
}

namespace {
MainWindowLookup mainWindowLookup = nullptr;
}

void setPopupMainWindowLookup(MainWindowLookup lookup)
{
    mainWindowLookup = lookup;
}

QWidget *popupMainWindow()
{
    if (mainWindowLookup) {
        if (QWidget *window = mainWindowLookup())
            return window;
    }
    for (const QPointer<QWidget> &frame : qAsConst(openPopupFrames())) {
        if (frame && frame->isWindow())
            return frame.data();
    }
    return QApplication::activeWindow();
}

void centreOnPopupMainWindow(QWidget *window)
{
    if (!window)
        return;
    const QWidget *host = popupMainWindow();
    if (host == window || (host && !host->isVisible()))
        host = nullptr;
    // Before the main window exists (the start window's own check), or with
    // no window active, the program's window on screen is the one meant.
    if (!host) {
        const auto windows = QApplication::topLevelWidgets();
        for (const QWidget *candidate : windows) {
            if (candidate != window && candidate->isVisible() && candidate->windowType() == Qt::Window
                && !candidate->testAttribute(Qt::WA_DontShowOnScreen)) {
                host = candidate;
                break;
            }
        }
    }
    centreOverWindow(window, host);
}

void centreOverWindow(QWidget *window, const QWidget *host)
{
    if (!window)
        return;
    if (host && (host == window || !host->isVisible()))
        host = nullptr;
    QScreen *screen = host ? host->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    const QRect area = host ? host->frameGeometry() : available;
    if (!area.isValid())
        return;
    QRect frame(QPoint(0, 0), window->frameGeometry().size());
    frame.moveCenter(area.center());
    if (available.isValid()) {
        frame.moveLeft(qMax(available.left(), qMin(frame.left(), available.right() + 1 - frame.width())));
        frame.moveTop(qMax(available.top(), qMin(frame.top(), available.bottom() + 1 - frame.height())));
    }
    window->move(frame.topLeft());
}

void removePopupFrame(QWidget *frame)
{
    auto &frames = openPopupFrames();
    for (int i = frames.size() - 1; i >= 0; --i) {
        if (!frames.at(i) || frames.at(i).data() == frame)
            frames.removeAt(i);
    }
}
