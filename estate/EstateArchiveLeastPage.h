#pragma once

#include "core/RecordId.h"

#include <QVariantMap>
#include <QWidget>

class CommunityMapRightShowWidget;
class QJsonValue;
class QLabel;
class QPushButton;

// The estate page of the detail window while the house book has not
// installed its own: the estate as the local archive holds it, its building
// map, "修改" (the archive form) and "删除" (moving its listings to another
// estate first when it has any).
class EstateArchiveLeastPage : public QWidget
{
    Q_OBJECT

public:
    explicit EstateArchiveLeastPage(QWidget *parent = nullptr);

    void loadCommunity(RecordId id);
    QVariantMap shownRecord() const { return record; }
    QString summaryText() const;

signals:
    void deleteSuccess();

private:
    void editClick();
    void deleteClick();
    void dealHouseCount(const QJsonValue &data);
    void deleteDirectly();
    void chooseDealCommunity();
    void deleted();
    void fill();

    RecordId estateId;
    QVariantMap record;
    QLabel *title = nullptr;
    QLabel *summary = nullptr;
    QPushButton *editButton = nullptr;
    QPushButton *deleteButton = nullptr;
    CommunityMapRightShowWidget *mapPanel = nullptr;
};
