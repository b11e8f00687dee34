#pragma once

#include "BaseSqlObject.h"

#include "core/RecordId.h"

// The table "user_8" of the user database: one row per user key with the
// account initialisation record ("init", a JSON object) and the rights list
// ("userauth", a JSON array of groups of rights items). Reads parse the row
// afresh every time; nothing is cached.
class UserMessage_DataSqlTable : public BaseSqlObject
{
    Q_OBJECT
public:
    struct UserInfo {
        bool isindependent = false;
        bool ismanager = false;   // passes every rights check, sees manager-only entries
        RecordId storeid;
        RecordId userid;
        RecordId yonghuid;
        QString name;
        QString phone;
        QString headerphoto;
        QString company;
        QString store;
        QString scompanyname;
    };
    struct SoftInfo {
        QString version;
        QString neturl;
    };
    struct ServiceInfo {
        QString servicename;
        QString servicephone;
        QString companyqq;
        QString companytel;
        QString complainttel;
        QString working;
    };
    struct HeaderUrls {
        QString headerurl58;
        QString headerurlganji;
        QString headerurl365;
    };
    struct EnterpriseInfo {
        bool en = false;   // the company's own branding is switched on
        QString name;
        QString logo1;
        QString logo2;
        QString startpage;
        QString icophoto;
        bool havedesktop = false;   // the branding covers the desktop icon
    };
    struct OfflineApps {
        bool mstore = false;
        bool kanfangji = false;
    };
    struct WeiLiaoInfo {
        QString name;
        QString identifier;
        QString usersig;   // kept sealed in the table
    };

    // The account initialisation record. A missing key, or a value that does
    // not convert, leaves the member at its default.
    struct UserMessageData {
        int cityid = 0;   // a code of the shipped city list
        RecordId companyid;
        QString cityname;
        QString citylng;
        QString citylat;
        UserInfo userinfo;
        SoftInfo softinfo;
        ServiceInfo serviceinfo;
        QList<int> limits;
        QString jobname;
        QString activity;
        QString activity2;
        HeaderUrls hearder;
        bool packshow = false;
        double money = 0.0;
        EnterpriseInfo enterprise;
        OfflineApps offlineapp;
        bool isCall = false;
        bool zlp = false;
        bool anxuan = false;
        WeiLiaoInfo weiliao;
        RecordIds quyustore;   // store ids of the user's management area
    };

    struct UserMessageRow {
        QString phone;
        UserMessageData data;
        QString userauth;   // JSON text as stored
    };

    // Data range of a rights item; AuthRangeNone when the item is missing or
    // its range is not one of the four.
    enum AuthRange {
        AuthRangeNone = -1,
        AuthRangeCompany = 0,   // every record of the company
        AuthRangeStore = 1,     // records of the user's store (storeid)
        AuthRangeSelf = 2,      // the user's own records (phone)
        AuthRangeArea = 3       // records of the stores in quyustore
    };

    // One rights item as read from a group's "content".
    struct AuthItem {
        int id = 0;
        bool selected = false;
        int range = AuthRangeNone;
        int count = 0;
        QString sons;   // comma-separated sub-options, as received
    };

    explicit UserMessage_DataSqlTable(QObject *parent = nullptr);

    // "user_8" and its three columns in table order.
    static QString tableName();
    static QStringList columnNames();

    bool insertUserRow(const QString &phone);
    // column: "init" or "userauth"; other names are refused. The chat
    // signature of an "init" record is sealed before it is stored. False
    // when nothing could be written (also without a connection).
    bool updateValue(const QString &column, const QVariant &value);
    bool deleteUserRow();
    UserMessageRow readUserMessage();
    UserMessageData getUserMessage();

    // The record held by an "init" text; the default record for anything but a JSON object.
    static UserMessageData parseUserMessage(const QString &init);
    // Every item of every group of a rights list, in list order.
    static QList<AuthItem> authItems(const QList<QVariantMap> &rights);

    // Look-ups of one rights item by its number in the program's list of
    // rights ("id" in the list): the first item with that number counts.
    // An empty list reads the stored rights list. A missing item is no right:
    // false, AuthRangeNone, 0, empty text.
    bool getAuthSelected(int item, QList<QVariantMap> rights = QList<QVariantMap>());
    // Whether the signed-in user may buy or renew the company's services:
    // the manager always, anyone else with rights item 5.
    bool mayBuyCompanyServices();
    int getAuthRange(int item, QList<QVariantMap> rights = QList<QVariantMap>());
    int getAuthCount(int item, QList<QVariantMap> rights = QList<QVariantMap>());
    QString getAuthSons(int item, QList<QVariantMap> rights = QList<QVariantMap>());

private:
    AuthItem findAuthItem(int number, QList<QVariantMap> rights);
};
