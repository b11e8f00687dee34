/*
 * Polls the server for prompts and tells the user about them through the tray icon: a balloon or
 * banner, a sound, a blinking icon and a list of the prompts. The poll timer leads through
 * deal_download() and downloadPrompts() to deal_dowoloadData(), which updates m_prompts, starts or
 * stops the blinking and starts the timer again. While the icon blinks, each tick also checks the
 * pointer to open or close the list. A click on a prompt is turned by promptTarget() into a
 * target, which deal_messagePageGoto() opens as an application page, a detail pop-up or both.
 */
#include "MyNoticeIconObject.h"

#include "core/JsonFields.h"
#include "MainWindow.h"
#include "NoticeBannerWidget.h"
#include "NoticeMessageTipWidget.h"
#include "NoticeSound.h"

#include "apphost/AppFlags.h"
#include "apphost/NoticeDetails.h"
#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/GlobalHelpers.h"
#include "core/NetRequestObjecet.h"
#include "storage/BaseSqlObject.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/popups/PopupHosts.h"

#include <QCursor>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPixmap>
#include <QTimer>
#include <QWindow>

#include <limits>

namespace {

// The logo is read from storage on each call, so a changed one shows the next time the icon is
// set.
QIcon companyLogoIcon()
{
    BaseSqlObject branding;
    return QIcon(branding.getCompanyLogo());
}

QString companyName()
{
    BaseSqlObject branding;
    return branding.getCompanyName(false);
}

// The "off" phase of a blink: an icon that shows nothing. A null icon would
// make some trays drop the entry altogether.
QIcon blankIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    return QIcon(pixmap);
}

// Both edges count, as the tray's rectangle is one pixel short of the icon.
bool pointIn(const QPoint &p, const QRect &r)
{
    // With x 100 and width 24 a point at x 124 still counts, where QRect::contains() would stop at
    // 123. An empty rectangle holds no point, so an unknown icon position never reads as hovered.
    return !r.isEmpty() && r.x() <= p.x() && p.x() <= r.x() + r.width() && r.y() <= p.y()
        && p.y() <= r.y() + r.height();
}

QVariantMap promptTargetItem(const QVariant &value)
{
    return jsonfields::record(value);
}

// Sets the global flag that belongs to a prompt's type. Flags are only raised here, never lowered,
// and a type not listed, such as 2 or 8, raises none.
void raiseNoticeFlag(int type)
{
    switch (type) {
    case 1:
        houseNoticePending = true;
        break;
    case 3:
    case 4:
    case 5:
    case 6:
        cloudNoticePending = true;
        break;
    case 7:
        cityNoticePending = true;
        break;
    default:
        break;
    }
}

} // namespace

MyNoticeIconObject::MyNoticeIconObject(QObject *parent)
    : QSystemTrayIcon(parent)
{
    setIcon(companyLogoIcon());
    setToolTip(companyName());
    // The pointer and icon positions are read through functions, so that setPointerSources() can
    // replace them.
    m_cursor = [] { return QCursor::pos(); };
    m_iconRect = [this] { return geometry(); };

    m_pollTimer = new QTimer(this);
    connect(m_pollTimer, &QTimer::timeout, this, &MyNoticeIconObject::deal_download);
    // The first poll comes one interval after construction, not at once.
    m_pollTimer->start(m_pollInterval);

    // A list the user opened goes, as a pop-up does, once the keyboard goes
    // to a window outside it (a click outside, or the keys' own switch);
    // the notice it hangs from is part of it.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *window) {
        if (!m_tipByUser || !m_messageTip || !m_messageTip->isVisible())
            return;
        // A null window means that no window of the application has the focus, and the list then
        // closes. It is tested first because windowHandle() is also null for a widget without a
        // native window, and two nulls would compare as equal.
        if (window && (window == m_messageTip->windowHandle() || (m_banner && window == m_banner->windowHandle())))
            return;
        closeMessageTip();
    });
}

MyNoticeIconObject::~MyNoticeIconObject()
{
    // The list and the banner are created without a parent, so they do not go with this object by
    // themselves.
    closeMessageTip();
    if (m_banner)
        m_banner->close();
}

bool MyNoticeIconObject::isFlashing() const
{
    return m_flashTimer && m_flashTimer->isActive();
}

NoticeMessageTipWidget *MyNoticeIconObject::messageTip() const
{
    return m_messageTip;
}

NoticeBannerWidget *MyNoticeIconObject::banner() const
{
    return m_banner;
}

bool MyNoticeIconObject::isPolling() const
{
    return m_pollTimer->isActive();
}

void MyNoticeIconObject::setPollInterval(int ms)
{
    m_pollInterval = ms;
    // A stopped timer is left stopped, as a request may be running; the new interval then applies
    // at the next start.
    if (m_pollTimer->isActive())
        m_pollTimer->start(m_pollInterval);
}

void MyNoticeIconObject::setBalloonDuration(int ms)
{
    m_balloonDuration = ms;
}

void MyNoticeIconObject::setFlashInterval(int ms)
{
    m_flashInterval = ms;
    if (isFlashing())
        m_flashTimer->start(m_flashInterval);
}

void MyNoticeIconObject::setPointerSources(std::function<QPoint()> cursor, std::function<QRect()> iconRect)
{
    // An empty function leaves the current source in place, so one of the two can be replaced
    // alone.
    if (cursor)
        m_cursor = std::move(cursor);
    if (iconRect)
        m_iconRect = std::move(iconRect);
}

// Where the tray gives no rectangle, the visible banner stands in for the icon, both as the place
// the list hangs from and as the area to hover. With neither, the result is empty.
QRect MyNoticeIconObject::iconRect() const
{
    const QRect tray = m_iconRect();
    if (!tray.isEmpty())
        return tray;
    if (m_banner && m_banner->isVisible())
        return m_banner->frameGeometry();
    return QRect();
}

void MyNoticeIconObject::deal_download()
{
    // When logged out the timer stops instead of ticking on; a handled reply is what starts it
    // again.
    if (!loggedIn) {
        m_pollTimer->stop();
        return;
    }
    downloadPrompts();
}

void MyNoticeIconObject::downloadPrompts()
{
    // Stopped while a request runs, so requests never overlap; only a handled
    // reply starts it again.
    m_pollTimer->stop();
    if (currentWindowName == QLatin1String("Login"))
        return;
    // A failed poll is reported by the request's own alerts and ends the
    // polling: nothing restarts the timer, so a failing server is not asked
    // (and the user not alerted) again every 20 seconds.
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadSuccess, this, &MyNoticeIconObject::deal_dowoloadData);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::app_newhousepromptposts, QByteArray(), false, 0);
}

void MyNoticeIconObject::deal_dowoloadData(QJsonValue value)
{
    // A reply that is not a list leaves m_prompts as it was, but still counts as handled, so
    // polling goes on.
    bool isList = false;
    jsonfields::list(value, &isList);
    if (isList) {
        QList<QVariantMap> prompts;
        for (const QVariantMap &prompt : jsonfields::maps(value)) {
            // Flags are raised again at every poll for every prompt in the reply, not only for new
            // ones.
            raiseNoticeFlag(jsonfields::number(prompt.value(QStringLiteral("type"))));
            prompts.append(prompt);
        }
        // New prompts are recognised by count alone: going from 2 to 3 announces, while 3 replaced
        // by 3 others does not. The test must come before m_prompts is overwritten.
        if (m_prompts.size() < prompts.size())
            announce();
        m_prompts = prompts;
    }
    if (m_prompts.isEmpty())
        stopFlashing();
    else
        startFlashing();
    m_pollTimer->start(m_pollInterval);
}

// Uses the tray's balloon where there is a tray and the application's own banner where there is
// none. The sound plays either way, even if the tray cannot show messages.
void MyNoticeIconObject::announce()
{
    const QString title = QStringLiteral("新的消息");
    const QString text = QStringLiteral("您有新的待处理消息了！");
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        if (QSystemTrayIcon::supportsMessages())
            showMessage(title, text, QSystemTrayIcon::Information, m_balloonDuration);
    } else {
        if (!m_banner) {
            m_banner = new NoticeBannerWidget;
            // The click opens the list as the user's own, with the keyboard. The prompts are
            // checked at the time of the click, as they may have gone since the banner appeared.
            connect(m_banner, &NoticeBannerWidget::clicked, this, [this] {
                if (!m_prompts.isEmpty())
                    showMessageTip(true);
            });
        }
        m_banner->setMessage(title, text);
        // Where it covers none of the page's buttons; failing that below the
        // main window's title bar, whose buttons stay free.
        const QWidget *window = hostWindow();
        if (!m_banner->placeClearOf(window)) {
            int top = 0;
            const QWidget *titleBar = window ? window->findChild<QWidget *>(QStringLiteral("w_main_window_top")) : nullptr;
            // A title bar 40 pixels high whose top is at screen y 100 puts the banner at 140.
            // Without a visible window or a title bar it goes to 0.
            if (window && window->isVisible() && titleBar)
                top = titleBar->mapToGlobal(QPoint(0, titleBar->height())).y();
            m_banner->placeAtTop(top);
        }
        m_banner->showFor(m_balloonDuration);
    }
    playNoticeSound();
}

void MyNoticeIconObject::startFlashing()
{
    if (!m_flashTimer) {
        m_flashTimer = new QTimer(this);
        connect(m_flashTimer, &QTimer::timeout, this, &MyNoticeIconObject::changeTrayIcon);
    }
    // Runs at each poll that leaves prompts. Starting a running timer only begins its interval
    // anew; the blink phase carries on.
    m_flashTimer->start(m_flashInterval);
}

// Ends the blinking and takes down what goes with it. The list's stopTimer signal leads here too;
// m_prompts and the polling are left alone, so the next poll that leaves prompts starts the
// blinking again.
void MyNoticeIconObject::stopFlashing()
{
    if (m_flashTimer)
        m_flashTimer->stop();
    // From 0 the next blinking begins with the blank icon.
    m_flashPhase = 0;
    showSteady();
    closeMessageTip();
    if (m_banner)
        m_banner->close();
}

void MyNoticeIconObject::showSteady()
{
    setIcon(companyLogoIcon());
    setToolTip(companyName());
}

void MyNoticeIconObject::changeTrayIcon()
{
    setToolTip(QStringLiteral("您有%1条新的消息未读！").arg(m_prompts.size()));
    // Odd phases are blank and even ones show the logo: 1 blank, 2 logo, 3 blank.
    ++m_flashPhase;
    setIcon(m_flashPhase % 2 == 1 ? blankIcon() : companyLogoIcon());
    // The pointer serves only a list it opened by resting on the icon.
    if (m_tipByUser && m_messageTip && m_messageTip->isVisible())
        return;
    // Set when a list the user opened goes away. Without it, a pointer still resting on the icon
    // would bring the list back at the next tick; hovering works again once the pointer has been
    // seen elsewhere.
    if (m_waitForPointerToLeave) {
        if (isMouseOver())
            return;
        m_waitForPointerToLeave = false;
    }
    // Hovering is noticed only on a blink tick, so the list opens or closes up to one flash
    // interval after the pointer moves.
    if (isMouseOver())
        showMessageTip();
    else
        closeMessageTip();
}

bool MyNoticeIconObject::isMouseOver() const
{
    const QPoint p = m_cursor();
    if (pointIn(p, iconRect()))
        return true;
    // The open list counts as part of the icon, so the pointer can move onto it without closing
    // it.
    return m_messageTip && m_messageTip->isVisible() && pointIn(p, QRect(m_messageTip->pos(), m_messageTip->size()));
}

void MyNoticeIconObject::showMessageTip(bool takeKeyboard)
{
    if (!m_messageTip) {
        m_messageTip = new NoticeMessageTipWidget;
        connect(m_messageTip, &NoticeMessageTipWidget::stopTimer, this, &MyNoticeIconObject::stopFlashing);
        connect(m_messageTip, &NoticeMessageTipWidget::clickItem, this, &MyNoticeIconObject::dealPromptClick);
        // However the list comes to be destroyed, the mark that the user opened it is cleared
        // here, so the next one starts as a hover list.
        connect(m_messageTip, &QObject::destroyed, this, [this] {
            if (m_tipByUser)
                m_waitForPointerToLeave = true;
            m_tipByUser = false;
        });
    }
    // An open pop-up keeps its rows; newer prompts show when it opens again.
    if (!m_messageTip->isVisible()) {
        m_messageTip->resize(320, NoticeMessageTipWidget::frameHeight);
        m_messageTip->updatePoint(iconRect());
        m_messageTip->setMessageList(m_prompts);
    }
    m_messageTip->show();
    // Opened by the user it takes the keyboard, as a pop-up does; shown
    // because the pointer rests on the icon it leaves typing where it is.
    if (takeKeyboard) {
        m_tipByUser = true;
        m_messageTip->raise();
        m_messageTip->activateWindow();
        m_messageTip->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void MyNoticeIconObject::closeMessageTip()
{
    if (m_messageTip)
        m_messageTip->close();
    // Dropped at once, so the next showMessageTip() builds a new list instead of reusing the
    // closed one.
    m_messageTip = nullptr;
}

void MyNoticeIconObject::dealPromptClick(const QVariantMap &map)
{
    // Matched by content. The list may show older rows than m_prompts after a poll, so the clicked
    // prompt may no longer be there; its target is opened all the same.
    const int index = m_prompts.indexOf(map);
    if (index >= 0)
        m_prompts.removeAt(index);
    emit clickItem();
    closeMessageTip();
    deal_messagePageGoto(map);
}

// Maps a prompt to what a click opens, without opening anything. Two type fields are involved: the
// prompt's own selects the case, and the one inside targetitem only refines it. An unlisted prompt
// type leaves the action at its default.
MyNoticeIconObject::PromptTarget MyNoticeIconObject::promptTarget(const QVariantMap &prompt)
{
    PromptTarget target;
    const QVariantMap item = promptTargetItem(prompt.value(QStringLiteral("targetitem")));
    target.id = RecordId::of(item.value(QStringLiteral("id")));
    target.targetType = jsonfields::number(item.value(QStringLiteral("type")));

    const auto page = [&target](int app, int index, int second) {
        target.action = PromptTarget::AppPage;
        target.app = app;
        target.index = index;
        target.secondIndex = second;
    };
    switch (jsonfields::number(prompt.value(QStringLiteral("type")))) {
    case 1:
        page(9, 7, 0);
        break;
    case 3:
        page(22, 7, 2);
        break;
    case 4:
        page(22, 7, 1);
        break;
    case 5:
        page(22, 7, 4);
        break;
    case 6:
        page(22, 7, 3);
        break;
    case 7:
        page(25, 3, 0);
        break;
    case 8:
        page(11, 0, 0);
        // Must follow page(), which sets the action to AppPage.
        target.action = PromptTarget::AppPageAndMessage;
        target.detailKind = 1;
        break;
    case 9:
        page(18, 0, 0);
        target.action = PromptTarget::AppPageAndMessage;
        target.detailKind = 2;
        break;
    case 10:
        page(12, 2, 0);
        break;
    case 12:
        target.action = PromptTarget::CustomerDetail;
        // Target types 8, 9 and 16 become customer kinds 1, 2 and 3, and others pass through as
        // they are. So 16 gives 3, which showCustomerDetail() opens as NewHouseCustomer.
        target.customerKind = target.targetType == 8    ? 1
                              : target.targetType == 9  ? 2
                              : target.targetType == 16 ? 3
                                                        : target.targetType;
        target.tab = 1;
        break;
    case 13:
        target.action = PromptTarget::CustomerDetail;
        target.customerKind = target.targetType;
        target.tab = 2;
        break;
    case 14:
        target.action = PromptTarget::HouseDetail;
        break;
    case 15:
        target.action = PromptTarget::ContractDetail;
        break;
    case 16:
        target.action = PromptTarget::BaoBeiDetail;
        break;
    default:
        break;
    }
    return target;
}

void MyNoticeIconObject::deal_messagePageGoto(QVariantMap map)
{
    if (currentWindowName != QLatin1String("Main"))
        return;
    const PromptTarget target = promptTarget(map);
    const auto openPage = [this, &target] {
        if (MainWindow *window = hostWindow())
            window->openApp(target.app, target.index, target.secondIndex);
    };
    switch (target.action) {
    case PromptTarget::Nothing:
        break;
    case PromptTarget::AppPage:
        openPage();
        break;
    case PromptTarget::AppPageAndMessage:
        // The page comes first, so that the message pop-up opens over it.
        openPage();
        showMessageDetail(target.detailKind, target.id);
        break;
    case PromptTarget::CustomerDetail:
        showCustomerDetail(target.id, target.customerKind, target.tab);
        break;
    case PromptTarget::HouseDetail:
        openHouseDetail(target.id);
        break;
    case PromptTarget::ContractDetail:
        openContractDetail(target.targetType, target.id);
        break;
    case PromptTarget::BaoBeiDetail:
        openBaoBeiDetail(target.id);
        break;
    }
}

// May return null when there is no main window; callers check for that.
MainWindow *MyNoticeIconObject::hostWindow() const
{
    if (auto *window = qobject_cast<MainWindow *>(parent()))
        return window;
    return MainWindow::existing();
}

void MyNoticeIconObject::showMessageDetail(int kind, RecordId id)
{
    openDetail(NoticeDetail::Message, id, kind == 2 ? 1 : 0, 0);
}

// A kind other than 1, 2 or 3 opens nothing and shows no tip.
void MyNoticeIconObject::showCustomerDetail(RecordId id, int type, int index)
{
    if (type == 1 || type == 2)
        openDetail(NoticeDetail::Customer, id, type, index);
    else if (type == 3)
        openDetail(NoticeDetail::NewHouseCustomer, id, type, index);
}

void MyNoticeIconObject::openHouseDetail(RecordId id)
{
    openDetail(NoticeDetail::House, id, 0, 1);
}

void MyNoticeIconObject::openContractDetail(int type, RecordId id)
{
    openDetail(NoticeDetail::Contract, id, type, 1);
}

void MyNoticeIconObject::openBaoBeiDetail(RecordId id)
{
    openDetail(NoticeDetail::BaoBei, id, 0, 0);
}

// Opens a registered detail in a pop-up. The checks run from the general to the particular: is the
// detail registered, does the prompt name a record, does its id fit an int, is there a window.
// Only then is the content built, so a refusal leaves no widget behind.
void MyNoticeIconObject::openDetail(NoticeDetail detail, RecordId id, int type, int index)
{
    // Filled by position in the cases below, so the order of the fields matters.
    struct Frame
    {
        QSize size;
        QString title;
        bool hideHead;
        const char *closeSignal;   // the content's signal that closes the pop-up
        QString name;              // what the user is told is not there yet
    };
    Frame frame;
    switch (detail) {
    case NoticeDetail::Message:
        frame = {QSize(612, 712), QStringLiteral("消息详情"), false, nullptr, QStringLiteral("消息详情")};
        break;
    case NoticeDetail::Customer:
    case NoticeDetail::NewHouseCustomer:
        frame = {QSize(850, 650), QStringLiteral("客户详情"), false, SIGNAL(closeWidget()), QStringLiteral("客户详情")};
        break;
    case NoticeDetail::House:
        frame = {QSize(912, 692), QString(), true, SIGNAL(closeWidget()), QStringLiteral("房源详情")};
        break;
    case NoticeDetail::Contract:
        frame = {QSize(862, 650), QString(), true, SIGNAL(closeWidget()), QStringLiteral("合同详情")};
        break;
    case NoticeDetail::BaoBei:
        frame = {QSize(862, 662), QStringLiteral("报备详情"), false, SIGNAL(deleteSuccess()),
                 QStringLiteral("报备详情")};
        break;
    }

    const NoticeDetailFactory factory = noticeDetailFactory(detail);
    if (!factory) {
        // The prompt was marked read and left the list: the user must learn
        // why nothing opens rather than click into nothing.
        showTip(QStringLiteral("%1暂未开放，敬请期待！").arg(frame.name));
        return;
    }
    if (!id.isValid()) {
        // The prompt left the list when clicked: opening record 0 would show
        // an empty or a wrong detail.
        showTip(QStringLiteral("该提醒未指明要查看的记录！"));
        return;
    }
    // The registered details still take their record as an int: a record
    // past one is told, never opened as another.
    if (id.value() > std::numeric_limits<int>::max()) {
        showTip(QStringLiteral("%1暂无法打开该记录！").arg(frame.name));
        return;
    }
    QWidget *window = hostWindow();
    if (!window)
        window = popupMainWindow();
    if (!window)
        return;

    // The factory may decline with null, and then no empty pop-up is put up.
    QWidget *content = factory(window, id, type, index);
    if (!content)
        return;
    auto *popup = new CommonAddWidget(window, true);
    popup->resize(frame.size);
    popup->showWidget(frame.title, nullptr, QColor(0, 0, 0, 30), 1, true);
    if (frame.hideHead)
        popup->hideHeadWidget();
    popup->insertContent(0, content);
    popup->show();
    // SIGNAL() names carry a leading code digit that indexOfSignal does not take.
    if (frame.closeSignal && content->metaObject()->indexOfSignal(frame.closeSignal + 1) >= 0)
        connect(content, frame.closeSignal, popup, SLOT(closeWidget()));
}
