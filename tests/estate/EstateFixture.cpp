#include "EstateFixture.h"

#include "core/AppGlobals.h"
#include "storage/BaseSqlObject.h"
#include "storage/UserMessage_DataSqlTable.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

namespace EstateFixture {

bool openDatabases(const QString &phone, int company, bool manager, const QList<int> &rights)
{
    userKey = phone;
    companyIdText = QString::number(company);
    if (!BaseSqlObject().createDB(UserDB) || !BaseSqlObject().createDB(CompanyDB))
        return false;
    UserMessage_DataSqlTable user;
    const QJsonObject info{{"ismanager", manager}, {"storeid", 1}, {"phone", phone}};
    QJsonArray items;
    for (int id : rights)
        items.append(QJsonObject{{"id", id}, {"selected", true}, {"range", 0}});
    const QJsonObject init{{"companyid", company}, {"userinfo", info}, {"cityname", "上海"},
                           {"citylng", "121.47"}, {"citylat", "31.23"}};
    return user.updateValue(QStringLiteral("init"), QString::fromUtf8(QJsonDocument(init).toJson(QJsonDocument::Compact)))
           && user.updateValue(QStringLiteral("userauth"),
                               QString::fromUtf8(QJsonDocument(QJsonArray{QJsonObject{{"name", "小区"}, {"content", items}}})
                                                     .toJson(QJsonDocument::Compact)));
}

bool writePicture(const QString &path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    auto *random = QRandomGenerator::global();
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = random->generate();
    }
    return image.save(path, "PNG");
}

} // namespace EstateFixture
