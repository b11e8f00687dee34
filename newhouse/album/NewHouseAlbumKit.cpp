#include "newhouse/album/NewHouseAlbumKit.h"

#include "core/NetRequestObjecet.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/AlertWidget.h"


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
        const QStringList sons = user->getAuthSons(item).split(QLatin1Char(','));
        allowed = user->getAuthSelected(item) && sons.contains(sectionName());
    }
    user->deleteLater();
    return allowed;
}

void reportFailures(NetRequestObjecet *request)
{
    QObject::connect(request, &NetRequestObjecet::loadFail, request, [request](int code) {
        if (code == 0) {
            const QString text = request->lastMessage();
            showWarning(text.isEmpty() ? QStringLiteral("网络连接失败，请检查网络后重试！") : text);
        } else if (code != 405 && code != 400) {
            // 405 and 400 carry the server's own message, which the request shows.
            showWarning(QStringLiteral("服务器处理失败（%1），请稍后重试！").arg(code));
        }
    });
}

void askThen(QWidget *parent, const QString &text, std::function<void()> onSure)
{
    auto *alert = new AlertWidget(parent);
    alert->setPlainMessage();
    QObject::connect(alert, &AlertWidget::sureClick, parent, [onSure] { onSure(); });
    alert->showMessage(text, 0, 1);
}

} // namespace newhousealbum
