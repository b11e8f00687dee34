#include "MyWeb.h"

#include "widgets/kit/VendorSite.h"

#include "Bridge.h"
#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "platform/MemoryRelief.h"
#include "storage/BaseSqlObject.h"

#include <QIcon>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkRequest>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

namespace {

MyWeb::ExternalOpener &externalOpener()
{
    static MyWeb::ExternalOpener opener;
    return opener;
}

bool sameOrigin(const QUrl &url, const QUrl &root)
{
    if (!url.isValid() || !root.isValid() || url.scheme().isEmpty())
        return false;
    const int defaultPort = url.scheme() == QLatin1String("https") ? 443 : 80;
    return url.scheme().compare(root.scheme(), Qt::CaseInsensitive) == 0
           && url.host().compare(root.host(), Qt::CaseInsensitive) == 0
           && url.port(defaultPort) == root.port(defaultPort);
}

bool isBlank(const QUrl &url)
{
    return url.isEmpty() || url.toString() == QLatin1String("about:blank");
}

// Sends and accepts cookies only for the server origin. The host-only
// matching of cookies ignores the port, so another service on the same
// host would otherwise receive the login cookies.
class ServerCookieJar : public QNetworkCookieJar
{
public:
    using QNetworkCookieJar::QNetworkCookieJar;

    QList<QNetworkCookie> cookiesForUrl(const QUrl &url) const override
    {
        return MyWeb::isServerOrigin(url) ? QNetworkCookieJar::cookiesForUrl(url) : QList<QNetworkCookie>();
    }
    bool setCookiesFromUrl(const QList<QNetworkCookie> &cookies, const QUrl &url) override
    {
        return MyWeb::isServerOrigin(url) && QNetworkCookieJar::setCookiesFromUrl(cookies, url);
    }
};

class GuardedPage : public QWebPage
{
public:
    GuardedPage(MyWeb *view)
        : QWebPage(view)
        , m_view(view)
    {
    }

    bool popupPending = false;
    bool openerTrusted = false;

protected:
    bool acceptNavigationRequest(QWebFrame *frame, const QNetworkRequest &request, NavigationType type) override
    {
        const QUrl url = request.url();
        if (popupPending && (!frame || frame == mainFrame())) {
            if (isBlank(url))
                return true;
            popupPending = false;
            if (openerTrusted && MyWeb::isServerOrigin(url)) {
                m_view->show();
                return true;
            }
            MyWeb::openExternally(url);
            m_view->close();
            return false;
        }
        // A link or form of a page that leads away from the server opens in
        // the system browser; the program's own loads go where it says.
        const bool userNavigation = type == NavigationTypeLinkClicked || type == NavigationTypeFormSubmitted;
        if (userNavigation && (!frame || frame == mainFrame()) && !MyWeb::isServerOrigin(url)) {
            MyWeb::openExternally(url);
            return false;
        }
        return QWebPage::acceptNavigationRequest(frame, request, type);
    }

private:
    MyWeb *m_view;
};

// The web engine's memory outside the C library's pools: what its script
// heap holds after a page's data was parsed (the map's first data, a
// closed page's objects), compiled script, decoded pictures and fonts of
// pages no longer shown, and its own allocator's free lists. Dropped with
// the program's other freed memory; a page shown draws and runs the same,
// and what it needs again is made again.
void dropWebEngineCaches()
{
    QWebSettings::clearMemoryCaches();
}

} // namespace

MyWeb::MyWeb(QWidget *parent)
    : QWebView(parent)
    , m_bridge(new Bridge(this))
{
    setPage(new GuardedPage(this));
    MemoryRelief::addStep(&dropWebEngineCaches);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_KeyCompression);
    setAttribute(Qt::WA_DeleteOnClose);

    QWebSettings *web = settings();
    web->setAttribute(QWebSettings::JavascriptCanOpenWindows, true);
    web->setAttribute(QWebSettings::JavascriptCanCloseWindows, true);
    web->setAttribute(QWebSettings::ScrollAnimatorEnabled, true);
    web->setAttribute(QWebSettings::PluginsEnabled, true);
    web->setAttribute(QWebSettings::Accelerated2dCanvasEnabled, true);
    setContextMenuPolicy(Qt::NoContextMenu);

    // A copy taken now: later sign-ins do not reach a view that exists.
    auto *jar = new ServerCookieJar;
    const QString serverHost = QUrl(serverRootUrl).host();
    for (QNetworkCookie cookie : loginCookies) {
        if (cookie.domain().isEmpty())
            cookie.setDomain(serverHost);
        if (cookie.path().isEmpty())
            cookie.setPath(QStringLiteral("/"));
        jar->insertCookie(cookie);
    }
    page()->networkAccessManager()->setCookieJar(jar);

    connect(this, &QWebView::loadFinished, this, &MyWeb::load_finish);
    // A page may close the window it was opened in; a view embedded in a
    // page of the program is not the page's to remove.
    connect(page(), &QWebPage::windowCloseRequested, this, [this] {
        if (isWindow())
            close();
    });
}

MyWeb::~MyWeb()
{
    // Deleting the page ends a load still under way and reports it as
    // finished. By then the widget owning this view is mid-way through its
    // own destruction, so nothing may hear it.
    page()->mainFrame()->blockSignals(true);
    page()->blockSignals(true);
    blockSignals(true);
}

Bridge *MyWeb::bridge() const
{
    return m_bridge;
}

void MyWeb::setExternalOpener(ExternalOpener opener)
{
    externalOpener() = std::move(opener);
}

void MyWeb::openExternally(const QUrl &url)
{
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return;
    if (externalOpener())
        externalOpener()(url);
    else
        openWebAddress(url);   // says so when no browser takes it
}

bool MyWeb::isServerOrigin(const QUrl &url)
{
    return sameOrigin(url, QUrl(serverRootUrl)) || sameOrigin(url, QUrl(pageRootUrl));
}

QString MyWeb::scriptLiteral(const QString &text)
{
    QString literal = QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact));
    literal = literal.mid(1, literal.size() - 2);
    // Valid in JSON, but they end a string literal in older script engines.
    literal.replace(QChar(0x2028), QLatin1String("\\u2028"));
    literal.replace(QChar(0x2029), QLatin1String("\\u2029"));
    return literal;
}

QString MyWeb::scriptCall(const QString &function, const QString &argument)
{
    return function + QLatin1Char('(') + scriptLiteral(argument) + QLatin1Char(')');
}

void MyWeb::runJsFunction(const QString &js)
{
    page()->mainFrame()->evaluateJavaScript(js);
}

void MyWeb::load_url(const QString &url)
{
    load(QUrl(url, QUrl::TolerantMode));
}

void MyWeb::load_finish()
{
    QWebFrame *frame = page()->mainFrame();
    const QUrl url = frame->url().isEmpty() ? frame->requestedUrl() : frame->url();
    if (m_bridgeOffered && isServerOrigin(url))
        frame->addToJavaScriptWindowObject(QStringLiteral("bridge"), m_bridge, QWebFrame::QtOwnership);
}

void MyWeb::setBridgeOffered(bool offered)
{
    m_bridgeOffered = offered;
}

QWebView *MyWeb::createWindow(QWebPage::WebWindowType)
{
    auto *window = new MyWeb(nullptr);
    window->setWindowFlags(window->windowFlags() | Qt::WindowStaysOnTopHint);
    auto *settingsTables = new BaseSqlObject(this);
    window->setWindowTitle(settingsTables->getCompanyName(false));
    window->setWindowIcon(QIcon(settingsTables->getCompanyLogo()));
    settingsTables->deleteLater();
    window->becomePopup(isServerOrigin(page()->mainFrame()->url()));
    return window;
}

void MyWeb::becomePopup(bool openerTrusted)
{
    auto *guarded = static_cast<GuardedPage *>(page());
    guarded->popupPending = true;
    guarded->openerTrusted = openerTrusted;
}
