#include "AppCenterApp.h"

#include "APPCenterStackWidget.h"

#include "apphost/AppNames.h"
#include "apphost/AppPages.h"

void registerAppCenterApp()
{
    AppPageFactory centre;
    centre.create = [](QWidget *host) -> QWidget * { return new APPCenterStackWidget(host); };
    centre.applyIndex = [](QWidget *page, int index, int secondIndex) {
        if (auto *stack = qobject_cast<APPCenterStackWidget *>(page))
            stack->showPage(index, secondIndex);
    };
    registerAppPage(APP_APPCenter, centre);
}
