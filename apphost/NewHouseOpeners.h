#pragma once

#include "core/RecordId.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

class QWidget;

// The new-house pages that other families show (the customer book, the
// customer reports, the micro website). The new-house family installs them
// from its registration; a caller finds an empty opener while it does not
// exist.
struct NewHouseOpeners
{
    // The project detail window in its shaded 862 x 662 pop-up over parent,
    // showing ids[index] and stepping through ids. Returns the window, or
    // null when index is outside ids.
    std::function<QWidget *(QWidget *parent, const RecordIds &ids, int index)> detail;
    // One project row (the micro website's list uses the site flag), filled
    // from a project of "nhouse/posts" ("thumbnail", "name", "zhuangtai",
    // "dongtai", "province", "cityname", "address", "junjia", "yongjin",
    // "leixing", "istop", with the site flag also "wstore" and "tuijian").
    // operation gets "open" for a click on the row, else the row's operation:
    // "moveTop", "cancleTop", "moveUp", "moveDown", "deleteItem",
    // "statusChange" or "tuiJianStatuChange". A row of an id of 0 or less
    // offers no operations.
    std::function<QWidget *(QWidget *parent, bool site, const QVariantMap &project,
                            std::function<void(const QString &operation)> operation)>
        row;
    // The report form of a customer-book client in its 450 x 300 pop-up
    // "报备客户<name>" over parent; onSuccess runs after the report was
    // made and the pop-up closed. Null for a client that names no record.
    std::function<QWidget *(QWidget *parent, RecordId clientId, const QString &name, std::function<void()> onSuccess)>
        clientReport;
};

// The process-wide openers.
NewHouseOpeners &newHouseOpeners();
