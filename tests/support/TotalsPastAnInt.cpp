/*
 * Rewrites the totals in a server's list replies on their way out, opens the page on a stage and
 * searches its texts for the large number. The server's reply filter is borrowed for the run and
 * put back at the end. A run counts only if at least one reply was rewritten, since a page that
 * asked for no list would prove nothing.
 */
#include "TotalsPastAnInt.h"

#include "TestWaits.h"

#include "standin/server/StandinServer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QtTest>

#include <atomic>
#include <memory>

using standin::Reply;
using standin::Request;

namespace pasttotal {

namespace {

// body with the total of its page of a list set to total; empty when it is
// no such page.
QByteArray counted(const QByteArray &body, qint64 total)
{
    // A body that is no JSON object parses to an empty one, finds neither key and comes back
    // empty, which leaves the reply as it was.
    QJsonObject envelope = QJsonDocument::fromJson(body).object();
    QJsonObject page = envelope.value(QStringLiteral("data")).toObject();
    bool changed = false;
    for (const QString key : {QStringLiteral("total"), QStringLiteral("totla")}) {
        if (page.contains(key)) {
            page.insert(key, double(total));   // a double holds it exactly
            changed = true;
        }
    }
    if (!changed)
        return {};
    envelope.insert(QStringLiteral("data"), page);
    return QJsonDocument(envelope).toJson(QJsonDocument::Compact);
}

} // namespace

QStringList holdTotal(standin::StandinServer &server, const hostile::Page &page)
{
    const auto previous = server.replyFilter();
    auto applied = std::make_shared<std::atomic<int>>(0);
    // The earlier filter runs first, so the total goes into the body it leaves. The counter is
    // shared with the filter, which holds its own part of it.
    server.setReplyFilter([previous, applied](const Request &request, Reply &reply) {
        if (previous)
            previous(request, reply);
        const QByteArray body = reply.status == 200 ? counted(reply.body, pastIntTotal) : QByteArray();
        if (!body.isEmpty()) {
            reply.body = body;
            ++*applied;
        }
    });
    QStringList faults;
    auto stage = std::make_unique<hostile::Stage>();
    QPointer<QWidget> current;
    const QString digits = QString::number(pastIntTotal);
    // The digits must stand together: "共5000000001条" is found, "5,000,000,001" is not.
    const auto showsTotal = [&] {
        for (const QString &text : hostile::shownTexts(stage->host())) {
            if (text.contains(digits))
                return true;
        }
        return false;
    };
    if (!hostile::openPageOn(*stage, page, current)) {
        faults << QStringLiteral("%1: did not show what it loaded").arg(page.name);
    } else {
        hostile::waitForQuiet(server);
        if (*applied == 0)
            faults << QStringLiteral("%1: no reply counted its rows").arg(page.name);
        else if (!QTest::qWaitFor(showsTotal, 10000)) {
            // The page's counting texts go into the fault, to show what stood there instead of the
            // total.
            QStringList counts;
            for (const QString &text : hostile::shownTexts(stage->host())) {
                if (text.contains(QStringLiteral("页")) || text.contains(QStringLiteral("条")))
                    counts << text.left(80);
            }
            faults << QStringLiteral("%1: shows no total %2 (%3)").arg(page.name, digits, counts.join(QStringLiteral(" | ")));
        }
        if (stage->telling().told())
            faults << QStringLiteral("%1: told a failure").arg(page.name);
    }
    // The page goes before the stage that hosts it, and both before the filter is put back. The
    // pointer is null if the page has already deleted itself.
    delete current.data();
    stage.reset();
    server.setReplyFilter(previous);
    for (const QString &fault : qAsConst(faults))
        qWarning("%s", qPrintable(fault));
    return faults;
}

} // namespace pasttotal
