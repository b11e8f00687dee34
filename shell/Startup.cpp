#include "shell/Startup.h"

#include "core/SystemTimeCheckObject.h"
#include "platform/AppPaths.h"

#include <QCoreApplication>
#include <QTranslator>

const char *const singleInstanceKey = "kvxnbbnb";

QList<QTranslator *> installTranslations()
{
    QList<QTranslator *> translators;
    const QString folder = AppPaths::programDir() + QStringLiteral("/translations/");
    for (const char *name : {"qt_zh_CN.qm", "widgets.qm"}) {
        auto *translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(folder + QLatin1String(name)))
            QCoreApplication::installTranslator(translator);
        translators << translator;
    }
    return translators;
}

void removeTranslations(const QList<QTranslator *> &translators)
{
    for (QTranslator *translator : translators)
        QCoreApplication::removeTranslator(translator);
}

SystemTimeCheckObject *startClockCheck(QObject *owner)
{
    auto *check = new SystemTimeCheckObject(owner);
    if (check->start())
        return check;
    delete check;
    return nullptr;
}
