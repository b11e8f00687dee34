#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

// One page of customer reports as "nhouse/nhbaobeiposts" and
// "nhbaobei/managerposts" answer: {"total": n, "data": [row, ...]}.
// Every field is read with the shared readers: an id as 12 or "12" (0, -5
// or 12.5 as none: the page's reply check refuses a row that names no
// report), a text as a string or a number's digits.
class NewHouseBaoBeiList_Model : public QObject
{
    Q_OBJECT
public:
    struct ListData
    {
        QString companyname;
        QString storename;
        QString baobeirenphone;
        QString state;   // "" waiting, "A级".."D级", "无效"
        RecordId id;
        RecordId nhid;       // the project reported on
        RecordId clientid;   // the customer reported
        QString title;
        QString cname;
        QString cphone;
        QString time;
        QString baobeiren;
        QVariantMap showData;   // cell texts by column key, filled by the list
    };

    NewHouseBaoBeiList_Model(const QJsonValue &value, QObject *parent = nullptr);

    qint64 total = 0;
    QList<ListData> dataList;
};

// The report detail record of "nhbaobei/baobeidetail".
class BaoBeiDetailMessage_Model : public QObject
{
    Q_OBJECT
public:
    struct DetailData
    {
        RecordId id;
        RecordId xiangmuid;   // the project reported on, none when not told
        bool own = false;
        bool canedit = false;
        QString kehu, kehusex, kehuphone, state, xiangmu, kanfang1, kanfang2;
        QString baobeicompany, baobeistore, baobeiren;
        RecordId baobeirenid;   // the staff member who reported
        QString shoutao, huji, shebao, hunyin, fukuanfangshi, shoufu, zhengxin, yinhangliushui, remark, time,
            wuxiaoremark;

        static DetailData fromJson(const QJsonValue &value);
    };

    using QObject::QObject;
};

namespace baobei {
// The word a report's state shows in the lists and the detail alike: the
// grade or "无效" as stored, "等待确认" for a report not graded yet.
QString stateWord(const QString &state);
// Whether that word shows in red: an invalid report or one still waiting.
bool stateWordIsAlert(const QString &state);
// The format of a viewing window's ends; zero-padded, so texts of it order
// as their times do.
inline QString viewingFormat() { return QStringLiteral("yyyy-MM-dd HH时"); }
// The warning for a viewing window from..to, or an empty text when it is
// fine: both or neither set, and from before to.
QString viewingWindowError(const QString &from, const QString &to);
// The warning for a down-payment ratio above 100, or an empty text.
QString downPaymentError(const QString &ratio);
} // namespace baobei
