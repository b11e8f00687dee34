#include "PopupHosts.h"

#include <QApplication>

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

void removePopupFrame(QWidget *frame)
{
    auto &frames = openPopupFrames();
    for (int i = frames.size() - 1; i >= 0; --i) {
        if (!frames.at(i) || frames.at(i).data() == frame)
            frames.removeAt(i);
    }
}
