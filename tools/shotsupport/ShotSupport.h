#pragma once

// What the screenshot tools share: waiting on the event loop and saving a
// widget's picture into the shots folder.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QString>
#include <QWidget>

#include <cstdio>
#include <functional>

namespace shots {

// Runs the event loop until done() holds or ms have passed; done()'s last answer.
inline bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

inline void settle(int ms)
{
    waitFor([] { return false; }, ms);
}

// Shows widget, lets it settle and saves its picture as folder/name.
inline bool save(QWidget *widget, const QString &folder, const QString &name)
{
    widget->show();
    widget->raise();
    settle(1500);
    const bool ok = widget->grab().save(QDir(folder).filePath(name));
    std::printf("%s %s\n", ok ? "saved" : "FAILED", qPrintable(name));
    return ok;
}

} // namespace shots
