#include "GlobalHelpers.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QHostInfo>
#include <QJsonDocument>
#include <QNetworkInterface>
#include <QRandomGenerator>
#include <QTextCodec>
#include <QUuid>

#include <cmath>

namespace {
QJsonDocument parseUpToNul(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QJsonDocument::fromJson(bytes);
}
}

bool isEmptyText(const QString &text)
{
    return text.isEmpty();
}

bool isEmptyTextPtr(const QString *text)
{
    return !text || text->isEmpty();
}

QJsonObject jsonObjectFromText(const QString &text)
{
    return parseUpToNul(text).object();
}

QJsonArray jsonArrayFromText(const QString &text)
{
    return parseUpToNul(text).array();
}

QString plainDecimal(double value, int maxDecimals)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    QString text = QString::number(value, 'f', qMax(0, maxDecimals));
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString formatTimestamp(const QString &text, int kind)
{
    QString format;
    switch (kind) {
    case 2: format = QStringLiteral("yyyy-MM-dd"); break;
    case 3: format = QStringLiteral("yyyy-MM-dd hh:mm:ss"); break;
    default: format = QStringLiteral("yyyy-MM-dd hh:mm"); break;
    }
    bool ok = false;
    qint64 seconds = text.mid(6, 10).toLongLong(&ok);
    if (!ok)
        seconds = 0;
    return QDateTime::fromSecsSinceEpoch(seconds).toLocalTime().toString(format);
}

QString pickMacAddress(const QList<NetworkCardInfo> &cards)
{
    for (const NetworkCardInfo &card : cards) {
        if (!card.up || !card.running || !card.canBroadcast || !card.canMulticast || card.loopback)
            continue;
        // Host-side adapters of a virtual machine product: not this machine's card.
        if (card.hardwareAddress == QLatin1String("00:50:56:C0:00:01")
            || card.hardwareAddress == QLatin1String("00:50:56:C0:00:08"))
            continue;
        if (card.hasIpv4)
            return card.hardwareAddress;
    }
    return QString();
}

QString firstMacAddress()
{
    QList<NetworkCardInfo> cards;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        NetworkCardInfo card;
        const auto flags = iface.flags();
        card.up = flags.testFlag(QNetworkInterface::IsUp);
        card.running = flags.testFlag(QNetworkInterface::IsRunning);
        card.canBroadcast = flags.testFlag(QNetworkInterface::CanBroadcast);
        card.canMulticast = flags.testFlag(QNetworkInterface::CanMulticast);
        card.loopback = flags.testFlag(QNetworkInterface::IsLoopBack);
        card.hardwareAddress = iface.hardwareAddress();
        const QList<QNetworkAddressEntry> entries = iface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                card.hasIpv4 = true;
        }
        cards << card;
    }
    return pickMacAddress(cards);
}

QString newUuidText()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toLower();
}

QString randomCode(int count)
{
    // The alphabet has no X and two Zs; codes made earlier used it, so it stays.
    static const char alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWZYZ";
    QString out;
    for (int i = 0; i < count; ++i)
        out += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(36)]);
    return out;
}

QString currentDateTimeText(const QString &format)
{
    return QDateTime::currentDateTime().toString(format);
}

QString md5Hex(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toLatin1(), QCryptographicHash::Md5).toHex());
}

QString textFromGbk(const QByteArray &bytes)
{
    QTextCodec *codec = QTextCodec::codecForName("GBK");
    return codec ? codec->toUnicode(bytes) : QString::fromLocal8Bit(bytes);
}

bool isOlderThanWindows7()
{
    return false;
}

QString localIpv4Address()
{
    const QHostInfo info = QHostInfo::fromName(QHostInfo::localHostName());
    const QList<QHostAddress> addresses = info.addresses();
    for (const QHostAddress &address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            return address.toString();
    }
    return QString();
}

void quitAndKillAll()
{
    QCoreApplication::quit();
}

QString wantRange(const QString &from, const QString &to, const QString &unit)
{
    if (from.isEmpty() && to.isEmpty())
        return QString();
    if (to.isEmpty())
        return from + unit + QStringLiteral("以上");
    if (from.isEmpty())
        return to + unit + QStringLiteral("以下");
    return QStringLiteral("%1-%2%3").arg(from, to, unit);
}
