#include "platform/MemoryRelief.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace MemoryRelief {

namespace {
// Long enough that the pages a switch builds have finished their first
// layout and replies, short enough to come before the user's next step.
constexpr int kSettleMs = 1500;
}

void preferSoftwareDrawing()
{
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
}

void releaseNow()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void releaseSoon()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(app);
        timer->setSingleShot(true);
        timer->setInterval(kSettleMs);
        QObject::connect(timer, &QTimer::timeout, &releaseNow);
    }
    timer->start();
}

} // namespace MemoryRelief
