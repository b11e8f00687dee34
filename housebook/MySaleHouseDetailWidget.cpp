/*
 * Shows one listing from the local store as plain text and pages through a list of ids. Opening a
 * list and both step buttons go through showIndex(), which checks the range, has setHouseId() read
 * and draw the record, and then updates the buttons. Drawing a stored listing also reports a view
 * to the server and, for one not yet read, adds its id to the local read history. Calling
 * setHouseId() directly draws a listing without moving the position in the list.
 */
#include "MySaleHouseDetailWidget.h"

#include "HouseBookListWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "storage/HouseMessage_DataSqlTable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

MySaleHouseDetailWidget::MySaleHouseDetailWidget(QWidget *parent, int, int)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MySaleHouseDetailWidget"));
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    previousButton = new QPushButton(QStringLiteral("上一套"), this);
    previousButton->setObjectName(QStringLiteral("previousButton"));
    nextButton = new QPushButton(QStringLiteral("下一套"), this);
    nextButton->setObjectName(QStringLiteral("nextButton"));
    auto *close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    bar->addWidget(previousButton);
    bar->addWidget(nextButton);
    bar->addStretch();
    bar->addWidget(close);
    layout->addLayout(bar);
    view = new QTextBrowser(this);
    view->setObjectName(QStringLiteral("detailView"));
    layout->addWidget(view);
    connect(close, &QPushButton::clicked, this, &MySaleHouseDetailWidget::closeWidget);
    // The step may leave the list, for example to -2 before a list is set; showIndex() ignores
    // such an index, so no check is needed here.
    connect(previousButton, &QPushButton::clicked, this, [this] { showIndex(currentIndex - 1); });
    connect(nextButton, &QPushButton::clicked, this, [this] { showIndex(currentIndex + 1); });
}

void MySaleHouseDetailWidget::setHouseList(int index, const QList<int> &ids, int)
{
    houseIds = ids;
    if (index >= 0 && index < ids.size())
        showIndex(index);
}

void MySaleHouseDetailWidget::showIndex(int index)
{
    if (index < 0 || index >= houseIds.size())
        return;
    currentIndex = index;
    setHouseId(houseIds.at(index));
    previousButton->setEnabled(index > 0);
    nextButton->setEnabled(index + 1 < houseIds.size());
    // Emitted last, so a slot that runs directly already sees the new currentHouseId() and the
    // updated buttons.
    emit pageChange(index);
}

QString MySaleHouseDetailWidget::shownText() const
{
    return view->toPlainText();
}

void MySaleHouseDetailWidget::setHouseId(int id)
{
    houseId = id;
    HouseMessage_DataSqlTable store;
    // Masked for the signed-in user: withheld numbers and contacts stay withheld.
    const HouseMessage_DataSqlTable::HouseMessageData house = store.getHouse(id, true);
    QStringList lines;
    lines << QStringLiteral("编号：%1").arg(house.id);
    QString place = house.name;
    if (!house.buildingNo.isEmpty() || !house.roomNo.isEmpty())
        place += QLatin1Char(' ') + HouseBookListWidget::roomDesignation(house);
    lines << QStringLiteral("小区：%1").arg(place);
    // Both texts go into one arg() call, which replaces the markers in a single pass; with chained
    // calls a "%2" inside the district name would be taken for a marker.
    lines << QStringLiteral("区域：%1-%2").arg(house.district, house.area);
    lines << QStringLiteral("户型：%1室%2厅%3卫").arg(house.room).arg(house.hall).arg(house.huxingwei);
    lines << QStringLiteral("面积：%1m²").arg(house.builtuparea);
    lines << (house.types == 1 ? QStringLiteral("租金：%1%2").arg(house.price).arg(house.zuunit)
                               : QStringLiteral("总价：%1万").arg(house.price));
    lines << QStringLiteral("楼层：%1/%2层").arg(house.floors).arg(house.allfloors);
    lines << QStringLiteral("录入人：%1-%2").arg(house.author, house.storename);
    QString phone;
    const QList<QVariantMap> contacts = store.jsonToMapVector(house.contacts);
    // Just the first contact's phone is shown; with no contacts the line stays, with an empty
    // number.
    if (!contacts.isEmpty())
        phone = contacts.first().value(QStringLiteral("phone")).toString();
    lines << QStringLiteral("电话：%1").arg(phone);
    lines << QStringLiteral("备注：%1").arg(house.remark);
    // Set as plain text, so markup in a remark or a name appears literally instead of being
    // rendered.
    view->setPlainText(lines.join(QLatin1Char('\n')));
    // A record without a positive id is still drawn, but neither reported as viewed nor put in the
    // history.
    if (house.id > 0)
        markRead(house.id, house.types, house.isread != 0);
}

void MySaleHouseDetailWidget::markRead(int id, int types, bool isRead)
{
    auto *request = new NetRequestObjecet(this);
    // The request frees itself when it finishes; as a child of this widget it also goes away if
    // the window is destroyed first.
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::app_addviews, FormBody().add(QStringLiteral("id"), id).add(QStringLiteral("type"), types));
    // The view is reported on every showing, while the history step below is for unread listings.
    if (isRead)
        return;
    HouseBookSet_SqlTable set;
    QVariantMap cache;
    // The history is one comma-separated string. Skipping empty parts makes an empty history an
    // empty list, so adding 7 stores "7" and not ",7"; "5,9" becomes "5,9,7".
    QStringList history = set.getReadHistory(cache).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QString idText = QString::number(id);
    if (!history.contains(idText)) {
        history << idText;
        HouseBookSet_SqlTable::updateValue(QStringLiteral("readhistory"), history.join(QLatin1Char(',')));
    }
}
