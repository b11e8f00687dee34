/*
 * Checks the user's right to the album section and asks for confirmation before running a
 * callback.
 */
#include "newhouse/album/NewHouseAlbumKit.h"

#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"


namespace newhousealbum {

QString sectionName()
{
    return QStringLiteral("楼盘相册");
}

bool sectionAllowed(QObject *owner, int item)
{
    auto *user = new UserMessage_DataSqlTable(owner);
    bool allowed = user->getUserMessage().userinfo.ismanager;
    if (!allowed) {
        // Split at commas and compared whole, so a longer name that merely contains the section's
        // name does not grant the right.
        const QStringList sons = user->getAuthSons(item).split(QLatin1Char(','));
        allowed = user->getAuthSelected(item) && sons.contains(sectionName());
    }
    user->deleteLater();
    return allowed;
}

void askThen(QWidget *parent, const QString &text, std::function<void()> onSure)
{
    auto *alert = new AlertWidget(parent);
    alert->setPlainMessage();
    // With parent as context, the callback is dropped if parent is destroyed first. onSure must
    // not be empty.
    QObject::connect(alert, &AlertWidget::sureClick, parent, [onSure] { onSure(); });
    alert->showMessage(text, 0, 1);
}

} // namespace newhousealbum
