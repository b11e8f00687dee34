/*
 * Opens the titled pop-ups for portal pages and reads the manager flag from the stored user
 * record.
 */
#include "PortalPopup.h"

#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/CommonAddWidget.h"

#include <QColor>

namespace pushportal {

CommonAddWidget *openPopup(QWidget *parent, int width, int height, const QString &title, QWidget *page)
{
    auto *popup = new CommonAddWidget(parent, true);
    popup->resize(width, height);
    popup->showWidget(title, nullptr, QColor(0, 0, 0, 30), 1, true);
    // The page goes in before show(), so the pop-up appears already filled.
    popup->insertContent(0, page);
    popup->show();
    return popup;
}

bool storedUserIsManager()
{
    UserMessage_DataSqlTable user;
    return user.getUserMessage().userinfo.ismanager;
}

} // namespace pushportal
