#include "newhouse/sales/SalesKit.h"

#include "core/JsonFields.h"
#include "core/LocalSocketServerObject.h"
#include "core/NetRequestObjecet.h"
#include "core/NumberText.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/LatestRequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

namespace salesinfo {

bool sectionRight(QObject *parent, int item, const QString &section)
{
    UserMessage_DataSqlTable user(parent);
    if (user.getUserMessage().userinfo.ismanager)
        return true;
    return user.getAuthSelected(item) && user.getAuthSons(item).split(QLatin1Char(',')).contains(section);
}

bool isManager(QObject *parent)
{
    UserMessage_DataSqlTable user(parent);
    return user.getUserMessage().userinfo.ismanager;
}

NetRequestObjecet *request(QObject *parent)
{
    auto *request = new NetRequestObjecet(parent);
    warnOnRequestFailure(request);
    QObject::connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    return request;
}

void downloadLatest(QObject *owner, quint64 &generation, const QString &url, const QByteArray &body,
                    std::function<void(const QJsonValue &)> handle)
{
    const quint64 mine = ++generation;
    quint64 *current = &generation;
    auto *request = salesinfo::request(owner);
    // The counter lives in owner, and the connection goes with owner.
    QObject::connect(request, &NetRequestObjecet::loadSuccess, owner, [current, mine, handle](const QJsonValue &value) {
        if (*current == mine)
            handle(value);
    });
    request->download(url, body);
}

void askDelete(QObject *owner, const QString &question, std::function<void()> yes)
{
    auto *box = new AlertWidget;
    box->setSureText(QStringLiteral("删除"));
    QPointer<QObject> alive(owner);
    QObject::connect(box, &AlertWidget::sureClick, owner, [alive, yes] {
        if (alive)
            yes();
    });
    box->showMessage(question, 2, 1);
}

QString itemMenuStyle()
{
    return QStringLiteral(
        "QMenu{background-color:rgb(89,87,87);border: 1px solid rgb(24,137,240);}QMenu::item {font-size: 13px;color: "
        "rgb(225,225,225);background-color:rgb(89,87,87);padding:5px 15px 5px 15px;}QMenu::item:selected "
        "{background-color:rgb(235,110,36);}QMenu::item:pressed {border: 1px solid rgb(60,60,61);background-color: "
        "rgb(220,80,6);}");
}

QString scrollAreaStyle()
{
    return QStringLiteral(
        "QScrollArea{border:0px;background:white;}QScrollBar:vertical{width:8px;background:white;border:0px;}"
        "QScrollBar::handle:vertical{background:rgb(181,181,181);border-radius:4px;min-height:20px;}"
        "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}");
}

void announceChange(QObject *parent)
{
    // Sending is done at once; the bus is not kept.
    LocalSocketServerObject bus(NewHouseMsg, parent);
    bus.sendMessage(QVariant());
}

bool reportRuleHolds(int before, int after)
{
    const qint64 sum = qint64(before) + after;
    return before >= 0 && after >= 0 && sum >= 1 && sum <= 11;
}

int digitValue(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

QString rateText(double rate)
{
    return QString::number(rate, 'g', 6);
}

double markRate(const QString &text, bool *ok)
{
    double rate = 0;
    const bool read = numbertext::read(text, &rate, 1.0) && rate >= 0;
    if (ok)
        *ok = read;
    return read ? rate : 0.0;
}

QList<QVariantMap> photoEntries(const QString &content)
{
    return jsonfields::maps(QJsonValue(content));
}

QString photoContent(const QList<QVariantMap> &entries)
{
    QJsonArray array;
    for (const QVariantMap &entry : entries)
        array.append(QJsonObject::fromVariantMap(entry));
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

int fittedHeight(int width, int pictureWidth, int pictureHeight)
{
    if (pictureWidth <= 0)
        return 0;
    return int(double(width) * pictureHeight / pictureWidth);
}

} // namespace salesinfo
