#pragma once

#include <QList>
#include <QMap>
#include <QNetworkCookie>
#include <QString>
#include <QStringList>
#include <QVariant>

// Values shared by the whole process: the program version, what the signed-in
// user is, and which top window is current. Written on the GUI thread only;
// worker threads may read the constants and userKey.

extern const QString programVersion;      // "2.2.0.0"
extern const QString deviceIdCodeKey;     // "DeviceIDCodeKey"
extern const QStringList noLoanPayWays;   // payment ways that need no loan

// The Cookie header of every request: invalid (no header) until a sign-in
// reply arrives, invalid again whenever the start window is created.
extern QVariant loginCookieHeader;
// The same cookies as a list, for web views and the request header map.
extern QList<QNetworkCookie> loginCookies;

extern QString userKey;            // the login phone number
extern QString companyIdText;      // decimal text of the user's company id
extern QString currentWindowName;  // "Login", "Main" or "Lock"
extern QMap<QString, QVariant> requestHeaderMap;

// Set by the main window, cleared by the start window and by the first prompt
// to sign in again, so a burst of expired-session replies prompts once.
extern bool loggedIn;
// At most one listing store synchronisation runs at a time.
extern bool houseSyncRunning;

// Transfer time-out of every server request, in milliseconds. A request that
// stalls longer ends as a network failure.
extern int requestTransferTimeoutMs;
// Longest time a server API request may take as a whole, in milliseconds: a
// reply that keeps trickling in ends as a network failure all the same. File
// downloads and uploads, which may be large, are not bound by it.
extern int requestDeadlineMs;
// Largest server reply that is read; a longer one ends as a network failure.
extern qint64 maxServerReplyBytes;
// Largest reply of a page's own request (a list page, a record, a picker's
// choices): far more than any page the server sends, far less than would hold
// the window up while it is read. Requests that carry whole tables (the store
// synchronisation) allow maxServerReplyBytes instead.
extern qint64 maxPageReplyBytes;
