#include "SaveAfterLoad.h"

#include "FieldsRead.h"

#include "core/NumberText.h"
#include "standin/server/StandinServer.h"

#include <QAbstractButton>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>
#include <QtTest>

#include <memory>

namespace hostile {

namespace {

// The bodies the page's save sent since the log held before requests.
QList<QByteArray> writesSince(standin::StandinServer &server, const SavePage &page, int before)
{
    QList<QByteArray> bodies;
    const QList<standin::Request> all = server.requests();
    for (int i = before; i < all.size(); ++i) {
        if (page.savePaths.contains(all.at(i).path))
            bodies << all.at(i).body;
    }
    return bodies;
}

} // namespace

std::function<void(QWidget *page)> pressButton(const char *objectName)
{
    const QString name = QLatin1String(objectName);
    return [name](QWidget *page) {
        auto *button = page->findChild<QAbstractButton *>(name);
        if (button && button->isVisible())
            QTest::mouseClick(button, Qt::LeftButton);
    };
}

QStringList refusesSaveAfterFailedLoad(standin::StandinServer &server, const SavePage &page,
                                       const QList<Kind> &kinds)
{
    QStringList faults;
    const Bounds bounds;
    auto stage = std::make_unique<Stage>(bounds);
    Telling *telling = &stage->telling();
    QPointer<QWidget> current;
    auto open = [&] {
        delete current.data();
        telling->closeAlerts();
        current = page.open(stage->host());
        if (current)
            current->show();
    };
    auto press = [&] {
        if (!current)
            return;
        if (page.edit)
            page.edit(current);
        if (current)
            page.save(current);
        waitForQuiet(server);
    };
    auto finish = [&] {
        delete current.data();
        stage.reset();
        for (const QString &fault : faults)
            qWarning("%s", qPrintable(fault));
        return faults;
    };

    // The good load, and what its save sends.
    server.clearLog();
    telling->mark();
    open();
    if (!current || !QTest::qWaitFor([&] { return current && page.ready(current); }, 15000)) {
        faults << QStringLiteral("%1: did not show what it loaded").arg(page.name);
        return finish();
    }
    testwaits::settle();
    if (telling->told()) {
        faults << QStringLiteral("%1: told a failure against the good server").arg(page.name);
        return finish();
    }
    QStringList paths;
    static const QRegularExpression file(QStringLiteral("\\.[A-Za-z0-9]{1,5}$"));
    for (const standin::Request &request : server.requests()) {
        const QString path = request.path;
        if (paths.contains(path) || page.savePaths.contains(path) || page.skipPaths.contains(path)
            || file.match(path).hasMatch() || (!page.onlyPaths.isEmpty() && !page.onlyPaths.contains(path)))
            continue;
        paths << path;
    }
    const int beforeGood = server.requests().size();
    press();
    const QList<QByteArray> goodWrites = writesSince(server, page, beforeGood);
    if (goodWrites.isEmpty()) {
        faults << QStringLiteral("%1: its save sent nothing after a good load").arg(page.name);
        return finish();
    }
    if (paths.isEmpty())
        faults << QStringLiteral("%1: loaded nothing").arg(page.name);
    for (const QString &line : fieldsread::faultsOf(server.requests()))
        faults << QStringLiteral("%1: %2").arg(page.name, line);

    for (const QString &path : paths) {
        HostilePath hostilePath(server, path);
        for (Kind kind : kinds) {
            if (hostilePath.cannotMake(kind))
                continue;
            const QString where = QStringLiteral("%1 %2, %3").arg(page.name, path, QLatin1String(kindName(kind)));
            hostilePath.answerWith(kind);
            stage->expectSilence(kind == NoAnswer);
            const int asked = server.requestsTo(path).size();
            const int answered = server.answerCount(path);
            telling->mark();
            open();
            if (!QTest::qWaitFor([&] { return server.requestsTo(path).size() > asked; }, 20000)) {
                faults << where + QStringLiteral(": the page did not load it again");
                continue;
            }
            const bool mayRead = kind == NumbersAsText || kind == RowsSwapped || kind == ManyRows
                                 || kind == HugeStrings || (kind == DataNull && page.nullIsNothingStored);
            // Waits only: what the page did by then is judged below.
            if (kind == NoAnswer) {
                (void)QTest::qWaitFor([&] { return telling->told(); }, bounds.silenceMs + 10000);
            } else {
                (void)QTest::qWaitFor([&] { return server.answerCount(path) > answered; }, 30000);
                (void)QTest::qWaitFor([&] { return telling->told() || hostilePath.inapplicable(); },
                                mayRead && hostilePath.lastBodyBytes() < (1 << 20) ? 1000 : 5000);
            }
            waitForQuiet(server);
            if (hostilePath.inapplicable()) {
                hostilePath.answerGood();
            stage->expectSilence(false);
                continue;
            }
            bool told = telling->told();
            // The save goes to the good server: only what the page holds counts.
            hostilePath.answerGood();
            stage->expectSilence(false);
            const int before = server.requests().size();
            press();
            const QList<QByteArray> writes = writesSince(server, page, before);
            // A page that read the reply may tell its failure later than the short wait above
            // on a busy machine, or tell it when the save is pressed: a refusal counts as told
            // when its word comes.
            if (!told && writes.isEmpty())
                told = QTest::qWaitFor([&] { return telling->told(); }, 10000);
            QStringList wrong;
            if (told && !writes.isEmpty())
                wrong << QStringLiteral("saved after telling the load failed");
            else if (!told && !mayRead)
                wrong << (writes.isEmpty() ? QStringLiteral("the failure was not told")
                                           : QStringLiteral("saved over a failed load without a word"));
            else if (!told && writes.isEmpty())
                wrong << QStringLiteral("refused the save without a word");
            else if (!told && (kind == NumbersAsText || kind == RowsSwapped) && writes != goodWrites)
                wrong << QStringLiteral("saved something else than after the good load: %1")
                             .arg(QString::fromUtf8(writes.value(0).left(200)));
            if (!wrong.isEmpty())
                faults << where + QStringLiteral(": ") + wrong.join(QStringLiteral("; "));
            telling->closeAlerts();
        }
    }
    return finish();
}

namespace {

// Stored and sent hold the same value: numbers as numbers ("2.50" is 2.5),
// other values as their text.
bool sameValue(const QVariant &stored, const QString &sent)
{
    const QString kept = stored.isNull() ? QString() : stored.toString();
    double a = 0;
    double b = 0;
    if (numbertext::read(kept, &a) && numbertext::read(sent, &b))
        return qAbs(a - b) <= 1e-9 * qMax(1.0, qAbs(a));
    return kept.trimmed() == sent.trimmed();
}

} // namespace

QStringList savesUntouchedAsStored(standin::StandinServer &server, const UntouchedSave &page)
{
    QStringList faults;
    auto host = std::make_unique<QWidget>();
    host->resize(1280, 860);
    host->show();
    QPointer<QWidget> form = page.open(host.get());
    if (!form)
        return {QStringLiteral("%1: did not open").arg(page.name)};
    form->show();
    if (!QTest::qWaitFor([&] { return form && page.ready(form); }, 20000)) {
        faults << QStringLiteral("%1: did not show the stored record").arg(page.name);
    } else {
        testwaits::settle();
        const int before = server.requestsTo(page.savePath).size();
        page.save(form);
        if (!QTest::qWaitFor([&] { return server.requestsTo(page.savePath).size() > before; }, 20000)) {
            faults << QStringLiteral("%1: the untouched save sent nothing").arg(page.name);
        } else {
            testwaits::settle();
            const standin::Request sent = server.requestsTo(page.savePath).at(before);
            const QVariantMap stored = page.stored();
            for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
                if (!sent.hasField(it.key()))
                    faults << QStringLiteral("%1: %2 stored as \"%3\" was not sent")
                                  .arg(page.name, it.key(), it.value().toString());
                else if (!sameValue(it.value(), sent.field(it.key())))
                    faults << QStringLiteral("%1: %2 stored as \"%3\" was sent as \"%4\"")
                                  .arg(page.name, it.key(), it.value().toString(), sent.field(it.key()));
            }
        }
    }
    delete form.data();
    for (const QString &fault : faults)
        qWarning("%s", qPrintable(fault));
    return faults;
}

} // namespace hostile
