#include "platform/SystemClock.h"

#include <QtGlobal>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace {
bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}
}

bool SystemClock::setLocalTime(const QDateTime &dateTime, QString *error)
{
    if (!dateTime.isValid())
        return fail(error, QStringLiteral("invalid date and time"));
    const qint64 msecs = dateTime.toMSecsSinceEpoch();
    if (msecs < 0)
        return fail(error, QStringLiteral("time before 1970"));
    timespec ts{};
    ts.tv_sec = time_t(msecs / 1000);
    ts.tv_nsec = long(msecs % 1000) * 1000000L;
    if (clock_settime(CLOCK_REALTIME, &ts) != 0) {
        const int code = errno;
        return fail(error, QString::fromLocal8Bit(std::strerror(code)));
    }
    if (error)
        error->clear();
    return true;
}
