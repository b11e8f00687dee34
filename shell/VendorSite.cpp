/*
 * Builds addresses on the configured site root and hands web addresses to the desktop.
 */
#include "VendorSite.h"

#include "core/ConfigStore.h"

#include <QDesktopServices>

QString vendorSiteRoot()
{
    QString root = readConfig(QStringLiteral("vendor_site")).trimmed();
    if (root.isEmpty())
        root = QStringLiteral("https://www.domora.com");
    // Callers' paths begin with a slash, so a root ending in "//" would otherwise give three in a
    // row.
    while (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    return root;
}

QString vendorSiteUrl(const QString &path)
{
    return vendorSiteRoot() + path;
}

bool openWebAddress(const QString &address)
{
    // fromUserInput() completes a bare host name to http and turns an absolute file path into a
    // file URL, which the scheme test below refuses.
    const QUrl url = QUrl::fromUserInput(address.trimmed());
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    return QDesktopServices::openUrl(url);
}
