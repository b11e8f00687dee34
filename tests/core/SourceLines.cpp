/*
 * Walks the client's folders below the source tree and passes the .cpp and .h files line by line
 * to a callback, so that a check can search the sources as text.
 */
#include "SourceLines.h"

#include <QDirIterator>
#include <QFile>

namespace sourcelines {

QStringList clientFolders()
{
    return {"core",     "storage",   "apphost",     "widgets",   "shell",    "housebook",
            "estate",   "customer",  "contract",    "econtract", "newhouse", "market",
            "microsite", "callservice", "appcenter", "company",  "personal", "updater"};
}

int readSources(const QStringList &skipped, const std::function<void(const QString &, int, const QString &)> &take)
{
    const QString root = QStringLiteral(DOMORA_SOURCE_DIR);
    int files = 0;
    for (const QString &folder : clientFolders()) {
        QDirIterator it(root + QLatin1Char('/') + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The + 1 drops the slash as well, so skipped must name files in the form
            // core/ConfigStore.h.
            const QString relative = path.mid(root.size() + 1);
            if (skipped.contains(relative))
                continue;
            QFile file(path);
            // Lines of earlier files have already gone to take by then; only the 0 tells the
            // caller that the run is incomplete.
            if (!file.open(QIODevice::ReadOnly))
                return 0;
            ++files;
            int number = 0;
            for (const QByteArray &bytes : file.readAll().split('\n'))
                take(relative, ++number, QString::fromUtf8(bytes));
        }
    }
    return files;
}

} // namespace sourcelines
