#include "MyWebWidget.h"
#include "ui_MyWebWidget.h"

#include "MyWeb.h"
#include "storage/BaseSqlObject.h"

#include <QCloseEvent>
#include <QIcon>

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
    ui->widget->startAnimation();
    ui->stackedWidget->setCurrentIndex(0);
    connect(ui->webView, &QWebView::loadFinished, this, &MyWebWidget::goToReallyPage);
}

MyWebWidget::~MyWebWidget()
{
    disconnect(ui->webView, &QWebView::loadFinished, this, &MyWebWidget::goToReallyPage);
    delete ui;
}

void MyWebWidget::loadUrl(const QString &url)
{
    if (ui->stackedWidget->count() >= 2)
        ui->stackedWidget->setCurrentIndex(1);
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
    emit webLoadFinshed();
}

void MyWebWidget::closeEvent(QCloseEvent *event)
{
    emit closeWidget();
    event->accept();
}
