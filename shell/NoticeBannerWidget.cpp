#include "NoticeBannerWidget.h"
#include "ui_NoticeBannerWidget.h"

#include "storage/BaseSqlObject.h"

#include <QGuiApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QScreen>

NoticeBannerWidget::NoticeBannerWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::NoticeBannerWidget)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_StyledBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    connect(ui->closeBtn, &QPushButton::clicked, this, &QWidget::close);
    BaseSqlObject branding;
    ui->label_logo->setPixmap(QIcon(branding.getCompanyLogo()).pixmap(ui->label_logo->maximumSize()));
}

NoticeBannerWidget::~NoticeBannerWidget()
{
    delete ui;
}

void NoticeBannerWidget::setMessage(const QString &title, const QString &text)
{
    ui->label_title->setText(title);
    ui->label_text->setText(text);
}

QString NoticeBannerWidget::title() const
{
    return ui->label_title->text();
}

QString NoticeBannerWidget::text() const
{
    return ui->label_text->text();
}

void NoticeBannerWidget::placeAtCorner()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    constexpr int margin = 12;
    move(area.right() - width() - margin, area.bottom() - height() - margin);
}

void NoticeBannerWidget::mousePressEvent(QMouseEvent *event)
{
    emit clicked();
    QWidget::mousePressEvent(event);
}
