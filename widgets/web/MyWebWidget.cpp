#include "MyWebWidget.h"
#include "ui_MyWebWidget.h"

#include "MyWeb.h"
#include "storage/BaseSqlObject.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QIcon>
#include <QWebPage>

MyWebWidget::MyWebWidget(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::MyWebWidget)
{
    ui->setupUi(this);
    setWindowFlags(Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    BaseSqlObject settingsTables;
    setWindowTitle(settingsTables.getCompanyName(false));
    setWindowIcon(QIcon(settingsTables.getCompanyLogo()));
    resize(900, 675);
    ui->widget->setColor(QColor(12, 145, 235, 255));
    // The wait page spins only while a page loads: a spinner left turning
    // behind the page would wake the program for nothing.
    ui->stackedWidget->setCurrentIndex(0);
    connect(ui->webView, &QWebView::loadFinished, this, &MyWebWidget::goToReallyPage);
    // The page's own window.close() closes this window, not the inner view.
    connect(ui->webView->page(), &QWebPage::windowCloseRequested, this, &QWidget::close);
}

MyWebWidget::~MyWebWidget()
{
    disconnect(ui->webView, &QWebView::loadFinished, this, &MyWebWidget::goToReallyPage);
    delete ui;
}

void MyWebWidget::loadUrl(const QString &url)
{
    if (ui->stackedWidget->count() >= 2) {
        // The page that has the keyboard is hidden by the wait: the keyboard
        // waits here with it and goes back to the page, rather than being
        // passed on to the next button of the window (one Space would press it).
        QWidget *focus = QApplication::focusWidget();
        if (ui->stackedWidget->currentIndex() == 0 && focus && (focus == ui->webView || ui->webView->isAncestorOf(focus))) {
            m_keyboardWaits = true;
            setFocus(Qt::OtherFocusReason);
        }
        ui->stackedWidget->setCurrentIndex(1);
        ui->widget->startAnimation();
    }
    ui->webView->load_url(url);
}

void MyWebWidget::runJsFunction(const QString &js)
{
    ui->webView->runJsFunction(js);
}

MyWeb *MyWebWidget::webView() const
{
    return ui->webView;
}

void MyWebWidget::setTitle(const QString &title)
{
    setWindowTitle(title);
}

void MyWebWidget::goToReallyPage()
{
    if (ui->stackedWidget->count() >= 1)
        ui->stackedWidget->setCurrentIndex(0);
    ui->widget->stopAnimation();
    // A window of its own opened on the wait, where nothing takes the
    // keyboard: the page takes it once it shows (its keys scroll it, Escape
    // closes the window). A page inside another window takes nothing.
    QWidget *focus = QApplication::focusWidget();
    const bool waited = m_keyboardWaits && focus == this;
    m_keyboardWaits = false;
    if (waited || (isWindow() && isActiveWindow() && (!focus || focus == this || !isAncestorOf(focus))))
        ui->webView->setFocus(Qt::OtherFocusReason);
    emit webLoadFinshed();
}

// A window closes in two ways: close() and the window manager (title bar,
// the page's window.close()) send a close event, while Escape, accept() and
// reject() end in done(), which hides and deletes the dialog without one.
// Both end here, so openers hear of every close exactly once.
void MyWebWidget::announceClose()
{
    if (m_closeAnnounced)
        return;
    m_closeAnnounced = true;
    emit closeWidget();
}

void MyWebWidget::done(int result)
{
    announceClose();
    QDialog::done(result);
}

void MyWebWidget::closeEvent(QCloseEvent *event)
{
    announceClose();
    event->accept();
}

void MyWebWidget::keyPressEvent(QKeyEvent *event)
{
    // Embedded in another window, the page is a panel of that window: Escape
    // (and Enter) belong to the window, not to a dialog that would hide the
    // panel and leave the window blank.
    if (!isWindow()) {
        QWidget::keyPressEvent(event);
        return;
    }
    QDialog::keyPressEvent(event);
}

void MyWebWidget::showEvent(QShowEvent *event)
{
    // An opener that turned delete-on-close off may show the window again.
    m_closeAnnounced = false;
    QDialog::showEvent(event);
}
