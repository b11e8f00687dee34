#include "EstateApp.h"
#include "EstateBuildingTable.h"
#include "EstateForms.h"

#include "ChooseDealToCommunityWidget.h"
#include "ChooseXiaoQuWidget.h"
#include "CommunityFileWidget.h"
#include "CommunityMapRightShowWidget.h"

#include "apphost/AppNames.h"
#include "apphost/AppPages.h"
#include "apphost/EstateOpeners.h"

void registerEstateApp()
{
    AppPageFactory factory;
    factory.create = [](QWidget *host) -> QWidget * { return new CommunityFileWidget(host); };
    registerAppPage(APP_CommunityFile, factory);

    EstateOpeners &openers = estateOpeners();
    openers.chooser = [](QWidget *parent, const QString &text, bool showManualAdd,
                         std::function<void(const QVariantMap &)> chosen) -> QWidget * {
        auto *chooser = new ChooseXiaoQuWidget(parent);
        QObject::connect(chooser, &ChooseXiaoQuWidget::chooseItem, chooser, [chosen](const QVariantMap &map) {
            if (chosen)
                chosen(map);
        });
        chooser->setSearchText(text, showManualAdd);
        return chooser;
    };
    openers.chooserRow = [](QWidget *parent, const QVariantMap &estate,
                            std::function<void(const QVariantMap &)> clicked) -> QWidget * {
        auto *row = new ChooseXiaoQuItemView(parent);
        QObject::connect(row, &ChooseXiaoQuItemView::clickItem, row, [clicked](const QVariantMap &map) {
            if (clicked)
                clicked(map);
        });
        row->setItemData(estate);
        return row;
    };
    openers.merge = [](QWidget *parent, RecordId beforeId, std::function<void()> merged) -> QWidget * {
        auto *dialog = new ChooseDealToCommunityWidget(parent);
        dialog->setBeforeId(beforeId);
        QObject::connect(dialog, &ChooseDealToCommunityWidget::deleteAndDealSuccess, dialog, [merged] {
            if (merged)
                merged();
        });
        return dialog;
    };
    openers.mapPanel = [](QWidget *parent, std::function<void()> refresh) -> QWidget * {
        auto *panel = new CommunityMapRightShowWidget(parent);
        QObject::connect(panel, &CommunityMapRightShowWidget::refreshBaseMsg, panel, [refresh] {
            if (refresh)
                refresh();
        });
        return panel;
    };
    openers.setEstateOnMapPanel = [](QWidget *panel, const QVariantMap &record) {
        if (auto *map = qobject_cast<CommunityMapRightShowWidget *>(panel))
            map->setCommunityData(record);
    };
    openers.archiveForm = &estateforms::openArchiveForm;
    openers.detail = &estateforms::openEstateDetail;
    openers.settings = &estateforms::openEstateSettings;
    installBuildingTableOpeners();
}
