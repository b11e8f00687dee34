// The contract book's paths around a contract: its progress steps (book,
// complete, skip, withdraw, choose and order), the company's steps and step
// templates, the appointment address book, receipts per party and the sale
// and rent contract settings. Tables: see DemoContracts.cpp.
//
// A step's state: 0 open, 1 booked, 2 done, 3 skipped. Withdrawing undoes the
// last operation: a done or skipped step goes back to booked when it has an
// appointment and to open otherwise; a booked step goes back to open and
// loses its appointment.

#include "core/FieldRules.h"
#include "core/JsonFields.h"
#include "standin/base/DemoCompanyPrivate.h"
#include "standin/contract/DemoContracts.h"
#include "standin/housebook/DemoHouseRoles.h"
#include "core/JoinedList.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace standin {

using namespace detail;

namespace contracts {
namespace {

// UTF-8 bytes, so callers wrap it in QString::fromUtf8. It answers both the change of a contract's
// own step list and the upkeep of the company's steps and templates.
const char kNoStepRight[] = "您当前没有权限编辑合同步骤，请联系管理员！";

// The sale or rent columns a contract list can show.
QSet<int> listColumns(int kind)
{
    // The two sets share ten ids; 61 and 43 belong to sale alone, 39 and 42 to rent alone. A
    // column choice saved for one kind can therefore be refused for the other. Whatever is not
    // SaleKind gets the rent set.
    return kind == SaleKind ? QSet<int>{36, 37, 38, 61, 40, 41, 43, 46, 47, 44, 45, 48}
                            : QSet<int>{36, 37, 38, 39, 40, 41, 42, 44, 45, 46, 47, 48};
}

// The open contract of a step, visible to the user; *message when there is none.
QVariantMap openContract(DemoConnection &connection, const QVariantMap &user, int id, int kind, QString *message)
{
    // When the lookup finds nothing, the message it wrote is passed on as it is. Callers that only
    // have a contract or step id, and no type, pass -1 as the kind.
    const QVariantMap contract = visibleContract(connection, user, id, kind, message);
    // Status 0 is the only one that still allows changes. A marked contract is turned into an
    // empty map, so callers have a single test, isEmpty(), for "not visible" and "closed" alike,
    // and *message tells the two apart.
    if (!contract.isEmpty() && contract.value(QStringLiteral("status")).toInt() != 0) {
        *message = QStringLiteral("该合同已标记，不能再修改");
        return QVariantMap();
    }
    // The whole contract row is returned so that callers can take the id from it instead of
    // reading the request again.
    return contract;
}

// Builds the reply of app/scontractstepsetting: "stepinfo" holds the company's steps in their sort
// order and "stepgroup" the templates. Both keys are present even when a list has no rows, so the
// client can read them without a test.
QJsonObject stepSettings(DemoConnection &connection, int companyId)
{
    QSqlQuery query(connection.database());
    QJsonArray steps, groups;
    if (runQuery(query, QStringLiteral("select id, name from contractstepinfo where companyid = ? order by sort, id"),
                 {companyId})) {
        while (query.next())
            steps.append(QJsonObject{{"id", query.value(0).toInt()}, {"name", query.value(1).toString()}});
    }
    // Ends the first select so that the same query object can run the next one.
    query.finish();
    if (runQuery(query, QStringLiteral("select id, name, steps from contractstepgroup where companyid = ? order by id"),
                 {companyId})) {
        while (query.next()) {
            QJsonArray ids;
            // The stored text "1,3,5" becomes the array [1,3,5]. Empty parts are skipped because a
            // template can hold an empty text once its last step was deleted; it then gives an
            // empty array, not a step 0.
            for (const QString &part : query.value(2).toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
                ids.append(part.toInt());
            groups.append(QJsonObject{{"id", query.value(0).toInt()}, {"name", query.value(1).toString()},
                                      {"step", ids}});
        }
    }
    return QJsonObject{{"stepinfo", steps}, {"stepgroup", groups}};
}

// Step names by id for one company. Handlers use it both to look up names and to test ownership:
// an id that is not a key is not a step of this company. The hash has no order, so code that needs
// the sort order has to query for it.
QHash<int, QString> companySteps(DemoConnection &connection, int companyId)
{
    QHash<int, QString> steps;
    QSqlQuery query(connection.database());
    if (runQuery(query, QStringLiteral("select id, name from contractstepinfo where companyid = ?"), {companyId})) {
        while (query.next())
            steps.insert(query.value(0).toInt(), query.value(1).toString());
    }
    return steps;
}

// Step ids of a template as "1,3,5": every one a step of the company.
bool templateSteps(DemoConnection &connection, int companyId, const QString &content, QString *ids)
{
    // Loaded once for the whole list, and restricted to the company, so a step id of another
    // company fails just like an unknown one.
    const QHash<int, QString> steps = companySteps(connection, companyId);
    QStringList list;
    for (const QString &part : content.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        // One bad part rejects the whole template, and *ids is left untouched in that case.
        if (!ok || !steps.contains(id))
            return false;
        // Repeats are dropped and the first position counts: "3, 1,3" is stored as "3,1". The
        // number is written anew from the int, so spaces and leading zeros do not reach the table.
        if (!list.contains(QString::number(id)))
            list << QString::number(id);
    }
    *ids = list.join(QLatin1Char(','));
    // A content with no parts at all, such as "" or ",", also counts as a failure, since a
    // template needs at least one step.
    return !list.isEmpty();
}

// The name written into the step and receipt rows as the person who acted. It is stored as text,
// so a row keeps the name as it was at that moment.
QString userName(const QVariantMap &user)
{
    return user.value(QStringLiteral("name")).toString();
}

} // namespace
} // namespace contracts

// Registers the handlers for steps, addresses, receipts and settings. The handlers run after this
// function has returned, so they capture its helper lambdas and p by value. p is a plain pointer:
// the Private object has to live as long as the server may call them.
void DemoCompany::Private::installContractSteps(StandinServer &server)
{
    using namespace contracts;
    Private *p = this;

    // A signed-in member's call: work gets the connection and the user.
    // The settings need no demo contracts: every sign-in reads them.
    auto settingsMember = [p](const Request &r, const std::function<Reply(DemoConnection &, const QVariantMap &)> &work) {
        // The reply of the inner lambda is the reply of the whole call. The request and the work
        // are captured by reference, so neither may be kept for later use.
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            // An empty map means that no user belongs to the request. Work is not called then, so
            // the handlers below can rely on a filled user.
            if (user.isEmpty())
                return notSignedIn();
            return work(c, user);
        });
    };
    // Passes straight through to settingsMember and so makes the same sign-in check. The sale and
    // rent settings call settingsMember directly; the other handlers come through here or through
    // stepsKeeper.
    auto member = [settingsMember](const Request &r,
                                   const std::function<Reply(DemoConnection &, const QVariantMap &)> &work) {
        return settingsMember(r, work);
    };
    // The company is taken from the signed-in user's row and not from a request field. The queries
    // below rely on this to keep one company's steps, templates and addresses apart from
    // another's.
    auto companyOf = [](const QVariantMap &user) { return user.value(QStringLiteral("companyid")).toInt(); };

    // Lists the steps of one contract. It uses visibleContract and not openContract, so the
    // progress of a marked contract can still be read.
    server.setHandler(QStringLiteral("app/scontractstepposts"), [=](const Request &r) {
        return member(r, [&](DemoConnection &c, const QVariantMap &user) {
            QString message;
            const QVariantMap contract = visibleContract(c, user, positiveIntId(r, QStringLiteral("contractid")), -1, &message);
            if (contract.isEmpty())
                return refused(message);
            QSqlQuery q(c.database());
            if (!runQuery(q, QStringLiteral("select id, stepname, state, overtime, appointuser, appointtime, address, "
                                            "remark, caozuouser from contractstep where contractid = ? order by sort, id"),
                          {contract.value("id")}))
                return failed(q.lastError().text());
            // The rows are collected first because each one shows the total count, which is known
            // only after the last row was read.
            QList<QJsonObject> steps;
            while (q.next()) {
                // The state feeds two fields: "state" itself and "chexiao", which is true for
                // every state but 0. That matches app/scontractstepcx, which refuses to withdraw
                // from a step in state 0.
                const int state = q.value(2).toInt();
                steps.append(QJsonObject{{"id", q.value(0).toInt()}, {"stepname", q.value(1).toString()},
                                         {"state", state}, {"overtime", q.value(3).toString()},
                                         {"appointuser", q.value(4).toString()}, {"appointtime", q.value(5).toString()},
                                         {"address", q.value(6).toString()}, {"remark", q.value(7).toString()},
                                         {"caozuouser", q.value(8).toString()}, {"chexiao", state != 0}});
            }
            QJsonArray rows;
            // Second pass, now that the total is known: the second of five steps gets the
            // stepcount "(2/5)". The position is counted from the reading order and not taken from
            // the sort column, so gaps in sort do not show.
            for (int i = 0; i < steps.size(); ++i) {
                QJsonObject step = steps.at(i);
                step.insert(QStringLiteral("stepcount"), QStringLiteral("(%1/%2)").arg(i + 1).arg(steps.size()));
                rows.append(step);
            }
            return done(rows);
        });
    });

    // The step of an open contract the user sees; *step holds its row.
    auto openStep = [](DemoConnection &c, const QVariantMap &user, int stepId, QVariantMap *step, QString *message) {
        // An id of 0 is turned away before the table is asked. A failed query and a missing row
        // give the same message.
        QSqlQuery q(c.database());
        if (!stepId || !runQuery(q, QStringLiteral("select contractid, state, appointtime, stepname from contractstep "
                                                   "where id = ?"), {stepId})
            || !q.next()) {
            *message = QStringLiteral("该步骤不存在");
            return false;
        }
        *step = QVariantMap{{"contractid", q.value(0)}, {"state", q.value(1)}, {"appointtime", q.value(2)},
                            {"stepname", q.value(3)}};
        // The contract is looked up from the step's own row, so the user's access is judged by
        // where the step really belongs. *step is already filled at this point, even if this check
        // then fails; callers must go by the result.
        return !openContract(c, user, q.value(0).toInt(), -1, message).isEmpty();
    };

    // Marks a step done or skipped. Each check ends the call with its own message, and the single
    // update comes last, so a refused request changes nothing.
    server.setHandler(QStringLiteral("app/scontractstepsate"), [=](const Request &r) {
        return member(r, [&](DemoConnection &c, const QVariantMap &user) {
            QVariantMap step;
            QString message;
            if (!openStep(c, user, positiveIntId(r, QStringLiteral("id")), &step, &message))
                return refused(message);
            // openStep has accepted the step by its own contract; this makes sure that it is also
            // the contract the client is working on.
            if (step.value("contractid").toInt() != positiveIntId(r, QStringLiteral("contractid")))
                return refused(QStringLiteral("该步骤不属于此合同"));
            // The name the page showed: a list changed since (a step renamed
            // in the flow) must not be acted on by what it showed.
            if (r.field(QStringLiteral("stepname")) != step.value("stepname").toString())
                return refused(QStringLiteral("该步骤已变更，请刷新后重试"));
            // Only 2 (done) and 3 (skipped) may be set here. State 1 comes from
            // app/scontractappointadd, which also stores the appointment, and going back is left
            // to app/scontractstepcx.
            const QString state = r.field(QStringLiteral("state")).trimmed();
            if (state != QLatin1String("2") && state != QLatin1String("3"))
                return refused(QStringLiteral("步骤状态不正确"));
            // States 0 and 1 pass, so a step can be completed without a booking. To turn a done
            // step into a skipped one, it has to be withdrawn first.
            if (step.value("state").toInt() > 1)
                return refused(QStringLiteral("该步骤已办理"));
            QSqlQuery q(c.database());
            // The case keeps the name of whoever booked the step; only a step without one gets the
            // name of the person completing it. caozuouser and overtime, in contrast, are
            // overwritten by every operation and show the latest one.
            if (!runQuery(q, QStringLiteral("update contractstep set state = ?, caozuouser = ?, overtime = ?, "
                                            "appointuser = case when coalesce(appointuser, '') = '' then ? else appointuser end "
                                            "where id = ?"),
                          {state.toInt(), userName(user), nowMinutes(), userName(user), positiveIntId(r, QStringLiteral("id"))}))
                return failed(q.lastError().text());
            return done();
        });
    });

    // Withdraws the last operation on a step. The state stored now and the presence of an
    // appointment decide where it goes back to; no history of earlier states is read.
    server.setHandler(QStringLiteral("app/scontractstepcx"), [=](const Request &r) {
        return member(r, [&](DemoConnection &c, const QVariantMap &user) {
            QVariantMap step;
            QString message;
            const int id = positiveIntId(r, QStringLiteral("id"));
            if (!openStep(c, user, id, &step, &message))
                return refused(message);
            const int state = step.value("state").toInt();
            if (state == 0)
                return refused(QStringLiteral("该步骤没有可撤回的操作"));
            // The test looks at appointtime and not at appointuser, because completing an unbooked
            // step fills appointuser too. A done step with a time goes from 2 to 1, and one
            // without a time goes from 2 to 0. A booked step fails the state > 1 test and goes
            // from 1 to 0 although it has a time.
            const bool keepAppointment = state > 1 && !step.value("appointtime").toString().isEmpty();
            QSqlQuery q(c.database());
            // Both updates record who withdrew and when. The first leaves the appointment columns
            // alone, so the step looks booked as before; the second clears them together with the
            // state, so that a later completion is not taken for a booked one.
            const bool ok =
                keepAppointment
                    ? runQuery(q, QStringLiteral("update contractstep set state = 1, caozuouser = ?, overtime = ? where id = ?"),
                               {userName(user), nowMinutes(), id})
                    : runQuery(q, QStringLiteral("update contractstep set state = 0, appointuser = '', appointtime = '', "
                                                 "address = '', remark = '', caozuouser = ?, overtime = ? where id = ?"),
                               {userName(user), nowMinutes(), id});
            return ok ? done() : failed(q.lastError().text());
        });
    });

    // Read by any signed-in member. Changing the steps and templates goes through stepsKeeper
    // further down and needs the step right.
    server.setHandler(QStringLiteral("app/scontractstepsetting"), [=](const Request &r) {
        return member(r, [&](DemoConnection &c, const QVariantMap &user) { return done(stepSettings(c, companyOf(user))); });
    });

    // Gives the choice list for a contract: first its own steps, marked as chosen, then the
    // company's steps it does not have yet.
    server.setHandler(QStringLiteral("app/scontractstepconfig"), [=](const Request &r) {
        return member(r, [&](DemoConnection &c, const QVariantMap &user) {
            QString message;
            const QVariantMap contract = visibleContract(c, user, positiveIntId(r, QStringLiteral("contractid")), -1, &message);
            if (contract.isEmpty())
                return refused(message);
            QSqlQuery q(c.database());
            QJsonArray rows;
            // Company step ids already on the contract. A step whose company step was deleted has
            // stepinfoid 0 and appears with id 0; it stays listed under the name kept on the
            // contract.
            QSet<int> used;
            if (!runQuery(q, QStringLiteral("select stepinfoid, stepname, state from contractstep where contractid = ? "
                                            "order by sort, id"), {contract.value("id")}))
                return failed(q.lastError().text());
            while (q.next()) {
                used.insert(q.value(0).toInt());
                // A step already handled stays in the contract's list.
                rows.append(QJsonObject{{"id", q.value(0).toInt()}, {"name", q.value(1).toString()}, {"choose", true},
                                        {"ismodify", q.value(2).toInt() == 0}});
            }
            // Ends the read of the contract's steps before q is used for the company's list.
            q.finish();
            if (!runQuery(q, QStringLiteral("select id, name from contractstepinfo where companyid = ? order by sort, id"),
                          {companyOf(user)}))
                return failed(q.lastError().text());
            while (q.next()) {
                if (!used.contains(q.value(0).toInt()))
                    rows.append(QJsonObject{{"id", q.value(0).toInt()}, {"name", q.value(1).toString()},
                                            {"choose", false}, {"ismodify", true}});
            }
            return done(rows);
        });
    });

    // Replaces a contract's step list by the names in "steps", joined by commas. The new order is
    // worked out completely in memory first, and only then written in one transaction.
    server.setHandler(QStringLiteral("app/scontractstepupdate"), [=](const Request &r) {
        return member(r, [&](DemoConnection &c, const QVariantMap &user) {
            // The right is checked before the contract, so a user without it gets that message
            // whatever contract id was sent.
            if (!mayAct(c, user, ItemSteps, 0, QString()))
                return refused(QString::fromUtf8(kNoStepRight));
            QString message;
            const QVariantMap contract = openContract(c, user, positiveIntId(r, QStringLiteral("contractid")), -1, &message);
            if (contract.isEmpty())
                return refused(message);
            const int contractId = contract.value("id").toInt();
            // info is the company step's id. An id of 0 marks a step that has no row on the
            // contract yet, which decides between update and insert below.
            struct Row { int id; QString name; int state; int info; };
            QList<Row> existing;
            QSqlQuery q(c.database());
            if (!runQuery(q, QStringLiteral("select id, stepname, state, stepinfoid from contractstep where contractid = ? "
                                            "order by sort, id"), {contractId}))
                return failed(q.lastError().text());
            while (q.next())
                existing.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt()});
            q.finish();
            QHash<QString, int> byName;   // company step id by name
            // Turned round to look up ids by name, because the client sends names. Only steps of
            // the user's own company can be added this way.
            const QHash<int, QString> steps = companySteps(c, companyOf(user));
            for (auto it = steps.constBegin(); it != steps.constEnd(); ++it)
                byName.insert(it.value(), it.key());

            // Handled steps the list leaves out stay, first; then the list.
            QList<Row> order;
            // Row ids that already have a place in the new order. It serves twice: a row cannot be
            // placed two times, and the rows missing from it are the ones deleted below.
            QSet<int> taken;
            const QStringList names = r.field(QStringLiteral("steps")).split(QLatin1Char(','), Qt::SkipEmptyParts);
            // With A done, B and C open, and "C,D" sent, this loop puts A in front and leaves B
            // out. The next loop adds C and the new step D, so the result is A, C, D with sort 1,
            // 2, 3, and B is deleted.
            for (const Row &row : existing) {
                if (row.state != 0 && !names.contains(row.name)) {
                    order.append(row);
                    taken.insert(row.id);
                }
            }
            for (const QString &name : names) {
                // The contract's own rows are tried before the company's steps, so a listed step
                // keeps its row, with state and appointment. It also means that a name the company
                // has since dropped is still accepted when the contract holds it.
                auto found = std::find_if(existing.begin(), existing.end(),
                                          [&](const Row &row) { return row.name == name && !taken.contains(row.id); });
                if (found != existing.end()) {
                    order.append(*found);
                    taken.insert(found->id);
                } else if (byName.contains(name)) {
                    order.append({0, name, 0, byName.value(name)});
                } else {
                    // Nothing has been written yet, so the refusal needs no rollback.
                    return refused(QStringLiteral("步骤不存在：%1").arg(name));
                }
            }
            QSqlDatabase db = c.database();
            beginWork(db);
            // Once a statement fails, the tests of ok skip the remaining ones, so q still holds
            // the error of the failed statement for the reply.
            bool ok = true;
            for (const Row &row : existing) {
                if (!taken.contains(row.id))
                    ok = ok && runQuery(q, QStringLiteral("delete from contractstep where id = ?"), {row.id});
            }
            for (int i = 0; ok && i < order.size(); ++i) {
                const Row &row = order.at(i);
                // A row that exists gets a new position and nothing else. A new one starts open,
                // with empty appointment fields and linked to its company step, so that a later
                // rename can reach it.
                ok = row.id ? runQuery(q, QStringLiteral("update contractstep set sort = ? where id = ?"), {i + 1, row.id})
                            : runQuery(q, QStringLiteral("insert into contractstep(contractid, sort, stepinfoid, stepname, "
                                                         "state, appointuser, appointtime, address, remark, appotarget, "
                                                         "caozuouser, overtime) values(?, ?, ?, ?, 0, '', '', '', '', 0, "
                                                         "'', '')"),
                                       {contractId, i + 1, row.info, row.name});
            }
            // Deletions and new positions stand or fall together; a half-written list would leave
            // steps missing or two steps with the same sort.
            if (!ok) {
                rollbackWork(db);
                return failed(q.lastError().text());
            }
            commitWork(db);
            return done();
        });
    });

    // The address book belongs to the company, so all its members see the same entries, oldest id
    // first.
    server.setHandler(QStringLiteral("app/scontractaddress"), [=](const Request &r) {
        return member(r, [&](DemoConnection &c, const QVariantMap &user) {
            QSqlQuery q(c.database());
            QJsonArray rows;
            if (!runQuery(q, QStringLiteral("select id, name, address from contractaddress where companyid = ? order by id"),
                          {companyOf(user)}))
                return failed(q.lastError().text());
            while (q.next())
                rows.append(QJsonObject{{"id", q.value(0).toInt()}, {"name", q.value(1).toString()},
                                        {"address", q.value(2).toString()}});
            return done(rows);
        });
    });

    server.setHandler(QStringLiteral("app/scontractaddressadd"), [=](const Request &r) {
        // Trimmed before the tests for emptiness, so a text of spaces is refused like a missing
        // one.
        const QString name = r.field(QStringLiteral("name")).trimmed();
        const QString address = r.field(QStringLiteral("address")).trimmed();
        return member(r, [&](DemoConnection &c, const QVariantMap &user) {
            if (name.isEmpty())
                return refused(QStringLiteral("请输入地址名称"));
            if (address.isEmpty())
                return refused(QStringLiteral("请输入详细地址"));
            QSqlQuery q(c.database());
            if (!runQuery(q, QStringLiteral("insert into contractaddress(companyid, name, address) values(?, ?, ?)"),
                          {companyOf(user), name, address}))
                return failed(q.lastError().text());
            return done();
        });
    });

    // Books an appointment for a step of an open contract. The address, the time and the target
    // are checked before the step is looked up, and the step is named by stepname, not by id.
    server.setHandler(QStringLiteral("app/scontractappointadd"), [=](const Request &r) {
        return member(r, [&](DemoConnection &c, const QVariantMap &user) {
            QString message;
            const QVariantMap contract = openContract(c, user, positiveIntId(r, QStringLiteral("contractid")), -1, &message);
            if (contract.isEmpty())
                return refused(message);
            QSqlQuery q(c.database());
            // The company is part of the condition, so an address id of another company is treated
            // as if no address had been chosen.
            if (!runQuery(q, QStringLiteral("select name, address from contractaddress where id = ? and companyid = ?"),
                          {positiveIntId(r, QStringLiteral("addressid")), companyOf(user)})
                || !q.next())
                return refused(QStringLiteral("请选择预约地址后再进行提交!"));
            // The step stores this text and not the address id, for example "Office（1 Main
            // Street）". An appointment therefore does not depend on its address entry staying in
            // the table.
            const QString place = QStringLiteral("%1（%2）").arg(q.value(0).toString(), q.value(1).toString());
            q.finish();
            // Kept in one form, minutes padded, however the client wrote it.
            const QDateTime when = QDateTime::fromString(r.field(QStringLiteral("appointtime")).trimmed(),
                                                         QStringLiteral("yyyy-M-d H:m"));
            // "2024-5-6 9:5" and "2024-05-06 09:05" are both stored as "2024-05-06 9:05". A text
            // that is no valid date and time gives an empty string, which the test below refuses.
            const QString time = when.isValid() ? when.toString(QStringLiteral("yyyy-MM-dd H:mm")) : QString();
            const QString target = r.field(QStringLiteral("appotarget")).trimmed();
            if (time.isEmpty())
                return refused(QStringLiteral("请选择预约时间"));
            // The exact comparison also makes the toInt() in the update certain to yield 0, 1 or
            // 2.
            if (target != QLatin1String("0") && target != QLatin1String("1") && target != QLatin1String("2"))
                return refused(QStringLiteral("请选择预约对象"));
            // If a contract has the same step name more than once, the one with the lowest sort is
            // booked.
            if (!runQuery(q, QStringLiteral("select id, state from contractstep where contractid = ? and stepname = ? "
                                            "order by sort limit 1"),
                          {contract.value("id"), r.field(QStringLiteral("stepname"))})
                || !q.next())
                return refused(QStringLiteral("该步骤不存在"));
            // The id is taken out before q.finish(), as the row can no longer be read after it.
            const int stepId = q.value(0).toInt();
            // State 1 passes as well: booking a booked step again overwrites the appointment with
            // the new one. A done or skipped step has to be withdrawn first.
            if (q.value(1).toInt() > 1)
                return refused(QStringLiteral("该步骤已办理"));
            q.finish();
            if (!runQuery(q, QStringLiteral("update contractstep set state = 1, appointuser = ?, appointtime = ?, address = ?, "
                                            "remark = ?, appotarget = ?, caozuouser = ?, overtime = ? where id = ?"),
                          {userName(user), time, place, r.field(QStringLiteral("remark")), target.toInt(), userName(user),
                           nowMinutes(), stepId}))
                return failed(q.lastError().text());
            return done();
        });
    });

    // "0" is sale and "1" is rent; any other text, an empty one included, gives -2. It is not -1,
    // since that value is passed to visibleContract by handlers without a type. Callers test for
    // kind < 0. The int casts give both branches and the lambda one plain return type.
    auto kindOfType = [](const Request &r) {
        const QString type = r.field(QStringLiteral("type")).trimmed();
        return type == QLatin1String("0") ? int(SaleKind) : type == QLatin1String("1") ? int(RentKind) : -2;
    };

    // Lists the receipts of a contract per party and subject, with a title line that sums them up.
    // Amounts are added as whole units in qint64, so the totals carry no floating point error.
    server.setHandler(QStringLiteral("app/scontractfinanceposts"), [=](const Request &r) {
        return member(r, [&](DemoConnection &c, const QVariantMap &user) {
            const int kind = kindOfType(r);
            QString message;
            // With a wrong type the contract is not looked up at all; the empty map then leads to
            // the refusal below, which picks its message by kind.
            const QVariantMap contract =
                kind < 0 ? QVariantMap() : visibleContract(c, user, positiveIntId(r, QStringLiteral("contractid")), kind, &message);
            if (contract.isEmpty())
                return refused(kind < 0 ? QStringLiteral("合同类型不正确") : message);
            // One subject of one party: its receipts as ready text lines, their sum, and the
            // status of the last receipt read.
            struct Subject
            {
                explicit Subject(const QString &text) : title(text) {}
                QString title;
                qint64 sum = 0;
                int lastStatus = 0;
                QJsonArray lines;
            };
            // Index 0 is clienttype 0, whose fee is selleryongjin; index 1 is clienttype 1, whose
            // fee is buyeryongjin. due and groups below use the same index.
            QList<Subject> parties[2];
            // The agency fee is put in first for both parties, so it leads each list and an unpaid
            // fee shows up even before any receipt exists.
            for (auto &subjects : parties)
                subjects.append(Subject(QStringLiteral("中介费")));
            QSqlQuery q(c.database());
            // Read in id order, which makes the last status seen for a subject that of its latest
            // row. The amount column is preferred, and money is used for rows where amount is
            // null.
            if (!runQuery(q, QStringLiteral("select clienttype, title, coalesce(amount, money), status, remark, staffname, time from "
                                            "contractfinance where contractid = ? order by id"), {contract.value("id")}))
                return failed(q.lastError().text());
            while (q.next()) {
                // Anything but 1 is counted for party 0, so the index stays within the two lists
                // whatever the column holds.
                QList<Subject> &subjects = parties[q.value(0).toInt() == 1 ? 1 : 0];
                const QString title = q.value(1).toString();
                // Subjects are matched by their exact title. A search through the list, in place
                // of a hash, keeps them in the order of their first receipt.
                auto it = std::find_if(subjects.begin(), subjects.end(), [&](const Subject &s) { return s.title == title; });
                if (it == subjects.end()) {
                    subjects.append(Subject(title));
                    // The append may move the list's storage, so the iterator is taken afresh and
                    // not reused.
                    it = subjects.end() - 1;
                }
                qint64 amount = 0;
                amountUnits(q.value(2).toString(), &amount);
                it->sum += amount;
                // Overwritten by each receipt on purpose of the check below: with the statuses 0
                // and then 1 the subject counts as collected, with 1 and then 0 it does not.
                it->lastStatus = q.value(3).toInt();
                const QString remark = q.value(4).toString();
                // One pass: a "%" in a typed name or remark stays as typed.
                it->lines.append(QStringLiteral("%1 %2 收款%3元%4")
                                     .arg(q.value(6).toString(), q.value(5).toString(), unitsText(amount),
                                          remark.isEmpty() ? QString() : QStringLiteral("，备注：") + remark));
            }
            // What each party owes as agency fee according to the contract. It stays 0 when the
            // contract's text gives no amount.
            qint64 due[2] = {0, 0};
            amountUnits(contract.value("selleryongjin").toString(), &due[0]);
            amountUnits(contract.value("buyeryongjin").toString(), &due[1]);
            QJsonArray groups[2];
            for (int party = 0; party < 2; ++party) {
                for (const Subject &s : parties[party]) {
                    // The agency fee is the one subject with an amount owed on the contract, so it
                    // alone can be judged by its sum and shows what is due in its title.
                    const bool agencyFee = s.title == QStringLiteral("中介费");
                    // The entry put in beforehand is dropped when the party owes nothing and has
                    // paid nothing. With a receipt it stays, even if no fee is due.
                    if (agencyFee && s.lines.isEmpty() && due[party] <= 0)
                        continue;
                    // With 5000 due, receipts of 2000 and 3000 make the fee complete whatever
                    // their status says. Other subjects have no amount to compare with and go by
                    // the status of their last receipt.
                    const bool complete = agencyFee ? s.sum >= due[party] : s.lastStatus == 1;
                    // One pass: a "%1" in a typed subject stays as typed.
                    const QString state = complete ? QStringLiteral("已收齐") : QStringLiteral("未收齐");
                    const QString title = agencyFee ? QStringLiteral("%1：应收%2元，已收%3元（%4）")
                                                          .arg(s.title, unitsText(due[party]), unitsText(s.sum), state)
                                                    : QStringLiteral("%1：已收%2元（%3）").arg(s.title, unitsText(s.sum), state);
                    groups[party].append(QJsonObject{{"title", title}, {"content", s.lines}});
                }
            }
            // "clientj" carries party 0 and "clienty" party 1, in the same numbering that
            // app/scontractfinanceadd takes as clienttype.
            return done(QJsonObject{{"clientj", groups[0]}, {"clienty", groups[1]}});
        });
    });

    // Adds one receipt. All fields are checked before the insert, and the agency fee also against
    // what the party still owes.
    server.setHandler(QStringLiteral("app/scontractfinanceadd"), [=](const Request &r) {
        return member(r, [&](DemoConnection &c, const QVariantMap &user) {
            const int kind = kindOfType(r);
            if (kind < 0)
                return refused(QStringLiteral("合同类型不正确"));
            QString message;
            const QVariantMap contract = visibleContract(c, user, positiveIntId(r, QStringLiteral("contractid")), kind, &message);
            if (contract.isEmpty())
                return refused(message);
            // Tested here and not through openContract so that the user gets a message about
            // receipts. Any status but 0 closes the contract for new ones.
            if (contract.value("status").toInt() != 0)
                return refused(QStringLiteral("该合同已标记，不能再收款"));
            const QString title = r.field(QStringLiteral("title"));
            // The subjects allowed are those in the company's settings for this kind of contract,
            // a text joined by commas. The title must equal one of them exactly; it is not
            // trimmed.
            const QStringList subjects = settingsOf(c, companyOf(user), kind).value(QStringLiteral("chargetype"))
                                             .toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
            if (title.isEmpty() || !subjects.contains(title))
                return refused(QStringLiteral("请选择收款科目"));
            const QString moneyText = r.field(QStringLiteral("money"));
            // Yuan to the cent, as the amount field takes them; anything else is no amount.
            if (!isMoneyText(moneyText))
                return refused(QStringLiteral("请选择收款金额"));
            // The format check alone does not settle the value, so the amount is converted and has
            // to be above zero.
            qint64 money = 0;
            if (!amountUnits(moneyText, &money) || money <= 0)
                return refused(QStringLiteral("收款金额必须大于0"));
            // Both values are compared as texts, so anything but "0" or "1" is refused and the
            // later toInt() calls cannot turn a bad text into 0.
            const QString party = r.field(QStringLiteral("clienttype")).trimmed();
            const QString status = r.field(QStringLiteral("status")).trimmed();
            if ((party != QLatin1String("0") && party != QLatin1String("1"))
                || (status != QLatin1String("0") && status != QLatin1String("1")))
                return refused(QStringLiteral("参数错误"));
            // The loan service fee is accepted for party 1 only, even when the settings list it as
            // a subject.
            if (title == QStringLiteral("贷款服务费") && party == QLatin1String("0"))
                return refused(QStringLiteral("贷款服务费只能向乙方收取"));
            QSqlQuery q(c.database());
            // The agency fee a party owes is what the contract says: a receipt
            // beyond what is still owed cannot be right, and would mark it
            // collected in full.
            qint64 due = 0;
            // Party 1 owes buyeryongjin and party 0 selleryongjin, the same assignment as in the
            // receipt list, so the limit here and the "collected" mark there agree.
            amountUnits(contract.value(party == QLatin1String("1") ? "buyeryongjin" : "selleryongjin").toString(), &due);
            // The limit applies only to the agency fee, and only if the contract states one; with
            // a due amount of 0 receipts are taken without an upper bound.
            if (title == QStringLiteral("中介费") && due > 0) {
                if (!runQuery(q, QStringLiteral("select coalesce(amount, money) from contractfinance where contractid = ? "
                                                "and clienttype = ? and title = ?"),
                              {contract.value("id"), party.toInt(), title}))
                    return failed(q.lastError().text());
                // Counts this party's agency fee receipts alone, whatever their status, as the
                // list does for its sum.
                qint64 received = 0;
                while (q.next()) {
                    qint64 amount = 0;
                    amountUnits(q.value(0).toString(), &amount);
                    received += amount;
                }
                // With 5000 due and 3000 received, a receipt of 2500 is refused because 5500
                // exceeds 5000, and the message names the 2000 still open; exactly 2000 passes.
                // qMax keeps the figure in the message from going below zero when more than the
                // fee was received before.
                if (received + money > due)
                    return refused(QStringLiteral("收款金额不能大于未收中介费%1元").arg(unitsText(qMax<qint64>(0, due - received))));
            }
            // The amount is written back from the units and not as typed, so rows from here share
            // one notation. The time and the staff name come from the server's side, not from the
            // request.
            if (!runQuery(q, QStringLiteral("insert into contractfinance(contractid, clienttype, title, amount, status, "
                                            "remark, staffname, time) values(?, ?, ?, ?, ?, ?, ?, ?)"),
                          {contract.value("id"), party.toInt(), title, unitsText(money), status.toInt(),
                           r.field(QStringLiteral("remark")), userName(user), nowMinutes()}))
                return failed(q.lastError().text());
            return done();
        });
    });

    // The contract settings of each kind: read by every member, kept per company.
    for (int kind : {int(SaleKind), int(RentKind)}) {
        // The loop registers a pair of paths for each kind. kind is captured by value, so each
        // handler keeps the one of its own round.
        const QString read = kind == SaleKind ? QStringLiteral("app/scontractSetting") : QStringLiteral("app/scontractrentsetting");
        const QString write = kind == SaleKind ? QStringLiteral("app/scontractSettingUpdate")
                                               : QStringLiteral("app/scontractrentsettingupdate");
        server.setHandler(read, [=](const Request &r) {
            return settingsMember(r, [&](DemoConnection &c, const QVariantMap &user) {
                return done(QJsonObject::fromVariantMap(settingsOf(c, companyOf(user), kind)));
            });
        });
        server.setHandler(write, [=](const Request &r) {
            const QString tags = r.field(QStringLiteral("tags"));
            const QString charges = r.field(QStringLiteral("chargetype"));
            const QString showType = r.field(QStringLiteral("showtype"));
            return settingsMember(r, [&](DemoConnection &c, const QVariantMap &user) {
                // showtype is a JSON list of columns such as
                // [{"id":36,"choose":true},{"id":37,"choose":false}]. It is only checked here; the
                // text itself is what gets stored.
                const QJsonDocument columns = QJsonDocument::fromJson(showType.toUtf8());
                bool chosen = false;
                // A text that is no JSON array gives an empty array(), so the loop does not run
                // and the test after it makes the refusal.
                for (const QJsonValue &item : columns.array()) {
                    const QJsonObject column = item.toObject();
                    // The types are tested strictly before the values are used: a number for the
                    // id, a real boolean for the choice. One wrong column refuses the whole
                    // request.
                    if (!item.isObject() || !column.value(QStringLiteral("id")).isDouble()
                        || !listColumns(kind).contains(jsonfields::number(column.value(QStringLiteral("id"))))
                        || !column.value(QStringLiteral("choose")).isBool())
                        return refused(QStringLiteral("显示列不正确"));
                    chosen = chosen || jsonfields::flag(column.value(QStringLiteral("choose")));
                }
                // At least one column has to stay visible. A list in which every choose is false
                // is refused like an empty one.
                if (!columns.isArray() || !chosen)
                    return refused(QStringLiteral("请至少选择一项显示"));
                const QVariantMap stored = settingsOf(c, companyOf(user), kind);
                // Other members may change the shown columns only. The request still carries tags
                // and charge types, so they must send both back exactly as stored; any difference
                // counts as an attempt to change them.
                if (!detailpages::isManagerUser(user)
                    && (tags != jsonfields::text(stored.value(QStringLiteral("tags")))
                        || charges != jsonfields::text(stored.value(QStringLiteral("chargetype")))))
                    return refused(QStringLiteral("只有管理员可以修改合同标签和收费科目"));
                QSqlQuery q(c.database());
                // The values are given without column names, so their order has to follow the
                // table's columns. The row is written as a whole, which is why unchanged tags and
                // charges are sent along as well.
                if (!runQuery(q, QStringLiteral("insert or replace into contractsetting values(?, ?, ?, ?, ?)"),
                              {companyOf(user), kind, tags, charges, showType}))
                    return failed(q.lastError().text());
                return done();
            });
        });
    }

    // The company's steps and step templates: for managers and holders of item 89.
    auto stepsKeeper = [=](const Request &r, const std::function<Reply(DemoConnection &, const QVariantMap &)> &work) {
        return member(r, [&](DemoConnection &c, const QVariantMap &user) {
            // Runs inside member, so a user who is not signed in gets that answer and not the one
            // about the missing right.
            if (!mayAct(c, user, ItemSteps, 0, QString()))
                return refused(QString::fromUtf8(kNoStepRight));
            return work(c, user);
        });
    };
    // The result is whether *message is still empty, so the caller must pass in an empty string.
    // Commas are refused because app/scontractstepupdate receives step names joined by commas; a
    // name such as "a,b" would be read as two steps.
    auto validName = [](const QString &name, QString *message) {
        if (fieldrules::isBlank(name))
            *message = QStringLiteral("请输入新的合同步骤");
        else if (joinedlist::holdsSeparator(name))
            *message = QStringLiteral("步骤名称不能包含逗号");
        return message->isEmpty();
    };

    server.setHandler(QStringLiteral("app/scontractstepadd"), [=](const Request &r) {
        const QString name = r.field(QStringLiteral("name"));
        return stepsKeeper(r, [&](DemoConnection &c, const QVariantMap &user) {
            QString message;
            if (!validName(name, &message))
                return refused(message);
            // QHash::key returns the default value 0 when no entry has this name, so any other
            // result is the id of a step that already has it.
            if (companySteps(c, companyOf(user)).key(name))
                return refused(QStringLiteral("该步骤已存在"));
            QSqlQuery q(c.database());
            // The new step goes to the end: with a highest sort of 4 it gets 5. The aggregate
            // yields one row even when the company has no steps, and coalesce then makes the first
            // sort 1.
            if (!runQuery(q, QStringLiteral("insert into contractstepinfo(companyid, sort, name) select ?, "
                                            "coalesce(max(sort), 0) + 1, ? from contractstepinfo where companyid = ?"),
                          {companyOf(user), name, companyOf(user)}))
                return failed(q.lastError().text());
            return done();
        });
    });

    server.setHandler(QStringLiteral("app/scontractstepdel"), [=](const Request &r) {
        const int id = positiveIntId(r, QStringLiteral("id"));
        return stepsKeeper(r, [&](DemoConnection &c, const QVariantMap &user) {
            // This is the ownership check for the whole deletion, as the delete below goes by the
            // step's id alone.
            if (!companySteps(c, companyOf(user)).contains(id))
                return refused(QStringLiteral("该步骤不存在"));
            QSqlDatabase db = c.database();
            beginWork(db);
            QSqlQuery q(db);
            // Templates lose the step; contracts keep theirs by name.
            bool ok = runQuery(q, QStringLiteral("delete from contractstepinfo where id = ?"), {id})
                      && runQuery(q, QStringLiteral("update contractstep set stepinfoid = 0 where stepinfoid = ?"), {id})
                      && runQuery(q, QStringLiteral("select id, steps from contractstepgroup where companyid = ?"),
                                  {companyOf(user)});
            // The templates are read to the end before any is changed, because the updates run on
            // the same query object and would end the select.
            QList<QPair<int, QString>> groups;
            while (ok && q.next()) {
                QStringList ids = q.value(1).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
                // Deleting step 3 turns "1,3,5" into "1,5". The comparison is by whole parts, so
                // 13 is not touched. A template that held only this step stays, with an empty
                // text.
                ids.removeAll(QString::number(id));
                groups.append({q.value(0).toInt(), ids.join(QLatin1Char(','))});
            }
            for (const auto &group : groups)
                ok = ok && runQuery(q, QStringLiteral("update contractstepgroup set steps = ? where id = ?"),
                                    {group.second, group.first});
            // The step, its links in contracts and its place in the templates go together;
            // otherwise a template could go on naming an id that no longer exists.
            if (!ok) {
                rollbackWork(db);
                return failed(q.lastError().text());
            }
            commitWork(db);
            return done();
        });
    });

    // The whole step list in its new order, each step by its id: a rename
    // reaches the step it names whatever order the client believed in.
    server.setHandler(QStringLiteral("app/scontractstepmodify"), [=](const Request &r) {
        // Parsed before the sign-in check but judged only after it; broken JSON simply gives a
        // document that is no array.
        const QJsonDocument content = QJsonDocument::fromJson(r.field(QStringLiteral("content")).toUtf8());
        return stepsKeeper(r, [&](DemoConnection &c, const QVariantMap &user) {
            const QHash<int, QString> steps = companySteps(c, companyOf(user));
            QList<QPair<int, QString>> list;
            // Serves two ends: an id that comes twice is refused, and after the loop it tells
            // which steps the list left out.
            QSet<int> seen;
            if (!content.isArray())
                return refused(QStringLiteral("参数错误"));
            for (const QJsonValue &value : content.array()) {
                const QJsonObject step = value.toObject();
                const int id = jsonfields::number(step.value(QStringLiteral("id")));
                const QString name = jsonfields::text(step.value(QStringLiteral("name")));
                // Declared anew for each step, since validName needs it empty.
                QString message;
                // The id has to be a JSON number, belong to the company and be new to this list.
                // The updates below go by id alone and rely on this check.
                if (!step.value(QStringLiteral("id")).isDouble() || !steps.contains(id) || seen.contains(id))
                    return refused(QStringLiteral("该步骤不存在"));
                // If name is no string, validName is not run and the message stays empty; the
                // general text is used in that case.
                if (!step.value(QStringLiteral("name")).isString() || !validName(name, &message))
                    return refused(message.isEmpty() ? QStringLiteral("参数错误") : message);
                seen.insert(id);
                list.append({id, name});
            }
            QSqlDatabase db = c.database();
            beginWork(db);
            QSqlQuery q(db);
            bool ok = true;
            // The place in the list becomes the sort, starting at 1. The second update carries the
            // name over to the contracts' steps linked to this company step, handled ones
            // included; this is the rename that app/scontractstepsate guards against by comparing
            // stepname.
            for (int i = 0; ok && i < list.size(); ++i) {
                ok = runQuery(q, QStringLiteral("update contractstepinfo set sort = ?, name = ? where id = ?"),
                              {i + 1, list.at(i).second, list.at(i).first})
                     && runQuery(q, QStringLiteral("update contractstep set stepname = ? where stepinfoid = ?"),
                                 {list.at(i).second, list.at(i).first});
            }
            // Steps the list left out keep their names, after it.
            int sort = list.size();
            for (auto it = steps.constBegin(); ok && it != steps.constEnd(); ++it) {
                if (!seen.contains(it.key()))
                    ok = runQuery(q, QStringLiteral("update contractstepinfo set sort = ? where id = ?"), {++sort, it.key()});
            }
            if (!ok) {
                rollbackWork(db);
                return failed(q.lastError().text());
            }
            commitWork(db);
            return done();
        });
    });

    // Shared by the add and modify paths, which differ only in the flag. The id matters only when
    // modify is set.
    auto saveTemplate = [=](const Request &r, bool modify) {
        const QString name = r.field(QStringLiteral("name")).trimmed();
        const QString content = r.field(QStringLiteral("content"));
        const int id = positiveIntId(r, QStringLiteral("id"));
        return stepsKeeper(r, [&](DemoConnection &c, const QVariantMap &user) {
            if (name.isEmpty())
                return refused(QStringLiteral("请输入合同步骤模板名"));
            QString ids;
            // An empty choice and an unknown step id get the same message. ids holds the cleaned
            // list afterwards, and that is stored, not the content as sent.
            if (!templateSteps(c, companyOf(user), content, &ids))
                return refused(QStringLiteral("请至少选择一个步骤！"));
            QSqlQuery q(c.database());
            if (modify) {
                if (!runQuery(q, QStringLiteral("update contractstepgroup set name = ?, steps = ? where id = ? and "
                                                "companyid = ?"), {name, ids, id, companyOf(user)}))
                    return failed(q.lastError().text());
                // The company is part of the condition, so no affected row means that the template
                // does not exist or belongs to another company.
                if (q.numRowsAffected() != 1)
                    return refused(QStringLiteral("该步骤模板不存在"));
                return done();
            }
            if (!runQuery(q, QStringLiteral("insert into contractstepgroup(companyid, name, steps) values(?, ?, ?)"),
                          {companyOf(user), name, ids}))
                return failed(q.lastError().text());
            return done();
        });
    };
    server.setHandler(QStringLiteral("app/scontractstepmodadd"), [=](const Request &r) { return saveTemplate(r, false); });
    server.setHandler(QStringLiteral("app/scontractstepmodmodify"), [=](const Request &r) { return saveTemplate(r, true); });
    // A template's steps travel as the steps' ids: a list in the settings, a
    // text joined by "," in the template's form.
    server.wireIds().shiftReplyKeys(QStringLiteral("app/scontractstepsetting"), {QStringLiteral("step")});
    // Only these two paths send ids in "content" as a joined text. The field of the same name in
    // app/scontractstepmodify is JSON and is not registered here.
    for (const char *path : {"app/scontractstepmodadd", "app/scontractstepmodmodify"})
        server.wireIds().shiftRequestFields(QLatin1String(path), {QStringLiteral("content")});
    server.setHandler(QStringLiteral("app/scontractstepmoddel"), [=](const Request &r) {
        const int id = positiveIntId(r, QStringLiteral("id"));
        return stepsKeeper(r, [&](DemoConnection &c, const QVariantMap &user) {
            QSqlQuery q(c.database());
            if (!runQuery(q, QStringLiteral("delete from contractstepgroup where id = ? and companyid = ?"),
                          {id, companyOf(user)}))
                return failed(q.lastError().text());
            // Deleting needs no lookup beforehand: the condition covers the company, and the row
            // count shows whether a template was there. Contracts are not touched, as their steps
            // are rows of their own.
            if (q.numRowsAffected() != 1)
                return refused(QStringLiteral("该步骤模板不存在"));
            return done();
        });
    });
}

} // namespace standin
