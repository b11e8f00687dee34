#pragma once

#include "microsite/home/MircroWebsiteOperateList_Model.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

class ItemButtonWidget;
class LatestRequest;
class QProgressIndicator;

namespace Ui {
class MicroWebsiteMainPageWidget;
}

// The home tab of the micro website: the site's tiles from the server, six
// to a row, then "轮播广告" and, while there are at most nine custom apps,
// "自定义应用". A tile opens the profile, the postings, the adverts, a custom
// app's editor, a web address, or hands the code of its page to the module page.
class MicroWebsiteMainPageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MicroWebsiteMainPageWidget(QWidget *parent = nullptr);
    ~MicroWebsiteMainPageWidget() override;

    QList<MircroWebsiteOperateList_Model::ListData> tiles() const { return appList; }
    QList<ItemButtonWidget *> tileWidgets() const { return appButtons; }
    void appItemClick(MircroWebsiteOperateList_Model::ListData item);

signals:
    // A built-in tile of a module page: its page code ("itemid") and title.
    void openModulePage(int page, QString title);

public slots:
    void downloadMainData();
    void deal_appList(QJsonValue value);

private:
    void fillAppTiles();

    std::unique_ptr<Ui::MicroWebsiteMainPageWidget> ui;
    QList<MircroWebsiteOperateList_Model::ListData> appList;
    QList<ItemButtonWidget *> appButtons;
    LatestRequest *request = nullptr;
    QPointer<QProgressIndicator> busy;
};
