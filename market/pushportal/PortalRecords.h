#pragma once

#include "core/FieldProblem.h"
#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// One page of the portal's published listings, as the two push lists read it.
class AnXuan58List_Model : public QObject
{
    Q_OBJECT

public:
    explicit AnXuan58List_Model(QObject *parent = nullptr) : QObject(parent) {}

    struct ListData
    {
        RecordId id;
        QString bianhao;
        QString thumbnail;
        QString title;
        QString xiaoqu;
        QString mianji;
        QString huxing;
        QString louceng;
        QString jiage;
    };
    struct PageData
    {
        qint64 total = 0;
        QList<ListData> list;
    };
    // Each value read as docs/records-and-settings.md says (a number or its
    // text, a text or a number's digits); a data that is no object gives
    // total 0 and no rows.
    static PageData fromJson(const QJsonValue &data);
};

// One listing published on the portal, as the detail shows it and the
// portal form modifies it.
class AnXuan58HouseDetail_Model : public QObject
{
    Q_OBJECT

public:
    explicit AnXuan58HouseDetail_Model(QObject *parent = nullptr) : QObject(parent) {}

    struct PhotosItem
    {
        int category = 0;   // 1 interior, 2 floor plan, 3 outdoor
        QString url;
        int iscover = 0;
    };
    struct RenLingDataItem
    {
        QString phone;
        QString name;
        QString company;
        QString time;
    };
    struct RenLingViewItem
    {
        QString name;
        QString url;
    };
    struct DetailData
    {
        // The listing, the house-book listing it was made from; counts in 64
        // bits, as the reply's check takes them.
        RecordId id;
        RecordId dmhouseid;
        QString infoId;
        QString housestate;
        QString bianhao;
        QString beianbianhao;
        QString xiaoqu;
        QString quyu;
        qint64 xiaoquCode = 0;   // the portal's own community code
        QString title;
        QString dizhi;
        qint64 shi = 0;
        qint64 ting = 0;
        qint64 wei = 0;
        qint64 zonglouceng = 0;
        qint64 suozailouceng = 0;
        double mianji = 0.0;
        double taoneimianji = 0.0;
        QString chaoxiang;
        qint64 jianzhuniandai = 0;
        QString isyishoufang;
        QString zhuangxiuqingkuang;
        QString fangwuleixing;
        QString jianzhuxingshi;
        QString loudong;
        QString danyuan;
        QString menpaihao;
        QString loudongdanwei;
        QString danyuandanwei;
        QString dianti;
        QString heating;
        QString fushuxinxi;
        QString chanquannianxian;
        QString chanquanleixing;
        QString weiyizhufang;
        QString fangbennianxian;
        // 64 bits: a price in yuan past 2^31 (214748.3648万) stays whole.
        qint64 jiage = -1;
        double price = 0.0;
        qint64 shoufu = -1;
        double yongjin = -1.0;
        QString fangyuanxiangqing;
        QString yezhuxintai;
        QString fuwujieshao;
        QString fuwuleixing;
        QString fangyuantag;
        QList<PhotosItem> pic;
        qint64 balcony = -1;
        qint64 kitchen = -1;
        qint64 households = -1;
        QString certificateRegisterTime;
        QString certificateNo;
        QString parkingSpace;
        QString showingTime;
        QString onSaleTime;
        QString depreciateMark;
        QString roomNumberInfo;
        QString time;
        QString lasttime;
        bool chengjiao = false;
        bool renling = false;
        QList<RenLingDataItem> renlingdata;
        QList<RenLingViewItem> renlingview;
    };

    // Never fails: a value that is no object gives the default record. Each
    // value is read by its kind's reader (core/JsonFields.h): a number or its
    // text, a flag as true, 1 or "1", a list or its JSON text; what its reader
    // cannot read gives 0, 0.0, an empty text or false.
    static DetailData fromJson(const QJsonValue &value);
};

namespace pushportal {

// The detail's information lines, in their order, those whose condition
// holds.
QStringList detailLines(const AnXuan58HouseDetail_Model::DetailData &data);

// The tag words of a "fangyuantag" JSON text (the "text" of each object),
// empty ones dropped.
QStringList tagWords(const QString &fangyuantag);

// A number for the form and the detail: plain decimal, up to four decimals,
// no trailing zeros, never an exponent.
QString shortNumber(double value);

// A typed amount in units of ten thousand yuan as whole yuan, exactly (no
// binary rounding, 64 bits): "12345.67" gives 123456700. ok is false for a
// text that is no such number (at most four decimals).
qint64 yuanOfWan(const QString &text, bool *ok = nullptr);

// Whether a link of a detail may be opened: http and https only.
bool isWebLink(const QString &url);

// The values of the portal form, named as the request keys.
struct InputContent
{
    qint64 xiaoquCode = -1;   // the portal's own community code, -1 none chosen
    QString xiaoqu;
    QString quyu;
    QString title;
    QString dizhi;
    int shi = -1;
    int ting = -1;
    int wei = -1;
    int zonglouceng = -1;
    int suozailouceng = -1;
    double mianji = -1.0;
    double taoneimianji = -1.0;
    int chaoxiang = -1;
    int jianzhuniandai = -1;
    int zhuangxiuqingkuang = -1;
    int fangwuleixing = -1;
    int jianzhuxingshi = -1;
    int isyishoufang = -1;
    QString loudong;
    QString danyuan;
    QString menpaihao;
    int loudongdanwei = 1;
    int danyuandanwei = 5;
    int dianti = -1;
    int heating = -1;
    QString fushuxinxi;
    int chanquannianxian = -1;
    int chanquanleixing = -1;
    int weiyizhufang = -1;
    int fangbennianxian = -1;
    qint64 jiage = -1;
    qint64 shoufu = -1;
    double yongjin = -1.0;
    QString fangyuanxiangqing;
    QString yezhuxintai;
    QString fuwujieshao;
    QString fuwuleixing;
    QString fangyuantag;
    QString pic;
    int balcony = -1;
    int kitchen = -1;
    qint64 certificateRegisterTime = -1;
    QString certificateNo;
    int parkingSpace = -1;
    qint64 showingTime = -1;
    qint64 onSaleTime = -1;
    int depreciateMark = -1;
    // Typed values the sentinels above cannot tell apart from "not given":
    // a negative typed into a field that may be left empty.
    bool negativeTaoneimianji = false;
    bool negativeShoufu = false;
    bool negativeYongjin = false;
    bool negativeBalcony = false;
    bool negativeKitchen = false;
    // Words of option boxes, by request key, that name none of the codes
    // above: a listing the portal gave a word the form does not list keeps
    // it, sent back as it came while its box is left alone.
    QMap<QString, QString> keptWords;
};

// The portal's code of an option box's text (key: the request key); -1
// when the text is none of its words.
int codeOf(const QString &key, const QString &text);
// The attached features' codes of the chosen titles, joined with "|".
QString attachedCodes(const QStringList &titles);
const QStringList &attachedTitles();

struct PhotoCounts
{
    int interior = 0;
    int floorPlan = 0;
    int outdoor = 0;
};

// The first rule the values break, with its message and the value it is
// about: the name of its member of InputContent, "shinei", "huxing" or
// "shiwai" for a kind of photo, "fangyuantag" for the tags, "balcony" and
// "kitchen"; no problem when all hold.
FieldProblem firstProblem(const InputContent &input, const PhotoCounts &photos, int tagCount, int currentYear);

// The request fields of the values (each only when its condition holds),
// without "houseid" and "id".
QMap<QString, QString> requestFields(const InputContent &input, int currentYear);

// The prefill words of a house-book listing.
QString portalHouseType(const QString &housetype);
QString portalRenovation(const QString &renovation);
QString portalPropertyYears(const QString &property);
// The unit of a house-book listing; empty for none (-1, or 0 that older
// forms left), so the agent fills it in.
QString portalUnit(const QString &unitNo);

} // namespace pushportal
