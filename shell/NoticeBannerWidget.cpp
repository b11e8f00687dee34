#include "NoticeBannerWidget.h"
#include "ui_NoticeBannerWidget.h"

#include "storage/BaseSqlObject.h"
#include "widgets/keyboard/TileKeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>

namespace {

// What a user reads or presses: the notice must not lie over it.
bool isControl(const QWidget *widget)
{
    // Pictures drawn by a style sheet that take clicks (the title bar's
    // message and payment icons) show the pointing hand.
    if (widget->testAttribute(Qt::WA_SetCursor) && widget->cursor().shape() == Qt::PointingHandCursor)
        return true;
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return !label->text().isEmpty() || !label->pixmap(Qt::ReturnByValue).isNull();
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QLineEdit *>(widget)
           || qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
           || qobject_cast<const QAbstractItemView *>(widget) || qobject_cast<const QTabBar *>(widget)
           || qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget)
           || qobject_cast<const QAbstractSlider *>(widget);
}

} // namespace

NoticeBannerWidget::NoticeBannerWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::NoticeBannerWidget)
{
    ui->setupUi(this);
    // Space or Return opens the messages as a click on the notice does.
    pressTileByKeys(this, [this] { emit clicked(); });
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

bool NoticeBannerWidget::placeClearOf(const QWidget *window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!window || !window->isVisible() || !screen)
        return false;
    const QRect area = window->frameGeometry().intersected(screen->availableGeometry());
    QVector<QRect> taken;
    const QList<QWidget *> children = window->findChildren<QWidget *>();
    for (const QWidget *child : children) {
        if (child->isVisible() && !child->isWindow() && isControl(child))
            taken << QRect(child->mapToGlobal(QPoint(0, 0)), child->size());
    }
    constexpr int margin = 12;
    // The highest free place, on one height the one furthest right: where a
    // notice is looked for, and where the window's lists and their paging
    // buttons are not.
    for (int y = area.top() + margin; y + height() + margin <= area.bottom(); y += 4) {
        for (int x = area.right() - width() - margin; x >= area.left() + margin; x -= 4) {
            const QRect place(x, y, width(), height());
            bool free = true;
            for (const QRect &control : qAsConst(taken)) {
                if (control.intersects(place)) {
                    free = false;
                    // Past that control at once.
                    x = qMin(x, control.left() - width() + 3);
                    break;
                }
            }
            if (free) {
                move(x, y);
                return true;
            }
        }
    }
    return false;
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
