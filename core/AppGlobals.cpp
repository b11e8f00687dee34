/*
 * Gives the process-wide values their state before sign-in, along with the default time and size
 * limits of requests.
 */
#include "AppGlobals.h"

const QString programVersion = QStringLiteral("2.2.0.0");
const QString deviceIdCodeKey = QStringLiteral("DeviceIDCodeKey");
const QStringList noLoanPayWays = {QStringLiteral("一次性付款"), QStringLiteral("全额房票"),
                                   QStringLiteral("现金加房票")};

QVariant loginCookieHeader;
QList<QNetworkCookie> loginCookies;
QString userKey;
QString companyIdText;
QString currentWindowName;
QMap<QString, QVariant> requestHeaderMap;
bool loggedIn = false;
bool houseSyncRunning = false;
int requestTransferTimeoutMs = 30000;
int requestDeadlineMs = 60000;
// The product, 268435456, still fits the int it is computed in; 2048 MiB would not.
qint64 maxServerReplyBytes = 256 * 1024 * 1024;
qint64 maxPageReplyBytes = 8 * 1024 * 1024;
