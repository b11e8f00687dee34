#include "Branding.h"

#include "ConfigStore.h"
#include "FileNames.h"
#include "platform/AppPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {
// The vendor's web site, its server (which also carries the picture host)
// and the outside image host: addresses on them are pictures even without a
// scheme.
const QStringList &pictureDomains()
{
    static const QStringList domains = {QStringLiteral("domora.cn"), QStringLiteral("api.domora.cn"),
                                        QStringLiteral("img.domora-cdn.cn")};
    return domains;
}
}

bool isNetworkPictureAddress(const QString &text)
{
    if (text.contains(QLatin1String("http://")) || text.contains(QLatin1String("https://")))
        return true;
    for (const QString &domain : pictureDomains()) {
        if (text.contains(domain))
            return true;
    }
    return false;
}

QString pictureCacheName(const QString &url)
{
    QString address = url;
    address.remove(QLatin1Char(' '));
    if (!address.contains(QLatin1String("http://")) && !address.contains(QLatin1String("https://")))
        address.prepend(QLatin1String("http://"));
    const QStringList parts = address.split(QLatin1Char('/'));
    QString name = parts.size() == 2 ? parts.last() : parts.at(parts.size() - 2) + QLatin1Char('-') + parts.last();
    name.remove(QLatin1Char('%'));
    return safeFileName(name);
}

QString cachedPicturePath(const QString &url, const QString &folder)
{
    if (url.isEmpty() || !isNetworkPictureAddress(url))
        return url;
    const QString path = QDir(folder).filePath(pictureCacheName(url));
    return QFileInfo::exists(path) ? path : QString();
}

QString companyLogoFile()
{
    static const QString builtIn = QStringLiteral("://res/icon_logo.png");
    const QString logo = readConfig(QStringLiteral("logo"));
    if (logo.isEmpty())
        return builtIn;
    const QString cached = cachedPicturePath(logo, AppPaths::cacheImgDir());
    return cached.isEmpty() ? builtIn : cached;
}
