/*
 * Puts one page before a path that answers with the given value and reports the first check that
 * fails. A page with a reload loads from the ordinary answers first and meets the value on its
 * second load; one without meets it on opening. Both then pass through the same closing checks.
 */
#include "EmptyAnswers.h"

#include "HostileReplies.h"
#include "TestWaits.h"

#include "standin/server/StandinServer.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace hostile {

QString showsNoneFor(standin::StandinServer &server, const NothingPage &page, const QString &path,
                     const QJsonValue &answer)
{
    server.clearScripts();
    Stage stage;
    const int before = server.answerCount(path);
    if (!page.reload)
        server.script(path, standin::Reply::envelope(200, answer));
    QPointer<QWidget> shown = page.open(stage.host());
    if (!shown)
        return QStringLiteral("the page did not open");
    // Declared after stage and so destroyed before it: the page leaves its host first, and the
    // host has no child left to delete a second time.
    const std::unique_ptr<QWidget> owner(shown.data());
    shown->show();
    if (page.reload) {
        if (!testwaits::holds([&] { return shown && page.ready(shown); }))
            return QStringLiteral("the page never showed what it loaded first");
        waitForQuiet(server);
        stage.telling().mark();
        // Counted once the opening is quiet, so that a late first answer is not taken for the
        // reload's.
        const int first = server.answerCount(path);
        server.script(path, standin::Reply::envelope(200, answer));
        page.reload(shown);
        if (!testwaits::holds([&] { return server.answerCount(path) > first; }))
            return QStringLiteral("the page never asked %1 again").arg(path);
    } else if (!testwaits::holds([&] { return server.answerCount(path) > before; })) {
        return QStringLiteral("the page never asked %1").arg(path);
    }
    waitForQuiet(server);
    const bool none = testwaits::holds([&] { return shown && page.none(shown); });
    const bool told = stage.telling().told();
    server.clearScripts();
    if (told)
        return QStringLiteral("the answer of nothing was told as a failure");
    if (!none)
        return QStringLiteral("the page does not show none");
    return QString();
}

} // namespace hostile
