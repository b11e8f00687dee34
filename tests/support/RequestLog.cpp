/*
 * Both lookups fetch the server's log for one path afresh and compare a field's value as exact
 * text.
 */
#include "RequestLog.h"

#include "standin/server/StandinServer.h"

bool askedWith(const standin::StandinServer &server, const QString &path, const char *name, const QString &value,
               standin::Request *found)
{
    const QList<standin::Request> sent = server.requestsTo(path);
    // Runs from the newest back, so a repeated value yields its later request; without a match,
    // found stays untouched.
    for (auto it = sent.crbegin(); it != sent.crend(); ++it) {
        if (it->field(QLatin1String(name)) == value) {
            if (found)
                *found = *it;
            return true;
        }
    }
    return false;
}

int sentWith(const standin::StandinServer &server, const QString &path, const QString &field, const QString &value)
{
    int count = 0;
    // Repeats add up: values 7, 8, 7 give 2 for "7".
    for (const standin::Request &request : server.requestsTo(path))
        count += request.field(field) == value ? 1 : 0;
    return count;
}
