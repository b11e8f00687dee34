#pragma once

#include "core/VersionCompare.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <optional>

// The server's answer to a version check: the data object of the reply.
// Missing fields read as empty text.
struct VersionReply
{
    QString version;     // newest version offered
    QString des;         // release notes, plain text or HTML
    QString desUrl;      // page with the details of the new version ("des_url")
    QString upgradeWay;  // "no_alert", "must", "back_update" or anything else ("upgradeway")

    // Nothing when data is not a JSON object.
    static std::optional<VersionReply> fromData(const QJsonValue &data);
};

// Text of the new-version pop-up when the server sends no release notes.
extern const QString defaultUpdateText;
// What the head and an explicit check tell while an updater of this
// installation is at work: the update is under way, nothing is offered.
extern const QString updateUnderWayText;


// Path of the check: the early-access build asks its own channel.
QString versionCheckUrl();
// version=<programVersion>, then phone, city and company of the last sign-in
// on this machine, each only when stored.
QByteArray versionCheckBody();

// The settings key "notice_update_count" as a number: how many starts in a row
// took the background-update path; 0 when missing or not a number.
int noticeUpdateCount();

// What the start window's version check does with a reply.
struct UpdateDecision
{
    enum Action {
        Ignore,         // the reply holds no object: nothing changes
        Current,        // not newer: count 0, both flags off, update folder removed
        NoAlert,        // newer, but the server asks for no prompt
        Forced,         // newer and compulsory: start the upgrade at once
        Download,       // newer: the updater fetches it in the background
        InstallPrompt,  // newer and already downloaded: offer to install
        ShowTip         // newer: the new-version pop-up
    };
    Action action = Ignore;
    // The value to store under "notice_update_count", when storeCount.
    bool storeCount = false;
    int noticeCount = 0;
    // The shut-down flags afterwards; untouched when the action is Ignore.
    bool updatePending = false;
    // Set when the decision changes the auto-start flag.
    std::optional<bool> autoStart;
};

// updaterPresent: the updater program exists; downloadComplete: the update
// folder holds a finished download; noticeCount: noticeUpdateCount().
// The background path runs on at most ten starts in a row; after that the
// pop-up shows until the program is current.
UpdateDecision decideUpdate(const QJsonValue &data, const QString &current, bool updaterPresent,
                            bool downloadComplete, int noticeCount);

class QWidget;

// The main window's two checks; each request is a child of window and ends with it.
// Silently: newButton is shown when the server offers a newer version and
// hidden otherwise; a reply without an object leaves it as it is.
void checkVersionSilently(QWidget *window, QWidget *newButton);
// On request: window is dimmed while asking; then "当前版本已是最新版本！" or
// a new-version pop-up of its own for every newer reply.
void checkVersionExplicitly(QWidget *window);
