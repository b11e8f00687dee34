#include "SaveAfterLoad.h"

#include "DemoStandin.h"
#include "FieldsRead.h"

#include "core/ApiPaths.h"
#include "core/NumberText.h"
#include "standin/server/StandinServer.h"
#include "widgets/requests/LoadGate.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>
#include <QtTest>

#include <algorithm>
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

// A value with every text that holds a number made that number, in lists
// and records too.
QJsonValue numbersUnspelt(const QJsonValue &value)
{
    double number = 0;
    if (value.isString() && numbertext::read(value.toString(), &number))
        return number;
    if (value.isArray()) {
        QJsonArray list;
        for (const QJsonValue &entry : value.toArray())
            list.append(numbersUnspelt(entry));
        return list;
    }
    if (value.isObject()) {
        QJsonObject record = value.toObject();
        for (auto it = record.begin(); it != record.end(); ++it)
            it.value() = numbersUnspelt(it.value());
        return record;
    }
    return value;
}

// A form body with each field's numbers unspelt, its JSON fields too: a page
// that read numbers sent as text sends back what it read, as the server spelt
// it, and that is the same save.
QList<QByteArray> unspelt(const QList<QByteArray> &bodies)
{
    QList<QByteArray> out;
    for (const QByteArray &body : bodies) {
        QStringList fields;
        for (const QString &pair : QString::fromLatin1(body).split(QLatin1Char('&'))) {
            const int equals = pair.indexOf(QLatin1Char('='));
            const QString key = pair.left(equals);
            QString text = equals < 0 ? QString() : pair.mid(equals + 1);
            text = QUrl::fromPercentEncoding(text.replace(QLatin1Char('+'), QLatin1Char(' ')).toLatin1());
            QJsonParseError error;
            const QJsonDocument json = QJsonDocument::fromJson(text.toUtf8(), &error);
            QJsonValue value = error.error == QJsonParseError::NoError
                                   ? (json.isArray() ? QJsonValue(json.array()) : QJsonValue(json.object()))
                                   : QJsonValue(text);
            value = numbersUnspelt(value);
            const QString shown = value.isArray()    ? QString::fromUtf8(QJsonDocument(value.toArray()).toJson())
                                  : value.isObject() ? QString::fromUtf8(QJsonDocument(value.toObject()).toJson())
                                  : value.isDouble() ? QString::number(value.toDouble(), 'g', 17)
                                                     : value.toString();
            fields << key + QLatin1Char('=') + shown;
        }
        out << fields.join(QLatin1Char('&')).toUtf8();
    }
    return out;
}

// The first field in which two saves differ, both ways, for the warning.
QString firstDifference(const QList<QByteArray> &sent, const QList<QByteArray> &good)
{
    for (int i = 0; i < qMax(sent.size(), good.size()); ++i) {
        const QStringList a = QString::fromUtf8(sent.value(i)).split(QLatin1Char('&'));
        const QStringList b = QString::fromUtf8(good.value(i)).split(QLatin1Char('&'));
        for (int f = 0; f < qMax(a.size(), b.size()); ++f) {
            if (a.value(f) != b.value(f))
                return QStringLiteral("%1 where the good save sent %2")
                    .arg(a.value(f).simplified().left(300), b.value(f).simplified().left(300));
        }
    }
    return QStringLiteral("%1 saves where the good load made %2").arg(sent.size()).arg(good.size());
}

// Where a control sits in its page, the same in two copies of the page: the
// class, name and place among its like of each widget down to it.
QString placeOf(QWidget *control, QWidget *page)
{
    QStringList steps;
    for (QWidget *w = control; w && w != page; w = w->parentWidget()) {
        int index = 0;
        if (QWidget *parent = w->parentWidget()) {
            for (QObject *sibling : parent->children()) {
                if (sibling == w)
                    break;
                if (sibling->metaObject() == w->metaObject() && sibling->objectName() == w->objectName())
                    ++index;
            }
        }
        steps.prepend(QStringLiteral("%1#%2[%3]").arg(QLatin1String(w->metaObject()->className()), w->objectName()).arg(index));
    }
    return steps.join(QLatin1Char('/'));
}

QString textOf(QWidget *control)
{
    if (auto *line = qobject_cast<QLineEdit *>(control))
        return line->text();
    if (auto *edit = qobject_cast<QTextEdit *>(control))
        return edit->toPlainText();
    if (auto *edit = qobject_cast<QPlainTextEdit *>(control))
        return edit->toPlainText();
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(control))
        return spin->text();
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->isChecked() ? QStringLiteral("ticked") : QStringLiteral("not ticked");
    if (auto *box = qobject_cast<QComboBox *>(control))
        return box->currentText();
    return QString();
}

// What the user types into, ticks or chooses on page: its shown text
// fields, ticks and lists to choose from.
QList<QWidget *> controlsOf(QWidget *page)
{
    QList<QWidget *> controls;
    for (QWidget *w : page->findChildren<QWidget *>()) {
        if (w->window() != page->window() || !w->isVisibleTo(page))
            continue;
        auto *line = qobject_cast<QLineEdit *>(w);
        auto *edit = qobject_cast<QTextEdit *>(w);
        auto *plain = qobject_cast<QPlainTextEdit *>(w);
        auto *button = qobject_cast<QAbstractButton *>(w);
        auto *box = qobject_cast<QComboBox *>(w);
        if ((line && !line->isReadOnly() && !qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
            || (edit && !edit->isReadOnly()) || (plain && !plain->isReadOnly()) || qobject_cast<QAbstractSpinBox *>(w)
            || (button && button->isCheckable()) || (box && !box->isEditable()))
            controls << w;
    }
    return controls;
}

void typeInto(QWidget *control)
{
    if (qobject_cast<QComboBox *>(control))
        QTest::keyClick(control, Qt::Key_Down);
    else if (qobject_cast<QAbstractButton *>(control))
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(qMin(6, control->width() - 1), control->height() / 2));
    else
        QTest::keyClicks(control, QStringLiteral("7"));
}

// The page opened again with its loads held at the server: what the user
// types or ticks meanwhile is either not taken or kept when the load comes
// (a load that came late put the stored values over it), and once the load
// came the same controls take what is typed and keep it. Only a page that
// keeps its load in a gate.
QStringList typingWaitsForTheLoad(standin::StandinServer &server, const SavePage &page, QWidget *host,
                                  QWidget *loaded, const QStringList &paths)
{
    if (loaded->findChildren<LoadGate *>().isEmpty())
        return {};
    // The controls the loaded page lets the user change.
    QSet<QString> usable;
    for (QWidget *control : controlsOf(loaded)) {
        if (control->isEnabled())
            usable << placeOf(control, loaded);
    }
    QStringList faults;
    QHash<QString, int> asked;
    for (const QString &path : paths) {
        asked.insert(path, server.requestsTo(path).size());
        server.holdAnswers(path);
    }
    auto release = [&] {
        for (const QString &path : paths)
            server.releaseAnswers(path);
    };
    QPointer<QWidget> held = page.open(host);
    if (!held) {
        release();
        return {QStringLiteral("%1: did not open").arg(page.name)};
    }
    held->show();
    const bool sent = QTest::qWaitFor([&] {
        for (const QString &path : paths) {
            if (server.requestsTo(path).size() > asked.value(path))
                return true;
        }
        return false;
    }, 20000);
    QList<QPointer<QWidget>> typed;
    // What a control took before the load came, for a load that fills it
    // to put over.
    QHash<QWidget *, QString> early;
    if (!sent) {
        faults << QStringLiteral("%1: did not load again").arg(page.name);
    } else {
        for (QWidget *control : controlsOf(held)) {
            const QString place = placeOf(control, held);
            if (!usable.contains(place))
                continue;
            const QString before = textOf(control);
            typeInto(control);
            if (textOf(control) != before)
                early.insert(control, textOf(control));
            typed << control;
        }
    }
    release();
    if (sent && !QTest::qWaitFor([&] { return held && page.ready(held); }, 20000))
        faults << QStringLiteral("%1: did not show what it loaded once its load came").arg(page.name);
    else if (sent) {
        waitForQuiet(server);
        testwaits::settle();
        for (const QPointer<QWidget> &control : qAsConst(typed)) {
            if (!control)
                continue;
            const QString place = placeOf(control, held);
            if (early.contains(control) && textOf(control) != early.value(control)) {
                faults << QStringLiteral("%1: %2 took \"%3\" before its load came, which put \"%4\" over it")
                              .arg(page.name, place, early.value(control), textOf(control));
                continue;
            }
            if (!control->isEnabled()) {
                faults << QStringLiteral("%1: %2 was still held once its load came").arg(page.name, place);
                continue;
            }
            // A tick or a choice may do more than fill the form (load a template).
            if (qobject_cast<QAbstractButton *>(control) || qobject_cast<QComboBox *>(control))
                continue;
            typeInto(control);
            const QString typedNow = textOf(control);
            waitForQuiet(server);
            testwaits::settle();
            if (control && textOf(control) != typedNow)
                faults << QStringLiteral("%1: %2 typed \"%3\" after its load became \"%4\"")
                              .arg(page.name, place, typedNow, textOf(control));
        }
    }
    delete held.data();
    return faults;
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
    faults << typingWaitsForTheLoad(server, page, stage->host(), current, paths);
    const int beforeGood = server.requests().size();
    press();
    const QList<QByteArray> goodWrites = writesSince(server, page, beforeGood);
    QList<QPair<QString, QByteArray>> goodSaves;
    for (int i = beforeGood; i < server.requests().size(); ++i) {
        const standin::Request request = server.requests().at(i);
        if (page.savePaths.contains(request.path))
            goodSaves << qMakePair(request.path, request.body);
    }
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
            else if (!told && (kind == NumbersAsText || kind == RowsSwapped)) {
                // Saves to two paths go out together and may reach the server
                // in either order: the same saves in another order are the same.
                QList<QByteArray> sent = kind == NumbersAsText ? unspelt(writes) : writes;
                QList<QByteArray> good = kind == NumbersAsText ? unspelt(goodWrites) : goodWrites;
                std::sort(sent.begin(), sent.end());
                std::sort(good.begin(), good.end());
                if (sent != good)
                    wrong << QStringLiteral("saved something else than after the good load: %1")
                                 .arg(firstDifference(sent, good));
            }
            if (!wrong.isEmpty())
                faults << where + QStringLiteral(": ") + wrong.join(QStringLiteral("; "));
            telling->closeAlerts();
            // A save after "nothing stored yet" wrote over what the stand-in
            // kept: the good save goes back, for the kinds after it compare
            // with what it sent.
            if (kind == DataNull && page.nullIsNothingStored && !writes.isEmpty()) {
                for (const auto &save : qAsConst(goodSaves))
                    (void)sessionCall(serverRootUrl + save.first, save.second);
            }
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

QString awkwardText(const QString &text)
{
    return text + QStringLiteral("\u00a0甲\r\n乙\r丙\t  ");
}

QVariantMap withAwkwardTexts(QVariantMap record, const QStringList &keys)
{
    for (const QString &key : keys)
        record.insert(key, awkwardText(record.value(key).toString()));
    return record;
}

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
                else if (page.texts.contains(it.key()) ? it.value().toString() != sent.field(it.key())
                                                       : !sameValue(it.value(), sent.field(it.key())))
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
