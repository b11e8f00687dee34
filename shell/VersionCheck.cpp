/*
 * Asks the server for the newest version and turns the reply into a decision or something the user
 * sees. versionCheckUrl() and versionCheckBody() make the request, VersionReply::fromData() reads
 * the answer, and isNewerVersion() compares it with the running version. decideUpdate() only
 * computes what should happen and stores nothing, so its caller has to carry the decision out. The
 * two window checks do not use it: they send the request themselves and ignore the reply's
 * upgradeWay. While an updater of this installation is at work, neither of them offers the update.
 */
#include "VersionCheck.h"

#include "core/JsonFields.h"
#include "Enter.h"
#include "NewVersionTipWidget.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/ConfigStore.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/SelfUpdate.h"
#include "core/VersionCompare.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/QProgressIndicator.h"

#include <QAbstractButton>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

namespace {

// Compared with the count stored before this start is added: 0 to 9 pass, so the tenth start in a
// row is the last to take the background path.
constexpr int maxBackgroundStarts = 9;

} // namespace

const QString defaultUpdateText = QStringLiteral("有新的版本更新推荐您立即更新安装？");

std::optional<VersionReply> VersionReply::fromData(const QJsonValue &data)
{
    // Keeps "no usable answer" apart from an object whose fields are empty; callers leave
    // everything as it is in the first case.
    if (!data.isObject())
        return std::nullopt;
    const QJsonObject object = jsonfields::record(data);
    VersionReply reply;
    reply.version = jsonfields::text(object.value(QStringLiteral("version")));
    reply.des = jsonfields::text(object.value(QStringLiteral("des")));
    reply.desUrl = jsonfields::text(object.value(QStringLiteral("des_url")));
    reply.upgradeWay = jsonfields::text(object.value(QStringLiteral("upgradeway")));
    return reply;
}

QString versionCheckUrl()
{
    return Enter::earlyAccessEdition() ? api::publics_getcurrentVersiont : api::publics_getcurrentVersion;
}

QByteArray versionCheckBody()
{
    FormBody body;
    body.add(QStringLiteral("version"), programVersion);
    // Each pair is the form field's name, then the settings key its value is read from.
    const QPair<const char *, const char *> optional[] = {
        {"phone", "last_login_phone"}, {"city", "last_login_cityid"}, {"company", "last_login_companyid"}};
    for (const auto &field : optional) {
        const QString value = readConfig(QString::fromLatin1(field.second));
        if (!value.isEmpty())
            body.add(QString::fromLatin1(field.first), value);
    }
    return body.toUtf8();
}

int noticeUpdateCount()
{
    bool ok = false;
    const int count = readConfig(QStringLiteral("notice_update_count")).trimmed().toInt(&ok, 10);
    // Text such as "7x" or a number too large for int clears ok and counts as 0; " 7 " reads as 7
    // after trimming.
    return ok ? count : 0;
}

UpdateDecision decideUpdate(const QJsonValue &data, const QString &current, bool updaterPresent,
                            bool downloadComplete, int noticeCount)
{
    UpdateDecision decision;
    const std::optional<VersionReply> reply = VersionReply::fromData(data);
    if (!reply)
        return decision;

    // Resetting the count gives the next newer version its full row of background starts.
    // autoStart is set to false here, which differs from leaving it empty: empty means that the
    // flag is not to be changed.
    if (!isNewerVersion(reply->version, current)) {
        decision.action = UpdateDecision::Current;
        decision.storeCount = true;
        decision.noticeCount = 0;
        decision.autoStart = false;
        return decision;
    }

    // The server's "no_alert" and "must" are looked at first, so they hold whether or not the
    // updater is present and however high the count is. Neither touches the stored count or the
    // auto-start flag.
    if (reply->upgradeWay == QLatin1String("no_alert")) {
        decision.action = UpdateDecision::NoAlert;
    } else if (reply->upgradeWay == QLatin1String("must")) {
        decision.action = UpdateDecision::Forced;
    } else if (updaterPresent && reply->upgradeWay == QLatin1String("back_update")
               && noticeCount <= maxBackgroundStarts) {
        decision.storeCount = true;
        // A negative stored count is treated as 0, so -3 becomes 1. A count of 9 becomes 10, which
        // fails the limit at the next start and leads to the pop-up.
        decision.noticeCount = qMax(0, noticeCount) + 1;
        decision.updatePending = true;
        // An unfinished download turns the flag off explicitly instead of leaving it unset.
        decision.autoStart = downloadComplete;
        decision.action = downloadComplete ? UpdateDecision::InstallPrompt : UpdateDecision::Download;
    } else {
        // Reached by an unknown or empty upgradeWay, and by "back_update" when the updater is
        // missing or the count is used up. The count is not stored here, so a used-up one stays so
        // until a reply that is not newer resets it.
        decision.action = UpdateDecision::ShowTip;
    }
    return decision;
}

namespace {

NetRequestObjecet *newCheckRequest(QWidget *window)
{
    auto *request = new NetRequestObjecet(window);
    // deleteLater() waits for the event loop, so the other slots connected to loadFinish still run
    // on a living request.
    QObject::connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    return request;
}

} // namespace

const QString updateUnderWayText = QStringLiteral("新版本正在安装中，请稍候！");

namespace {

constexpr int underWayLookMs = 1000;

// The head's button: "更新版本" while an update is to be had, else what is
// under way, offering nothing while an updater of this installation works.
// The updater ends on its own (installed, given up, cut off): the button
// looks again until it has, and then offers the update once more.
void showNewVersionButton(QWidget *newButton, bool newer)
{
    const bool underWay = newer && updaterAtWork();
    // The caller may pass any widget; one that is not a button keeps its text but is still
    // enabled, hidden and given its tool tip below.
    if (auto *button = qobject_cast<QAbstractButton *>(newButton))
        button->setText(underWay ? QStringLiteral("正在更新") : QStringLiteral("更新版本"));
    newButton->setEnabled(!underWay);
    newButton->setToolTip(underWay ? updateUnderWayText : QString());
    newButton->setVisible(newer);

    static const char watchName[] = "domoraUpdateUnderWayWatch";
    // The timer is found again by its name among the button's own children, so no separate state
    // is kept and repeated checks never add a second one.
    auto *watch = newButton->findChild<QTimer *>(QString::fromLatin1(watchName), Qt::FindDirectChildrenOnly);
    if (!underWay) {
        // Deleting null does nothing, so this also serves the usual case in which no timer was
        // running.
        delete watch;
        return;
    }
    if (watch)
        return;
    watch = new QTimer(newButton);
    watch->setObjectName(QString::fromLatin1(watchName));
    watch->setInterval(underWayLookMs);
    QObject::connect(watch, &QTimer::timeout, newButton, [newButton] {
        // The timer exists only because a newer version was found, so true is passed on without
        // asking the server again. That call takes the branch above, which removes the timer.
        if (!updaterAtWork())
            showNewVersionButton(newButton, true);
    });
    watch->start();
}

} // namespace

void checkVersionSilently(QWidget *window, QWidget *newButton)
{
    NetRequestObjecet *request = newCheckRequest(window);
    // With newButton as the context, the connection ends if the button is destroyed before the
    // answer arrives.
    QObject::connect(request, &NetRequestObjecet::loadSuccess, newButton, [newButton](const QJsonValue &data) {
        if (const std::optional<VersionReply> reply = VersionReply::fromData(data))
            showNewVersionButton(newButton, isNewerVersion(reply->version, programVersion));
    });
    request->download(versionCheckUrl(), versionCheckBody(), false, 0);
}

void checkVersionExplicitly(QWidget *window)
{
    // One check at a time per window: a second click while one is out is
    // answered by the first.
    static const char runningCheck[] = "domoraVersionCheckRunning";
    if (window->property(runningCheck).toBool())
        return;
    // The mark is cleared only by the loadFinish connection below, so a return added between here
    // and download() would block later checks of this window.
    window->setProperty(runningCheck, true);
    NetRequestObjecet *request = newCheckRequest(window);
    QProgressIndicator *indicator = QProgressIndicator::showWaitOverlay(window, true, QString());
    QObject::connect(request, &NetRequestObjecet::loadFinish, indicator, &QProgressIndicator::stopAnimation);
    QObject::connect(request, &NetRequestObjecet::loadFinish, window,
                     [window] { window->setProperty(runningCheck, false); });
    QObject::connect(request, &NetRequestObjecet::loadSuccess, window, [](const QJsonValue &data) {
        const std::optional<VersionReply> reply = VersionReply::fromData(data);
        if (!reply)
            return;
        if (!isNewerVersion(reply->version, programVersion)) {
            showTip(QStringLiteral("当前版本已是最新版本！"));
            return;
        }
        // An updater of this installation is installing it already: a
        // second one would be refused, or fight it over the files.
        if (updaterAtWork()) {
            showTip(updateUnderWayText);
            return;
        }
        // One pop-up at a time: a later answer updates the one still open.
        static QPointer<NewVersionTipWidget> open;
        // The pointer is shared by all windows and reads null once the pop-up is destroyed; only
        // then is a new one made. One that is merely hidden is filled and shown again.
        if (!open)
            open = new NewVersionTipWidget(nullptr);
        open->setVersionText(reply->des.isEmpty() ? defaultUpdateText : reply->des, reply->desUrl);
        open->show();
        open->raise();
    });
    // Sent last, when all connections are in place, so that no signal of the request is missed.
    request->download(versionCheckUrl(), versionCheckBody(), false, 0);
}
