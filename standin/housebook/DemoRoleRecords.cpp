// The role records an agent files from a listing's roles tab. A filed
// record makes the sender the role's holder, awaiting review, and raises the
// listing's change time so the next synchronisation brings it back.

#include "standin/base/DemoCompanyPrivate.h"
#include "core/FieldRules.h"
#include "core/JsonFields.h"
#include "standin/housebook/DemoHouseRoles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QSqlQuery>

namespace standin {

using namespace detail;
using namespace detailpages;

namespace rolerecords {

// Meta key that marks the sample data as planted. prepareRoleRecords tests it before seeding and
// sets it just before the commit, so a later start does not insert the sample operations and
// reports a second time.
const char kRoleMeta[] = "rolerecords";
constexpr int kOperationPage = 20;

// The stamp is text cut to the minute, taken from the demo clock and not straight from the system
// clock. Two entries made in the same minute get equal stamps, which is why the queries below sort
// by id and not by time.
QString nowStamp()
{
    return demotime::now().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// One line of a role record's operation history.
bool logOperation(DemoConnection &connection, int record, const QString &author, const QString &content)
{
    // The wording of content matters beyond display. fd/hbfendandetail reads these rows back: a
    // text ending in 等待审核 counts as a filing and a text equal to 审核通过 as an approval, while other
    // texts leave both times alone. The handlers log after their main write and answer without
    // looking at this result.
    QSqlQuery query(connection.database());
    return runQuery(query, QStringLiteral("insert into roleoperation(recordid, time, author, content) values(?, ?, ?, ?)"),
                    {record, nowStamp(), author, content});
}

// One folder for the whole process, created on the first call and removed when the static object
// is destroyed at exit. installRoleRecords hands its path to serveFiles, and the picture and PDF
// writers use the same object, so a file written later can be fetched without registering it.
QTemporaryDir &roleFilesFolder()
{
    static QTemporaryDir folder;
    return folder;
}

// The rolefiles/ part has to match the name given to serveFiles in installRoleRecords. It is
// joined straight onto requestRoot, with no slash added between them.
QString roleFileAddress(const Request &request, const QString &name)
{
    return requestRoot(request) + QStringLiteral("rolefiles/") + name;
}

// A contract page picture of our own: a sheet with lines and a seal.
QString drawContractPicture(const Request &request, const QString &name, int seed)
{
    // A picture is drawn once and then reused by name, so the name must hold whatever makes one
    // picture differ from another; callers put the record number in it. The seed counts only on
    // the first drawing.
    const QString path = QDir(roleFilesFolder().path()).filePath(name);
    if (!QFile::exists(path)) {
        QImage image(360, 480, QImage::Format_RGB32);
        image.fill(QColor(250, 248, 240));
        QPainter painter(&image);
        painter.setPen(QColor(120, 120, 120));
        // Fifteen rules, from y 60 to y 396, with ragged right ends to look like text. For seed 3
        // and y 60, (21 + 60) % 60 is 21, so the line stops at x 299. The two pages of a contract
        // use neighbouring seeds, which moves the ends by 7 pixels.
        for (int y = 60; y < 420; y += 24)
            painter.drawLine(40, y, 320 - (seed * 7 + y) % 60, y);
        painter.setPen(QPen(QColor(200, 40, 40), 4));
        painter.drawEllipse(QPoint(260, 400), 40, 40);
        // Painting is closed before the image is saved, so the painter no longer holds the image
        // when it is written out.
        painter.end();
        image.save(path, "PNG");
    }
    return roleFileAddress(request, name);
}

// An e-contract as a PDF of our own, written by hand: the stand-in runs
// without a GUI application, where Qt's PDF writer has no fonts and crashes.
// One A4 page with the contract number in a standard font, text lines and a
// seal.
QByteArray contractPdf(const QString &title)
{
    // Keeps printable ASCII only, since the text is shown in plain Helvetica, and drops brackets
    // and backslashes, which would end or escape the PDF string it is placed in. The title 电子合同
    // HT00000125-1 leaves a leading space and HT00000125-1; trimmed() later removes the space.
    QByteArray number;
    for (const QChar c : title) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f && c != QLatin1Char('(') && c != QLatin1Char(')')
            && c != QLatin1Char('\\'))
            number += char(c.unicode());
    }
    QByteArray content = "BT /F1 20 Tf 72 770 Td (Contract " + number.trimmed() + ") Tj ET\n0.5 w 0.4 G\n";
    // PDF coordinates start at the bottom left, so y falls from 720 to 210 over the 18 lines. The
    // right ends vary between 401 and 520: for i = 4, 148 % 120 is 28 and the line ends at 492.
    for (int i = 0; i < 18; ++i) {
        const int y = 720 - i * 30;
        content += QByteArray::number(72) + ' ' + QByteArray::number(y) + " m "
                   + QByteArray::number(520 - (i * 37) % 120) + ' ' + QByteArray::number(y) + " l S\n";
    }
    // The seal: a red ring of four curves.
    content += "3 w 0.8 0.15 0.15 RG 500 160 m 500 193 473 220 440 220 c 407 220 380 193 380 160 c "
               "380 127 407 100 440 100 c 473 100 500 127 500 160 c S\n";
    // Position in this list fixes the object number: entry 0 becomes object 1, and so on. The
    // references such as 2 0 R and 4 0 R, and the trailer's /Root 1 0 R, rely on that order, so an
    // insertion in the middle means renumbering them. /Length counts the bytes of content,
    // including its final newline.
    const QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
        "/Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream",
    };
    QByteArray pdf = "%PDF-1.4\n";
    // The cross-reference table needs the byte position of each object, so the size is noted just
    // before the object is appended. The header takes 9 bytes, which puts object 1 at offset 9.
    QList<int> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const int xref = pdf.size();
    // Entry 0 is the head of the free list that the format requires, so four objects give a table
    // of five entries. The trailer's /Size uses the same count.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Each entry must be exactly 20 bytes long, because readers find entries by multiplication:
    // ten digits, a space, five digits, a space, n, a space and the newline. Offset 9 is written
    // as 0000000009. Dropping the space before the newline would break the table.
    for (int offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// Works like drawContractPicture: the file is made the first time a detail request needs it and
// found by name after that. The title is used only while writing.
QString writeContractPdf(const Request &request, const QString &name, const QString &title)
{
    const QString path = QDir(roleFilesFolder().path()).filePath(name);
    if (!QFile::exists(path)) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(contractPdf(title));
    }
    return roleFileAddress(request, name);
}

} // namespace rolerecords

// Reports of role holders and the operation history of role records; the
// first public sale listing's entering record carries 25 operations, and a
// few holders have pending and decided reports.
bool DemoCompany::Private::prepareRoleRecords(DemoConnection &connection, QString *error)
{
    // Runs before the marker is tested, so the role editors' own preparation takes place on every
    // call, even when the samples here are already planted.
    if (!prepareRoleEditors(connection, error))
        return false;
    QSqlDatabase db = connection.database();
    QSqlQuery query(db);
    if (metaSet(connection, rolerecords::kRoleMeta))
        return true;
    // Tables, sample rows and marker belong to one unit of work. Any failure clears ok, which
    // skips the remaining loops and ends in the rollback, so the marker is not left behind without
    // its rows and the next call starts again.
    beginWork(db);
    // recordid is listing id * 10 + role type. state is 0 pending, 1 upheld, 2 rework, 3 rejected,
    // and days has a meaning only with 2. holder and reporter hold phones, which the list query
    // resolves to staff names, whereas reviewer holds the name itself and is shown as stored.
    bool ok = runQuery(query, QStringLiteral("create table if not exists rolereport(id integer primary key "
                                             "autoincrement, houseid int, recordid int, type int, holder varchar, "
                                             "reporter varchar, content varchar, state int default 0, time varchar, "
                                             "days int default 0, reason varchar, reviewer varchar default '', "
                                             "reviewtime varchar default '')"),
                       {}, error)
              && runQuery(query, QStringLiteral("create table if not exists roleoperation(id integer primary key "
                                                "autoincrement, recordid int, time varchar, author varchar, "
                                                "content varchar)"), {}, error);
    // listings and holders are filled in step and read by the same index below. lururen is JSON
    // text; when it has no readable phone, an empty string is added so that the two lists stay
    // equally long.
    QList<int> listings;
    QStringList holders;   // the phone of each listing's 录入人
    if (ok && runQuery(query, QStringLiteral("select id, lururen from house where companyid = ? and sf = 0 and stype = 0 and "
                                             "types = 0 order by id limit 4"), {companyId}, error)) {
        while (query.next()) {
            listings << query.value(0).toInt();
            holders << QJsonDocument::fromJson(query.value(1).toString().toUtf8()).object().value(QStringLiteral("phone")).toString();
        }
    }
    // The reports come from colleagues and are decided by the manager.
    QStringList colleagues;
    QString manager;
    if (ok && runQuery(query, QStringLiteral("select staff.phone, coalesce(job.ismanager, 0) from staff left join job on "
                                             "job.id = staff.jobid where staff.companyid = ? and staff.state = 1 "
                                             "order by staff.id"), {companyId}, error)) {
        while (query.next()) {
            // Only the first manager by staff id becomes the reviewer. Any further managers fall
            // into the else branch and may appear as reporters.
            if (query.value(1).toInt() == 1 && manager.isEmpty())
                manager = query.value(0).toString();
            else
                colleagues << query.value(0).toString();
        }
    }
    QString managerName;
    if (ok && runQuery(query, QStringLiteral("select name from staff where phone = ?"), {manager}) && query.next())
        managerName = query.value(0).toString();
    const QDate day = options.now.date();
    const QStringList actions{QStringLiteral("录入房源"), QStringLiteral("修改价格"), QStringLiteral("上传图片"),
                              QStringLiteral("修改备注"), QStringLiteral("审核通过")};
    // Entries lie two days apart, all on the first listing's role type 0. i = 0 gives 60 days ago
    // at 10:00 and i = 24 gives 12 days ago at 10:24, the minute being i itself. 25 rows exceed
    // the page of 20, so the history has a second page. The last action, 24 % 5 = 4, is 审核通过,
    // which supplies the approval time in the record's detail.
    for (int i = 0; ok && !listings.isEmpty() && i < 25; ++i) {
        ok = runQuery(query, QStringLiteral("insert into roleoperation(recordid, time, author, content) values(?, ?, ?, ?)"),
                      {listings.first() * 10, day.addDays(-(60 - 2 * i)).toString(QStringLiteral("yyyy-MM-dd 10:"))
                                                  + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')),
                       QStringLiteral("系统"), actions.at(i % actions.size())}, error);
    }
    for (int i = 0; ok && i < listings.size(); ++i) {
        QString reporter;
        // Walks the colleagues once, starting at a different place for each listing, until one is
        // found who is not the holder, so nobody reports their own role. With no such colleague
        // the reporter stays empty.
        for (int k = 0; k < colleagues.size() && reporter.isEmpty(); ++k) {
            const QString &phone = colleagues.at((i * 5 + k) % colleagues.size());
            if (phone != holders.at(i))
                reporter = phone;
        }
        // i % 3 spreads the states: listings 0 and 3 get pending reports, 1 an upheld one, 2 a
        // rework order of 3 days. Pending rows keep reviewer and review time empty. For i = 1 the
        // report is 11 days old and the verdict 5 days old, so a verdict follows its report.
        ok = runQuery(query, QStringLiteral("insert into rolereport(houseid, recordid, type, holder, reporter, content, "
                                            "state, time, days, reviewer, reviewtime) values(?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {listings.at(i), listings.at(i) * 10, holders.at(i), reporter, QStringLiteral("录入人信息有误"), i % 3,
                       day.addDays(-(12 - i)).toString(QStringLiteral("yyyy-MM-dd 09:30")), i % 3 == 2 ? 3 : 0,
                       i % 3 ? managerName : QString(),
                       i % 3 ? day.addDays(-(6 - i)).toString(QStringLiteral("yyyy-MM-dd 10:00")) : QString()}, error);
    }
    ok = ok && setMeta(connection, rolerecords::kRoleMeta, error);
    if (!ok) {
        rollbackWork(db);
        return false;
    }
    return commitWork(db);
}


void DemoCompany::Private::installRoleRecords(StandinServer &server)
{
    installRoleEditors(server);
    // The handlers copy this raw pointer and run later, so the object must live as long as the
    // server can call them. The inner lambdas capture by reference, relying on withDb to run them
    // before it returns.
    Private *p = this;
    // Reports of the company's listings, newest first; states are worded as
    // the server words them.
    server.setHandler(QStringLiteral("fd/jubaoposts"), [p](const Request &r) {
        const ListPage page = listPageOf(r, 20, 100);
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            QSqlQuery q(c.database());
            // Counted with the same join and company condition as the page query, so the total
            // agrees with the rows that can be paged through. Because of the inner join, a report
            // whose listing row is gone drops out of both.
            int total = 0;
            if (runQuery(q, QStringLiteral("select count(*) from rolereport join house on house.id = rolereport.houseid "
                                           "where house.companyid = ?"), {user.value(QStringLiteral("companyid"))})
                && q.next())
                total = q.value(0).toInt();
            QJsonArray rows;
            // The staff joins are left joins so that a report stays listed when a phone matches no
            // staff row; the reporter then reads 系统 and the holder is blank.
            if (runQuery(q, QStringLiteral("select rolereport.id, rolereport.state, rolereport.houseid, rolereport.recordid, "
                                           "rolereport.content, coalesce(reporter.name, '系统'), rolereport.time, "
                                           "rolereport.reviewer, rolereport.reviewtime, rolereport.type, "
                                           "coalesce(holder.name, ''), rolereport.days from rolereport "
                                           "join house on house.id = rolereport.houseid "
                                           "left join staff reporter on reporter.phone = rolereport.reporter "
                                           "left join staff holder on holder.phone = rolereport.holder "
                                           "where house.companyid = ? order by rolereport.id desc limit ? offset ?"),
                         {user.value(QStringLiteral("companyid")), page.size, page.offset()})) {
                // Both arrays are indexed by stored numbers, so their order is part of the data
                // format. The role order is that of the last digit of a record number: 0 录入人 up to
                // 6 成交人.
                const char *const states[] = {"待处理", "举报属实", "限期返工", "已驳回"};
                const char *const roles[] = {"录入人", "维护人", "委托人", "实勘人", "钥匙人", "独家代理人", "成交人"};
                while (q.next()) {
                    // Clamping keeps the indexes inside the four states and seven roles even if a
                    // row holds another number; a stored state of 9 would be worded as 已驳回.
                    const int state = qBound(0, q.value(1).toInt(), 3);
                    const int type = qBound(0, q.value(9).toInt(), 6);
                    // days is sent as text and filled only for a rework verdict. fdstepname joins
                    // role and holder with the two-argument arg(), which replaces both places in
                    // one pass, so a percent sign in a name is not taken for a placeholder.
                    rows.append(QJsonObject{
                        {"id", q.value(0).toInt()}, {"state", QString::fromUtf8(states[state])},
                        {"itemid", q.value(2).toInt()}, {"fdid", q.value(3).toInt()},
                        {"content", q.value(4).toString()}, {"author", q.value(5).toString()},
                        {"time", q.value(6).toString()}, {"shenpiren", q.value(7).toString()},
                        {"shenpitime", q.value(8).toString()},
                        {"fdstepname", QStringLiteral("（%1）%2").arg(QString::fromUtf8(roles[type]), q.value(10).toString())},
                        {"days", state == 2 ? QString::number(q.value(11).toInt()) : QString()}});
                }
            }
            return done(QJsonObject{{"total", total}, {"data", rows}});
        });
    });

    // A verdict on a pending report: 1 upheld, 2 rework within days, 3 rejected.
    server.setHandler(QStringLiteral("fd/jubaoshenpi"), [p](const Request &r) {
        const int id = positiveIntId(r, QStringLiteral("id"));
        const int state = positiveIntId(r, QStringLiteral("state"));
        const int days = positiveIntId(r, QStringLiteral("days"));
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            // The right to judge is tested before anything about the report, so a user without it
            // gets the same refusal whatever id was sent.
            if (!isManagerUser(user) && !rightOf(c, user, 99).selected)
                return refused(QStringLiteral("您没有审核权限，如有需要请联系管理员！"));
            // 0 is not accepted, so a verdict cannot put a report back to pending.
            if (state < 1 || state > 3)
                return refused(QStringLiteral("审核结果有误"));
            if (state == 2 && days <= 0)
                return refused(QStringLiteral("请填写返工时限！"));
            QSqlQuery q(c.database());
            // One query covers an unknown id, another company's report and one already decided,
            // and all three get the same refusal. It fetches recordid because the history is kept
            // by role record, not by report.
            if (!runQuery(q, QStringLiteral("select rolereport.recordid from rolereport join house on house.id = "
                                            "rolereport.houseid where rolereport.id = ? and house.companyid = ? "
                                            "and rolereport.state = 0"),
                          {id, user.value(QStringLiteral("companyid"))})
                || !q.next())
                return refused(QStringLiteral("举报不存在或已处理"));
            const int record = q.value(0).toInt();
            if (!runQuery(q, QStringLiteral("update rolereport set state = ?, days = ?, reason = ?, reviewer = ?, "
                                            "reviewtime = ? where id = ?"),
                          {state, state == 2 ? days : 0, r.field(QStringLiteral("content")),
                           user.value(QStringLiteral("name")), rolerecords::nowStamp(), id}))
                return failed(QStringLiteral("保存失败"));
            rolerecords::logOperation(c, record, user.value(QStringLiteral("name")).toString(),
                                      QStringLiteral("举报已审核"));
            return done();
        });
    });

    server.serveFiles(QStringLiteral("rolefiles"), rolerecords::roleFilesFolder().path());
    // One role record (listing id * 10 + role type) with its pictures; an
    // entrust or exclusive record carries an e-contract with one PDF, or two
    // on even listings; a deal record is tied to a sale contract.
    server.setHandler(QStringLiteral("fd/hbfendandetail"), [p](const Request &r) {
        const int record = positiveIntId(r, QStringLiteral("id"));
        // Record 125 is role type 5 of listing 12. The last digit can also be 7, 8 or 9, for which
        // no role exists; the type > 6 test below must therefore come before listing.roles is
        // indexed.
        const int id = record / 10;
        const int type = record % 10;
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            RoleListing listing;
            if (!roleListing(c, user, id, &listing) || type > 6)
                return refused(QStringLiteral("记录不存在"));
            const QJsonObject role = listing.roles[type];
            if (jsonfields::text(role.value(QStringLiteral("phone"))).isEmpty())
                return refused(QStringLiteral("当前项无详情内容！"));
            QJsonObject pictures;
            QJsonArray pdfs;
            QString contractId;
            QString contractNo;
            // The presence of the key decides, not its content: a record filed with no pictures
            // still counts as filed and gets no drawn samples.
            const bool filed = role.contains(QStringLiteral("picturecontent"));
            if (filed) {
                // A record filed through the editors: what was sent.
                pictures = jsonfields::record(role.value(QStringLiteral("picturecontent")));
                contractId = jsonfields::text(role.value(QStringLiteral("contractid")));
                contractNo = jsonfields::text(role.value(QStringLiteral("contractno")));
                // A deal record, type 6, refers to a sale contract by id and number, so it gets no
                // e-contract PDF here or in the branch below.
                if (!contractId.isEmpty() && type != 6) {
                    const QString name = QStringLiteral("econtract_%1_filed.pdf").arg(record);
                    pdfs.append(QJsonObject{{"name", QStringLiteral("电子合同")},
                                            {"url", rolerecords::writeContractPdf(r, name, QStringLiteral("电子合同 %1").arg(contractNo))}});
                }
            } else if (type == 2 || type == 5 || type == 6) {
                QStringList contract;
                for (int i = 0; i < 2; ++i)
                    contract << rolerecords::drawContractPicture(r, QStringLiteral("contract_%1_%2.png").arg(record).arg(i),
                                                                record + i);
                // Several pictures under one key travel as a single string of addresses separated
                // by commas.
                pictures.insert(QStringLiteral("contract"), contract.join(QLatin1Char(',')));
                if (type == 5) {
                    pictures.insert(QStringLiteral("hostcernum"),
                                    rolerecords::drawContractPicture(r, QStringLiteral("idcard_%1.png").arg(record), 3));
                    pictures.insert(QStringLiteral("housecernum"),
                                    rolerecords::drawContractPicture(r, QStringLiteral("deed_%1.png").arg(record), 5));
                }
                // Sample contracts reuse the record number: record 125 gets id 125 and number
                // HT00000125. A deal record keeps these values only when the company has no sale
                // contract to take their place.
                contractId = QString::number(record);
                contractNo = QStringLiteral("HT%1").arg(record, 8, 10, QLatin1Char('0'));
                // A deal rests on one of the company's sale contracts, the
                // listing's own where it has one.
                QSqlQuery sale(c.database());
                // houseid = ? evaluates to 1 for the listing's own contract and 0 for others, so
                // sorting it descending puts the own one first. Without one, the company's
                // contract with the lowest id is taken.
                if (type == 6
                    && runQuery(sale, QStringLiteral("select id, contractno from contract where companyid = ? and kind = 0 "
                                                     "order by houseid = ? desc, id limit 1"),
                                {user.value(QStringLiteral("companyid")), id})
                    && sale.next()) {
                    contractId = QString::number(sale.value(0).toInt());
                    contractNo = sale.value(1).toString();
                }
                if (type != 6) {
                    const int count = id % 2 == 0 ? 2 : 1;
                    for (int i = 0; i < count; ++i) {
                        const QString name = QStringLiteral("econtract_%1_%2.pdf").arg(record).arg(i + 1);
                        pdfs.append(QJsonObject{{"name", QStringLiteral("电子合同%1").arg(i + 1)},
                                                {"url", rolerecords::writeContractPdf(r, name, QStringLiteral("电子合同 %1-%2").arg(contractNo, QString::number(i + 1)))}});
                    }
                }
            }
            const bool reviewed = jsonfields::flag(role.value(QStringLiteral("review")));
            // Filed when the record's last filing was logged, or with the
            // listing for the roles it came with; reviewed when last approved.
            QString filedAt, reviewedAt;
            QSqlQuery q(c.database());
            if (runQuery(q, QStringLiteral("select time, content from roleoperation where recordid = ? order by id"),
                         {record})) {
                while (q.next()) {
                    const QString content = q.value(1).toString();
                    // Rows arrive oldest first, so the last match wins. A new filing also clears
                    // the approval: filed at 09:00, approved at 10:00 and filed again at 11:00
                    // gives a filing time of 11:00 and no approval time.
                    if (content.endsWith(QStringLiteral("等待审核")))
                        filedAt = q.value(0).toString(), reviewedAt.clear();
                    else if (content == QStringLiteral("审核通过"))
                        reviewedAt = q.value(0).toString();
                }
            }
            // Roles that came with the listing have no filing line in the history, so the
            // listing's creation time stands in. It is formatted in UTC so that the machine's time
            // zone does not shift it at this step.
            if (filedAt.isEmpty() && runQuery(q, QStringLiteral("select createtime from house where id = ?"), {id})
                && q.next())
                filedAt = QDateTime::fromSecsSinceEpoch(demotime::parse(q.value(0).toString()), Qt::UTC)
                              .toString(QStringLiteral("yyyy-MM-dd HH:mm"));
            // picturecontent is sent as JSON text inside the JSON answer, so a reader has to parse
            // it separately. The approval time is held back unless the role's review flag is set,
            // whatever the history says. Key records, type 4, show the info text in front of the
            // remark, and only type 5 has an end time.
            return done(QJsonObject{
                {"id", record}, {"author", jsonfields::text(role.value(QStringLiteral("name")))},
                {"remark", type == 4 ? jsonfields::text(role.value(QStringLiteral("info"))) + QLatin1Char(' ')
                                           + jsonfields::text(role.value(QStringLiteral("remark")))
                                     : jsonfields::text(role.value(QStringLiteral("remark")))},
                {"picturecontent", QString::fromUtf8(QJsonDocument(pictures).toJson(QJsonDocument::Compact))},
                {"endtime", type != 5 ? QString()
                                      : filed ? jsonfields::text(role.value(QStringLiteral("endtime"))) : QStringLiteral("2027-06-30")},
                {"state", reviewed ? QStringLiteral("审核通过") : QStringLiteral("等待审核")},
                {"time", filedAt}, {"shenpitime", reviewed ? reviewedAt : QString()},
                {"contractid", contractId}, {"pdf", pdfs}, {"contractNo", contractNo}});
        });
    });

    // The operation history of one role record, newest first, 20 a page.
    server.setHandler(QStringLiteral("fd/fendanrecord"), [p](const Request &r) {
        const int record = positiveIntId(r, QStringLiteral("id"));
        const ListPage page = listPageOf(r, rolerecords::kOperationPage, rolerecords::kOperationPage);
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            RoleListing listing;
            // roleoperation has no company column, so this lookup of the listing is the one check
            // on whose history is being asked for.
            if (!roleListing(c, user, record / 10, &listing))
                return refused(QStringLiteral("记录不存在"));
            QSqlQuery q(c.database());
            QJsonArray rows;
            if (runQuery(q, QStringLiteral("select time, author, content from roleoperation where recordid = ? "
                                           "order by id desc limit ? offset ?"),
                         {record, page.size, page.offset()})) {
                while (q.next())
                    rows.append(QJsonObject{{"time", q.value(0).toString()}, {"author", q.value(1).toString()},
                                            {"content", q.value(2).toString()}});
            }
            // The answer is a bare array without a total, unlike the report list.
            return done(rows);
        });
    });
    // A report names a role record (listing id * 10 + role type) whose role
    // has a holder; it waits for a reviewer's verdict.
    server.setHandler(QStringLiteral("fd/Jubao"), [p](const Request &r) {
        const int id = positiveIntId(r, QStringLiteral("itemid"));
        const int record = positiveIntId(r, QStringLiteral("id"));
        const QString content = r.field(QStringLiteral("content"));
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            RoleListing listing;
            if (!roleListing(c, user, id, &listing))
                return refused(QStringLiteral("房源不存在或已删除"));
            // Listing and record arrive as separate fields and must agree. Listing 12 with record
            // 125 gives type 5; with record 131 the division gives 13 and the request is refused.
            // Record 127 passes the division but fails on type 7, before the roles are indexed.
            const int type = record - id * 10;
            if (record / 10 != id || type < 0 || type > 6)
                return refused(QStringLiteral("记录不存在"));
            // The holder is read from the listing and not from the request, and is stored with the
            // report, so the report still names this person if the role later changes hands.
            const QString holder = listing.roles[type].value(QStringLiteral("phone")).toString();
            if (holder.isEmpty())
                return refused(QStringLiteral("当前无操作人，不支持举报！"));
            if (fieldrules::isBlank(content))
                return refused(QStringLiteral("请输入举报内容！"));
            QSqlQuery q(c.database());
            // State 0 is the one fd/jubaoshenpi looks for, so the report can be judged from here
            // on. days, reviewer and reviewtime take their table defaults until then.
            if (!runQuery(q, QStringLiteral("insert into rolereport(houseid, recordid, type, holder, reporter, content, "
                                               "state, time) values(?, ?, ?, ?, ?, ?, 0, ?)"),
                             {id, record, type, holder, user.value(QStringLiteral("phone")), content,
                              rolerecords::nowStamp()}))
                return failed(QStringLiteral("保存失败"));
            rolerecords::logOperation(c, record, user.value(QStringLiteral("name")).toString(), QStringLiteral("被举报"));
            return done();
        });
    });

    // Files the listing's key role, type 4, in the sender's name. The checks run from listing to
    // permission to key code to store, and nothing is written until all have passed.
    server.setHandler(QStringLiteral("fd/hbaddkey"), [p](const Request &r) {
        const int id = positiveIntId(r, QStringLiteral("itemid"));
        const QString keyCode = r.field(QStringLiteral("keycode"));
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            RoleListing listing;
            if (!roleListing(c, user, id, &listing))
                return refused(QStringLiteral("房源不存在或已删除"));
            // Another agent's key is theirs to file again, or a manager's.
            const QString refusal = roleFilingRefusal(listing, user, 4);
            if (!refusal.isEmpty())
                return refused(refusal);
            if (fieldrules::isBlank(keyCode))
                return refused(QStringLiteral("请输入钥匙编号！"));
            QString storeName;
            const int storeId = positiveIntId(r, QStringLiteral("storeid"));
            // The store is optional. Without a positive id the name stays empty and the info text
            // leaves it out; a given id must belong to the sender's company.
            if (storeId > 0) {
                QSqlQuery q(c.database());
                if (!runQuery(q, QStringLiteral("select name from store where id = ? and companyid = ?"),
                              {storeId, user.value(QStringLiteral("companyid"))})
                    || !q.next())
                    return refused(QStringLiteral("门店不存在"));
                storeName = q.value(0).toString();
            }
            QJsonObject role = roleOf(user, false);
            role.insert(QStringLiteral("keycode"), keyCode);
            role.insert(QStringLiteral("keystore"), storeName);
            role.insert(QStringLiteral("remark"), r.field(QStringLiteral("remark")));
            // This is the text fd/hbfendandetail puts before the remark. Key code and store name
            // are filled in by one arg() call, so a key code containing %2 is kept as typed.
            role.insert(QStringLiteral("info"), storeName.isEmpty()
                                                    ? QStringLiteral("钥匙编号：%1").arg(keyCode)
                                                    : QStringLiteral("钥匙编号：%1 存放：%2").arg(keyCode, storeName));
            if (!setRole(c, id, 4, role, p->nextStamp()))
                return failed(QStringLiteral("保存失败"));
            // Two histories are written, one for the listing and one for the role record, where
            // listing 12 becomes record 124. The second text must keep its ending 等待审核, as the
            // record's filing time is found by it.
            logChange(c, id, 0, user.value(QStringLiteral("name")).toString(), QStringLiteral("录入钥匙"));
            rolerecords::logOperation(c, id * 10 + 4, user.value(QStringLiteral("name")).toString(),
                                      QStringLiteral("录入钥匙，等待审核"));
            return done();
        });
    });
}

} // namespace standin
