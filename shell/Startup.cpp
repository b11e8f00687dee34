#include "shell/Startup.h"

#include "core/SystemTimeCheckObject.h"
#include "platform/AppPaths.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

const char *const singleInstanceKey = "kvxnbbnb";

QString programInstanceKey(const QString &programFolder)
{
    return QString::fromLatin1(singleInstanceKey) + QLatin1Char('-') + AppPaths::installationId(programFolder);
}

QList<QTranslator *> installTranslations()
{
    // Qt's own dialogs (print, folders, files) speak Chinese through the
    // catalogues Qt's translations package installs: qtbase_zh_CN holds the
    // dialogs' texts, qt_zh_CN names it and the other modules' ones (loaded
    // on its own, it finds qtbase only where the package keeps the two
    // together). A catalogue shipped beside the program is installed after
    // them and so wins where both translate a text.
    const QString qtFolder = QLibraryInfo::location(QLibraryInfo::TranslationsPath) + QLatin1Char('/');
    const QString ownFolder = AppPaths::programDir() + QStringLiteral("/translations/");
    const QStringList files{qtFolder + QStringLiteral("qtbase_zh_CN.qm"), qtFolder + QStringLiteral("qt_zh_CN.qm"),
                            ownFolder + QStringLiteral("qt_zh_CN.qm"), ownFolder + QStringLiteral("widgets.qm")};
    QList<QTranslator *> translators;
    for (const QString &file : files) {
        auto *translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(file))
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
