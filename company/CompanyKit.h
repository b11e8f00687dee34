#pragma once

#include "widgets/lists/PageTurn.h"
#include "widgets/kit/AdminPages.h"

#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QVariantMap>

class CommonAddWidget;
class LatestRequest;
class QProgressIndicator;
class QWidget;

// What the administration pages share: the signed-in user's standing and the
// shaded pop-up every administration window opens in.
class QComboBox;

namespace company {

// Most entries of one unpaged list a page takes from a reply (the company's
// stores, jobs, staff, areas, adverts): far beyond any company's lawful
// list, it only keeps out a reply that would swamp the client. Below it a
// list is shown whole.
constexpr int kMostRows = 10000;


// Base administration rights the home page and the server check.
enum BaseRight { StaffAccounts = 1, StaffComputers = 3, TopUps = 5, Stores = 35 };

using adminpages::isManager;
// The manager, or a job holding item; a missing item is no right.
using adminpages::mayManage;
// The user as one of these items weighs him for the rule of who may change
// which member and computer, which the server keeps too.
using adminpages::actorFor;
// Created as a child of opener, shown over the newest pop-up, centred; the
// caller inserts its page and shows it.
using adminpages::openPopup;


// The request that loads what a page shows: only the newest answer arrives
// (a reply to a page asked for before is dropped), cover carries the busy
// overlay while it runs, and a failure the request does not show itself is
// told on the page under notice. The page checks the data's shape itself.
class PageLoad : public QObject
{
    Q_OBJECT

public:
    PageLoad(QWidget *page, QWidget *cover, bool dim, const char *notice = nullptr);

    void post(const QString &url, const QByteArray &body);
    bool isWaiting() const;
    const char *notice() const { return m_notice; }

signals:
    void succeeded(QJsonValue data);
    // The load failed (told on the page already): what was shown stays.
    void failed();

private:
    QWidget *m_page;
    QWidget *m_cover;
    bool m_dim;
    const char *m_notice;
    LatestRequest *m_request;
    QPointer<QProgressIndicator> m_busy;
};

// The previous or next page of a list the server pages by 20 without a
// total, from the page on show: 0, with the list's warning, on page 1 going
// back or after a page of fewer than 20 rows going on; else the page to load.
int turnPage(const PageTurn &pages, bool forward, int rowsShown);

// Refreshes the stored dictionaries of these downloads (4 jobs, 5 the
// user's record, 8 stores, 9 all staff) in the background.
void refreshDictionaries(const QList<int> &tables);

// The stored dictionary's jobs actor may give a member, in its order: never
// the administrator's, and but for the manager only one no wider than his
// own job (the rule the server keeps too).
QList<QVariantMap> assignableJobs(const staffrights::Actor &actor);
// What a job of the stored dictionary holds, as its "rights" tell; unknown
// where they are missing or unreadable.
staffrights::JobReach reachOf(const QVariantMap &job);
// ... of the dictionary's job of this name; unknown when it names none, or
// more than one.
staffrights::JobReach jobNamed(const QString &name);
// Of the stores (each with "storeid"), those the user's right on item covers.
QList<QVariantMap> storesCovered(const QList<QVariantMap> &stores, int item);

// A box of the company's store or job names keeps the width its form gives
// it: one long name cut in the box, not every row and pop-up widened for it.
void keepBoxWidth(QComboBox *box);

} // namespace company
