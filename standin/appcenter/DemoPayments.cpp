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

#include "core/Money.h"
#include "core/QRCodeEncoder.h"
#include "standin/base/DemoCompanyPrivate.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QUrlQuery>

namespace standin {

using namespace detail;

namespace payments {

QByteArray providerKey()
{
    const QByteArray configured = qgetenv("DOMORA_STANDIN_PAY_KEY");
    return configured.isEmpty() ? QByteArray("domora-standin-provider-key") : configured;
}

QString noticeSignature(const QString &order, const QString &amount, const QString &result)
{
    const QByteArray message = (order + QLatin1Char('|') + amount + QLatin1Char('|') + result).toUtf8();
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(message, providerKey(), QCryptographicHash::Sha256).toHex());
}

namespace {

struct Package
{
    int id;
    int price;            // yuan credited
    const char *pay;      // yuan paid, decimal text
    int zhekou;
};

const Package kPackages[] = {
    {1, 100, "95.00", 9},     {2, 500, "450.00", 9},   {3, 1000, "850.00", 8},
    {4, 5000, "4000.00", 8},  {5, 10000, "7500.00", 7}, {6, 1300000, "1234567.89", 9},
};

const Package *packageOf(int id)
{
    for (const Package &p : kPackages) {
        if (p.id == id)
            return &p;
    }
    return nullptr;
}

QString html(const QString &text)
{
    return text.toHtmlEscaped();
}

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
    if (!encoder.encode(QRCodeEncoder::M, 0, true, data.constData(), data.size()))
        return QString();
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
    return QStringLiteral("data:image/svg+xml;base64,") + QString::fromLatin1(svg.toUtf8().toBase64());
}

QString randomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    for (char &c : raw)
        c = char(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(raw.toHex());
}

bool validToken(const QString &token)
{
    static const QRegularExpression form(QStringLiteral("^[0-9a-f]{16,64}$"));
    return form.match(token).hasMatch();
}

qint64 balanceOf(DemoConnection &c, int staffId)
{
    QSqlQuery query(c.database());
    if (runQuery(query, QStringLiteral("select cents from acbalance where staffid = ?"), {staffId}) && query.next())
        return query.value(0).toLongLong();
    if (runQuery(query, QStringLiteral("select money from staff where id = ?"), {staffId}) && query.next())
        return qRound64(query.value(0).toDouble() * 100.0);
    return 0;
}

struct Notice
{
    QString order;
    QString amount;
    QString result;
    QString sign;
};

// Applies one notice: a good signature, the order's amount and an unpaid
// order mark it paid once and credit the balance and the records; anything
// else changes nothing. The answer is what the provider is told.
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
    QSqlQuery query(c.database());
    if (!runQuery(query, QStringLiteral("select id, staffid, companyid, cents, credit, paytype, state from acorder "
                                        "where ordernum = ?"),
                  {notice.order})
        || !query.next())
        return QStringLiteral("fail: order");
    const int id = query.value(0).toInt();
    const int staffId = query.value(1).toInt();
    const int companyId = query.value(2).toInt();
    const qint64 cents = query.value(3).toLongLong();
    const qint64 credit = query.value(4).toLongLong();
    const int payType = query.value(5).toInt();
    const int state = query.value(6).toInt();
    qint64 amount = 0;
    if (!money::parseCents(notice.amount, &amount) || amount != cents)
        return QStringLiteral("fail: amount");
    if (state != 0)
        return QStringLiteral("fail: settled");
    if (notice.result != QLatin1String("paid")) {
        runQuery(query, QStringLiteral("update acorder set state = 2 where id = ? and state = 0"), {id});
        return QStringLiteral("success");
    }
    QSqlDatabase db = c.database();
    if (!db.transaction())
        return QStringLiteral("fail: busy");
    const qint64 balance = balanceOf(c, staffId) + credit;
    const QJsonObject record{{"ordernum", notice.order},
                             {"type", QStringLiteral("充值")},
                             {"total_fee", money::centsText(cents)},
                             {"pay_type", payType == 1 ? QStringLiteral("微信支付") : QStringLiteral("支付宝")},
                             {"time", demotime::serverForm(QString::fromLatin1(demotime::fixed(demotime::nowSeconds())))}};
    const bool ok =
        runQuery(query, QStringLiteral("update acorder set state = 1 where id = ? and state = 0"), {id})
        && query.numRowsAffected() == 1
        && runQuery(query, QStringLiteral("insert or replace into acbalance(staffid, cents) values(?, ?)"),
                    {staffId, balance})
        && runQuery(query, QStringLiteral("update staff set money = ? where id = ?"), {double(balance) / 100.0, staffId})
        && runQuery(query, QStringLiteral("insert into acpayrecord(companyid, ntype, data) values(?, 2, ?)"),
                    {companyId, QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact))});
    if (!ok || !db.commit()) {
        db.rollback();
        return QStringLiteral("fail: write");
    }
    return QStringLiteral("success");
}

// Late notices that have come due are delivered before anyone looks.
void deliverDue(DemoConnection &c)
{
    QSqlQuery query(c.database());
    if (!runQuery(query, QStringLiteral("select rowid, ordernum, amount, result, sign from acnotice where due <= ?"),
                  {QDateTime::currentSecsSinceEpoch()}))
        return;
    QList<QPair<qint64, Notice>> due;
    while (query.next())
        due.append({query.value(0).toLongLong(),
                    Notice{query.value(1).toString(), query.value(2).toString(), query.value(3).toString(),
                           query.value(4).toString()}});
    for (const auto &entry : due) {
        settle(c, entry.second);
        runQuery(query, QStringLiteral("delete from acnotice where rowid = ?"), {entry.first});
    }
}

QString orderForm(const QString &root, const QString &order, const QString &result, const QString &label, int delay)
{
    return QStringLiteral("<form method=\"post\" action=\"%1payprovider/pay\" style=\"display:inline\">"
                          "<input type=\"hidden\" name=\"order\" value=\"%2\">"
                          "<input type=\"hidden\" name=\"result\" value=\"%3\">"
                          "<input type=\"hidden\" name=\"delay\" value=\"%4\">"
                          "<button type=\"submit\" id=\"%3%4\">%5</button></form>")
        .arg(html(root), html(order), result)
        .arg(delay)
        .arg(html(label));
}

} // namespace
} // namespace payments

bool DemoCompany::Private::preparePayments(DemoConnection &connection, QString *error)
{
    QSqlQuery query(connection.database());
    const QStringList tables{
        QStringLiteral("create table if not exists acorder(id integer primary key autoincrement, ordernum text unique, "
                       "token text unique, staffid int, companyid int, kind text, cents int, credit int, "
                       "paytype int, packid int, state int, time text)"),
        QStringLiteral("create table if not exists acnotice(ordernum text, amount text, result text, sign text, "
                       "due int)"),
        QStringLiteral("create table if not exists acbalance(staffid int primary key, cents int)"),
    };
    for (const QString &sql : tables) {
        if (!runQuery(query, sql, {}, error))
            return false;
    }
    return true;
}

void DemoCompany::Private::installPayments(StandinServer &server)
{
    using namespace payments;

    memberRoute(server, "service/rechargepriceposts", [](DemoConnection &, const QVariantMap &, const Request &) {
        QJsonArray list;
        for (const Package &p : kPackages) {
            qint64 cents = 0;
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
        auto value = [&](const char *key) { return query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded); };
        const QString type = value("type");
        const QString token = value("token");
        bool ok = false;
        const Package *package = packageOf(value("packid").toInt(&ok));
        qint64 sent = 0, due = 0;
        if (!ok || !package)
            return htmlPage(QStringLiteral("订单有误"), QStringLiteral("<p>充值套餐不存在。</p>"));
        money::parseCents(QString::fromLatin1(package->pay), &due);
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

    // The provider's pay page, which the QR code leads to.
    server.setHandler(QStringLiteral("payprovider/page"), [p = this](const Request &r) {
        const QString order = QUrlQuery(QString::fromUtf8(r.query)).queryItemValue(QStringLiteral("order"));
        return p->withDb([&](DemoConnection &c) {
            QSqlQuery query(c.database());
            if (!runQuery(query, QStringLiteral("select cents, state from acorder where ordernum = ?"), {order})
                || !query.next())
                return htmlPage(QStringLiteral("模拟支付"), QStringLiteral("<p>订单不存在。</p>"));
            if (query.value(1).toInt() != 0)
                return htmlPage(QStringLiteral("模拟支付"), QStringLiteral("<p>该订单已处理。</p>"));
            const QString root = requestRoot(r);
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
        const QString result = r.field(QStringLiteral("result")) == QLatin1String("paid") ? QStringLiteral("paid")
                                                                                          : QStringLiteral("cancelled");
        const int delay = qBound(0, r.field(QStringLiteral("delay")).toInt(), 600);
        return p->withDb([&](DemoConnection &c) {
            QSqlQuery query(c.database());
            if (!runQuery(query, QStringLiteral("select cents from acorder where ordernum = ?"), {order})
                || !query.next())
                return htmlPage(QStringLiteral("模拟支付"), QStringLiteral("<p>订单不存在。</p>"));
            const QString amount = money::centsText(query.value(0).toLongLong());
            const Notice notice{order, amount, result, noticeSignature(order, amount, result)};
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
            deliverDue(c);
            return settle(c, notice);
        });
        return Reply::raw(200, answer.toUtf8());
    });

    // The payment check of one window: true only for a paid order of the
    // token sent, placed by the caller.
    memberRoute(server, "softpack/pay", [](DemoConnection &c, const QVariantMap &user, const Request &r) {
        deliverDue(c);
        const QString token = r.field(QStringLiteral("token"));
        QSqlQuery query(c.database());
        const bool paid = validToken(token)
                          && runQuery(query, QStringLiteral("select 1 from acorder where token = ? and staffid = ? "
                                                            "and state = 1"),
                                      {token, user.value("id").toInt()})
                          && query.next();
        return done(paid);
    });
}

} // namespace standin
