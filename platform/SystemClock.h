#pragma once

#include <QDateTime>
#include <QString>

// The machine's clock. Setting it needs the right to do so (CAP_SYS_TIME on
// Linux); without it the attempt fails and says why, and the clock stays.
class SystemClock
{
public:
    // Sets the clock to dateTime (local, UTC or any offset: the instant is
    // what counts). Returns false, with the reason in *error when given, for an
    // invalid or pre-1970 time and when the system refuses.
    static bool setLocalTime(const QDateTime &dateTime, QString *error = nullptr);
};
