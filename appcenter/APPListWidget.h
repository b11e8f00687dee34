#pragma once

#include "AppList_Model.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class AppListItemView;
class LatestRequest;
class QGridLayout;
class QProgressIndicator;

namespace Ui {
class APPListWidget;
}

// The app grid of the app centre: the software apps above, the value-added
// services below, three tiles to a row; a tile opens its app.
class APPListWidget : public QWidget
{
    Q_OBJECT

public:
    explicit APPListWidget(QWidget *parent = nullptr);
    ~APPListWidget() override;

    void showAppList();
    QList<AppListItemView *> upperTiles() const { return upTiles; }
    QList<AppListItemView *> lowerTiles() const { return downTiles; }
    bool isLoaded() const { return loaded; }

public slots:
    void downloadAppList();
    void refreshData();
    void deal_APPData(QJsonValue value);

private:
    void fillGrid(QGridLayout *grid, const QList<AppList_Model::ListData> &records, QList<AppListItemView *> *tiles);

    std::unique_ptr<Ui::APPListWidget> ui;
    LatestRequest *request = nullptr;
    QPointer<QProgressIndicator> busy;
    QList<AppList_Model::ListData> softwareApps;
    QList<AppList_Model::ListData> serviceApps;
    QList<AppListItemView *> upTiles;
    QList<AppListItemView *> downTiles;
    bool loaded = false;
};
