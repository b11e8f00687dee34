#pragma once

#include "microsite/settings/MircroWebsiteStyleSet_Model.h"

#include <QButtonGroup>
#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class ItemButtonWidget;
class LatestRequest;
class QMenu;
class QProgressIndicator;

namespace Ui {
class MircroWebsiteStyleSetWidget;
}

// The style of the micro website: the theme colour and the footer style,
// each saved the moment it is clicked (a refused save shows the server's
// value again), and the home apps: built-in ones renamed or given a new
// icon, custom ones made (at most ten), edited and deleted.
class MircroWebsiteStyleSetWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MircroWebsiteStyleSetWidget(QWidget *parent = nullptr);
    ~MircroWebsiteStyleSetWidget() override;

    QList<MircroWebsiteStyleSet_Model::APP> apps() const { return appList; }
    QList<ItemButtonWidget *> tiles() const { return itemList; }
    // The checked theme (1 to 6) and footer style (1 to 5); 0 for none.
    int checkedTheme() const;
    int checkedStyle() const;
    void checkTheme(int number);
    void checkStyle(int number);
    // Posts still out, and whether one failed since "应用" last reported.
    int postsOut() const { return pendingPosts; }
    QMenu *appMenu() const { return menu; }

signals:
    void closeWidget();
    void updateSetUI();

public slots:
    void download_set();
    void deal_setData(QJsonValue value);
    void showContent();
    void updateTheme();
    void updateStyle();
    void editSystemApp(MircroWebsiteStyleSet_Model::APP model);
    void addCustomApp(MircroWebsiteStyleSet_Model::APP model);
    void showMenu(MircroWebsiteStyleSet_Model::APP model, const QWidget *tile = nullptr);
    void deleteApp(RecordId id);
    void sureButtonClick();

private:
    void postChoice(const QString &key, int value);

    std::unique_ptr<Ui::MircroWebsiteStyleSetWidget> ui;
    QList<MircroWebsiteStyleSet_Model::APP> appList;
    int zhuti = 0;
    int dibu = 0;
    QList<ItemButtonWidget *> itemList;
    QMenu *menu = nullptr;
    QButtonGroup styleGroup;
    LatestRequest *request = nullptr;
    QPointer<QProgressIndicator> busy;
    int pendingPosts = 0;
    bool postFailed = false;
};
