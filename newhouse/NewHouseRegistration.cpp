/*
 * Hooks the new-house windows into the application through stored functions: page factories keyed
 * by application name, a detail opener for notices, and three openers in the object that
 * newHouseOpeners() returns. registerNewHouseApp() itself only hands these functions over; a page,
 * pop-up or row is built when its function is called. Callers of the openers deal in plain QWidget
 * pointers and pass callbacks for what happens later, so they need not know the classes built
 * here.
 */
#include "NewHouseApp.h"
#include "core/JsonFields.h"

#include "NewHouseProductListWidget.h"
#include "NewHouseStackWidget.h"
#include "NewHouse_ProductList_ItemView.h"
#include "WatchHouseMachinePages.h"

#include "baobei/BaoBeiDetailWidget.h"
#include "baobei/BaoBeiFromCustomBookWidget.h"
#include "baobei/BaoBeiStackWidget.h"

#include "apphost/AppNames.h"
#include "apphost/NoticeDetails.h"
#include "widgets/popups/CommonAddWidget.h"
#include "apphost/AppPages.h"
#include "apphost/NewHouseOpeners.h"

void registerNewHouseApp()
{
    AppPageFactory factory;
    factory.create = [](QWidget *host) -> QWidget * { return new NewHouseStackWidget(host); };
    registerAppPage(APP_NewHouse, factory);
    AppPageFactory kiosks;
    kiosks.create = [](QWidget *host) -> QWidget * { return new WatchHouseMachineMainWidget(host); };
    registerAppPage(APP_WatchHouseMachine, kiosks);
    AppPageFactory reports;
    reports.create = [](QWidget *host) -> QWidget * { return new BaoBeiStackWidget(host); };
    registerAppPage(APP_BaoBei, reports);
    // The tray's report prompt opens the same detail window on its report.
    registerNoticeDetail(NoticeDetail::BaoBei, [](QWidget *parent, RecordId id, int, int) -> QWidget * {
        // A notice names a single report, so the window gets a list of one id. The two int
        // arguments of the notice are not used.
        auto *detail = new BaoBeiDetailWidget(parent);
        detail->loadBaoBeiIds(0, RecordIds{id});
        return detail;
    });

    // Held by reference, since the assignments below must reach the shared object and not a local
    // copy.
    NewHouseOpeners &openers = newHouseOpeners();
    openers.clientReport = [](QWidget *parent, RecordId clientId, const QString &name,
                              std::function<void()> onSuccess) -> QWidget * {
        // Without a valid client nothing is built, so callers must be ready for a null result.
        if (!clientId.isValid())
            return nullptr;
        auto *popup = new CommonAddWidget(parent, true);
        popup->resize(450, 300);
        popup->showWidget(QStringLiteral("报备客户<%1>").arg(name), nullptr, QColor(0, 0, 0, 30), 1, true);
        auto *form = new BaoBeiFromCustomBookWidget(clientId, parent);
        popup->insertContent(0, form);
        // The opener has returned long before the form succeeds, so popup and onSuccess are
        // captured by value. An empty onSuccess is allowed.
        QObject::connect(form, &BaoBeiFromCustomBookWidget::addSuccess, popup, [popup, onSuccess] {
            popup->closeWidget();
            if (onSuccess)
                onSuccess();
        });
        popup->show();
        // The caller receives the form, not the pop-up that surrounds it.
        return form;
    };
    openers.detail = &openNewHouseDetail;
    openers.row = [](QWidget *parent, bool site, const QVariantMap &project,
                     std::function<void(const QString &)> operation) -> QWidget * {
        auto *row = new NewHouse_ProductList_ItemView(parent, site);
        // Turns a signal of the row into a call of operation with a fixed text: when the row emits
        // moveUp, the caller gets "moveUp". These texts are what callers compare against, so their
        // spelling, "cancleTop" included, must stay in step with them.
        auto relay = [row, operation](const char *name, void (NewHouse_ProductList_ItemView::*signal)()) {
            const QString text = QString::fromLatin1(name);
            QObject::connect(row, signal, row, [operation, text] {
                if (operation)
                    operation(text);
            });
        };
        relay("open", &NewHouse_ProductList_ItemView::clickItem);
        relay("moveTop", &NewHouse_ProductList_ItemView::moveTop);
        relay("cancleTop", &NewHouse_ProductList_ItemView::cancleTop);
        relay("moveUp", &NewHouse_ProductList_ItemView::moveUp);
        relay("moveDown", &NewHouse_ProductList_ItemView::moveDown);
        relay("deleteItem", &NewHouse_ProductList_ItemView::deleteItem);
        relay("statusChange", &NewHouse_ProductList_ItemView::statusChange);
        relay("tuiJianStatuChange", &NewHouse_ProductList_ItemView::tuiJianStatuChange);
        // Captures project by reference, which holds only during this call; it must not be used
        // inside a connection.
        auto text = [&project](const char *key) { return jsonfields::text(project.value(QLatin1String(key))); };
        row->setThumbnail(text("thumbnail"));
        row->setName(text("name"));
        row->setSaleState(text("zhuangtai"));
        row->setDynamic(text("dongtai"));
        // The three values are filled in by one arg() call, so a "%1" inside a value is not
        // replaced again. The dashes are fixed: "A", an empty cityname and "B" give "A--B".
        row->setRegion(QStringLiteral("%1-%2-%3").arg(text("province"), text("cityname"), text("address")));
        row->setPrice(text("junjia"));
        row->setCommission(text("yongjin"));
        row->setType(text("leixing"));
        row->setTopState(jsonfields::flag(project.value(QStringLiteral("istop"))));
        // A project without the wstore key counts as true there; tuijian gets no such default.
        if (site) {
            row->setShelfState(jsonfields::flag(project.value(QStringLiteral("wstore"), true)));
            row->setRecommendState(jsonfields::flag(project.value(QStringLiteral("tuijian"))));
        }
        if (!RecordId::of(project.value(QStringLiteral("id"))).isValid())
            row->hideOperations();
        return row;
    };
}
