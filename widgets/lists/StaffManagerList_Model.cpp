#include "StaffManagerList_Model.h"

#include "core/JsonFields.h"
#include "core/ReplyShape.h"

#include <QJsonArray>
#include <QJsonObject>

using jsonfields::flag;
using jsonfields::text;

StaffManagerList_Model::StaffManagerList_Model(QObject *parent)
    : QObject(parent)
{
}

StaffManagerList_Model::PageData StaffManagerList_Model::fromJson(const QJsonValue &data)
{
    PageData page;
    QJsonObject object;
    if (!jsonfields::readRecord(data, &object))
        return page;
    page.total = replyshape::totalOf(object);
    page.telbindinfo = text(object.value(QStringLiteral("telbindinfo")));
    page.anquanhaocount = text(object.value(QStringLiteral("anquanhaocount")));
    bool isList = false;
    const QJsonArray rows = jsonfields::list(object.value(QStringLiteral("data")), &isList);
    if (!isList)
        return page;
    for (const QJsonValue &entry : rows) {
        if (!entry.isObject())
            continue;
        const QJsonObject row = entry.toObject();
        ListData staff;
        staff.id = RecordId::of(row.value(QStringLiteral("id")));
        staff.name = text(row.value(QStringLiteral("name")));
        staff.phone = text(row.value(QStringLiteral("phone")));
        staff.storeid = RecordId::of(row.value(QStringLiteral("storeid")));
        staff.storename = text(row.value(QStringLiteral("storename")));
        staff.job = text(row.value(QStringLiteral("job")));
        staff.pcstatus = flag(row.value(QStringLiteral("pcstatus")));
        staff.mobilestatus = flag(row.value(QStringLiteral("mobilestatus")));
        staff.statusname = text(row.value(QStringLiteral("statusname")));
        staff.isboss = flag(row.value(QStringLiteral("isboss")));
        staff.isyinhao = flag(row.value(QStringLiteral("isyinhao")));
        staff.yinhao = text(row.value(QStringLiteral("yinhao")));
        staff.anxuanaccount = text(row.value(QStringLiteral("anxuanaccount")));
        staff.anxuan = flag(row.value(QStringLiteral("anxuan")));
        staff.guanliquyu = text(row.value(QStringLiteral("guanliquyu")));
        page.list.append(staff);
    }
    return page;
}
