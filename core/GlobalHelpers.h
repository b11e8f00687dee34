#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// Small helpers shared across the program.

bool isEmptyText(const QString &text);
bool isEmptyTextPtr(const QString *text);
// The top-level object (array) of a JSON text, read up to the first NUL;
// empty when the text holds anything else.
QJsonObject jsonObjectFromText(const QString &text);
QJsonArray jsonArrayFromText(const QString &text);
// A server timestamp: the ten characters from position 6 are seconds since
// 1970 UTC, shown in local time. kind 1 "yyyy-MM-dd hh:mm", 2 "yyyy-MM-dd",
// 3 "yyyy-MM-dd hh:mm:ss", anything else as 1.
QString formatTimestamp(const QString &text, int kind);
// A number as a person reads and types it: plain decimal with at most
// maxDecimals decimals, no trailing zeros and never an exponent
// (123.4567 → "123.4567", 999999.9999 → "999999.9999", 150.0 → "150").
QString plainDecimal(double value, int maxDecimals = 4);
// A wanted range as a customer gives it: "80-120平", with an open side read
// "80平以上" or "120平以下"; empty when neither side is given.
QString wantRange(const QString &from, const QString &to, const QString &unit);
// Hardware address of the first up, running, broadcast- and multicast-capable,
// non-loopback interface that has an IPv4 address (two host-side virtual
// adapters skipped), as "AA:BB:CC:DD:EE:FF"; a null text when there is none.
QString firstMacAddress();

QString newUuidText();                 // "{xxxxxxxx-xxxx-...}" lower case
QString randomCode(int count);
QString currentDateTimeText(const QString &format);
QString md5Hex(const QString &text);   // of the Latin-1 bytes
QString textFromGbk(const QByteArray &bytes);
bool isOlderThanWindows7();            // never, on this system
QString localIpv4Address();
// Ends the program by quitting its event loop; other running copies are left alone.
void quitAndKillAll();

// What firstMacAddress() looks at of one interface; exposed for tests.
struct NetworkCardInfo
{
    bool up = false;
    bool running = false;
    bool canBroadcast = false;
    bool canMulticast = false;
    bool loopback = false;
    QString hardwareAddress;
    bool hasIpv4 = false;
};
QString pickMacAddress(const QList<NetworkCardInfo> &cards);
