#include "TestWaits.h"

#include "core/OpenCalls.h"
#include "standin/server/StandinServer.h"

#include <functional>

namespace testwaits {

namespace {

int unansweredAt(const standin::StandinServer &server)
{
    QHash<QString, int> asked;
    for (const standin::Request &request : server.requests())
        ++asked[request.path];
    int unanswered = 0;
    // Counted path by path and never below 0, so surplus answers on one path cannot hide a request
    // waiting on another.
    for (auto it = asked.cbegin(); it != asked.cend(); ++it)
        unanswered += qMax(0, it.value() - server.answerCount(it.key()));
    return unanswered;
}

} // namespace

bool holds(const std::function<bool()> &condition, int limitMs)
{
    QElapsedTimer clock;
    clock.start();
    int looks = 0;
    while (looks < 3) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // processEvents() alone leaves objects given to deleteLater() alive, so they are deleted
        // here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (condition()) {
            ++looks;
            continue;
        }
        looks = 0;
        if (clock.elapsed() > limitMs)
            return false;
        QTest::qSleep(5);
    }
    return true;
}

bool settle(const standin::StandinServer *server, int open, int limitMs)
{
    return holds(
        [server, open] {
            if (!server)
                return opencalls::count() == 0;
            const int unanswered = unansweredAt(*server);
            return opencalls::count() <= unanswered && unanswered <= open;
        },
        limitMs);
}

bool arrived(const standin::StandinServer &server, int limitMs)
{
    return holds([&server] { return opencalls::count() <= unansweredAt(server); }, limitMs);
}

} // namespace testwaits
