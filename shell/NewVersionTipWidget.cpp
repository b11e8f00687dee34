#include "NewVersionTipWidget.h"
#include "widgets/popups/WindowDrag.h"
#include "ui_NewVersionTipWidget.h"

#include "SingleApplication.h"
#include "UpdaterLaunch.h"
#include "widgets/kit/VendorSite.h"
#include "VersionCheck.h"

#include "storage/BaseSqlObject.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/Translucency.h"
#include "widgets/popups/PopupHosts.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

namespace {

std::function<void()> &tipQuitHook()
{
    static std::function<void()> hook;
    return hook;
}

void quitProgram()
{
    if (tipQuitHook()) {
        tipQuitHook()();
        return;
    }
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

// Postponing is taken without a word up to this many times in a row.
constexpr int quietPostponements = 3;

} // namespace

NewVersionTipWidget::NewVersionTipWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::NewVersionTipWidget)
{
    ui->setupUi(this);
    m_detailsLink = vendorSiteUrl(QStringLiteral("/Home/Log/index"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    applyTranslucentFrame(this, ui->widget);
    setWindowTitle(QStringLiteral("有新的版本了！"));
    auto *branding = new BaseSqlObject(this);
    setWindowIcon(QIcon(branding->getCompanyLogo()));

    auto *shadow = new QGraphicsDropShadowEffect(ui->widget);
    shadow->setColor(QColor(100, 100, 100));
    shadow->setBlurRadius(6);
    shadow->setOffset(0);
    ui->widget->setGraphicsEffect(shadow);

    connect(ui->closeBtn, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->pushButton_cancle, &QPushButton::clicked, this, &NewVersionTipWidget::cancleUpdata);
    connect(ui->pushButton_sure, &QPushButton::clicked, this, &NewVersionTipWidget::goToUpdata);
    connect(ui->detailToolButton, &QToolButton::clicked, this, [this] { openWebAddress(m_detailsLink); });
    connect(ui->pushButton_website_download, &QToolButton::clicked, this,
            [] { openWebAddress(vendorSiteRoot()); });
}

NewVersionTipWidget::~NewVersionTipWidget()
{
    delete ui;
}

void NewVersionTipWidget::setVersionText(const QString &text, const QString &link)
{
    m_text = text;
    // Release notes are written by the vendor and may carry markup.
    const bool rich = Qt::mightBeRichText(text);
    // Offered again after it failed in this run: the user knows why before
    // trying once more.
    const QString failure = lastUpdateFailure();
    if (!failure.isEmpty()) {
        const QString notes = rich ? text : text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        ui->textEdit->setHtml(QStringLiteral("<p style=\"color:#e64340\">上次升级没有完成：%1。</p>%2")
                                  .arg(failure.toHtmlEscaped(), notes));
    } else if (rich) {
        ui->textEdit->setHtml(text);
    } else {
        ui->textEdit->setPlainText(text);
    }
    if (!link.isEmpty())
        m_detailsLink = link;
}

void NewVersionTipWidget::setQuitHookForTests(std::function<void()> hook)
{
    tipQuitHook() = std::move(hook);
}

void NewVersionTipWidget::goToUpdata()
{
    // The updater is started here; the shut-down must not start it again.
    updatePending = false;
    if (m_starting)
        return;
    m_starting = true;
    ui->pushButton_sure->setEnabled(false);
    // Owned by the application: the start window's forced upgrade deletes a
    // pop-up that it never shows before the updater has answered.
    auto *launch = new UpdaterLaunch(QCoreApplication::instance());
    QPointer<NewVersionTipWidget> self(this);
    connect(launch, &UpdaterLaunch::started, launch, [launch] {
        launch->deleteLater();
        // The updater runs and waits for this process to end; it downloads,
        // installs and starts the new version, or brings this one back with
        // the reason when it cannot.
        quitProgram();
    });
    connect(launch, &UpdaterLaunch::failed, launch, [launch, self](const QString &message) {
        launch->deleteLater();
        if (self) {
            self->m_starting = false;
            self->ui->pushButton_sure->setEnabled(true);
        }
        showUpdaterStartFailure(message);
    });
    launch->start(SingleApplication::updaterArgument(true, QCoreApplication::applicationPid()));
}

void NewVersionTipWidget::cancleUpdata()
{
    if (noticeUpdateCount() <= quietPostponements) {
        close();
        return;
    }
    auto *alert = new AlertWidget(nullptr);
    alert->setSureText(QStringLiteral("升级"));
    alert->setCancelText(QStringLiteral("取消"));
    connect(alert, &AlertWidget::sureClick, this, &NewVersionTipWidget::goToUpdata);
    connect(alert, &AlertWidget::cancleClick, this, &QWidget::close);
    alert->showMessage(QStringLiteral("您当前使用的是低版本的Domora，建议您升级到最新版本，以免在使用过程中出现未知问题！是否升级到最新版？"),
                       1, 1);
    centreOnPopupMainWindow(alert);
}

void NewVersionTipWidget::showEvent(QShowEvent *event)
{
    // Placed once, over the main window; a position chosen before the first
    // show, or by dragging afterwards, is kept.
    if (!m_placed && !testAttribute(Qt::WA_Moved))
        centreOnPopupMainWindow(this);
    // It opens on 升级, as a question opens on 确定: the close button, first
    // in its chain, would take the first Return and drop the offer unseen.
    if (!m_placed)
        ui->pushButton_sure->setFocus(Qt::OtherFocusReason);
    m_placed = true;
    QWidget::showEvent(event);
    // Shown by itself, from a reply (also while a sign-in goes on): it asks
    // for the keyboard, or its 升级 would take none.
    raise();
    activateWindow();
}

void NewVersionTipWidget::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the pop-up as its close button does: the update is
    // neither taken nor counted as put off.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void NewVersionTipWidget::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    const QPoint offset = WindowDrag::grabOffset(this, event);
    m_dragX = offset.x();
    m_dragY = offset.y();
    QWidget::mousePressEvent(event);
}

void NewVersionTipWidget::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    QWidget::mouseReleaseEvent(event);
}

void NewVersionTipWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed && event->buttons() != Qt::NoButton) {
        const QPoint target = event->globalPos() - QPoint(m_dragX, m_dragY);
        if (target.manhattanLength() > QApplication::startDragDistance()) {
            move(target);
            const QPoint offset = event->globalPos() - pos();
            m_dragX = offset.x();
            m_dragY = offset.y();
        }
    }
    QWidget::mouseMoveEvent(event);
}
