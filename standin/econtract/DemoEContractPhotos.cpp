// Certificate photos of contracts (e-contracts, sale and rent contracts) and
// the e-contract template packages' number rules and restore. Photos are
// grouped by the company's certificate picture types of its e-contract
// settings; the demo photos are sample cards drawn here, showing no real
// person.

#include "standin/base/DemoCompanyPrivate.h"
#include "core/FieldRules.h"
#include "core/JsonFields.h"

#include <QDate>
#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>
#include <QSqlQuery>

namespace standin {

using namespace detail;

namespace {

// Keeps contract photos and package number rules in three tables, and answers the requests that
// list, add, change, delete, set and reset them. A photo is found by company, addtype (0 for an
// e-contract, 1 and 2 for the other contracts), contract and type, because contract ids alone can
// repeat between addtypes. The photo requests go through one check of user and contract before
// they do their work. Demo photos are filled in through a seed table, whose rows mark contracts
// that must not be filled again. A rule the company has saved goes before the built-in one, and
// new contract numbers are made from whichever applies.
constexpr int kMaxCertificateBatch = 20;

// A sample identity card or property certificate: shapes only, a grey
// silhouette for the holder and a red sample band across it; kept with the
// company's data, so its address outlives the stand-in's port.
QString keptSample(DemoConnection &connection, int kind, int seed)
{
    {
        QImage image(480, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        if (kind == 0) {
            QLinearGradient ground(0, 0, 480, 300);
            ground.setColorAt(0, QColor(214, 232, 246));
            // The seed shifts the end colour a little: seed % 7 * 5 runs from 0 to 30, so the blue
            // part lies between 230 and 200.
            ground.setColorAt(1, QColor(236, 244, 230 - seed % 7 * 5));
            painter.setBrush(ground);
            painter.setPen(QPen(QColor(150, 170, 190), 2));
            painter.drawRoundedRect(QRectF(6, 6, 468, 288), 18, 18);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(236, 236, 236));
            painter.drawRect(330, 50, 110, 140);
            painter.setBrush(QColor(160, 160, 168));
            painter.drawEllipse(QPointF(385, 100), 26, 30);
            painter.drawRoundedRect(QRectF(340, 140, 90, 50), 30, 30);
            painter.setPen(QPen(QColor(120, 130, 140), 5, Qt::SolidLine, Qt::RoundCap));
            // Five text lines at y 60 to 188 whose right ends vary with seed and line. The
            // remainder is 0 to 89, so they end between x 181 and 270 and stay clear of the
            // portrait box at 330. For seed 2 and i 1, 26 + 29 = 55 gives an end at 215.
            for (int i = 0; i < 5; ++i)
                painter.drawLine(40, 60 + i * 32, 270 - (seed * 13 + i * 29) % 90, 60 + i * 32);
            painter.drawLine(40, 250, 440, 250);
        } else {
            // The seed is not used in this branch, so certificates of different seeds look the
            // same.
            painter.setBrush(QColor(178, 34, 40));
            painter.setPen(Qt::NoPen);
            painter.drawRoundedRect(QRectF(6, 6, 468, 288), 10, 10);
            painter.setPen(QPen(QColor(232, 196, 110), 4));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(24, 24, 432, 252);
            painter.drawEllipse(QPointF(240, 120), 46, 46);
            painter.drawLine(150, 210, 330, 210);
            painter.drawLine(180, 235, 300, 235);
        }
        // The sample band.
        painter.setPen(Qt::NoPen);
        // An alpha of 110 out of 255 lets the card show through the band.
        painter.setBrush(QColor(230, 40, 40, 110));
        // The origin moves to the middle of the image before the rotation, so the band turns
        // around the centre. With the two calls swapped it would land elsewhere. At 20 degrees,
        // its 600 length still covers about 564 across, more than the image's 480.
        painter.translate(240, 150);
        painter.rotate(-20);
        painter.drawRect(-300, -18, 600, 36);
        // The painter must let go of the image before the image is saved below.
        painter.end();
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return keepFile(connection, png, QStringLiteral("image/png"), QStringLiteral("png"));
    }
}

// Turns the stored owner number into the text the list answers. Any value other than 1 reads as
// the house owner, while the add and modify requests take the numbers 0 and 1.
QString ownerText(int usertype)
{
    return usertype == 1 ? QStringLiteral("客户") : QStringLiteral("房主");
}

// Can be called before any use of the three tables, since existing ones are left as they are; the
// chain stops at the first failure. Two of the keys carry rules of their own: the key of
// contractpictureseed lets an insert tell whether a contract is already marked, and the key of
// econtractcoderule holds a company to one rule per package, so saving again replaces it.
bool ensurePhotoTables(DemoConnection &connection)
{
    QSqlQuery q(connection.database());
    return runQuery(q, QStringLiteral("create table if not exists contractpicture(id integer primary key autoincrement, "
                                      "companyid int, addtype int, contractid int, type int, title varchar, url varchar, "
                                      "usertype int)"))
           && runQuery(q, QStringLiteral("create table if not exists contractpictureseed(companyid int, addtype int, "
                                         "contractid int, primary key(companyid, addtype, contractid))"))
           && runQuery(q, QStringLiteral("create table if not exists econtractcoderule(companyid int, boxid int, "
                                         "data text, primary key(companyid, boxid))"));
}

// The order by id matters: the list request shows its groups in this order, and seedPhotos takes
// the first two entries by position. A failed query gives an empty list, the same as a company
// without types.
QList<QPair<int, QString>> pictureTypes(DemoConnection &connection, int company)
{
    QList<QPair<int, QString>> types;
    QSqlQuery q(connection.database());
    if (runQuery(q, QStringLiteral("select id, name from econtractcate where companyid = ? order by id"), {company})) {
        while (q.next())
            types.append({q.value(0).toInt(), q.value(1).toString()});
    }
    return types;
}

// The demo photos of a contract, filed with the company: every sale and rent
// contract and every other e-contract of the demo, the sample pictures (kept
// in samples by kind and seed) shared between them. Contracts users add are
// filed as seeded when they are made, so they start without photos.
void seedPhotos(DemoConnection &connection, int company, int addtype, int contract, QHash<int, QString> &samples)
{
    QSqlQuery q(connection.database());
    // The insert doubles as the test. It affects one row for a contract not yet marked and none
    // for a marked one, so a second run returns here and adds no photos twice. The mark is also
    // left when one of the checks below ends the work early.
    if (!runQuery(q, QStringLiteral("insert or ignore into contractpictureseed(companyid, addtype, contractid) "
                                    "values(?, ?, ?)"),
                  {company, addtype, contract})
        || q.numRowsAffected() != 1)
        return;
    // E-contracts with an odd id stay without photos: 4 gets them, 3 does not. Contracts of
    // addtype 1 and 2 are not affected by this.
    if (addtype == 0 && contract % 2 == 1)
        return;
    const QList<QPair<int, QString>> types = pictureTypes(connection, company);
    // The identity cards go under the first type and the property certificate under the second, so
    // both must exist before at(1) is read.
    if (types.size() < 2)
        return;
    struct Seed { int type; const char *title; int usertype; int kind; };
    const Seed seeds[] = {{types.at(0).first, "卖方身份证", 0, 0},
                          {types.at(0).first, "买方身份证", 1, 0},
                          {types.at(1).first, "不动产权证", 0, 1}};
    for (const Seed &seed : seeds) {
        // Keys 0 to 6 are identity cards and 7 to 13 certificates, so at most 14 pictures are
        // drawn, and sample % 7 gives the seed back. For contract 10 the seller gets 10 % 7 = 3,
        // the buyer 11 % 7 = 4 and the certificate 7 + 3 = 10, which is seed 3. Adding usertype
        // gives the two persons of one contract different cards.
        const int sample = seed.kind * 7 + (contract + seed.usertype) % 7;
        if (!samples.contains(sample))
            samples.insert(sample, keptSample(connection, seed.kind, sample % 7));
        runQuery(q, QStringLiteral("insert into contractpicture(companyid, addtype, contractid, type, title, url, usertype) "
                                   "values(?, ?, ?, ?, ?, ?, ?)"),
                 {company, addtype, contract, seed.type, QString::fromUtf8(seed.title), samples.value(sample),
                  seed.usertype});
    }
}

// An owner of a certificate photo: 0 the house owner, 1 the customer.
bool knownOwner(const QJsonValue &value)
{
    int owner = -1;
    return jsonfields::readWhole(value, &owner) && (owner == 0 || owner == 1);
}

// Compares with the types of this company only, so a type id that belongs to another company is
// not accepted.
bool knownType(DemoConnection &connection, int company, int type)
{
    for (const auto &entry : pictureTypes(connection, company)) {
        if (entry.first == type)
            return true;
    }
    return false;
}

// Text that does not parse, or is not an object, gives an empty object without an error. Input
// from a request therefore has to pass validRule first.
QJsonObject ruleObject(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// Checks one part of a number rule as it arrives, as JSON text: an object with a readable flag
// "choose" and a readable text "content". Only the outcome of the two reads is used here, not
// their values.
bool validRule(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    return error.error == QJsonParseError::NoError && doc.isObject()
           && jsonfields::readFlag(doc.object().value(QStringLiteral("choose")), nullptr)
           && jsonfields::readText(doc.object().value(QStringLiteral("content")), nullptr);
}

// The rules the demo's packages come with until the company keeps its own:
// the sale default, the rent visual package and the receipt.
QJsonObject demoNumberRule(int box)
{
    // Builds the same three keys that setcoderule stores, so readers need not know whether a rule
    // is built in or saved.
    auto rule = [](const char *code, const char *prefix, bool dated, const char *date) {
        return QJsonObject{{"c_code", QString::fromUtf8(code)},
                           {"c_qianzhui", QJsonObject{{"choose", true}, {"content", QString::fromUtf8(prefix)}}},
                           {"c_riqi", QJsonObject{{"choose", dated}, {"content", QString::fromUtf8(date)}}}};
    };
    // With these rules, package 1 numbers are AJ, an eight-digit day and four serial digits;
    // package 6 numbers are ZL, a six-digit month and three digits. Package 5 has its date
    // switched off, so its first number is SJ00001 and the "年" has no effect.
    switch (box) {
    case 1:
        return rule("0000~9999", "AJ", true, "年月日");
    case 6:
        return rule("000~999", "ZL", true, "年月");
    case 5:
        return rule("00000~99999", "SJ", false, "年");
    // The empty object means "no rule": getcoderule answers null for it and nextContractNumber
    // uses its own default form.
    default:
        return {};
    }
}

} // namespace

bool DemoCompany::Private::prepareEContractPhotos(DemoConnection &connection, QString *error)
{
    return ensurePhotoTables(connection) && writeOnce(connection, "econtractphotos", error, [&] {
        QList<QPair<int, int>> contracts;   // addtype, contract
        QSqlQuery q(connection.database());
        if (!runQuery(q, QStringLiteral("select kind, id from contract where companyid = ? order by id"), {companyId},
                      error))
            return false;
        // Kind 0 of the contract table becomes addtype 1 and any other kind addtype 2. The rows of
        // econtract are added below with addtype 0.
        while (q.next())
            contracts.append({q.value(0).toInt() == 0 ? 1 : 2, q.value(1).toInt()});
        if (!runQuery(q, QStringLiteral("select id from econtract where companyid = ? order by id"), {companyId}, error))
            return false;
        while (q.next())
            contracts.append({0, q.value(0).toInt()});
        // Both lists are read to the end and the select is closed before seedPhotos starts to
        // write through its own queries.
        q.finish();
        // Lives across the whole loop, so a sample drawn for one contract is reused by address for
        // later ones.
        QHash<int, QString> samples;
        for (const auto &contract : contracts)
            seedPhotos(connection, companyId, contract.first, contract.second, samples);
        return true;
    });
}

// Writes the mark that seedPhotos looks for, without adding photos. It has to be called before the
// seeding reaches the contract, as it takes no photos away. A contract already marked is no
// failure.
bool DemoCompany::Private::fileWithoutDemoPhotos(DemoConnection &connection, int company, int addtype, int contract)
{
    QSqlQuery q(connection.database());
    return ensurePhotoTables(connection)
           && runQuery(q, QStringLiteral("insert or ignore into contractpictureseed(companyid, addtype, contractid) "
                                         "values(?, ?, ?)"),
                       {company, addtype, contract});
}

// The saved rule of the company wins over the built-in one, and once its row is deleted the
// built-in one applies again. The built-in rule is also the answer when the tables cannot be read.
QJsonObject DemoCompany::Private::contractNumberRule(DemoConnection &connection, int company, int box)
{
    QSqlQuery q(connection.database());
    if (ensurePhotoTables(connection)
        && runQuery(q, QStringLiteral("select data from econtractcoderule where companyid = ? and boxid = ?"), {company, box})
        && q.next())
        return ruleObject(q.value(0).toString());
    return demoNumberRule(box);
}

// Joins a head (prefix and date) and a serial padded with zeros. It reserves nothing: the count
// moves on only when an e-contract with the number is stored, so two calls with no such insert
// between them give the same number.
QString DemoCompany::Private::nextContractNumber(DemoConnection &connection, int company, int box)
{
    const QJsonObject rule = contractNumberRule(connection, company, box);
    const QDate today = demotime::now().date();
    QString head;
    int width = 4;
    // Without a rule the number is DZ, the eight-digit day and a serial of four digits, 14
    // characters in all.
    if (rule.isEmpty()) {
        head = QStringLiteral("DZ") + today.toString(QStringLiteral("yyyyMMdd"));
    } else {
        const QJsonObject prefix = jsonfields::record(rule.value(QStringLiteral("c_qianzhui")));
        const QJsonObject date = jsonfields::record(rule.value(QStringLiteral("c_riqi")));
        if (jsonfields::flag(prefix.value(QStringLiteral("choose"))))
            head += jsonfields::text(prefix.value(QStringLiteral("content")));
        // Prefix and date are each left out when their "choose" is off, even if "content" is
        // filled. A date content other than the three compared below adds nothing to the head.
        if (jsonfields::flag(date.value(QStringLiteral("choose")))) {
            const QString granularity = jsonfields::text(date.value(QStringLiteral("content")));
            if (granularity == QStringLiteral("年"))
                head += today.toString(QStringLiteral("yyyy"));
            else if (granularity == QStringLiteral("年月"))
                head += today.toString(QStringLiteral("yyyyMM"));
            else if (granularity == QStringLiteral("年月日"))
                head += today.toString(QStringLiteral("yyyyMMdd"));
        }
        // "000~999" and its kin: as many digits as zeros before the "~".
        width = qBound(3, jsonfields::text(rule.value(QStringLiteral("c_code"))).section(QLatin1Char('~'), 0, 0).size(), 5);
    }
    // The serial counts on from the company's numbers with the same head
    // and a serial of that width.
    int serial = 1;
    QSqlQuery q(connection.database());
    // The length test keeps apart numbers that start alike but are built differently. With head SJ
    // and width 5 only numbers of 7 characters count, so one with a date after SJ is passed over;
    // two matches make the next one SJ00003. If the query fails, the serial stays 1.
    if (runQuery(q, QStringLiteral("select count(*) from econtract where companyid = ? and length(contractno) = ? "
                                   "and substr(contractno, 1, ?) = ?"),
                 {company, head.size() + width, head.size(), head})
        && q.next())
        serial = q.value(0).toInt() + 1;
    // The arg call applies to the literal alone, not to the head, so a percent sign with a digit
    // in a company's prefix is kept as typed. Serial 7 with width 4 becomes 0007.
    return head + QStringLiteral("%1").arg(serial, width, 10, QLatin1Char('0'));
}

// Returns the text to show when the user may not work with the contract's photos, and an empty
// string when they may. Addtype 1 and 2 follow the visibility rule of those contracts, while an
// e-contract need only belong to the user's company. An addtype outside 0 to 2, including the -1
// of addtypeOf, is refused.
QString DemoCompany::Private::contractPictureRefusal(DemoConnection &connection, const QVariantMap &user, int addtype,
                                                     int contract)
{
    if (addtype == 1 || addtype == 2)
        return contractVisibleRefusal(connection, user, contract, addtype);
    if (addtype != 0)
        return QStringLiteral("参数错误");
    QSqlQuery q(connection.database());
    if (!runQuery(q, QStringLiteral("select 1 from econtract where id = ? and companyid = ?"),
                  {contract, user.value(QStringLiteral("companyid"))})
        || !q.next())
        return QStringLiteral("该合同不存在或已被删除");
    return QString();
}

void DemoCompany::Private::installEContractPhotos(StandinServer &server)
{
    // The handlers run after this method has returned and hold this pointer, so the object must
    // live as long as the server can call them.
    Private *p = this;
    // A photo is filed under a certificate type, a record of the company's
    // (the list answers it as a type's "id"), though the field is "type".
    server.wireIds().shiftRequestFields(QStringLiteral("itcontract/contractpictureadds"), {QStringLiteral("type")});
    // Runs work for a signed-in user of a contract the user may see.
    auto onContract = [p](const Request &r, int addtype, int contract,
                          const std::function<Reply(DemoConnection &, const QVariantMap &)> &work) {
        // The order counts: the user is needed for the contract check, and work starts only after
        // both have passed. A handler that goes through here need not repeat them.
        return p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            if (!ensurePhotoTables(c))
                return failed(QStringLiteral("读取失败"));
            const QString refusal = p->contractPictureRefusal(c, user, addtype, contract);
            if (!refusal.isEmpty())
                return refused(refusal);
            return work(c, user);
        });
    };
    // A missing or unreadable addtype must not end up as 0, which toInt gives on failure and which
    // stands for e-contracts. It becomes -1, and contractPictureRefusal turns that down.
    auto addtypeOf = [](const Request &r) {
        bool ok = false;
        const int value = r.field(QStringLiteral("addtype")).trimmed().toInt(&ok);
        return ok ? value : -1;
    };

    server.setHandler(QStringLiteral("itcontract/contractpictureposts"), [onContract, addtypeOf](const Request &r) {
        const int addtype = addtypeOf(r);
        const int contract = positiveIntId(r, QStringLiteral("contractid"));
        // The inner function may capture locals by reference because onContract runs it before
        // returning. onContract itself is captured by copy, since it is a local of the installing
        // method.
        return onContract(r, addtype, contract, [&](DemoConnection &c, const QVariantMap &user) -> Reply {
            const int company = user.value(QStringLiteral("companyid")).toInt();
            QJsonArray groups;
            QSqlQuery q(c.database());
            for (const auto &type : pictureTypes(c, company)) {
                QJsonArray items;
                if (runQuery(q, QStringLiteral("select id, title, url, usertype from contractpicture where companyid = ? "
                                               "and addtype = ? and contractid = ? and type = ? order by id"),
                             {company, addtype, contract, type.first})) {
                    while (q.next())
                        items.append(QJsonObject{{"id", q.value(0).toInt()}, {"title", q.value(1).toString()},
                                                 {"url", q.value(2).toString()}, {"usertype", ownerText(q.value(3).toInt())}});
                }
                // A type without photos still gets its group, with count 0 and an empty list.
                // Photos whose type is not among the company's types appear in no group.
                groups.append(QJsonObject{{"id", type.first}, {"title", type.second}, {"count", items.size()},
                                          {"item", items}});
            }
            return done(groups);
        });
    });

    server.setHandler(QStringLiteral("itcontract/contractpictureadds"), [onContract, addtypeOf](const Request &r) {
        const int addtype = addtypeOf(r);
        const int contract = positiveIntId(r, QStringLiteral("contractid"));
        const int type = positiveIntId(r, QStringLiteral("type"));
        return onContract(r, addtype, contract, [&](DemoConnection &c, const QVariantMap &user) -> Reply {
            const int company = user.value(QStringLiteral("companyid")).toInt();
            if (!knownType(c, company, type))
                return refused(QStringLiteral("请选择证件类型"));
            const QJsonDocument doc = QJsonDocument::fromJson(r.field(QStringLiteral("content")).toUtf8());
            const QJsonArray photos = doc.array();
            // Text that is not valid JSON gives a document that is no array, so it gets the same
            // answer as an empty list.
            if (!doc.isArray() || photos.isEmpty())
                return refused(QStringLiteral("请至少选择一张图片"));
            // The message spells out the 20, so it has to change together with
            // kMaxCertificateBatch. Exactly 20 photos still pass.
            if (photos.size() > kMaxCertificateBatch)
                return refused(QStringLiteral("单次上传最多20张，请分批次上传！"));
            // The whole batch is checked before the first insert, so one incomplete photo refuses
            // all of them and nothing is written.
            for (const QJsonValue &value : photos) {
                const QJsonObject photo = value.toObject();
                if (!jsonfields::readText(photo.value(QStringLiteral("title")), nullptr) || !knownOwner(photo.value(QStringLiteral("usertype")))
                    || jsonfields::text(photo.value(QStringLiteral("url"))).isEmpty())
                    return refused(QStringLiteral("图片信息不完整"));
            }
            QSqlQuery q(c.database());
            // The inserts succeed or fail together: an error at the third photo also takes back
            // the first two. Both ways out of the loop must end the work, by rollback or by
            // commit.
            beginWork(c.database());
            for (const QJsonValue &value : photos) {
                const QJsonObject photo = value.toObject();
                if (!runQuery(q, QStringLiteral("insert into contractpicture(companyid, addtype, contractid, type, title, url, "
                                                "usertype) values(?, ?, ?, ?, ?, ?, ?)"),
                              {company, addtype, contract, type, jsonfields::text(photo.value(QStringLiteral("title"))),
                               storedAddress(jsonfields::text(photo.value(QStringLiteral("url"))), r),
                               jsonfields::number(photo.value(QStringLiteral("usertype")))})) {
                    rollbackWork(c.database());
                    return failed(QStringLiteral("保存失败"));
                }
            }
            commitWork(c.database());
            return done();
        });
    });

    // Modify and delete name the photo only; its contract is checked.
    auto onPhoto = [p, onContract](const Request &r,
                                   const std::function<Reply(DemoConnection &, const QVariantMap &, int id)> &work) {
        const int id = positiveIntId(r, QStringLiteral("id"));
        // Stays -1 unless the lookup finds the photo. Stored photos have addtype 0 to 2, so the
        // sign alone tells the two outcomes apart below.
        int addtype = -1;
        int contract = 0;
        Reply missing = p->withDb([&](DemoConnection &c) {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            QSqlQuery q(c.database());
            if (!ensurePhotoTables(c)
                || !runQuery(q, QStringLiteral("select addtype, contractid from contractpicture where id = ? and companyid = ?"),
                             {id, user.value(QStringLiteral("companyid"))})
                || !q.next())
                return refused(QStringLiteral("该图片不存在或已被删除"));
            addtype = q.value(0).toInt();
            contract = q.value(1).toInt();
            return done();
        });
        // The reply of the lookup is passed on only if it is a refusal; after a hit its done() is
        // dropped and the reply of the real work is returned.
        if (addtype < 0)
            return missing;
        // The lookup has ended by now, so onContract opens its own database call after it, not
        // inside it. It checks user and contract again with the values read from the photo's row.
        return onContract(r, addtype, contract,
                          [&](DemoConnection &c, const QVariantMap &user) { return work(c, user, id); });
    };

    server.setHandler(QStringLiteral("itcontract/contractpicturemodify"), [onPhoto](const Request &r) {
        return onPhoto(r, [&](DemoConnection &c, const QVariantMap &, int id) -> Reply {
            if (r.field(QStringLiteral("url")).isEmpty())
                return refused(QStringLiteral("请选择图片"));
            // The photo dialog sends a changed photo only with its title and
            // one of the two owners.
            if (fieldrules::isBlank(r.field(QStringLiteral("title"))))
                return refused(QStringLiteral("请输入标题"));
            // The text is compared before it is turned into a number, because an empty or wrong
            // text would become 0 and file the photo under the house owner. " 1 " passes after
            // trimming, "01" does not.
            const QString owner = r.field(QStringLiteral("usertype")).trimmed();
            if (owner != QLatin1String("0") && owner != QLatin1String("1"))
                return refused(QStringLiteral("归属人不正确"));
            QSqlQuery q(c.database());
            // Type and contract of the photo stay as they are. The id is enough here, as onPhoto
            // has already matched it with the user's company.
            if (!runQuery(q, QStringLiteral("update contractpicture set title = ?, url = ?, usertype = ? where id = ?"),
                          {r.field(QStringLiteral("title")), storedAddress(r.field(QStringLiteral("url")), r),
                           r.field(QStringLiteral("usertype")).trimmed().toInt(), id}))
                return failed(QStringLiteral("保存失败"));
            return done();
        });
    });

    server.setHandler(QStringLiteral("itcontract/ContractpictureDelete"), [onPhoto](const Request &r) {
        return onPhoto(r, [&](DemoConnection &c, const QVariantMap &, int id) -> Reply {
            QSqlQuery q(c.database());
            // Removes the row and leaves the picture itself alone; a sample picture can be in use
            // by other contracts.
            if (!runQuery(q, QStringLiteral("delete from contractpicture where id = ?"), {id}))
                return failed(QStringLiteral("删除失败"));
            return done();
        });
    });

    // The number rule of a package: null when it has none.
    server.setHandler(QStringLiteral("itcontract/getcoderule"), [p](const Request &r) {
        const int box = positiveIntId(r, QStringLiteral("boxid"));
        return p->withDb([&](DemoConnection &c) -> Reply {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            QSqlQuery q(c.database());
            if (!ensurePhotoTables(c))
                return failed(QStringLiteral("读取失败"));
            // The package is looked up by id alone, while the rule read after it is that of the
            // user's company.
            if (!runQuery(q, QStringLiteral("select 1 from econtractbox where id = ?"), {box}) || !q.next())
                return refused(QStringLiteral("该合同包不存在"));
            const QJsonObject rule = p->contractNumberRule(c, user.value(QStringLiteral("companyid")).toInt(), box);
            return done(rule.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(rule));
        });
    });

    server.setHandler(QStringLiteral("itcontract/setcoderule"), [p](const Request &r) {
        const int box = positiveIntId(r, QStringLiteral("boxid"));
        return p->withDb([&](DemoConnection &c) -> Reply {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            if (!hasRight(c, user, 91))
                return refused(QStringLiteral("您没有设置合同包的权限！"));
            const QString code = r.field(QStringLiteral("c_code"));
            const QString prefix = r.field(QStringLiteral("c_qianzhui"));
            const QString date = r.field(QStringLiteral("c_riqi"));
            // These three codes give serial widths of 3, 4 and 5, the same range
            // nextContractNumber allows. The prefix and date fields each hold JSON text and are
            // checked before they are parsed for storing.
            if (!QStringList{QStringLiteral("000~999"), QStringLiteral("0000~9999"), QStringLiteral("00000~99999")}
                     .contains(code)
                || !validRule(prefix) || !validRule(date))
                return refused(QStringLiteral("编号规则不正确"));
            QSqlQuery q(c.database());
            if (!ensurePhotoTables(c) || !runQuery(q, QStringLiteral("select 1 from econtractbox where id = ?"), {box})
                || !q.next())
                return refused(QStringLiteral("该合同包不存在"));
            // The two parts are stored as nested objects, not as text, because nextContractNumber
            // reads "choose" and "content" straight from them.
            const QJsonObject rule{{"c_code", code}, {"c_qianzhui", ruleObject(prefix)}, {"c_riqi", ruleObject(date)}};
            // Replaces an earlier rule of the same company and package through the table's primary
            // key; rules of other companies stay.
            if (!runQuery(q, QStringLiteral("insert or replace into econtractcoderule(companyid, boxid, data) values(?, ?, ?)"),
                          {user.value(QStringLiteral("companyid")),  box,
                           QString::fromUtf8(QJsonDocument(rule).toJson(QJsonDocument::Compact))}))
                return failed(QStringLiteral("保存失败"));
            return done();
        });
    });

    // Restoring a company copy of a system package drops the company's own
    // number rule; it needs management or item 91.
    server.setHandler(QStringLiteral("itcontract/updatetodefault"), [p](const Request &r) {
        const int box = positiveIntId(r, QStringLiteral("boxid"));
        return p->withDb([&](DemoConnection &c) -> Reply {
            const QVariantMap user = p->userOf(c, r);
            if (user.isEmpty())
                return notSignedIn();
            if (!hasRight(c, user, 91))
                return refused(QStringLiteral("您没有还原合同包的权限！"));
            QSqlQuery q(c.database());
            // Only packages 2 and 3 can be restored. Neither has a built-in rule, so after this
            // getcoderule answers null for them and new numbers take the DZ form.
            if (!ensurePhotoTables(c) || !runQuery(q, QStringLiteral("select 1 from econtractbox where id = ? and id in (2, 3)"),
                                                   {box})
                || !q.next())
                return refused(QStringLiteral("该合同包不是系统模板"));
            // A company that never saved a rule has no row to delete, and the request still ends
            // as done.
            runQuery(q, QStringLiteral("delete from econtractcoderule where companyid = ? and boxid = ?"),
                     {user.value(QStringLiteral("companyid")), box});
            return done();
        });
    });
}

} // namespace standin
