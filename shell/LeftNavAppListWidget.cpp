#include "shell/LeftNavAppListWidget.h"

#include "core/JsonFields.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "shell/FunctionHome.h"
#include "shell/LeftNavAppItemView.h"
#include "shell/MainWindow.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/keyboard/RowKeys.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QStringList>
#include <QVBoxLayout>

namespace {

// An app's code in the server's app list.
int appCode(const QVariantMap &map)
{
    return jsonfields::number(map.value(QStringLiteral("id")));
}

} // namespace

LeftNavAppListWidget::LeftNavAppListWidget(QWidget *parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("LeftNavAppListWidget"));
    resize(80, 746);
    // Scoped: a bare rule would reach the pop-ups its rows open.
    setStyleSheet(QStringLiteral("LeftNavAppListWidget{border:0px;}"));
    setWindowTitle(QStringLiteral("Form"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    widget = new ScrollListWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    verticalLayout->addWidget(widget);
    // Tab (or F6) reaches the bar on the app open: Down and Up mark an app,
    // Return or Space opens it as a click does, the menu key offers its 移除
    // as a right press does, and Ctrl+Up or Ctrl+Down moves it as a drag onto
    // its neighbour does, the order stored alike.
    RowListKeys keys;
    keys.open = [this](int row) { clickItemDeal(appCode(appList.value(row))); };
    keys.openRow = [this] {
        for (int i = 0; selectedCode != 0 && i < appList.size(); ++i) {
            if (appCode(appList.at(i)) == selectedCode)
                return i;
        }
        return -1;
    };
    keys.menu = [this](int row, const QPoint &global) {
        LeftNavAppItemView *view = itemViews().value(row);
        if (view && view->offersMenu())
            view->showContextMenu(global);
    };
    keys.move = [this](int from, int to) {
        if (from < appList.size() && to < appList.size())
            changeLocation(appList.at(from), appList.at(to));
    };
    openRowsByKeys(widget, std::move(keys));
}

QList<LeftNavAppItemView *> LeftNavAppListWidget::itemViews() const
{
    QList<LeftNavAppItemView *> views;
    const QList<QWidget *> items = widget->items();
    for (QWidget *item : items) {
        if (auto *view = qobject_cast<LeftNavAppItemView *>(item))
            views << view;
    }
    return views;
}

void LeftNavAppListWidget::setAppList(QList<QVariantMap> list)
{
    appList = list;
    selectedView = nullptr;
    // The rows there are take the new list in order; only the count changes
    // rows. A move arrives while the drag still runs inside the dragged row,
    // and a removal from inside the row's own menu: neither may be deleted
    // under them (a removal drops the last row, the more entry's, which has
    // no menu).
    QList<LeftNavAppItemView *> views = itemViews();
    while (views.size() > appList.size())
        widget->removeItem(views.takeLast());
    for (int i = 0; i < appList.size(); ++i) {
        const QVariantMap &map = appList.at(i);
        LeftNavAppItemView *view = i < views.size() ? views.at(i) : nullptr;
        if (!view) {
            view = new LeftNavAppItemView(widget);
            connect(view, &LeftNavAppItemView::changeTo, this, &LeftNavAppListWidget::changeLocation);
            connect(view, &LeftNavAppItemView::addTo, this, &LeftNavAppListWidget::addNewItem);
            connect(view, &LeftNavAppItemView::deleteThisItem, this, &LeftNavAppListWidget::removeItem);
            connect(view, &LeftNavAppItemView::clickItem, this, &LeftNavAppListWidget::clickItemDeal);
            widget->addItem(i, view);
        }
        const int app = appCode(map);
        const bool selected = selectedCode == 0 ? app == 21 : app == selectedCode;
        if (selected) {
            selectedView = view;
            selectedCode = app;
        }
        view->setData(map, selected);
    }
}

void LeftNavAppListWidget::setSelectedApp(int app)
{
    if (app == selectedCode)
        return;
    int position = -1;
    for (int i = 0; i < appList.size(); ++i) {
        if (appCode(appList.at(i)) == app) {
            position = i;
            break;
        }
    }
    if (position < 0) {
        if (selectedView) {
            selectedView->setSelected(false);
            selectedCode = 0;
        }
        return;
    }
    selectedCode = app;
    const QList<QWidget *> items = widget->items();
    if (position < items.size()) {
        if (auto *view = qobject_cast<LeftNavAppItemView *>(items.at(position))) {
            if (selectedView)
                selectedView->setSelected(false);
            view->setSelected(true);
            selectedView = view;
        }
    }
}

void LeftNavAppListWidget::clickItemDeal(int app)
{
    if (app != selectedCode)
        emit selectTxt(app);
}

bool LeftNavAppListWidget::checkAppHav(int app)
{
    for (const QVariantMap &map : qAsConst(appList)) {
        if (appCode(map) == app)
            return true;
    }
    return false;
}

void LeftNavAppListWidget::addNewItem(QVariantMap nMap, QVariantMap toMap)
{
    if (checkAppHav(appCode(nMap))) {
        showTip(QStringLiteral("该应用已经添加过了，无需在添加！"));
        return;
    }
    if (appList.size() >= maxApps) {
        showTip(QStringLiteral("左侧快捷栏添加个数已达上限，不能再添加了！"));
        return;
    }
    const int position = appList.indexOf(toMap);
    if (position < 0)
        return;
    appList.insert(position, nMap);
    updataLeftAppSort();
    setAppList(QList<QVariantMap>(appList));
}

void LeftNavAppListWidget::removeItem(QVariantMap nMap)
{
    if (appCode(nMap) == selectedCode) {
        FunctionHome *home = nullptr;
        if (MainWindow *window = MainWindow::existing())
            home = qobject_cast<FunctionHome *>(window->functionHome());
        for (QWidget *w = parentWidget(); !home && w; w = w->parentWidget())
            home = qobject_cast<FunctionHome *>(w);
        if (home)
            home->widgetDistribute(APP_PersonalHomePage, 0, 0);
    }
    const int position = appList.indexOf(nMap);
    if (position < 0)
        return;
    appList.removeAt(position);
    updataLeftAppSort();
    setAppList(QList<QVariantMap>(appList));
}

void LeftNavAppListWidget::changeLocation(QVariantMap fromMap, QVariantMap toMap)
{
    const int from = appList.indexOf(fromMap);
    const int to = appList.indexOf(toMap);
    if (from < 0 || to < 0)
        return;
    appList.move(from, to);
    updataLeftAppSort();
    setAppList(QList<QVariantMap>(appList));
}

void LeftNavAppListWidget::updataLeftAppSort()
{
    QStringList ids;
    for (const QVariantMap &map : qAsConst(appList)) {
        const int app = appCode(map);
        if (app > 0 && app != 999)
            ids << QString::number(app);
    }
    if (ids.isEmpty())
        return;
    if (orderOut) {
        orderWaiting = true;
        return;
    }
    orderOut = true;
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadSuccess, this, [this](QJsonValue) {
        // The server's copy would bring back the older order over a newer one.
        if (!orderWaiting)
            emit updataList();
    });
    connect(request, &NetRequestObjecet::loadFinish, this, [this] {
        orderOut = false;
        if (!orderWaiting)
            return;
        orderWaiting = false;
        updataLeftAppSort();
    });
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::app_appnavigationset, FormBody().add(QStringLiteral("apps"), ids.join(QLatin1Char(','))));
}
