#include "Branding.h"

#include "ApiPaths.h"
#include "ConfigStore.h"
#include "FileNames.h"
#include "PictureBounds.h"
#include "PictureCache.h"
#include "platform/AppPaths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {
// Longest cache name kept as it is; the sanitiser's own limit.
constexpr int kLongNameBytes = 200;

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
    // The address is parsed, not searched: a local file whose folder or
    // name holds "http://" or a picture host's name is still a local file.
    const QString address = text.trimmed();
    QString host;
    const int schemeEnd = address.indexOf(QLatin1String("://"));
    if (schemeEnd > 0) {
        const QString scheme = address.left(schemeEnd).toLower();
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
            return false;
        // The host: what follows "://" up to the path, query or fragment.
        // The rest is left to the download (stray spaces are dropped there).
        const QString rest = address.mid(schemeEnd + 3);
        int end = rest.size();
        for (const QChar stop : {QLatin1Char('/'), QLatin1Char('?'), QLatin1Char('#'), QLatin1Char('\\')}) {
            const int at = rest.indexOf(stop);
            if (at >= 0)
                end = qMin(end, at);
        }
        return !rest.left(end).trimmed().isEmpty();
    }
    // Without a scheme only an address on a picture host counts: its first
    // part (up to "/") is the host.
    QString rest = address;
    if (rest.startsWith(QLatin1String("//")))
        rest = rest.mid(2);
    host = rest.section(QLatin1Char('/'), 0, 0).section(QLatin1Char(':'), 0, 0).toLower();
    if (host.isEmpty())
        return false;
    for (const QString &domain : pictureDomains()) {
        if (host == domain || host.endsWith(QLatin1Char('.') + domain))
            return true;
    }
    return false;
}

QString pictureDownloadAddress(const QString &url)
{
    QString address = url;
    address.remove(QLatin1Char(' '));
    return withServerScheme(address);
}

QString pictureCacheName(const QString &url)
{
    const QStringList parts = pictureDownloadAddress(url).split(QLatin1Char('/'));
    QString name = parts.size() == 2 ? parts.last() : parts.at(parts.size() - 2) + QLatin1Char('-') + parts.last();
    name.remove(QLatin1Char('%'));
    if (name.toUtf8().size() > kLongNameBytes) {
        // The sanitiser would cut such names to one length, so two long
        // addresses that differ only near their end would share a file. A
        // digest of the whole name keeps them apart.
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        const QString suffix = (dot > 0 && name.size() - dot <= 10) ? name.mid(dot) : QString();
        QString stem = name.left(name.size() - suffix.size()).left(kLongNameBytes / 2);
        while (stem.toUtf8().size() > kLongNameBytes / 2)
            stem.chop(1);
        if (!stem.isEmpty() && stem.at(stem.size() - 1).isHighSurrogate())
            stem.chop(1);
        const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
        name = stem + QLatin1Char('-') + QString::fromLatin1(digest) + suffix;
    }
    return safeFileName(name);
}

QString cachedPicturePath(const QString &url, const QString &folder)
{
    if (url.isEmpty() || !isNetworkPictureAddress(url))
        return url;
    return PictureCache(folder).find(url, false).path;
}

QString companyLogoFile()
{
    static const QString builtIn = QStringLiteral("://res/icon_logo.png");
    const QString logo = readConfig(QStringLiteral("logo"));
    if (logo.isEmpty())
        return builtIn;
    return brandingPictureOr(cachedPicturePath(logo, AppPaths::cacheImgDir()), builtIn);
}

QString brandingPictureOr(const QString &cached, const QString &builtIn)
{
    if (cached.isEmpty())
        return builtIn;
    const PictureBounds::Fit fit = PictureBounds::fitOf(PictureBounds::factsOf(cached));
    return fit == PictureBounds::Fit::Copy || fit == PictureBounds::Fit::TooLarge ? builtIn : cached;
}
