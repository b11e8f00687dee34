#pragma once

#include <QString>
#include <QUrl>
#include <QWebView>

#include <functional>

class Bridge;

// The embedded browser for the server's web pages. Pages of the configured
// server origin get the login cookies and the script object "bridge"; any
// other page gets neither, and windows or links that lead away from the
// server go to the system browser.
class MyWeb : public QWebView
{
    Q_OBJECT

public:
    explicit MyWeb(QWidget *parent = nullptr);
    ~MyWeb() override;

    Bridge *bridge() const;
    // Whether pages of the server get the script object "bridge" (on by
    // default); a page that handles payments gets none.
    void setBridgeOffered(bool offered);

    // Where addresses that leave the server go; tests put a recorder here.
    // An empty function restores the system browser, and where no browser
    // takes an address the user is told it (openWebAddress).
    using ExternalOpener = std::function<void(const QUrl &)>;
    static void setExternalOpener(ExternalOpener opener);
    static void openExternally(const QUrl &url);

    // Whether url has the scheme, host and port of the server root or of the
    // web-page root.
    static bool isServerOrigin(const QUrl &url);
    // text as a script string literal (JSON-encoded, so quotes, backslashes
    // and line separators cannot end it early).
    static QString scriptLiteral(const QString &text);
    // "function(<literal of argument>)".
    static QString scriptCall(const QString &function, const QString &argument);

public slots:
    void runJsFunction(const QString &js);
    void load_url(const QString &url);
    void load_finish();

protected:
    QWebView *createWindow(QWebPage::WebWindowType type) override;

private:
    // A window a page asked for: shown once its first address proves to be
    // of the server, else that address goes to the system browser.
    void becomePopup(bool openerTrusted);

    Bridge *m_bridge;
    bool m_bridgeOffered = true;
};
