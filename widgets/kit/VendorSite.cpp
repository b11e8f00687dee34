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
    return addressUnder(vendorSiteRoot(), path).toString();
}

bool openWebAddress(const QString &address)
{
    return openWebAddress(QUrl::fromUserInput(address.trimmed()));
}

namespace {

// The one place the program hands an address to the desktop: where nothing
// takes it, the click would otherwise do nothing to be seen.
bool handToDesktop(const QUrl &url, const QString &untaken)
{
    if (QDesktopServices::openUrl(url))
        return true;
    showTip(untaken);
    return false;
}

} // namespace

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QUrl addressUnder(const QString &root, const QString &path)
{
    QString folder = root.trimmed();
    if (folder.isEmpty())
        return QUrl();
    if (!folder.contains(QLatin1String("://")))
        folder.prepend(QLatin1String("https://"));
    if (!folder.endsWith(QLatin1Char('/')))
        folder.append(QLatin1Char('/'));
    const QUrl base(folder, QUrl::StrictMode);
    if (!isWebAddress(base) || base.hasQuery() || base.hasFragment())
        return QUrl();
    QString relative = path;
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    const QUrl address = base.resolved(QUrl(relative, QUrl::TolerantMode));
    return isWebAddress(address) ? address : QUrl();
}

bool openWebAddress(const QUrl &url)
{
    if (!isWebAddress(url))
        return false;
    return handToDesktop(url, QStringLiteral("无法打开浏览器，请在浏览器中访问：\n%1").arg(url.toString(QUrl::FullyEncoded)));
}

bool openQqChat(const QUrl &link, const QString &number)
{
    if (!link.isValid() || link.scheme().toLower() != QLatin1String("tencent"))
        return false;
    return handToDesktop(link, QStringLiteral("无法打开QQ，请在QQ中添加客服：%1").arg(number));
}
