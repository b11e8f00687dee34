// Payments: the top-up packages, the payment page of a top-up, the
// simulated provider's pay page and its signed notices, and the payment
// check of one payment window.
//
// Table acorder: id, ordernum, token (the payment window's own), staffid,
//   companyid, kind ("recharge"), cents (what is paid), credit (cents the
//   balance gains), paytype, packid, state (0 unpaid, 1 paid, 2 cancelled),
//   time.
// Table acnotice: ordernum, amount, result, sign, due (seconds): notices the
//   provider sends late, delivered once they are due.
// Table acbalance: staffid, cents (the 房币 balance, exact; staff.money
//   follows it for the user record).

#include "DemoPayments.h"
#include "core/JsonFields.h"
#include "core/NumberText.h"

#include "core/Money.h"
#include "core/QRCodeEncoder.h"
#include "standin/base/DemoCompanyPrivate.h"
#include "core/FieldRules.h"

#include <QDate>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonArray>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QUrlQuery>

namespace standin {

using namespace detail;

namespace payments {

// Gives the end date of a bought period. It counts from the later of the stored end and today, so
// renewing early loses no days and renewing late buys none that have already passed. A stored text
// that is not a "yyyy/MM/dd" date, such as an empty one, counts from today.
QString periodEnd(const QString &endtime, int days, const QDate &today)
{
    QDate from = QDate::fromString(endtime, QStringLiteral("yyyy/MM/dd"));
    if (!from.isValid() || from < today)
        from = today;
    // The periods sold are calendar years and months, not counts of days:
    // a year that holds a 29 February ends on the same day a year later.
    QDate end;
    // Multiples of 365 are taken as whole years: 365 gives one, 730 two and 36500 a hundred, while
    // 0 leaves the start date as it is. The values 30, 91 and 182 below are the codes periodPrice
    // hands out for one, three and six months. QDate clamps a day the target month lacks, so a
    // start on 31 January with 30 days ends on the last day of February.
    if (days % 365 == 0)
        end = from.addYears(days / 365);
    else if (days == 30 || days == 91 || days == 182)
        end = from.addMonths(days == 30 ? 1 : days == 91 ? 3 : 6);
    else
        end = from.addDays(days);
    return end.toString(QStringLiteral("yyyy/MM/dd"));
}

// The key is read from the environment at each call, both when a notice is signed and when settle
// checks it. A late notice is stored with its finished signature, so if the key changes before it
// is due, settle answers "fail: signature" and the notice is dropped.
QByteArray providerKey()
{
    const QByteArray configured = qgetenv("DOMORA_STANDIN_PAY_KEY");
    return configured.isEmpty() ? QByteArray("domora-standin-provider-key") : configured;
}

// HMAC-SHA256 over the three texts joined by "|", as 64 lower-case hex digits. The amount enters
// as text, not as a number: "90" and "90.00" give different signatures, so a sender must send
// exactly the text it signed.
QString noticeSignature(const QString &order, const QString &amount, const QString &result)
{
    const QByteArray message = (order + QLatin1Char('|') + amount + QLatin1Char('|') + result).toUtf8();
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(message, providerKey(), QCryptographicHash::Sha256).toHex());
}

namespace {

// One top-up offer. Two amounts matter and they differ: price becomes the order's credit and pay
// becomes its cents. For package 1 the customer pays 9000 cents and the balance gains 10000.
struct Package
{
    int id;
    int price;            // yuan credited
    // Kept as text so that money::parseCents turns it into whole cents without passing through
    // floating point. The order's cents come from this value, and the total the client sends has
    // to equal it.
    const char *pay;      // yuan paid, decimal text
    int zhekou;
};

// The tile's badge is the paid price in tenths of the credit, a whole
// number: every price is exactly its badge's share.
const Package kPackages[] = {
    {1, 100, "90.00", 9},     {2, 500, "450.00", 9},   {3, 1000, "800.00", 8},
    {4, 5000, "4000.00", 8},  {5, 10000, "7000.00", 7}, {6, 1371742, "1234567.80", 9},
};

// Returns a pointer into the static table, so the caller neither frees it nor has to worry about
// its lifetime. An id that is not in the table gives nullptr, which the top-up page answers with
// an error page.
const Package *packageOf(int id)
{
    for (const Package &p : kPackages) {
        if (p.id == id)
            return &p;
    }
    return nullptr;
}

// Escapes text for use between tags or inside a double-quoted attribute. The page builders here
// pass user data, order numbers and addresses through it, because htmlPage does not escape its
// body.
QString html(const QString &text)
{
    return text.toHtmlEscaped();
}

// The title is escaped here, but the body goes in as markup, so whoever builds the body must
// escape the values in it. Both are filled in by one arg call, so a "%1" that happens to occur in
// the body is not replaced a second time.
Reply htmlPage(const QString &title, const QString &body)
{
    const QString text = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title>"
                                        "<style>body{font:14px sans-serif;color:#3c3c3c;margin:24px}"
                                        "h2{color:#0c91eb}.amount{color:#f15044;font-size:20px}"
                                        "button{padding:6px 18px;margin-right:12px}</style></head>"
                                        "<body><h2>%1</h2>%2</body></html>")
                             .arg(html(title), body);
    return Reply::raw(200, text.toUtf8(), "text/html; charset=utf-8");
}

// The pay address as an SVG picture of its QR code.
QString qrPicture(const QString &address)
{
    QRCodeEncoder encoder;
    const QByteArray data = address.toUtf8();
    // An address that cannot be encoded yields an empty text. The page is still produced with an
    // empty image source, and its pay link still leads to the provider's page.
    if (!encoder.encode(QRCodeEncoder::M, 0, true, data.constData(), data.size()))
        return QString();
    // The eight extra units leave a light border of four modules on each side, which QR readers
    // need to find the symbol. A symbol of 21 modules thus gets a 29 by 29 view box, with its
    // module (0, 0) drawn at (4, 4).
    const int side = encoder.symbolSize() + 8;
    QString rects;
    for (int y = 0; y < encoder.symbolSize(); ++y) {
        for (int x = 0; x < encoder.symbolSize(); ++x) {
            if (encoder.isDark(x, y))
                rects += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"1\" height=\"1\"/>").arg(x + 4).arg(y + 4);
        }
    }
    const QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %1 %1\" "
                                       "shape-rendering=\"crispEdges\"><rect width=\"%1\" height=\"%1\" fill=\"#fff\"/>"
                                       "<g fill=\"#000\">%2</g></svg>")
                            .arg(side)
                            .arg(rects);
    // As base64 the picture fits inside the page's quoted src attribute, although the SVG itself
    // is full of double quotes, and the page needs no second request for it.
    return QStringLiteral("data:image/svg+xml;base64,") + QString::fromLatin1(svg.toUtf8().toBase64());
}

// Gives two hex digits for each byte: 16 bytes make a token of 32 characters, which also fits
// validToken, and 3 bytes make the 6-character tail of an order number. The bytes come from the
// system's random source, not from a seeded sequence.
QString randomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    for (char &c : raw)
        c = char(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(raw.toHex());
}

// The form a payment window's token must have: 16 to 64 lower-case hex digits. An empty or missing
// token fails it, so an order page without a window to report to is refused before anything is
// stored.
bool validToken(const QString &token)
{
    static const QRegularExpression form(QStringLiteral("^[0-9a-f]{16,64}$"));
    return form.match(token).hasMatch();
}

// Gives the balance in whole cents. The acbalance row wins where there is one. A staff member who
// has none yet, because no payment of theirs has been applied, is read from staff.money, where
// 12.34 yuan becomes 1234 after rounding. Without either the balance is 0.
qint64 balanceOf(DemoConnection &c, int staffId)
{
    QSqlQuery query(c.database());
    if (runQuery(query, QStringLiteral("select cents from acbalance where staffid = ?"), {staffId}) && query.next())
        return query.value(0).toLongLong();
    // The rounding matters because a product such as 0.29 * 100.0 lands just below 29 in binary
    // floating point, and plain truncation would lose a cent.
    if (runQuery(query, QStringLiteral("select money from staff where id = ?"), {staffId}) && query.next())
        return qRound64(numbertext::valueOr(query.value(0)) * 100.0);
    return 0;
}

// The four texts of a provider's notice, kept exactly as received because the signature covers the
// text. The members are filled by position, so their order must stay in step with the initialisers
// in deliverDue, payprovider/page's pay handler and service/paynotify.
struct Notice
{
    QString order;
    QString amount;
    QString result;
    QString sign;
};

// One order as stored.
struct OrderRow
{
    int id = 0;
    QString number;
    int staffId = 0;
    int companyId = 0;
    QString kind;          // "recharge" or "renew"
    qint64 cents = 0;      // paid through the provider
    qint64 credit = 0;     // a top-up's credit to the balance
    int payType = 0;
    int state = 0;
    qint64 balanceCents = 0;   // a renewal's part paid from the balance
    int couponId = 0;
    int boughtId = 0;
    int days = 0;
    // Its meaning depends on the order. It is the top-up package for "recharge" and the edition
    // for the renewal of an app. When base accounts are renewed it is the number of accounts
    // wanted, and for a "buy" order it is 0 because the choices are in data.
    int packid = 0;
    QString data;          // a purchase's accounts and apps, JSON
};

// Loads one order by its unique number. On a failed query or an unknown number it returns false
// and leaves *row as it was. The column list and the OrderRow initialiser match by position, so a
// new column has to be added in both places and in the struct.
bool orderByNumber(DemoConnection &c, const QString &number, OrderRow *row)
{
    QSqlQuery query(c.database());
    if (!runQuery(query, QStringLiteral("select id, ordernum, staffid, companyid, kind, cents, credit, paytype, state, "
                                        "fmoney, couponid, boughtid, days, packid, data from acorder where ordernum = ?"),
                  {number})
        || !query.next())
        return false;
    *row = OrderRow{query.value(0).toInt(),      query.value(1).toString(),   query.value(2).toInt(),
                    query.value(3).toInt(),      query.value(4).toString(),   query.value(5).toLongLong(),
                    query.value(6).toLongLong(), query.value(7).toInt(),      query.value(8).toInt(),
                    query.value(9).toLongLong(), query.value(10).toInt(),     query.value(11).toInt(),
                    query.value(12).toInt(),      query.value(13).toInt(),     query.value(14).toString()};
    return true;
}

// The way an order was paid, as its payment record names it: the provider,
// the balance, both, or the coupon alone when it covered everything.
QString payTypeName(int payType, qint64 cents, qint64 balanceCents)
{
    const QString provider = payType == 1 ? QStringLiteral("微信支付") : QStringLiteral("支付宝");
    // The parts are tested from both to one to none. A price of 36000 cents with 10000 from the
    // balance names the provider with the balance, while the same price paid wholly from the
    // balance has cents 0 and names the balance alone. A top-up has no balance part and names its
    // provider.
    if (cents > 0 && balanceCents > 0)
        return provider + QStringLiteral("+房币余额");
    if (cents > 0)
        return provider;
    return balanceCents > 0 ? QStringLiteral("房币余额") : QStringLiteral("优惠券");
}

// Reads the demo clock's seconds as a UTC date, so the time zone set on the machine does not shift
// the day on which a service counts as run out.
QDate companyToday()
{
    return QDateTime::fromSecsSinceEpoch(demotime::nowSeconds(), Qt::UTC).date();
}

// Permanence is marked by this word in the end time itself. The text is not a date, so periodEnd
// would start such an item from today and give it an end. The callers therefore test for it before
// they add a period.
bool heldForGood(const QJsonObject &item)
{
    return jsonfields::text(item.value("endtime")) == QStringLiteral("永久");
}

// Moves an end time "yyyy/MM/dd" on by a period of days; other texts start
// from today.
QString laterEnd(const QString &endtime, int days)
{
    return periodEnd(endtime, days, companyToday());
}

// Declared ahead because applyPaid calls it, while its body needs the catalogue and the helpers
// for held items that come further down.
bool applyPurchase(DemoConnection &c, const OrderRow &order);

// Marks an unpaid order paid and applies it, in one transaction: a top-up
// credits the balance; a renewal spends its balance part and coupon and
// moves the item's end time on. False, with nothing changed, when the
// balance or the coupon is no longer there.
bool applyPaid(DemoConnection &c, const OrderRow &order, QString *why)
{
    QSqlDatabase db = c.database();
    // If the transaction cannot be started there is nothing to roll back, so this path returns
    // directly and does not go through fail.
    if (!beginWork(db)) {
        *why = QStringLiteral("busy");
        return false;
    }
    QSqlQuery query(c.database());
    // The exit for each failure after this point. It rolls the whole transaction back, so a coupon
    // already marked used or an item already changed returns to its former state. The short reason
    // becomes the tail of the provider's answer, such as "fail: coupon".
    auto fail = [&](const QString &reason) {
        rollbackWork(db);
        *why = reason;
        return false;
    };
    // The balance is read inside the transaction and not taken from the time of the order, since
    // other orders may have been paid while this one waited on the provider's page.
    const qint64 before = balanceOf(c, order.staffId);
    // This sum is for a top-up: a balance of 500 cents with a credit of 10000 becomes 10500. The
    // branch for "renew" and "buy" replaces it with a subtraction.
    qint64 balance = before + order.credit;
    QString kindName = QStringLiteral("充值");
    // This number becomes ntype in acpayrecord: 2 for a top-up, 1 for a renewal or change and 0
    // for a purchase.
    int recordKind = 2;
    if (order.kind == QLatin1String("renew") || order.kind == QLatin1String("buy")) {
        kindName = order.kind == QLatin1String("buy") ? QStringLiteral("购买") : QStringLiteral("续费更配");
        recordKind = order.kind == QLatin1String("buy") ? 0 : 1;
        // The order was checked against the balance when it was placed, but nothing was reserved.
        // If two orders each count on the same 10000 cents, the one paid second stops here and the
        // balance cannot go below zero.
        if (order.balanceCents > before)
            return fail(QStringLiteral("balance"));
        balance = before - order.balanceCents;
        // The condition used = 0 and the row count together make the coupon single-use: a second
        // order naming the same coupon updates no row and fails. Naming the staff member keeps one
        // person's order from spending another's coupon.
        if (order.couponId > 0
            && (!runQuery(query, QStringLiteral("update accoupon set used = 1 where id = ? and staffid = ? and used = 0"),
                          {order.couponId, order.staffId})
                || query.numRowsAffected() != 1))
            return fail(QStringLiteral("coupon"));
    }
    if (order.kind == QLatin1String("buy")) {
        if (!applyPurchase(c, order))
            return fail(QStringLiteral("write"));
    } else if (order.kind == QLatin1String("renew")) {
        // The item is looked up by its id alone because checkedRenewal has already confirmed that
        // it belongs to the caller or the company. It is read afresh, so changes made since the
        // order was placed are built upon and not overwritten.
        if (!runQuery(query, QStringLiteral("select data from acbought where id = ?"), {order.boughtId}) || !query.next())
            return fail(QStringLiteral("item"));
        QJsonObject item = QJsonDocument::fromJson(query.value(0).toString().toUtf8()).object();
        // A buy-out (the period of a hundred years) holds for good, with
        // nothing left to renew.
        const bool outright = order.days >= 36500;
        if (outright) {
            item.insert("endtime", QStringLiteral("永久"));
            item.insert("maiduan", true);
            item.insert("xufei", false);
        } else if (order.days > 0) {
            // A change without a period has days 0 and skips this, so the end date stays as it is.
            // With 365 days an item that runs for two more months ends in fourteen months.
            item.insert("endtime", laterEnd(jsonfields::text(item.value("endtime")), order.days));
        }
        // For base accounts packid is the new total and replaces the count: an item of 10 accounts
        // renewed with packid 15 ends up with 15, not 25. applyPurchase, in contrast, adds to the
        // count.
        if (jsonfields::number(item.value("ptype")) == 0 && order.packid > 0) {
            item.insert("count", order.packid);
            if (outright) {
                QJsonObject info = jsonfields::record(item.value("buyitemInfo"));
                info.insert("buytype", 1);
                info.insert("title", QStringLiteral("买断"));
                item.insert("buyitemInfo", info);
            }
            // Read back after the buy-out branch above has set buytype, so the description is
            // right both for accounts bought outright now and for those bought earlier whose
            // number is changed.
            const bool bought =
                jsonfields::number(jsonfields::record(item.value("buyitemInfo")).value("buytype")) == 1;
            item.insert("describe", QStringLiteral("%1个账号，%2").arg(order.packid).arg(bought ? QStringLiteral("买断")
                                                                                                   : QStringLiteral("按年付费")));
        }
        // A change of configuration takes the package chosen.
        for (const QJsonValue &entry : jsonfields::list(item.value("updownItem"))) {
            const QJsonObject pack = jsonfields::record(entry);
            // A plain renewal sends the edition already held and so changes nothing here. An
            // edition that differs and is offered in updownItem becomes the current one, taking
            // its title as the description. Choices outside that list were refused when the order
            // was priced.
            if (order.packid > 0 && jsonfields::number(pack.value("packid")) == order.packid
                && order.packid != jsonfields::number(jsonfields::record(item.value("buyitemInfo")).value("packid"))) {
                QJsonObject bought = jsonfields::record(item.value("buyitemInfo"));
                bought.insert("packid", order.packid);
                bought.insert("title", pack.value("title"));
                item.insert("buyitemInfo", bought);
                item.insert("describe", pack.value("title"));
            }
        }
        if (!runQuery(query, QStringLiteral("update acbought set data = ? where id = ?"),
                      {QString::fromUtf8(QJsonDocument(item).toJson(QJsonDocument::Compact)), order.boughtId}))
            return fail(QStringLiteral("write"));
    }
    const QJsonObject record{{"ordernum", order.number},
                             {"type", kindName},
                             // What was paid is the provider's part and the
                             // balance's part together.
                             {"total_fee", money::centsText(order.cents + order.balanceCents)},
                             {"pay_type", payTypeName(order.payType, order.cents, order.balanceCents)},
                             {"time", demotime::serverForm(QString::fromLatin1(demotime::fixed(demotime::nowSeconds())))}};
    // Marking the order with state = 0 in the condition makes payment happen once. If the order
    // was settled in the meantime no row changes, the chain stops, and fail undoes the balance,
    // coupon and item changes made before it.
    const bool ok =
        runQuery(query, QStringLiteral("update acorder set state = 1 where id = ? and state = 0"), {order.id})
        && query.numRowsAffected() == 1
        && runQuery(query, QStringLiteral("insert or replace into acbalance(staffid, cents) values(?, ?)"),
                    {order.staffId, balance})
        && runQuery(query, QStringLiteral("update staff set money = ? where id = ?"),
                    {double(balance) / 100.0, order.staffId})
        && runQuery(query, QStringLiteral("insert into acpayrecord(companyid, ntype, data) values(?, ?, ?)"),
                    {order.companyId, recordKind, QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact))});
    // A failed commit takes the same way out as a failed statement, so true is returned only after
    // the order, the balance and the payment record are all stored.
    if (!ok || !commitWork(db))
        return fail(QStringLiteral("write"));
    return true;
}


// The catalogue of what a company can buy.
struct ShopPack
{
    int packid;
    const char *title;
    const char *describe;
    qint64 cents;
    const char *unit;
};

// One app of the catalogue with its editions. The name is more than a label: purchases are stored
// under it as their title and heldApp finds them by it, so a renamed app would no longer match the
// rows already bought.
struct ShopApp
{
    int appid;
    const char *name;
    const char *title;
    const char *remark;
    // Passed on to the client with the catalogue. Pricing does not look at it: an app with false
    // here can still be bought if it has editions, and one with an empty list of packs cannot.
    bool showpack;
    QList<ShopPack> packs;
};

// The catalogue is built on the first call and lives until the program ends, so the pointers given
// out by shopApp and shopPack stay valid. Prices are in cents, and the unit "买断" is what makes an
// edition a permanent purchase.
const QList<ShopApp> &shopApps()
{
    static const QList<ShopApp> apps{
        {24, "看房机", "门店橱窗的触屏看房机", "含一年内容更新", true,
         {{241, "看房机", "<p>21.5 寸触屏一体机，<b>含安装</b></p>", 398000, "台"},
          {242, "看房机+LOGO", "<p>21.5 寸触屏一体机，机身印公司 LOGO</p>", 428000, "台"}}},
        {20, "电子合同", "在线签署，扫码确认", "", true,
         {{201, "基础版（10份/月）", "<p>每月 10 份电子合同</p>", 118800, "年"},
          {202, "专业版（50份/月）", "<p>每月 50 份电子合同</p>", 238800, "年"},
          {203, "旗舰版（不限份数）", "<p>不限份数，一次买断</p>", 1436400, "买断"}}},
        {26, "微网站", "公司的手机网站", "", true,
         {{301, "标准版", "<p>模板网站</p>", 98000, "年"}, {302, "高级版 & 独立域名", "<p>独立域名 &amp; 定制首页</p>", 198000, "年"}}},
        {31, "电话服务", "隐私号码与通话录音", "按年开通", false, {{311, "电话服务", "<p>全公司开通</p>", 60000, "年"}}},
        {34, "房源推送", "一键推送到各大网站", "敬请期待", false, {}},
    };
    return apps;
}

// Finds an app by id. nullptr means that it is not sold, and the callers test for that before they
// look for an edition.
const ShopApp *shopApp(int appid)
{
    for (const ShopApp &app : shopApps()) {
        if (app.appid == appid)
            return &app;
    }
    return nullptr;
}

// Editions are looked up within their app, so a packid of another app does not match: app 24 with
// packid 201 gives nullptr. An app without editions gives nullptr for whatever is asked.
const ShopPack *shopPack(const ShopApp &app, int packid)
{
    for (const ShopPack &pack : app.packs) {
        if (pack.packid == packid)
            return &pack;
    }
    return nullptr;
}

// The least total of accounts for a buy-out, counting those already owned. softpack/packindex
// sends the same constant to the client as mdmixcount, so the rule shown and the rule applied stay
// together.
constexpr int kLeastOutright = 30;
// 360.00 yuan for an account and year, and 1200.00 for an account bought outright. periodPrice
// repeats both figures as literals and packindex writes them out in its descriptions, so a change
// of price has to be made in those places too.
constexpr qint64 kYearAccountCents = 36000;
constexpr qint64 kOutrightAccountCents = 120000;

// The apps that are sold by the piece. They differ in three ways: a quantity is asked for, an
// order needs a delivery contact, and what is bought is held for good instead of for a year.
bool isViewingMachine(int appid)
{
    return appid == 24 || appid == 27;
}

// The first of the company's purchase rows that matches.
bool companyRow(DemoConnection &c, int companyId, const std::function<bool(const QJsonObject &)> &matches, int *id,
                QJsonObject *item)
{
    QSqlQuery query(c.database());
    if (!runQuery(query, QStringLiteral("select id, data from acbought where scope = 1 and companyid = ? order by id"),
                  {companyId}))
        return false;
    // The order by id makes the result stable when several rows match: the oldest purchase is
    // taken each time. When nothing matches, *id and *item keep the caller's values.
    while (query.next()) {
        const QJsonObject data = QJsonDocument::fromJson(query.value(1).toString().toUtf8()).object();
        if (matches(data)) {
            *id = query.value(0).toInt();
            *item = data;
            return true;
        }
    }
    return false;
}

// The company's base accounts: the row of its purchases, its count and
// whether they were bought outright.
bool baseAccounts(DemoConnection &c, int companyId, int *id, QJsonObject *item)
{
    return companyRow(
        c, companyId, [](const QJsonObject &data) { return jsonfields::number(data.value("ptype")) == 0; }, id, item);
}

// The company's purchase row of an app of the catalogue, by its name.
bool heldApp(DemoConnection &c, int companyId, const QString &name, int *id, QJsonObject *item)
{
    return companyRow(
        c, companyId, [&](const QJsonObject &data) { return jsonfields::text(data.value("title")) == name; }, id, item);
}

// The unit of the catalogue entry decides, not anything the client sent. Edition 203 is sold this
// way, while editions sold by "年" run for a year.
bool boughtOutright(const ShopPack &pack)
{
    return QString::fromUtf8(pack.unit) == QStringLiteral("买断");
}

// Why a purchase of pack cannot join what the company holds of app; empty
// when it can: viewing machines add to their count, a period of the edition
// held extends its end, and an app whose period has run out takes any
// edition from today. Another edition of a running app is a change of
// configuration, and an app bought outright needs nothing more: those are
// refused before anything is paid.
QString heldRefusal(const ShopApp &app, const ShopPack &pack, const QJsonObject &held)
{
    // This test has to come first. Viewing machines are stored with the end time "永久", so the next
    // test would refuse every further machine to a company that has one.
    if (isViewingMachine(app.appid))
        return QString();
    const QString name = QString::fromUtf8(app.name);
    if (heldForGood(held))
        return QStringLiteral("公司已永久拥有%1，无需再次购买").arg(name);
    // No end date at all counts as run out.
    const QDate end = QDate::fromString(jsonfields::text(held.value("endtime")), QStringLiteral("yyyy/MM/dd"));
    // An end date of today still counts as running, and from the day after it the item has run
    // out.
    if (!end.isValid() || end < companyToday())
        return QString();
    const QJsonObject bought = jsonfields::record(held.value("buyitemInfo"));
    // With edition 201 still running, buying 201 again passes and later extends it. Buying 202
    // falls through to the refusal, which points the user to the change of configuration in the
    // services already bought.
    if (jsonfields::number(bought.value("packid")) == pack.packid)
        return QString();
    QString edition;
    if (!jsonfields::readText(bought.value("title"), &edition))
        edition = jsonfields::text(held.value("describe"));
    return QStringLiteral("公司已购买%1（%2，到期时间%3）。更换版本请在已购服务中点“升降配”，延长使用请点“续费”")
        .arg(name, edition, jsonfields::text(held.value("endtime")));
}

// What a paid purchase of one app makes of the company's row: more machines,
// or the edition bought with its end moved on by the period.
QJsonObject heldAfterPurchase(QJsonObject held, const QJsonObject &app, bool outright)
{
    if (isViewingMachine(jsonfields::number(app.value("appid")))) {
        const int count = jsonfields::number(held.value("count")) + jsonfields::number(app.value("count"));
        held.insert("count", count);
        // "3台，含LOGO定制" counts on as "5台，含LOGO定制".
        static const QRegularExpression leading(QStringLiteral("^[0-9]+台"));
        QString describe = jsonfields::text(held.value("describe"));
        const QString counted = QStringLiteral("%1台").arg(count);
        // The regular expression replaces just the leading number, so a note behind it survives. A
        // description without such a number is replaced by the plain count.
        describe = leading.match(describe).hasMatch() ? describe.replace(leading, counted) : counted;
        held.insert("describe", describe);
        return held;
    }
    QJsonObject bought = jsonfields::record(held.value("buyitemInfo"));
    // Another edition is taken only once the held one has run out.
    const bool otherEdition = jsonfields::number(bought.value("packid")) != jsonfields::number(app.value("packid"));
    bought.insert("packid", jsonfields::number(app.value("packid")));
    bought.insert("title", jsonfields::text(app.value("title")));
    held.insert("buyitemInfo", bought);
    if (otherEdition)
        held.insert("describe", jsonfields::text(app.value("title")));
    // The same edition goes on from its present end: with three months left, a year more ends in
    // fifteen months. Another edition passes an empty text and so starts from today.
    const QString heldEnd = otherEdition ? QString() : jsonfields::text(held.value("endtime"));
    held.insert("endtime", outright ? QStringLiteral("永久") : laterEnd(heldEnd, 365));
    if (outright) {
        held.insert("maiduan", true);
        held.insert("xufei", false);
    }
    return held;
}

// The result of pricing. A caller must pass a fresh one, since purchasePrice adds to cents and
// appends to apps. After a refusal it may be partly filled and should not be used.
struct PurchasePrice
{
    qint64 cents = 0;
    // What it costs to bring the accounts already owned up to buy-out terms. It is already
    // contained in cents and is kept apart only so that the client can show it.
    qint64 chajia = 0;
    QJsonArray apps;   // what is bought, checked
};

// Prices accounts and apps as the server would; false with the reason for
// an order it would not take.
bool purchasePrice(DemoConnection &c, int companyId, int atype, int accounts, const QString &appText, bool forOrder,
                   PurchasePrice *price, QString *why)
{
    if ((atype != 0 && atype != 1) || accounts < 0 || accounts > 10000) {
        *why = QStringLiteral("账户数或购买方式有误");
        return false;
    }
    // The result of the lookup is not tested here. With no base row, base stays an empty object,
    // and the count and the kind of purchase are read from that.
    int baseId = 0;
    QJsonObject base;
    baseAccounts(c, companyId, &baseId, &base);
    const int owned = jsonfields::number(base.value("count"));
    const bool outrightAlready =
        jsonfields::number(jsonfields::record(base.value("buyitemInfo")).value("buytype")) == 1;
    if (accounts > 0) {
        // The minimum applies to the total after the purchase: a company with 10 accounts may buy
        // 20 more outright, but not 19.
        if (atype == 1 && owned + accounts < kLeastOutright) {
            *why = QStringLiteral("买断账户总数不能少于%1个").arg(kLeastOutright);
            return false;
        }
        price->cents += qint64(accounts) * (atype == 1 ? kOutrightAccountCents : kYearAccountCents);
        // When yearly accounts turn into a buy-out, those already owned are charged the difference
        // as well. With 10 owned and 20 new, the new ones cost 20 * 120000 = 2400000 cents and the
        // old ones 10 * 84000 = 840000, together 3240000.
        if (atype == 1 && !outrightAlready)
            price->chajia = qint64(owned) * (kOutrightAccountCents - kYearAccountCents);
        price->cents += price->chajia;
    }
    QJsonParseError parse;
    const QJsonDocument list = QJsonDocument::fromJson(appText.toUtf8(), &parse);
    // An empty text is a purchase of accounts alone. Parsing it reports an error too, so emptiness
    // is tested first, and the loop below then runs over an empty array.
    if (!appText.isEmpty() && (parse.error != QJsonParseError::NoError || !list.isArray())) {
        *why = QStringLiteral("应用列表格式有误");
        return false;
    }
    QSet<int> seen;
    for (const QJsonValue &value : list.array()) {
        const QJsonObject entry = jsonfields::record(value);
        const int appid = jsonfields::number(entry.value("appid"));
        const ShopApp *app = shopApp(appid);
        const ShopPack *pack = app ? shopPack(*app, jsonfields::number(entry.value("packid"))) : nullptr;
        // An app may appear once in an order. Each entry is checked against what the company holds
        // before the order, so two editions of one app in the same list would both pass that
        // check.
        if (!pack || seen.contains(appid)) {
            *why = QStringLiteral("所选应用或配置有误");
            return false;
        }
        seen.insert(appid);
        int heldId = 0;
        QJsonObject held;
        // why receives the refusal, or an empty text when the purchase can join the held row. It
        // is therefore empty again when pricing goes on.
        if (heldApp(c, companyId, QString::fromUtf8(app->name), &heldId, &held)) {
            *why = heldRefusal(*app, *pack, held);
            if (!why->isEmpty())
                return false;
        }
        // Other apps are bought for the whole company, so a count sent with them is ignored and 1
        // is charged.
        int count = 1;
        if (isViewingMachine(appid)) {
            count = jsonfields::number(entry.value("count"));
            if (count < 1) {
                *why = QStringLiteral("请填写购买数量");
                return false;
            }
            // The order's quantity field takes two digits.
            if (count > 99) {
                *why = QStringLiteral("购买数量不能超过99台");
                return false;
            }
            // The contact is demanded when an order is placed, not when a price is asked for, so
            // that the client can show a price before the delivery form has been filled in.
            if (forOrder && (jsonfields::text(entry.value("sname")).trimmed().isEmpty()
                             || !fieldrules::isTelephoneNumber(jsonfields::text(entry.value("sphone")))
                             || jsonfields::text(entry.value("saddress")).trimmed().isEmpty())) {
                *why = QStringLiteral("请填写完整的联系人、电话与配送地址");
                return false;
            }
        }
        // Two machines of edition 241 add 2 * 398000 = 796000 cents. The price comes from the
        // catalogue, and a price sent in the entry would not be looked at.
        price->cents += pack->cents * count;
        // The entry stored with the order is rebuilt from the catalogue's names, titles and units,
        // so the client's versions do not reach the company's records. The contact fields are
        // taken from the client, cut to 200 characters.
        QJsonObject bought{{"appid", appid}, {"name", QString::fromUtf8(app->name)}, {"packid", pack->packid},
                           {"title", QString::fromUtf8(pack->title)}, {"unit", QString::fromUtf8(pack->unit)},
                           {"count", count}};
        for (const char *key : {"sname", "sphone", "saddress"})
            bought.insert(QLatin1String(key), jsonfields::text(entry.value(QLatin1String(key))).left(200));
        price->apps.append(bought);
    }
    return true;
}

// A paid purchase: the accounts join the company's, each app becomes (or
// extends) one of its purchases with the items bought.
bool applyPurchase(DemoConnection &c, const OrderRow &order)
{
    const QJsonObject data = QJsonDocument::fromJson(order.data.toUtf8()).object();
    QSqlQuery query(c.database());
    const int accounts = jsonfields::number(data.value("acount"));
    const QString now = demotime::serverForm(QString::fromLatin1(demotime::fixed(demotime::nowSeconds())));
    // Adds one line to the purchase history of a row. The sort value is the number of lines
    // already there, so the first gets 0 and the next 1. It shares query with the code around it,
    // which ends whatever result that query held.
    auto addItem = [&](int boughtId, const QJsonObject &row) {
        return runQuery(query, QStringLiteral("insert into acbuyitem(boughtid, sort, data) values(?, (select count(*) "
                                              "from acbuyitem where boughtid = ?), ?)"),
                        {boughtId, boughtId, QString::fromUtf8(QJsonDocument(row).toJson(QJsonDocument::Compact))});
    };
    if (accounts > 0) {
        int baseId = 0;
        QJsonObject base;
        // New accounts are added to an existing base row, and without one the purchase fails and
        // is rolled back. This function does not create a base row.
        if (!baseAccounts(c, order.companyId, &baseId, &base))
            return false;
        // Here the order carries the number of added accounts: 10 held and 5 bought make 15.
        const int count = jsonfields::number(base.value("count")) + accounts;
        const bool outright = jsonfields::number(data.value("atype")) == 1;
        base.insert("count", count);
        if (outright) {
            QJsonObject info = jsonfields::record(base.value("buyitemInfo"));
            info.insert("buytype", 1);
            info.insert("title", QStringLiteral("买断"));
            base.insert("buyitemInfo", info);
            base.insert("endtime", QStringLiteral("永久"));
            base.insert("xufei", false);
        }
        base.insert("describe", QStringLiteral("%1个账号，%2").arg(count).arg(outright ? QStringLiteral("买断")
                                                                                       : QStringLiteral("按年付费")));
        if (!runQuery(query, QStringLiteral("update acbought set data = ? where id = ?"),
                      {QString::fromUtf8(QJsonDocument(base).toJson(QJsonDocument::Compact)), baseId})
            || !addItem(baseId, QJsonObject{{"title", QStringLiteral("基础账号")}, {"count", QStringLiteral("%1个").arg(accounts)},
                                            {"buytime", now}, {"sname", QString()}, {"saddress", QString()}}))
            return false;
    }
    for (const QJsonValue &value : jsonfields::list(data.value("apps"))) {
        const QJsonObject app = jsonfields::record(value);
        const QString name = jsonfields::text(app.value("name"));
        // The edition is looked up again in the catalogue by the ids in the order. If the
        // catalogue no longer has it, the paid order fails instead of storing an item nobody can
        // price.
        const ShopApp *shop = shopApp(jsonfields::number(app.value("appid")));
        const ShopPack *pack = shop ? shopPack(*shop, jsonfields::number(app.value("packid"))) : nullptr;
        if (!pack)
            return false;
        const bool outright = boughtOutright(*pack);
        int boughtId = 0;
        QJsonObject held;
        if (heldApp(c, order.companyId, name, &boughtId, &held)) {
            // What is held may have changed since the order was placed: the
            // same rule again, so that nothing is paid for nothing.
            if (!heldRefusal(*shop, *pack, held).isEmpty())
                return false;
            if (!runQuery(query, QStringLiteral("update acbought set data = ? where id = ?"),
                          {QString::fromUtf8(QJsonDocument(heldAfterPurchase(held, app, outright)).toJson(QJsonDocument::Compact)),
                           boughtId}))
                return false;
        } else {
            const bool machine = isViewingMachine(jsonfields::number(app.value("appid")));
            // A machine or a buy-out is stored without an end date and marked as not renewable. An
            // edition sold by the year gets an end one year from today and can be renewed.
            const bool permanent = machine || outright;
            // The first purchase of an app creates its row. The title must be the catalogue name,
            // because heldApp searches by it the next time. The list updownItem is empty, so
            // periodPrice offers this item no edition but the one bought.
            const QJsonObject row{{"title", name},
                                  {"type", 1},
                                  {"ptype", 1},
                                  {"count", jsonfields::number(app.value("count"))},
                                  {"type_name", QStringLiteral("增值服务")},
                                  {"describe", machine
                                                   ? QStringLiteral("%1台").arg(jsonfields::number(app.value("count")))
                                                   : jsonfields::text(app.value("title"))},
                                  {"endtime", permanent ? QStringLiteral("永久") : laterEnd(QString(), 365)},
                                  {"maiduan", permanent},
                                  {"xufei", !permanent},
                                  {"shengpei", false},
                                  {"xiangqing", true},
                                  {"updownItem", QJsonArray()},
                                  {"buyitemInfo", QJsonObject{{"buytype", 0},
                                                              {"packid", jsonfields::number(app.value("packid"))},
                                                              {"title", jsonfields::text(app.value("title"))}}}};
            if (!runQuery(query, QStringLiteral("insert into acbought(scope, staffid, companyid, data) values(1, 0, ?, ?)"),
                          {order.companyId, QString::fromUtf8(QJsonDocument(row).toJson(QJsonDocument::Compact))}))
                return false;
            // The new id has to be taken before addItem runs, since addItem reuses the same query
            // and its insert would replace the last id.
            boughtId = query.lastInsertId().toInt();
        }
        // The history line records this purchase alone: after 3 machines and then 2 more, the new
        // line says "2台", while the row itself counts 5.
        const QJsonObject item{{"title", jsonfields::text(app.value("title"))},
                               {"count", QStringLiteral("%1%2")
                                             .arg(jsonfields::number(app.value("count")))
                                             .arg(jsonfields::text(app.value("unit")))},
                               {"buytime", now},
                               {"sname", jsonfields::text(app.value("sname"))},
                               {"saddress", jsonfields::text(app.value("saddress"))}};
        if (!addItem(boughtId, item))
            return false;
    }
    return true;
}

// Applies one notice: a good signature, the order's amount and an unpaid
// order mark it paid once and apply it; anything else changes nothing. The
// answer is what the provider is told.
QString settle(DemoConnection &c, const Notice &notice)
{
    const QByteArray expected = noticeSignature(notice.order, notice.amount, notice.result).toLatin1();
    const QByteArray given = notice.sign.toLatin1();
    // A comparison that takes as long whatever the first wrong character.
    int difference = expected.size() == given.size() ? 0 : 1;
    for (int i = 0; i < qMin(expected.size(), given.size()); ++i)
        difference |= expected.at(i) ^ given.at(i);
    if (difference != 0)
        return QStringLiteral("fail: signature");
    OrderRow order;
    if (!orderByNumber(c, notice.order, &order))
        return QStringLiteral("fail: order");
    qint64 amount = 0;
    // The comparison is made in cents against the provider's part of the order, without the
    // balance part. An order of 36000 cents with 10000 from the balance expects a notice of
    // 260.00.
    if (!money::parseCents(notice.amount, &amount) || amount != order.cents)
        return QStringLiteral("fail: amount");
    // Covers cancelled orders as well as paid ones: after a cancellation a later "paid" notice no
    // longer counts. A repeated notice ends here too, so the balance is credited once.
    if (order.state != 0)
        return QStringLiteral("fail: settled");
    QSqlQuery query(c.database());
    // A result other than "paid" cancels the order and touches neither balance nor coupon, because
    // nothing was taken from them when the order was placed.
    if (notice.result != QLatin1String("paid")) {
        runQuery(query, QStringLiteral("update acorder set state = 2 where id = ? and state = 0"), {order.id});
        return QStringLiteral("success");
    }
    QString why;
    // If applying fails, the order stays at state 0 since the transaction was rolled back. The
    // provider is told the reason and a later notice can still settle the order.
    return applyPaid(c, order, &why) ? QStringLiteral("success") : QStringLiteral("fail: ") + why;
}

// Late notices that have come due are delivered before anyone looks.
void deliverDue(DemoConnection &c)
{
    // No timer runs for late notices here. One that is due takes effect at the next payment check
    // or the next notice to arrive, the two places that call this function. Due times are compared
    // with the system clock, the same one payprovider/pay uses to set them, and not with the demo
    // clock.
    QSqlQuery query(c.database());
    if (!runQuery(query, QStringLiteral("select rowid, ordernum, amount, result, sign from acnotice where due <= ?"),
                  {QDateTime::currentSecsSinceEpoch()}))
        return;
    // The due rows are copied out first because the loop below writes to the database and reuses
    // query for deleting, which would end a result still being read.
    QList<QPair<qint64, Notice>> due;
    while (query.next())
        due.append({query.value(0).toLongLong(),
                    Notice{query.value(1).toString(), query.value(2).toString(), query.value(3).toString(),
                           query.value(4).toString()}});
    for (const auto &entry : due) {
        // The row is deleted whatever settle answers, so a notice gets one attempt. Should the
        // deletion fail, the next delivery finds the order settled and does not credit it again.
        settle(c, entry.second);
        runQuery(query, QStringLiteral("delete from acnotice where rowid = ?"), {entry.first});
    }
}


// A renewal's price and the days it adds; false for a choice the item
// does not offer.
struct RenewalPrice
{
    qint64 cents = 0;
    // 0 means a change without a new period, and 36500 means bought for good, which applyPaid
    // recognises by this size. The value is stored with the order, so what is applied is what was
    // priced.
    int days = 0;
};

// A year's price of an edition, the base for the other periods. For 203 it is a third of the
// catalogue price: 3 * 478800 = 1436400, because periodPrice charges three years for a buy-out.
// Ids that are not listed cost 60000, which is also the catalogue price of 311.
qint64 packYearCents(int packid)
{
    switch (packid) {
    case 201: return 118800;
    case 202: return 238800;
    case 203: return 478800;
    case 301: return 98000;
    case 302: return 198000;
    default: return 60000;
    }
}

bool periodPrice(const QJsonObject &item, int packid, int buytype, RenewalPrice *price);

// What holds for good takes no period: it would be paid for nothing and
// turn "永久" into a date. A change of its count or edition still may.
bool renewalPrice(const QJsonObject &item, int packid, int buytype, RenewalPrice *price)
{
    // periodPrice comes first since it fills *price, and days is read only when it has succeeded.
    // A permanent item with 10 accounts can thus still go to 15 with buytype -1, which has days 0,
    // but cannot take another year.
    return periodPrice(item, packid, buytype, price) && !(heldForGood(item) && price->days > 0);
}

// The reason is told from the item alone, so this is meant to be called after renewalPrice has
// said no. It does not find out which choice was wrong.
QString renewalRefusal(const QJsonObject &item)
{
    return heldForGood(item) ? QStringLiteral("该服务已永久有效，无需续费") : QStringLiteral("该服务不能这样续费");
}

bool periodPrice(const QJsonObject &item, int packid, int buytype, RenewalPrice *price)
{
    const int ptype = jsonfields::number(item.value("ptype"));
    // This kind has a single offer, one year for 1200.00 yuan, and both selectors must be 0.
    if (ptype == 2) {
        if (packid != 0 || buytype != 0)
            return false;
        *price = RenewalPrice{120000, 365};
        return true;
    }
    // For base accounts packid carries the number of accounts wanted in total, from 1 to 10000.
    if (ptype == 0) {
        if (packid < 1 || packid > 10000)
            return false;
        // No period: a change of the number of accounts, the added ones
        // charged for a year, fewer for nothing.
        if (buytype == -1) {
            *price = RenewalPrice{36000ll * qMax(0, packid - jsonfields::number(item.value("count"))), 0};
            return true;
        }
        if (buytype == 0) {
            *price = RenewalPrice{36000ll * packid, 365};
            return true;
        }
        // The item brings its own least number for a buy-out. All the accounts are charged again
        // at the buy-out price: 30 of them cost 30 * 120000 = 3600000 cents.
        const int least = jsonfields::number(jsonfields::record(item.value("accountInfo")).value("mdmixcount"));
        if (buytype != 1 || packid < least)
            return false;
        *price = RenewalPrice{120000ll * packid, 36500};
        return true;
    }
    // An app can be renewed in the edition it has or in one listed in its updownItem. Anything
    // else is refused, which matters because packYearCents would put a price on an unknown id too.
    bool offered = packid == jsonfields::number(jsonfields::record(item.value("buyitemInfo")).value("packid"));
    for (const QJsonValue &entry : jsonfields::list(item.value("updownItem")))
        offered = offered || jsonfields::number(jsonfields::record(entry).value("packid")) == packid;
    if (!offered)
        return false;
    const qint64 year = packYearCents(packid);
    // No period: a change of configuration, charged the difference of a
    // year's price when it goes up, nothing when it goes down.
    if (buytype == -1) {
        // Going from 201 to 202 costs 238800 - 118800 = 120000 cents, and going back costs 0. The
        // time left on the item does not enter into the price.
        const qint64 now =
            packYearCents(jsonfields::number(jsonfields::record(item.value("buyitemInfo")).value("packid")));
        *price = RenewalPrice{qMax<qint64>(0, year - now), 0};
        return true;
    }
    // The added 6, 2 and 1 round the division to the nearest cent: for a year at 98000 a month is
    // 98006 / 12 = 8167, where plain division would give 8166. The day counts have to be ones
    // periodEnd knows, or the end would be counted in days instead of months.
    switch (buytype) {
    case 0: *price = RenewalPrice{year, 365}; return true;
    case 1: *price = RenewalPrice{year * 3, 36500}; return true;
    case 2: *price = RenewalPrice{(year + 6) / 12, 30}; return true;
    case 3: *price = RenewalPrice{(year + 2) / 4, 91}; return true;
    case 4: *price = RenewalPrice{(year + 1) / 2, 182}; return true;
    case 5: *price = RenewalPrice{year * 2, 730}; return true;
    default: return false;
    }
}

// The bought item id of the caller in the order's range: type 0 the
// company's (for those who may buy for it), 1 the caller's own.
bool boughtItem(DemoConnection &c, const QVariantMap &user, int type, int id, QJsonObject *item, QString *why)
{
    QSqlQuery query(c.database());
    bool ok = false;
    // The company's items need right 5 and are searched under the caller's company. The caller's
    // own need no right and are searched under their staff id. A type other than 0 or 1 leaves ok
    // false and is answered like an item that does not exist.
    if (type == 0) {
        if (!hasRight(c, user, 5)) {
            *why = QStringLiteral("您当前没有权限购买或续费公司服务，请联系管理员开通权限！");
            return false;
        }
        ok = runQuery(query, QStringLiteral("select data from acbought where id = ? and scope = 1 and companyid = ?"),
                      {id, user.value("companyid").toInt()});
    } else if (type == 1) {
        ok = runQuery(query, QStringLiteral("select data from acbought where id = ? and scope = 0 and staffid = ?"),
                      {id, user.value("id").toInt()});
    }
    if (!ok || !query.next()) {
        *why = QStringLiteral("该服务不存在");
        return false;
    }
    *item = QJsonDocument::fromJson(query.value(0).toString().toUtf8()).object();
    return true;
}

// A renewal order as the client sends it, checked against the server's
// own price, the balance and the coupon.
struct RenewalOrder
{
    int boughtId = 0;
    int type = 0;
    int payType = 0;
    int packid = 0;
    int buytype = 0;
    // Taken from the client, then compared with the server's own sum. After a successful check it
    // is the amount the provider is asked for, and 0 when balance and coupon cover the price.
    qint64 total = 0;      // what is left to pay
    qint64 fmoney = 0;     // from the balance
    int couponId = 0;
    RenewalPrice price;
};

bool checkedRenewal(DemoConnection &c, const QVariantMap &user, const std::function<QString(const char *)> &field,
                    RenewalOrder *order, QString *why)
{
    // Reads a required whole number. A missing or malformed one makes the whole order invalid
    // instead of counting as 0, which would be a real choice for buytype, paytype and type.
    // Negative numbers pass, as buytype needs -1.
    auto whole = [&](const char *key, int *out) {
        bool ok = false;
        *out = field(key).toInt(&ok);
        return ok;
    };
    int ordtype = 0;
    if (!whole("ordtype", &ordtype) || ordtype != 3 || !whole("type", &order->type) || !whole("buyitemid", &order->boughtId)
        || !whole("packid", &order->packid) || !whole("buytype", &order->buytype) || !whole("paytype", &order->payType)
        || (order->payType != 0 && order->payType != 1)) {
        *why = QStringLiteral("订单参数有误");
        return false;
    }
    QJsonObject item;
    // The item comes before the price because the price depends on its count, its edition and
    // whether it is permanent. boughtItem has already set the reason when it fails.
    if (!boughtItem(c, user, order->type, order->boughtId, &item, why))
        return false;
    if (!renewalPrice(item, order->packid, order->buytype, &order->price)) {
        *why = renewalRefusal(item);
        return false;
    }
    if (!money::parseCents(field("total_fee"), &order->total) || order->total < 0) {
        *why = QStringLiteral("支付金额有误");
        return false;
    }
    const QString fmoney = field("fmoney");
    // A null text means that no balance part was sent, and fmoney stays 0. A text that is there
    // has to be a proper amount that is not negative, since a negative one would raise the total
    // and credit the balance.
    if (!fmoney.isNull() && (!money::parseCents(fmoney, &order->fmoney) || order->fmoney < 0)) {
        *why = QStringLiteral("房币金额有误");
        return false;
    }
    // An early check for a clear message. It reserves nothing, so applyPaid looks at the balance
    // once more when the order is paid.
    if (order->fmoney > balanceOf(c, user.value("id").toInt())) {
        *why = QStringLiteral("房币余额不足");
        return false;
    }
    qint64 couponCents = 0;
    const QString coupon = field("couponids");
    if (!coupon.isNull()) {
        bool ok = false;
        order->couponId = coupon.toInt(&ok);
        QSqlQuery query(c.database());
        // A coupon has to belong to the caller and be unused. It is only looked up here; marking
        // it used is left to applyPaid, so an abandoned order does not consume it.
        if (!ok || !runQuery(query, QStringLiteral("select price, manprice from accoupon where id = ? and staffid = ? "
                                                   "and used = 0"),
                             {order->couponId, user.value("id").toInt()})
            || !query.next()) {
            *why = QStringLiteral("优惠券不可用");
            return false;
        }
        const qint64 threshold = query.value(1).toLongLong();
        // A threshold of 0 means no minimum. For a price of 36000 cents the coupon "满300减50" has a
        // threshold of 30000 and takes off 5000. The threshold is compared with the full price,
        // before the balance part is taken off.
        if (threshold == 0 || threshold <= order->price.cents)
            couponCents = query.value(0).toLongLong();
    }
    // A price of 120000 with 20000 from the balance and a coupon of 5000 leaves 95000, so the
    // client must have sent a total of 950.00. A coupon larger than the rest brings it to 0, not
    // below.
    const qint64 due = qMax<qint64>(0, order->price.cents - order->fmoney - couponCents);
    if (order->fmoney > order->price.cents || due != order->total) {
        *why = QStringLiteral("支付金额与服务器计算的价格不符，请重新计算");
        return false;
    }
    return true;
}

// Gives each staff member present at that time the same three coupons. writeOnce guards the step
// by its name, and a failed insert returns false with the reason in *error.
bool prepareCoupons(DemoConnection &c, QString *error)
{
    return writeOnce(c, "democoupons", error, [&] {
        QSqlQuery staff(c.database());
        if (!runQuery(staff, QStringLiteral("select id from staff"), {}, error))
            return false;
        // The ids are collected before the inserts begin, so that no result over staff is still
        // open while coupons are written.
        QList<int> ids;
        while (staff.next())
            ids << staff.value(0).toInt();
        QSqlQuery query(c.database());
        for (int id : qAsConst(ids)) {
            // The inner pair is the coupon's value and the least price it asks for, both in cents:
            // {5000, 30000} takes 50.00 off from 300.00 on, and a second number of 0 asks for no
            // minimum.
            const QList<QPair<QString, QPair<qint64, qint64>>> coupons{
                {QStringLiteral("无门槛20元券"), {2000, 0}},
                {QStringLiteral("满300减50"), {5000, 30000}},
                {QStringLiteral("满5000减800"), {80000, 500000}}};
            for (const auto &coupon : coupons) {
                if (!runQuery(query, QStringLiteral("insert into accoupon(staffid, name, price, manprice) values(?,?,?,?)"),
                              {id, coupon.first, coupon.second.first, coupon.second.second}, error))
                    return false;
            }
        }
        return true;
    });
}


// The balance part and the coupon of an order as sent, checked against the
// price; what is left to pay in *due.
bool balanceAndCoupon(DemoConnection &c, const QVariantMap &user, const std::function<QString(const char *)> &field,
                      qint64 price, qint64 *fmoney, int *couponId, qint64 *due, QString *why)
{
    *fmoney = 0;
    *couponId = 0;
    // As in a renewal, a missing field leaves the balance part at 0 and a missing coupon leaves
    // its id at 0, which applyPaid reads as no coupon.
    const QString balance = field("fmoney");
    if (!balance.isNull() && (!money::parseCents(balance, fmoney) || *fmoney < 0)) {
        *why = QStringLiteral("房币金额有误");
        return false;
    }
    // Limiting the balance part to the price as well keeps the subtraction below from hiding an
    // excess: with a price of 10000 and 15000 sent, *due would be 0 and the balance would still
    // lose 15000.
    if (*fmoney > balanceOf(c, user.value("id").toInt()) || *fmoney > price) {
        *why = QStringLiteral("房币余额不足或超过应付金额");
        return false;
    }
    qint64 couponCents = 0;
    const QString coupon = field("couponids");
    if (!coupon.isNull()) {
        bool ok = false;
        *couponId = coupon.toInt(&ok);
        QSqlQuery query(c.database());
        if (!ok || !runQuery(query, QStringLiteral("select price, manprice from accoupon where id = ? and staffid = ? "
                                                   "and used = 0"),
                             {*couponId, user.value("id").toInt()})
            || !query.next()) {
            *why = QStringLiteral("优惠券不可用");
            return false;
        }
        const qint64 threshold = query.value(1).toLongLong();
        if (threshold == 0 || threshold <= price)
            couponCents = query.value(0).toLongLong();
    }
    *due = qMax<qint64>(0, price - *fmoney - couponCents);
    return true;
}

// The prefix, 14 digits of UTC time and 6 random hex digits. The random tail separates orders made
// in the same second, and the column is unique, so a number that did repeat would make the insert
// fail. These characters need no escaping in the pay address.
QString orderNumber(const char *prefix)
{
    return QStringLiteral("%1%2%3")
        .arg(QLatin1String(prefix), QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")),
             randomHex(3));
}

// Places an order for new services. With page true it stores the order unpaid and answers with the
// payment page. With page false it is for orders that balance and coupon cover in full, and these
// are applied at once.
Reply newPurchase(DemoConnection &c, const QVariantMap &user, const Request &r, bool page,
                  const std::function<QString(const char *)> &field)
{
    // A window shows HTML and the other callers expect the usual reply, so the same reason is
    // wrapped in one of two ways. It is escaped for the page only.
    auto refuse = [&](const QString &why) {
        return page ? htmlPage(QStringLiteral("订单有误"), QStringLiteral("<p>%1</p>").arg(html(why))) : refused(why);
    };
    if (!hasRight(c, user, 5))
        return refuse(QStringLiteral("您当前没有权限购买或续费公司服务，请联系管理员开通权限！"));
    bool ok = false, accountsOk = false;
    const int atype = field("atype").toInt(&ok);
    const int accounts = field("acount").toInt(&accountsOk);
    PurchasePrice price;
    QString why;
    // why stays empty when one of the plain fields is at fault, because purchasePrice is then not
    // reached, and the general text is used instead.
    if (field("type") != QLatin1String("0") || !ok || !accountsOk
        || !purchasePrice(c, user.value("companyid").toInt(), atype, accounts, field("app"), true, &price, &why))
        return refuse(why.isEmpty() ? QStringLiteral("订单参数有误") : why);
    if (price.cents <= 0)
        return refuse(QStringLiteral("请选择要购买的服务"));
    qint64 fmoney = 0, due = 0, total = 0;
    int couponId = 0;
    if (!balanceAndCoupon(c, user, field, price.cents, &fmoney, &couponId, &due, &why))
        return refuse(why);
    // The client's total is just a cross-check: it must equal what the server worked out, and due
    // is what gets stored. A client with an outdated price is asked to calculate again.
    if (!money::parseCents(field("total_fee"), &total) || total != due)
        return refuse(QStringLiteral("支付金额与服务器计算的价格不符，请重新计算"));
    const int payType = field("paytype").toInt();
    // The window's own token lets softpack/pay find this order later. An order without a window
    // gets a random one, since the column is unique and a fixed filler would clash with the second
    // such order.
    const QString token = page ? field("token") : randomHex(16);
    // Each way takes only its own kind of order: the page needs an amount to pay, and the direct
    // way needs none to be left. Otherwise an order could be applied with money still owed.
    if (page && (due == 0 || !validToken(token)))
        return refuse(QStringLiteral("没有需要支付的金额或缺少支付窗口标识"));
    if (!page && due != 0)
        return refuse(QStringLiteral("该订单需要在支付页面付款"));
    const QString number = orderNumber("GM");
    // These keys are what applyPurchase reads back once the order is paid, which may be much
    // later. The apps are the checked entries of purchasePrice, not the text the client sent.
    const QJsonObject data{{"acount", accounts}, {"atype", atype}, {"apps", price.apps}};
    QSqlQuery sql(c.database());
    // The unique token makes the insert fail when the same window orders a second time, for
    // instance after a reload, so one window stands for one order.
    if (!runQuery(sql, QStringLiteral("insert into acorder(ordernum, token, staffid, companyid, kind, cents, credit, "
                                      "paytype, packid, state, time, fmoney, couponid, boughtid, days, data) "
                                      "values(?,?,?,?,'buy',?,0,?,0,0,?,?,?,0,0,?)"),
                  {number, token, user.value("id").toInt(), user.value("companyid").toInt(), due, payType == 1 ? 1 : 0,
                   QString::fromLatin1(demotime::fixed(demotime::nowSeconds())), fmoney, couponId,
                   QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact))}))
        return refuse(QStringLiteral("该支付窗口已下过单"));
    if (!page) {
        OrderRow row;
        QString fault;
        // With nothing left to pay no provider's notice will come, so the order is applied here.
        // It is read back first because applyPaid needs the id the database gave it. If applying
        // fails, the balance and coupon are unchanged.
        if (!orderByNumber(c, number, &row) || !applyPaid(c, row, &fault))
            return refused(QStringLiteral("下单失败，房币余额或优惠券已变化，请重新计算"));
        return done(true);
    }
    const QString payAddress = requestRoot(r) + QStringLiteral("payprovider/page?order=") + number;
    QString items;
    if (accounts > 0)
        items += QStringLiteral("<li>基础账号 %1 个（%2）</li>").arg(accounts).arg(atype == 1 ? QStringLiteral("买断")
                                                                                           : QStringLiteral("年付"));
    for (const QJsonValue &value : price.apps) {
        const QJsonObject app = jsonfields::record(value);
        items += QStringLiteral("<li>%1：%2 × %3</li>")
                     .arg(html(jsonfields::text(app.value("name"))), html(jsonfields::text(app.value("title"))),
                          QString::number(jsonfields::number(app.value("count"))));
    }
    // The texts are filled in by one arg call, so a percent sign in a title or phone number is not
    // taken for a placeholder. The amount shown is the provider's part, with the balance part next
    // to it.
    return htmlPage(QStringLiteral("Domora充值"),
                    QStringLiteral("<p>账户：%1</p><ul>%2</ul><p>支付金额：<span class=\"amount\" id=\"amount\">¥ %3</span>"
                                   "（房币抵扣 ¥ %4）</p><p>支付方式：%5</p><p>订单号：<span id=\"order\">%6</span></p>"
                                   "<p><img id=\"qr\" width=\"200\" height=\"200\" src=\"%7\" alt=\"支付二维码\"></p>"
                                   "<p>请用手机扫码支付，或 <a id=\"paylink\" href=\"%8\">在本窗口中支付</a>。"
                                   "支付完成后关闭本窗口。</p>")
                        .arg(html(user.value("phone").toString()), items, money::centsText(due), money::centsText(fmoney),
                             payType == 1 ? QStringLiteral("微信支付") : QStringLiteral("支付宝"), html(number),
                             qrPicture(payAddress), html(payAddress)));
}

// A button of the provider's page as a small form of its own. The id is built from result and
// delay, giving "paid0", "paid10" and "cancelled0" for the three buttons, so they stay distinct on
// the page. result goes in unescaped and must be a fixed word from the caller.
QString orderForm(const QString &root, const QString &order, const QString &result, const QString &label, int delay)
{
    return QStringLiteral("<form method=\"post\" action=\"%1payprovider/pay\" style=\"display:inline\">"
                          "<input type=\"hidden\" name=\"order\" value=\"%2\">"
                          "<input type=\"hidden\" name=\"result\" value=\"%3\">"
                          "<input type=\"hidden\" name=\"delay\" value=\"%4\">"
                          "<button type=\"submit\" id=\"%3%4\">%5</button></form>")
        .arg(html(root), html(order), result, QString::number(delay), html(label));
}

} // namespace
} // namespace payments

// Creates the tables when they are missing and can run again on a filled database. It has to run
// before the routes are used, and the coupons come last because they are inserted into a table
// made here.
bool DemoCompany::Private::preparePayments(DemoConnection &connection, QString *error)
{
    QSqlQuery query(connection.database());
    // The code relies on two unique columns of acorder: ordernum identifies an order to the
    // provider, and token limits a payment window to one order. The defaults from fmoney to days
    // serve top-ups, whose insert leaves those columns out.
    const QStringList tables{
        QStringLiteral("create table if not exists acorder(id integer primary key autoincrement, ordernum text unique, "
                       "token text unique, staffid int, companyid int, kind text, cents int, credit int, "
                       "paytype int, packid int, state int, time text, fmoney int default 0, "
                       "couponid int default 0, boughtid int default 0, days int default 0, data text)"),
        QStringLiteral("create table if not exists acnotice(ordernum text, amount text, result text, sign text, "
                       "due int)"),
        QStringLiteral("create table if not exists acbalance(staffid int primary key, cents int)"),
        QStringLiteral("create table if not exists acaddress(staffid int primary key, sname text, sphone text, "
                       "saddress text)"),
        QStringLiteral("create table if not exists accoupon(id integer primary key autoincrement, staffid int, "
                       "name text, price int, manprice int, used int default 0)"),
    };
    for (const QString &sql : tables) {
        if (!runQuery(query, sql, {}, error))
            return false;
    }
    return payments::prepareCoupons(connection, error);
}

void DemoCompany::Private::installPayments(StandinServer &server)
{
    using namespace payments;

    memberRoute(server, "service/rechargepriceposts", [](DemoConnection &, const QVariantMap &, const Request &) {
        QJsonArray list;
        for (const Package &p : kPackages) {
            qint64 cents = 0;
            // The price goes to the client as a number in yuan, but through the same parsing that
            // prices the order, so the amount shown and the amount demanded come from one source.
            money::parseCents(QString::fromLatin1(p.pay), &cents);
            list.append(QJsonObject{{"id", p.id},
                                    {"price", p.price},
                                    {"discountprice", double(cents) / 100.0},
                                    {"zhekou", p.zhekou}});
        }
        return done(list);
    });

    // The payment page of a top-up: the order is made here, unpaid, priced
    // by the server; the window's token names it for the payment check.
    memberRoute(server, "service/accountrecharge", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        const QUrlQuery query(QString::fromUtf8(r.query));
        // Decodes the value fully, so that an escaped character in the address arrives as the
        // character itself. A missing key gives an empty text, which the checks below refuse.
        auto value = [&](const char *key) { return query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded); };
        const QString type = value("type");
        const QString token = value("token");
        bool ok = false;
        const Package *package = packageOf(value("packid").toInt(&ok));
        qint64 sent = 0, due = 0;
        if (!ok || !package)
            return htmlPage(QStringLiteral("订单有误"), QStringLiteral("<p>充值套餐不存在。</p>"));
        money::parseCents(QString::fromLatin1(package->pay), &due);
        // The amount paid comes from the table of packages. What the client sent has to equal it,
        // so a changed total_fee leads to an error page and not to a cheaper top-up.
        if (!money::parseCents(value("total_fee"), &sent) || sent != due)
            return htmlPage(QStringLiteral("订单有误"), QStringLiteral("<p>支付金额与套餐不符，请重新下单。</p>"));
        if (type != QLatin1String("0") && type != QLatin1String("1"))
            return htmlPage(QStringLiteral("订单有误"), QStringLiteral("<p>支付方式有误。</p>"));
        if (!validToken(token))
            return htmlPage(QStringLiteral("订单有误"), QStringLiteral("<p>缺少支付窗口标识。</p>"));
        QSqlQuery sql(c.database());
        const QString order = QStringLiteral("CZ%1%2")
                                  .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")))
                                  .arg(randomHex(3));
        QString error;
        // The order stores both amounts: for package 3, cents is 80000 and credit is 100 * 1000 =
        // 100000. The credit reaches the balance only when settle applies the order. A second
        // order with the same token fails on the unique column.
        if (!runQuery(sql, QStringLiteral("insert into acorder(ordernum, token, staffid, companyid, kind, cents, credit, "
                                          "paytype, packid, state, time) values(?,?,?,?,'recharge',?,?,?,?,0,?)"),
                      {order, token, user.value("id").toInt(), user.value("companyid").toInt(), due,
                       qint64(package->price) * 100, type.toInt(), package->id,
                       QString::fromLatin1(demotime::fixed(demotime::nowSeconds()))},
                      &error))
            return htmlPage(QStringLiteral("订单有误"), QStringLiteral("<p>该支付窗口已下过单，请重新打开支付窗口。</p>"));
        const QString root = requestRoot(r);
        const QString payAddress = root + QStringLiteral("payprovider/page?order=") + order;
        const QString body =
            QStringLiteral("<p>充值账户：%1</p><p>支付金额：<span class=\"amount\" id=\"amount\">¥ %2</span></p>"
                           "<p>支付方式：%3</p><p>订单号：<span id=\"order\">%4</span></p>"
                           "<p><img id=\"qr\" width=\"200\" height=\"200\" src=\"%5\" alt=\"支付二维码\"></p>"
                           "<p>请用手机扫码支付，或 <a id=\"paylink\" href=\"%6\">在本窗口中支付</a>。"
                           "支付完成后关闭本窗口。</p>")
                .arg(html(user.value("phone").toString()), money::centsText(due),
                     type == QLatin1String("1") ? QStringLiteral("微信支付") : QStringLiteral("支付宝"), html(order),
                     qrPicture(payAddress), html(payAddress));
        return htmlPage(QStringLiteral("Domora充值"), body);
    });


    memberRoute(server, "app/couponposts", [](DemoConnection &c, const QVariantMap &user, const Request &) {
        QSqlQuery query(c.database());
        // Spent coupons are left out, so what the client is offered matches what checkedRenewal
        // and balanceAndCoupon accept. Values go out in yuan, 2000 cents as 20.
        if (!runQuery(query, QStringLiteral("select id, name, price, manprice from accoupon where staffid = ? and used = 0 "
                                            "order by id"),
                      {user.value("id").toInt()}))
            return failed(QStringLiteral("读取失败"));
        QJsonArray list;
        while (query.next())
            list.append(QJsonObject{{"id", query.value(0).toInt()},
                                    {"name", query.value(1).toString()},
                                    {"price", double(query.value(2).toLongLong()) / 100.0},
                                    {"manprice", double(query.value(3).toLongLong()) / 100.0}});
        return done(list);
    });

    // The price of a renewal or configuration change.
    memberRoute(server, "softpack/xcomputing", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        bool ok = false;
        const int id = r.field(QStringLiteral("id")).toInt(&ok);
        // Unlike the id, these two are not tested for being numbers: a missing one becomes 0, and
        // buytype 0 stands for a year. This route just quotes a price, and the order itself reads
        // them strictly.
        const int packid = r.field(QStringLiteral("packid")).toInt();
        const int buytype = r.field(QStringLiteral("buytype")).toInt();
        QJsonObject item;
        QString why;
        // The item's own range decides: the company's first, else the caller's.
        if (!ok || (!boughtItem(c, user, 0, id, &item, &why) && !boughtItem(c, user, 1, id, &item, &why)))
            return refused(why.isEmpty() ? QStringLiteral("该服务不存在") : why);
        RenewalPrice price;
        if (!renewalPrice(item, packid, buytype, &price))
            return refused(renewalRefusal(item));
        return done(QJsonObject{{"price", double(price.cents) / 100.0}, {"days", price.days}});
    });


    memberRoute(server, "softpack/packindex", [](DemoConnection &c, const QVariantMap &user, const Request &) {
        if (!hasRight(c, user, 5))
            return refused(QStringLiteral("您当前没有权限购买或续费公司服务，请联系管理员开通权限！"));
        QJsonArray apps;
        for (const ShopApp &app : shopApps()) {
            QJsonArray packs;
            for (const ShopPack &pack : app.packs)
                packs.append(QJsonObject{{"packid", pack.packid},
                                         {"title", QString::fromUtf8(pack.title)},
                                         {"describe", QString::fromUtf8(pack.describe)},
                                         {"price", double(pack.cents) / 100.0},
                                         {"unit", QString::fromUtf8(pack.unit)}});
            apps.append(QJsonObject{{"appid", app.appid},
                                    {"name", QString::fromUtf8(app.name)},
                                    {"desurl", QStringLiteral("https://www.example.com/apps/%1").arg(app.appid)},
                                    {"title", QString::fromUtf8(app.title)},
                                    {"remark", QString::fromUtf8(app.remark)},
                                    {"showpack", app.showpack},
                                    {"packitem", packs}});
        }
        int baseId = 0;
        QJsonObject base;
        // The result is not tested: without a base row, base stays empty and the account figures
        // below are read from an empty object.
        baseAccounts(c, user.value("companyid").toInt(), &baseId, &base);
        // The client gets the terms for accounts, the catalogue, and what the company has now, so
        // it can tell whether a buy-out would reach the minimum before asking for a price.
        return done(QJsonObject{
            {"basepack", QJsonObject{{"mdmixcount", kLeastOutright},
                                     {"nfdescribe", QStringLiteral("按年付费：每个账号每年 360.00 元")},
                                     {"mddescribe", QStringLiteral("买断：账户总数至少 %1 个，每个账号 1200.00 元").arg(kLeastOutright)},
                                     {"nfurl", QStringLiteral("https://www.example.com/standard/year")},
                                     {"mdurl", QStringLiteral("https://www.example.com/standard/outright")}}},
            {"apppack", apps},
            {"acount", jsonfields::number(base.value("count"))},
            {"atype", jsonfields::number(jsonfields::record(base.value("buyitemInfo")).value("buytype"))}});
    });

    memberRoute(server, "softpack/computing", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        if (!hasRight(c, user, 5))
            return refused(QStringLiteral("您当前没有权限购买或续费公司服务，请联系管理员开通权限！"));
        bool ok = false, accountsOk = false;
        const int atype = r.field(QStringLiteral("atype")).toInt(&ok);
        const int accounts = r.field(QStringLiteral("acount")).toInt(&accountsOk);
        PurchasePrice price;
        QString why;
        // Priced as the order is: a company purchase ("type" 0) only.
        if (r.field(QStringLiteral("type")) != QLatin1String("0") || !ok || !accountsOk
            || !purchasePrice(c, user.value("companyid").toInt(), atype, accounts, r.field(QStringLiteral("app")), false,
                              &price, &why))
            return refused(why.isEmpty() ? QStringLiteral("参数有误") : why);
        // price already includes chajia, so the client must not add the two. The date is a year
        // from today, the end a new yearly purchase would get.
        return done(QJsonObject{{"price", double(price.cents) / 100.0},
                                {"chajia", double(price.chajia) / 100.0},
                                {"date", laterEnd(QString(), 365)}});
    });

    // The last delivery address of viewing machines, and a new one.
    memberRoute(server, "softpack/lastaddress", [](DemoConnection &c, const QVariantMap &user, const Request &) {
        QSqlQuery query(c.database());
        if (runQuery(query, QStringLiteral("select sname, sphone, saddress from acaddress where staffid = ?"),
                     {user.value("id").toInt()})
            && query.next())
            return done(QJsonObject{{"name", query.value(0).toString()},
                                    {"phone", query.value(1).toString()},
                                    {"address", query.value(2).toString()}});
        // Without a stored address the form starts with the caller's own name and phone, and with
        // an empty delivery address.
        return done(QJsonObject{{"name", user.value("name").toString()},
                                {"phone", user.value("phone").toString()},
                                {"address", QString()}});
    });
    memberRoute(server, "softpack/addaddress", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        const QString name = r.field(QStringLiteral("name")).trimmed();
        const QString tel = r.field(QStringLiteral("phone"));
        const QString address = r.field(QStringLiteral("address")).trimmed();
        // An empty phone is caught here to get the general message about incomplete fields. A
        // phone that is there but malformed gets the more exact text of telephoneProblem below.
        if (fieldrules::isBlank(name) || fieldrules::characterCount(name) > 30 || tel.isEmpty() || fieldrules::isBlank(address) || fieldrules::characterCount(address) > 200)
            return refused(QStringLiteral("请填写完整的联系人、电话与配送地址"));
        const QString telProblem = fieldrules::telephoneProblem(QStringLiteral("联系电话"), tel);
        if (!telProblem.isEmpty())
            return refused(telProblem);
        QSqlQuery query(c.database());
        // staffid is the primary key, so the new address replaces the former one and one address
        // is kept for each person.
        if (!runQuery(query, QStringLiteral("insert or replace into acaddress(staffid, sname, sphone, saddress) "
                                            "values(?,?,?,?)"),
                      {user.value("id").toInt(), name, tel, address}))
            return failed(QStringLiteral("保存失败"));
        return done();
    });

    // A renewal: its payment page (GET, something to pay), or the order that
    // balance and coupon cover (POST).
    memberRoute(server, "service/buygoods", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        const bool page = r.method == "GET";
        const QUrlQuery query(QString::fromUtf8(r.query));
        // Lets the checks below read an order in one way, whether it came in the address of a page
        // or in a posted form.
        const std::function<QString(const char *)> field = [&](const char *key) {
            if (page) {
                const QString name = QLatin1String(key);
                // A missing item is returned as a null text on purpose: checkedRenewal and
                // balanceAndCoupon take null for "not sent" in fmoney and couponids, while a text
                // that is present must be valid.
                return query.hasQueryItem(name) ? query.queryItemValue(name, QUrl::FullyDecoded) : QString();
            }
            return r.field(QLatin1String(key));
        };
        // "0" is a purchase of something new and is handled completely by newPurchase. Whatever
        // else is sent goes on to checkedRenewal, which accepts 3 alone.
        if (field("ordtype") == QLatin1String("0"))
            return newPurchase(c, user, r, page, field);
        RenewalOrder order;
        QString why;
        if (!checkedRenewal(c, user, field, &order, &why))
            return page ? htmlPage(QStringLiteral("订单有误"), QStringLiteral("<p>%1</p>").arg(html(why))) : refused(why);
        const QString number = QStringLiteral("XF%1%2")
                                   .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")))
                                   .arg(randomHex(3));
        const QString token = page ? field("token") : randomHex(16);
        // The same split as for purchases: a page needs an amount and a proper token, a posted
        // order must have nothing left to pay.
        if (page && (order.total == 0 || !validToken(token)))
            return htmlPage(QStringLiteral("订单有误"), QStringLiteral("<p>没有需要支付的金额或缺少支付窗口标识。</p>"));
        if (!page && order.total != 0)
            return refused(QStringLiteral("该订单需要在支付页面付款"));
        QSqlQuery sql(c.database());
        // The number of days is stored with the order, so the item later gets the period that was
        // priced. The credit is 0 because a renewal takes from the balance and does not fill it.
        if (!runQuery(sql, QStringLiteral("insert into acorder(ordernum, token, staffid, companyid, kind, cents, credit, "
                                          "paytype, packid, state, time, fmoney, couponid, boughtid, days) "
                                          "values(?,?,?,?,'renew',?,0,?,?,0,?,?,?,?,?)"),
                      {number, token, user.value("id").toInt(), user.value("companyid").toInt(), order.total,
                       order.payType, order.packid, QString::fromLatin1(demotime::fixed(demotime::nowSeconds())),
                       order.fmoney, order.couponId, order.boughtId, order.price.days}))
            return page ? htmlPage(QStringLiteral("订单有误"), QStringLiteral("<p>该支付窗口已下过单。</p>"))
                        : failed(QStringLiteral("下单失败"));
        if (!page) {
            OrderRow row;
            QString fault;
            // Applied at once without a notice, as for a purchase that needs no provider. Balance
            // and coupon were checked a moment ago, and a false here mostly means that another
            // order used them in between.
            if (!orderByNumber(c, number, &row) || !applyPaid(c, row, &fault))
                return refused(QStringLiteral("下单失败，房币余额或优惠券已变化，请重新计算"));
            return done(true);
        }
        const QString root = requestRoot(r);
        const QString payAddress = root + QStringLiteral("payprovider/page?order=") + number;
        // The subject is the client's own text, escaped and shown, and nothing is priced or stored
        // by it.
        return htmlPage(QStringLiteral("Domora充值"),
                        QStringLiteral("<p>账户：%1</p><p>商品：%2</p><p>支付金额：<span class=\"amount\" id=\"amount\">¥ %3</span>"
                                       "（房币抵扣 ¥ %4）</p><p>支付方式：%5</p><p>订单号：<span id=\"order\">%6</span></p>"
                                       "<p><img id=\"qr\" width=\"200\" height=\"200\" src=\"%7\" alt=\"支付二维码\"></p>"
                                       "<p>请用手机扫码支付，或 <a id=\"paylink\" href=\"%8\">在本窗口中支付</a>。"
                                       "支付完成后关闭本窗口。</p>")
                            .arg(html(user.value("phone").toString()), html(field("subject")),
                                 money::centsText(order.total), money::centsText(order.fmoney),
                                 order.payType == 1 ? QStringLiteral("微信支付") : QStringLiteral("支付宝"), html(number),
                                 qrPicture(payAddress), html(payAddress)));
    });

    // The provider's pay page, which the QR code leads to.
    server.setHandler(QStringLiteral("payprovider/page"), [p = this](const Request &r) {
        const QString order = QUrlQuery(QString::fromUtf8(r.query)).queryItemValue(QStringLiteral("order"));
        return p->withDb([&](DemoConnection &c) {
            QSqlQuery query(c.database());
            if (!runQuery(query, QStringLiteral("select cents, state from acorder where ordernum = ?"), {order})
                || !query.next())
                return htmlPage(QStringLiteral("模拟支付"), QStringLiteral("<p>订单不存在。</p>"));
            // Paid and cancelled orders no longer get buttons. An order whose late notice is still
            // waiting has state 0 and is shown as payable, because this page does not deliver due
            // notices.
            if (query.value(1).toInt() != 0)
                return htmlPage(QStringLiteral("模拟支付"), QStringLiteral("<p>该订单已处理。</p>"));
            const QString root = requestRoot(r);
            // The amount is the provider's part as stored, and the order number is escaped because
            // it comes from the address. The three forms differ in result and delay only.
            return htmlPage(QStringLiteral("模拟支付"),
                        QStringLiteral("<p>订单号：%1</p><p>金额：<span class=\"amount\">¥ %2</span></p><p>%3%4%5</p>")
                            .arg(html(order), money::centsText(query.value(0).toLongLong()),
                                 orderForm(root, order, QStringLiteral("paid"), QStringLiteral("支付"), 0),
                                 orderForm(root, order, QStringLiteral("paid"), QStringLiteral("支付（通知延迟10秒）"), 10),
                                 orderForm(root, order, QStringLiteral("cancelled"), QStringLiteral("取消"), 0)));
        });
    });
    // Paying on the provider's page: the provider signs its notice and sends
    // it to the server, at once or late.
    server.setHandler(QStringLiteral("payprovider/pay"), [p = this](const Request &r) {
        const QString order = r.field(QStringLiteral("order"));
        // The result is reduced to two words, so what gets signed is one of them whatever was
        // posted. Anything but "paid" counts as a cancellation.
        const QString result = r.field(QStringLiteral("result")) == QLatin1String("paid") ? QStringLiteral("paid")
                                                                                          : QStringLiteral("cancelled");
        // The delay is held between 0 and 600 seconds, and a text that is not a number gives 0,
        // which means at once.
        const int delay = qBound(0, r.field(QStringLiteral("delay")).toInt(), 600);
        return p->withDb([&](DemoConnection &c) {
            QSqlQuery query(c.database());
            if (!runQuery(query, QStringLiteral("select cents from acorder where ordernum = ?"), {order})
                || !query.next())
                return htmlPage(QStringLiteral("模拟支付"), QStringLiteral("<p>订单不存在。</p>"));
            // The amount is read from the order and not from the form. settle turns this text back
            // into cents and compares it with the same column, so both must use the money helpers.
            const QString amount = money::centsText(query.value(0).toLongLong());
            const Notice notice{order, amount, result, noticeSignature(order, amount, result)};
            // A late notice is signed now and stored complete, so it passes through settle later
            // just as one delivered at once. The order stays unpaid until then, although the page
            // already reports the payment.
            if (delay > 0) {
                runQuery(query, QStringLiteral("insert into acnotice(ordernum, amount, result, sign, due) "
                                               "values(?,?,?,?,?)"),
                         {notice.order, notice.amount, notice.result, notice.sign,
                          QDateTime::currentSecsSinceEpoch() + delay});
                return htmlPage(QStringLiteral("模拟支付"), QStringLiteral("<p>已付款，到账通知稍后送达。请关闭窗口。</p>"));
            }
            const QString answer = settle(c, notice);
            return htmlPage(QStringLiteral("模拟支付"),
                        answer == QLatin1String("success")
                            ? (result == QLatin1String("paid") ? QStringLiteral("<p>支付成功，请关闭窗口。</p>")
                                                               : QStringLiteral("<p>已取消支付，请关闭窗口。</p>"))
                            : QStringLiteral("<p>支付未完成：%1</p>").arg(html(answer)));
        });
    });
    // The provider's notices; the provider is no member, the signature is
    // what counts.
    server.setHandler(QStringLiteral("service/paynotify"), [p = this](const Request &r) {
        const Notice notice{r.field(QStringLiteral("order")), r.field(QStringLiteral("amount")),
                            r.field(QStringLiteral("result")), r.field(QStringLiteral("sign"))};
        const QString answer = p->withDb([&](DemoConnection &c) {
            // Notices already due are settled first, so they keep their order: if a late "paid"
            // notice was due for this order, the one arriving now is answered with "fail:
            // settled".
            deliverDue(c);
            return settle(c, notice);
        });
        return Reply::raw(200, answer.toUtf8());
    });

    // The payment check of one window: true only for a paid order of the
    // token sent, placed by the caller.
    memberRoute(server, "softpack/pay", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        // Delivered before the order is looked up, so that a payment whose notice has just come
        // due is seen by this very check and not by the next one.
        deliverDue(c);
        const QString token = r.field(QStringLiteral("token"));
        QSqlQuery query(c.database());
        // A malformed token is answered without asking the database. Unpaid, cancelled and unknown
        // orders, another person's order and a failed query all give false, so the client cannot
        // tell them apart and simply asks again.
        const bool paid = validToken(token)
                          && runQuery(query, QStringLiteral("select 1 from acorder where token = ? and staffid = ? "
                                                            "and state = 1"),
                                      {token, user.value("id").toInt()})
                          && query.next();
        return done(paid);
    });
}

} // namespace standin
