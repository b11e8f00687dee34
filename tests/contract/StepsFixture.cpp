#include "StepsFixture.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/BaseSqlObject.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"

#include <QJsonDocument>
#include <QLabel>

namespace StepsFixture {

Session::Session()
{
    // Without a server nothing else is set up, and started() stays false for the test to check.
    if (!server.start())
        return;
    initApiPaths(server.rootUrl());
    m_started = openDatabases();
}

Session::~Session()
{
    server.stop();
    // Puts the timeout back to 30000, so a test that changed it does not affect the next one.
    requestTransferTimeoutMs = 30000;
    // Closed here, while root still exists: members are destroyed only after this body, in reverse
    // order, with the folder last.
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
}

bool openDatabases()
{
    userKey = QStringLiteral("13800000003");
    companyIdText = QStringLiteral("7");
    return BaseSqlObject().createDB(UserDB) && BaseSqlObject().createDB(CompanyDB);
}

void signInAs(bool manager, const QList<QPair<int, int>> &rights)
{
    UserMessage_DataSqlTable user;
    const QJsonObject info{{"ismanager", manager}, {"storeid", 1}, {"phone", "13800000003"}, {"userid", 3}};
    user.updateValue(QStringLiteral("init"), QString::fromUtf8(QJsonDocument(QJsonObject{{"companyid", 7}, {"userinfo", info}})
                                                                   .toJson(QJsonDocument::Compact)));
    QJsonArray content;
    for (const auto &right : rights)
        content.append(QJsonObject{{"id", right.first}, {"selected", true}, {"range", right.second}});
    const QJsonArray modules{QJsonObject{{"id", 5}, {"content", content}}};
    user.updateValue(QStringLiteral("userauth"), QString::fromUtf8(QJsonDocument(modules).toJson(QJsonDocument::Compact)));
}

QString alertText(AlertWidget *box)
{
    // A null box and a box without that label both give an empty string.
    auto *label = box ? box->findChild<QLabel *>(QStringLiteral("contentLabel")) : nullptr;
    return label ? label->text() : QString();
}

void storeJobs(const QJsonArray &jobs)
{
    BaseMessage_SqlTable().updateValue(QStringLiteral("job"),
                                       QString::fromUtf8(QJsonDocument(jobs).toJson(QJsonDocument::Compact)));
}

} // namespace StepsFixture
