#include "NewHouseFixture.h"

#include "core/AppGlobals.h"
#include "storage/UserMessage_DataSqlTable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

void NewHouseFixture::setUser(bool manager, const QList<int> &rights, const QString &sons)
{
    UserMessage_DataSqlTable user;
    user.updateValue(QStringLiteral("init"),
                     QString::fromUtf8(QJsonDocument(QJsonObject{
                                           {"userinfo", QJsonObject{{"phone", userKey}, {"ismanager", manager}}},
                                           {"cityname", "合肥"},
                                           {"citylng", "117.227239"},
                                           {"citylat", "31.820586"}})
                                           .toJson(QJsonDocument::Compact)));
    QJsonArray content;
    for (int item : rights) {
        QJsonObject entry{{"id", item}, {"selected", true}};
        if (item == 60 || item == 61)
            entry.insert(QStringLiteral("sons"), sons);
        content.append(entry);
    }
    user.updateValue(QStringLiteral("userauth"),
                     QString::fromUtf8(QJsonDocument(QJsonArray{QJsonObject{{"id", 11}, {"title", "新房"}, {"content", content}}})
                                           .toJson(QJsonDocument::Compact)));
}

QString NewHouseFixture::agentPhone()
{
    return agent().value(QStringLiteral("phone")).toString();
}
