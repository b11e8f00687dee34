/*
 * The path table is expanded three times, each time under another DOMORA_API_PATH: to define the
 * strings, to list the bare paths and to join each path to the root. The strings stay empty until
 * initApiPaths() has run. withServerScheme() then depends on the root stored there.
 */
#include "ApiPaths.h"

#include "ConfigStore.h"

QString serverRootUrl;
QString pageRootUrl;
const QString defaultServerRoot = QStringLiteral("https://api.domora.cn/");

namespace api {
#define DOMORA_API_PATH(id, path) QString id;
#include "ApiPathList.h"
#undef DOMORA_API_PATH

QStringList allPaths()
{
    return {
#define DOMORA_API_PATH(id, path) QStringLiteral(path),
#include "ApiPathList.h"
#undef DOMORA_API_PATH
    };
}
} // namespace api

QString normalizedServerRoot(const QString &root)
{
    QString r = root.trimmed();
    if (r.isEmpty())
        r = defaultServerRoot;
    if (!r.contains(QLatin1String("://")))
        r.prepend(QLatin1String("https://"));
    if (!r.endsWith(QLatin1Char('/')))
        r.append(QLatin1Char('/'));
    return r;
}

void initApiPaths(const QString &root)
{
    serverRootUrl = normalizedServerRoot(root);
    pageRootUrl = serverRootUrl;
// Reads serverRootUrl, so it must follow the assignment above; a second call rebuilds every path.
#define DOMORA_API_PATH(id, path) api::id = serverRootUrl + QStringLiteral(path);
#include "ApiPathList.h"
#undef DOMORA_API_PATH
}

QString configuredServerRoot()
{
    const QString stored = readConfig(QStringLiteral("server_root"));
    return stored.isEmpty() ? defaultServerRoot : stored;
}

QString withServerScheme(const QString &address)
{
    if (address.contains(QLatin1String("http://")) || address.contains(QLatin1String("https://")))
        return address;
    return serverSchemePrefix() + address;
}

QString serverSchemePrefix()
{
    // Only a plain http root (the local stand-in) lowers the scheme; any
    // other root, or none yet, means https.
    const bool plain = serverRootUrl.startsWith(QLatin1String("http://"), Qt::CaseInsensitive);
    return plain ? QStringLiteral("http://") : QStringLiteral("https://");
}
