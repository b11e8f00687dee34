#include "NoticeBannerWidget.h"
#include "ui_NoticeBannerWidget.h"

#include "storage/BaseSqlObject.h"

#include <QGuiApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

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
    m_closeTimer = new QTimer(this);
    m_closeTimer->setSingleShot(true);
    connect(m_closeTimer, &QTimer::timeout, this, [this] {
        // A user reading it or reaching for it keeps it a little longer.
        if (underMouse()) {
            m_closeTimer->start(1000);
            return;
        }
        close();
    });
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

void NoticeBannerWidget::placeAtTop(int top)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    constexpr int margin = 12;
    int y = area.top() + margin;
    if (top > area.top() && top + height() + margin <= area.bottom())
        y = qMax(y, top + margin);
    move(area.right() - width() - margin, y);
}

void NoticeBannerWidget::showFor(int ms)
{
    m_closeTimer->start(ms);
    show();
}

void NoticeBannerWidget::mousePressEvent(QMouseEvent *event)
{
    emit clicked();
    QWidget::mousePressEvent(event);
}
