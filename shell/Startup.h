#pragma once

#include <QList>
#include <QString>

class QObject;
class QTranslator;
class SystemTimeCheckObject;

// Steps of the program's start that main() runs in order.

// The single-instance key of the main program (made per user).
extern const char *const singleInstanceKey;   // "kvxnbbnb"
// The key of one installation: singleInstanceKey, "-" and the installation's
// id (AppPaths::installationId). Each installation has its own single start,
// so a start of one never hands over to another installation's program, nor
// does the updater's report of one reach another.
QString programInstanceKey(const QString &programFolder);

// Loads Qt's own "qtbase_zh_CN.qm" and "qt_zh_CN.qm" from Qt's translations
// folder, then
// "translations/qt_zh_CN.qm" and "translations/widgets.qm" from the program
// folder, and installs them; a missing or unreadable file leaves its
// translator empty. The translators are children of the application object.
QList<QTranslator *> installTranslations();
void removeTranslations(const QList<QTranslator *> &translators);

// Starts the clock check 1500 ms from now unless the setting "net_status"
// is "ok" (the server has answered once). Returns the check, owned by owner,
// or null when none runs.
SystemTimeCheckObject *startClockCheck(QObject *owner);
