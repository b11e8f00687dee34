#pragma once

#include "core/RecordId.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QVariantMap>

#include <functional>

class QWidget;

// Customer book forms that pages of other families open (leads taken over
// as customers, the new-house customer pages, the daily report). The
// customer family installs them from its registration; a caller finds an
// empty opener while it does not exist. Every opener shows its form in a
// shaded pop-up over parent and returns the pop-up (null when it made none);
// callbacks run on the GUI thread after the pop-up closed.
struct CustomerOpeners
{
    // The entry form of customer kind (0 sale, 1 rent, 2 new house, 3
    // financial). record: keys as a customer of app/clientdetails ("name",
    // "phone", "sex", "demand" {"needcity", ...}, "tag", "fukuan", "source",
    // "remark", "id"); edit false adds a new customer pre-filled from it,
    // with sourceType/sourceId (5 collected purchase, 6 collected rental,
    // 18 call record) when both are given; edit true edits customer "id".
    // title and size: the pop-up's, as the opening page names them.
    std::function<QWidget *(QWidget *parent, const QString &title, const QSize &size, int kind,
                            const QVariantMap &record, bool edit, int sourceType, RecordId sourceId,
                            std::function<void()> onSuccess)>
        entryForm;
    // The house matcher: chosen items ("id", "title", "telafter",
    // "telbefore") handed in, house kind 1 sale, 2 rent, 3 new-house
    // projects; matched gets the confirmed list.
    std::function<QWidget *(QWidget *parent, const QList<QVariantMap> &chosen, int houseKind,
                            std::function<void(const QList<QVariantMap> &)> matched)>
        matcher;
    // The viewing form "录入带看(name)" for one customer; houses: its matched
    // houses ("id", "name"); houseKind 1 sale, 2 rent, 3 new-house projects.
    std::function<QWidget *(QWidget *parent, RecordId customerId, const QString &name, const QList<QVariantMap> &houses,
                            int houseKind, std::function<void()> onSuccess)>
        viewingForm;
    // The daily report's chooser of buying and renting customers with their
    // viewed houses, preset with the lists of the last OK; submitted gets
    // both lists (entries with "id", "post_title", "match_house").
    std::function<QWidget *(QWidget *parent, const QList<QVariantMap> &buy, const QList<QVariantMap> &rent,
                            std::function<void(const QList<QVariantMap> &, const QList<QVariantMap> &)> submitted)>
        dayWorkViewingChooser;
    // The customer detail window of customer id, a child of parent and not
    // framed: kind 1 second-hand house, 2 rental, 3 new house; tab 1 the
    // follow-ups, 2 the viewings, 3 the transfers. It offers closeWidget().
    // changed runs each time the customer changed there (edited, moved,
    // dealt, deleted), so the opener can show its rows anew.
    std::function<QWidget *(QWidget *parent, RecordId id, int kind, int tab, std::function<void()> changed)> detail;
};

// The process-wide openers.
CustomerOpeners &customerOpeners();
