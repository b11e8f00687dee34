#include "widgets/kit/VendorSite.h"

#include "core/ConfigStore.h"
#include "widgets/popups/AlertWidget.h"

#include <QDesktopServices>

QString vendorSiteRoot()
{
    QString root = readConfig(QStringLiteral("vendor_site")).trimmed();
    if (root.isEmpty())
        root = QStringLiteral("https://www.domora.com");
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
    return openWebAddress(QUrl::fromUserInput(address.trimmed()));
}

bool openWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    if (QDesktopServices::openUrl(url))
        return true;
    // A desktop without a browser would otherwise swallow the click.
    showTip(QStringLiteral("无法打开浏览器，请在浏览器中访问：\n%1").arg(url.toString(QUrl::FullyEncoded)));
    return false;
}
