// The records behind the entrust, exclusive and deal roles, and the survey
// photos of a listing. A filed record makes the sender the role's holder,
// awaiting review, keeps its pictures, contract and remark for the record's
// detail, and raises the listing's change time so the next synchronisation
// brings it back. A record naming an empty or foreign picture address is
// refused: a record without its pictures would cost its agent the share.

#include "standin/base/DemoCompanyPrivate.h"
#include "core/JsonFields.h"
#include "standin/housebook/DemoHouseRoles.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

namespace standin {

using namespace detail;
using namespace detailpages;

namespace roleeditors {

// Key of the mark in the meta store saying that the demo role records were already written;
// prepareRoleEditors tests it first and sets it last.
const char kEditorsMeta[] = "roleeditors";
// Counted over all groups of one submission together: 40 photos pass, 41 are refused. The refusal
// text spells out the 40 itself, so the two have to change together.
constexpr int kMostSurveyPhotos = 40;

// The scheme test is case-sensitive and looks at the start only, so an empty text or a relative
// path fails it.
bool isWebAddress(const QString &address)
{
    return address.startsWith(QLatin1String("http://")) || address.startsWith(QLatin1String("https://"));
}

// The picture addresses of a record: every one a web address, none empty.
bool picturesValid(const QJsonObject &pictures, int *count)
{
    *count = 0;
    // Each key holds one text of comma-separated addresses. A missing key is fine, while a value
    // that is not a string fails the whole record.
    for (const QString &key : {QStringLiteral("contract"), QStringLiteral("housecernum"), QStringLiteral("hostcernum")}) {
        if (!pictures.contains(key))
            continue;
        const QJsonValue value = pictures.value(key);
        if (!value.isString())
            return false;
        const QString text = value.toString();
        if (text.isEmpty() && key == QLatin1String("contract"))
            continue;   // no contract photo: the record rests on the contract
        for (const QString &address : text.split(QLatin1Char(','))) {
            if (!isWebAddress(address))
                return false;
            // Counts addresses, not keys: two contract photos and one housecernum photo give 3.
            // The caller uses the sum both to decide whether a contract is needed and in the
            // role's info text.
            ++*count;
        }
    }
    return true;
}

// Looks the id up in the given list, where the first row with that id wins. An id the list lacks
// still gets a number, padded to eight digits: 42 becomes HT00000042.
QString contractNumber(const QJsonArray &contracts, int id)
{
    for (const QJsonValue &row : contracts) {
        if (jsonfields::number(row.toObject().value(QStringLiteral("id"))) == id)
            return jsonfields::text(row.toObject().value(QStringLiteral("contractno")));
    }
    return QStringLiteral("HT%1").arg(id, 8, 10, QLatin1Char('0'));
}

// The number of the company's sale contract id, as the deal editor's picker
// lists it; a number of the id's own when the company has no such contract.
QString saleContractNumber(DemoConnection &connection, const QVariantMap &user, int id)
{
    QSqlQuery query(connection.database());
    // The company is part of the condition, so the id of another company's contract falls through
    // to the number built from the id, as does a contract stored with an empty number.
    if (runQuery(query, QStringLiteral("select contractno from contract where id = ? and companyid = ? and kind = 0"),
                 {id, user.value(QStringLiteral("companyid"))})
        && query.next() && !query.value(0).toString().isEmpty())
        return query.value(0).toString();
    return QStringLiteral("HT%1").arg(id, 8, 10, QLatin1Char('0'));
}

} // namespace roleeditors

namespace detailpages {

// Returns an empty text when filing is allowed, so callers test isEmpty().
QString roleFilingRefusal(const RoleListing &listing, const QVariantMap &user, int type)
{
    // The bounds match the seven entries of RoleListing::roles and must be checked before the
    // index below.
    if (type < 0 || type > 6)
        return QStringLiteral("记录不存在");
    // A role without a phone counts as held by nobody. Holder and user are compared by phone, not
    // by name.
    const QString holder = listing.roles[type].value(QStringLiteral("phone")).toString();
    if (!holder.isEmpty() && holder != user.value(QStringLiteral("phone")).toString() && !isManagerUser(user))
        return QStringLiteral("您不是该角色的操作人");
    return QString();
}

} // namespace detailpages

// A few public sale listings carry entrust, survey, key, exclusive and deal
// records in state 4 (reviewed, with a second remark from the reviewer).
bool DemoCompany::Private::prepareRoleEditors(DemoConnection &connection, QString *error)
{
    QSqlDatabase db = connection.database();
    QSqlQuery query(db);
    // The work is done once per database: when the mark is there, later calls leave the roles as
    // they have become since.
    if (metaSet(connection, roleeditors::kEditorsMeta))
        return true;
    QList<int> listings;
    // Skips the first four matching listings and takes the next three. A company with fewer than
    // five such listings gets no records, and the mark is still set.
    if (!runQuery(query, QStringLiteral("select id from house where companyid = ? and sf = 0 and stype = 0 and "
                                        "types = 0 order by id limit 3 offset 4"), {companyId}, error))
        return false;
    while (query.next())
        listings << query.value(0).toInt();
    QList<QVariantMap> staff;
    if (!runQuery(query, QStringLiteral("select name, phone from staff where companyid = ? and state = 1 order by id "
                                        "limit 5"), {companyId}, error))
        return false;
    while (query.next())
        staff << QVariantMap{{QStringLiteral("name"), query.value(0)}, {QStringLiteral("phone"), query.value(1)}};
    const QStringList remarks{QStringLiteral("委托合同已核对"), QStringLiteral("实勘图片齐全"), QStringLiteral("钥匙已入柜"),
                              QStringLiteral("独家期内请勿外推"), QStringLiteral("成交已结佣")};
    bool ok = true;
    beginWork(db);
    // The test for an empty staff list also keeps the modulo below from dividing by zero.
    for (int i = 0; ok && i < listings.size() && !staff.isEmpty(); ++i) {
        for (int type = 2; ok && type <= 6; ++type) {
            // Spreads the roles so that neighbouring listings differ: listings 0 and 2 get types
            // 2, 4 and 6, listing 1 gets types 3 and 5.
            if ((i + type) % 2)
                continue;
            QJsonObject role = roleOf(staff.at((i + type) % staff.size()), true);
            role.insert(QStringLiteral("state"), 4);
            // The month stays within the year: the lowest is 1 + 0 + 2 = 3, the highest 1 + 2 + 6
            // = 9.
            role.insert(QStringLiteral("info"), QStringLiteral("%1年%2月录入").arg(2026).arg(1 + i + type));
            // The five remarks stand in the order of types 2 to 6, hence the shift by two.
            role.insert(QStringLiteral("remark"), remarks.at(type - 2));
            // Part of the generated company: the listing's change time stays,
            // so the same options make the same company.
            static const char *const columns[] = {"", "", "weituoren", "shikanren", "yaoshiren", "dujiaren",
                                                  "chengjiaoren"};
            // A column name cannot be bound, so it is put into the statement from the fixed table
            // above, indexed by role type. setRole is not used here because it would raise the
            // change time.
            ok = runQuery(query, QStringLiteral("update house set \"%1\" = ? where id = ?").arg(QLatin1String(columns[type])),
                          {QString::fromUtf8(QJsonDocument(role).toJson(QJsonDocument::Compact)), listings.at(i)}, error);
        }
    }
    // The mark belongs to the same transaction as the roles: if a write fails, both are rolled
    // back and the next call starts over.
    ok = ok && setMeta(connection, roleeditors::kEditorsMeta, error);
    if (!ok) {
        rollbackWork(db);
        return false;
    }
    return commitWork(db);
}

void DemoCompany::Private::installRoleEditors(StandinServer &server)
{
    // The handlers run long after this function has returned, so they copy this pointer and the
    // lambda rather than refer to locals. The object must exist as long as the server can call
    // them.
    Private *p = this;
    // type 2 entrust, 5 exclusive, 6 deal.
    auto fileRecord = [p](const Request &r, int type) {
        const int id = positiveIntId(r, QStringLiteral("itemid"));
        const int contractId = positiveIntId(r, QStringLiteral("contractid"));
        const QJsonDocument document = QJsonDocument::fromJson(r.field(QStringLiteral("picturecontent")).toUtf8());
        const QString endTime = r.field(QStringLiteral("endtime"));
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            RoleListing listing;
            if (!roleListing(c, user, id, &listing))
                return refused(QStringLiteral("房源不存在或已删除"));
            // Text that is not valid JSON gives a null document, which is refused here too. An
            // empty object passes and then needs a contract.
            if (!document.isObject())
                return refused(QStringLiteral("图片信息有误"));
            const QJsonObject pictures = document.object();
            int count = 0;
            if (!roleeditors::picturesValid(pictures, &count))
                return refused(QStringLiteral("图片地址有误，请重新上传图片！"));
            // One picture or one contract is enough. With {"contract":""} the count is 0, so the
            // record passes only with a positive contractid.
            if (count == 0 && contractId <= 0)
                return refused(type == 5 ? QStringLiteral("请至少选择一个合同或者上传一张合同图片或房产证或身份证图片！")
                                         : QStringLiteral("请至少选择一个合同或者上传一张合同照片！"));
            // Only the exclusive role has an end date. An impossible day such as February 30 is
            // refused along with an empty text.
            if (type == 5 && !QDate::fromString(endTime, QStringLiteral("yyyy-M-d")).isValid())
                return refused(QStringLiteral("请选择截止日期"));
            const QString refusal = roleFilingRefusal(listing, user, type);
            if (!refusal.isEmpty())
                return refused(refusal);
            // The role is built anew and replaces the stored one whole, so nothing of an earlier
            // record remains. A manager who files over another agent's role becomes its holder
            // himself.
            QJsonObject role = roleOf(user, false);
            // The pictures are kept as JSON text inside the role's own JSON, so a reader has to
            // parse that value a second time.
            role.insert(QStringLiteral("picturecontent"),
                        storedAddress(QString::fromUtf8(QJsonDocument(pictures).toJson(QJsonDocument::Compact)), r));
            role.insert(QStringLiteral("remark"), r.field(QStringLiteral("remark")));
            QStringList info;
            if (contractId > 0) {
                // Deal contracts are looked up in the contract table, those of the entrust and
                // exclusive roles in the list held in memory.
                const QString number = type == 6 ? roleeditors::saleContractNumber(c, user, contractId)
                                                 : roleeditors::contractNumber(p->entrustContracts, contractId);
                role.insert(QStringLiteral("contractid"), QString::number(contractId));
                role.insert(QStringLiteral("contractno"), number);
                info << QStringLiteral("合同编号：%1").arg(number);
            }
            if (count > 0)
                info << QStringLiteral("图片%1张").arg(count);
            if (type == 5) {
                role.insert(QStringLiteral("endtime"), endTime);
                info << QStringLiteral("截止：%1").arg(endTime);
            }
            // The summary holds only the parts that apply. Contract 42 with two pictures on an
            // entrust record reads "合同编号：HT00000042 图片2张".
            role.insert(QStringLiteral("info"), info.join(QLatin1Char(' ')));
            if (!setRole(c, id, type, role, p->nextStamp()))
                return failed(QStringLiteral("保存失败"));
            // Indexed by role type; the empty entries are types that are not filed through this
            // lambda.
            const char *const actions[] = {"", "", "上传委托信息", "", "", "上传独家代理信息", "录入成交信息"};
            const QString name = user.value(QStringLiteral("name")).toString();
            logChange(c, id, 0, name, QString::fromUtf8(actions[type]));
            QSqlQuery q(c.database());
            // The record id joins listing and role type: listing 123 with type 5 gives 1235. Types
            // stay below 10, so the last digit is the type and the rest is the listing.
            runQuery(q, QStringLiteral("insert into roleoperation(recordid, time, author, content) values(?, ?, ?, ?)"),
                     {id * 10 + type, demotime::now().toString(QStringLiteral("yyyy-MM-dd HH:mm")), name,
                      QStringLiteral("%1，等待审核").arg(QString::fromUtf8(actions[type]))});
            return done();
        });
    };
    server.setHandler(QStringLiteral("fd/hbweituo"), [fileRecord](const Request &r) { return fileRecord(r, 2); });
    server.setHandler(QStringLiteral("fd/hbdujia"), [fileRecord](const Request &r) { return fileRecord(r, 5); });
    server.setHandler(QStringLiteral("fd/hbchengjiao"), [fileRecord](const Request &r) { return fileRecord(r, 6); });

    // The survey photos replace the listing's photos (its video stays), on
    // its photo tab and in its record; the sender becomes the surveying
    // agent, awaiting review.
    server.setHandler(QStringLiteral("fd/hbpictureadd"), [p](const Request &r) {
        const int id = positiveIntId(r, QStringLiteral("itemid"));
        const QJsonDocument document = QJsonDocument::fromJson(r.field(QStringLiteral("content")).toUtf8());
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            RoleListing listing;
            if (!roleListing(c, user, id, &listing))
                return refused(QStringLiteral("房源不存在或已删除"));
            // Two pages send the survey: the roles tab, by the holder rule
            // (another agent's survey is his to redo, or a manager's), and
            // the photo page's editor, by the photo page's rule.
            const QString refusal = roleFilingRefusal(listing, user, 3);
            // Either rule is enough: the sender is turned away only when both refuse, and then
            // with the text of the holder rule.
            if (!refusal.isEmpty() && !listingPhotosEditable(c, user, id))
                return refused(refusal);
            if (!document.isArray())
                return refused(QStringLiteral("图片信息有误"));
            // Photos are collected here until the whole submission has been checked. A refusal
            // therefore leaves the stored photos as they were.
            struct Photo
            {
                int type;
                QString title;
                QString url;
            };
            QList<Photo> photos;
            for (const QJsonValue &group : document.array()) {
                const QJsonObject o = group.toObject();
                const int type = o.value(QStringLiteral("type")).toInt(-1);
                // A missing or non-numeric type reads as -1 and is refused. Type 7 is refused
                // because the delete below spares it: such a row would survive each later survey
                // instead of being replaced.
                if (type < 0 || type == 7 || !o.value(QStringLiteral("photo")).isArray())
                    return refused(QStringLiteral("图片信息有误"));
                for (const QJsonValue &photo : jsonfields::list(o.value(QStringLiteral("photo")))) {
                    const QString url = jsonfields::text(photo.toObject().value(QStringLiteral("url")));
                    if (!roleeditors::isWebAddress(url))
                        return refused(QStringLiteral("图片地址有误，请重新上传图片！"));
                    photos.append({type, jsonfields::text(photo.toObject().value(QStringLiteral("title"))), storedAddress(url, r)});
                }
            }
            // Groups with an empty photo array pass the loop, so a submission made only of them is
            // caught here, before it could clear the listing's photos.
            if (photos.isEmpty())
                return refused(QStringLiteral("请至少选择一张图片"));
            if (photos.size() > roleeditors::kMostSurveyPhotos)
                return refused(QStringLiteral("图片上传最多40张！"));
            QSqlDatabase db = c.database();
            QSqlQuery q(db);
            // Delete, inserts and role change succeed or fail together. Without the transaction, a
            // failed insert would leave the listing with its old photos gone and only some of the
            // new ones stored.
            beginWork(db);
            bool ok = runQuery(q, QStringLiteral("delete from housephoto where houseid = ? and type <> 7"), {id});
            for (int i = 0; ok && i < photos.size(); ++i) {
                ok = runQuery(q, QStringLiteral("insert into housephoto(houseid, type, title, photo, video) "
                                                "values(?, ?, ?, ?, '')"),
                              {id, photos.at(i).type, photos.at(i).title, photos.at(i).url});
            }
            QJsonObject role = roleOf(user, false);
            role.insert(QStringLiteral("info"), QStringLiteral("实勘图片%1张").arg(photos.size()));
            // Skipped when a photo write has failed, so the sender does not become the surveying
            // agent without his photos.
            ok = ok && setRole(c, id, 3, role, p->nextStamp());
            if (!ok) {
                rollbackWork(db);
                return failed(QStringLiteral("保存失败"));
            }
            commitWork(db);
            p->recordPhotos(c, id);
            const QString name = user.value(QStringLiteral("name")).toString();
            logChange(c, id, 0, name, QStringLiteral("上传实勘图片"));
            // Same numbering as for the filed records, with 3 for the survey role: listing 123
            // gives 1233.
            runQuery(q, QStringLiteral("insert into roleoperation(recordid, time, author, content) values(?, ?, ?, ?)"),
                     {id * 10 + 3, demotime::now().toString(QStringLiteral("yyyy-MM-dd HH:mm")), name,
                      QStringLiteral("上传实勘图片%1张，等待审核").arg(photos.size())});
            return done();
        });
    });
}

} // namespace standin
