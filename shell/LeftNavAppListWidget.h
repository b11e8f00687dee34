#pragma once

#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

class LeftNavAppItemView;
class ScrollListWidget;

// The column of quick apps in the workbench's left column. Changes to the
// order are sent to the server, one order at a time: a change made while one
// is out goes once it is answered, so the server keeps the last order made.
// updataList() follows once it accepted the last one.
class LeftNavAppListWidget : public QWidget
{
    Q_OBJECT

public:
    explicit LeftNavAppListWidget(QWidget *parent = nullptr);

    static constexpr int maxApps = 20;

    void setAppList(QList<QVariantMap> list);
    void setSelectedApp(int app);
    QList<QVariantMap> apps() const { return appList; }
    // The code, in the server's app list, of the app shown chosen; 0: none.
    int selectedAppCode() const { return selectedCode; }
    QList<LeftNavAppItemView *> itemViews() const;

public slots:
    void clickItemDeal(int app);
    bool checkAppHav(int app);
    void addNewItem(QVariantMap nMap, QVariantMap toMap);
    void removeItem(QVariantMap nMap);
    void changeLocation(QVariantMap fromMap, QVariantMap toMap);
    void updataLeftAppSort();

signals:
    void selectTxt(int app);
    void updataList();

private:
    ScrollListWidget *widget = nullptr;
    QList<QVariantMap> appList;
    QPointer<LeftNavAppItemView> selectedView;
    int selectedCode = 0;
    bool orderOut = false;
    bool orderWaiting = false;
};
