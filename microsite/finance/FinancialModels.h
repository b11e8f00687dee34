#pragma once

#include "core/FieldProblem.h"
#include "core/RecordId.h"

#include <QVector>

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>

// A page of loan products as the two product lists receive it: the total
// over all pages and the page's products in the server's order.
class FinancialProductList_Model : public QObject
{
    Q_OBJECT

public:
    struct ListData
    {
        RecordId id;
        QString photo;
        QString title;
        QString des;
        QString monthLixi;   // percent a month, as text
        QString daikuandate; // months
        QString maxedu;      // ten thousand yuan
        QString dyleixing;
        QString yongjin;
        bool wstore = false; // shown on the micro website
    };

    FinancialProductList_Model(const QJsonValue &data, QObject *parent = nullptr);

    qint64 total = 0;
    QList<ListData> records;
};

// One loan product in full, as its detail returns it; texts are kept
// exactly as they come.
class FinancialDetail_Model : public QObject
{
    Q_OBJECT

public:
    struct PhotoData
    {
        RecordId id;
        QString name; // the picture's address
    };
    struct LinkPeopleData
    {
        QString name;
        QString phone;
    };
    struct DetailData
    {
        RecordId id;
        QList<PhotoData> photo;
        QString title;
        QString des;
        QString monthLixi;
        QString daikuandate;
        QString maxedu;
        QString kuaifangdai;
        QString fuwufei;
        QString changhuanway;
        QString youshi;
        QString kehuziyuan;
        QString cailiao;
        QString changjianwenti;
        QList<LinkPeopleData> lianxikefu;
        QString fuwufeisc;
        QString time;
        bool islike = false;
        QString dyleixing;
        QString yongjin;
    };

    FinancialDetail_Model(const QJsonValue &data, QObject *parent = nullptr);

    DetailData record;
};

// A product's common questions with their answers, in reply order.
class FinancialQuestionList_Model : public QObject
{
    Q_OBJECT

public:
    struct ListData
    {
        RecordId id;
        QString wenti;
        QString jieda;
    };

    FinancialQuestionList_Model(const QJsonValue &data, QObject *parent = nullptr);

    QList<ListData> records;
};

// The configured loan types and repayment ways of apptwo/figetconfig;
// false when the reply is not an object of lists of texts.
bool financeChoices(const QJsonValue &data, QStringList *types, QStringList *ways);

namespace finance {
// The permission items of the products: entering (and adding photos and
// questions), modifying, ordering, deleting, and on the site putting up or
// down and ordering. A manager holds them all.
constexpr int kEnterRight = 78;
constexpr int kModifyRight = 79;
constexpr int kOrderRight = 80;
constexpr int kDeleteRight = 81;
constexpr int kSiteStateRight = 82;
constexpr int kSiteOrderRight = 83;

// A loan amount as typed in ten thousand yuan: digits with an optional
// fraction, never negative; kept as text, never turned into a double.
bool isAmount(const QString &text);
// At most this many rows in a page of a paged reply. The unpaged lists (the
// choices, a product's pictures and contacts, its questions) are shown
// whole: kMaxChoices is far beyond any product's lawful list and only keeps
// a reply that would swamp the client out.
constexpr int kMaxChoices = 10000;
constexpr int kMaxPageRows = 2000;
// Whether a reply has the shape its page reads: a page of products, one
// product, a list of questions.
bool isProductPage(const QJsonValue &data);
bool isProductRecord(const QJsonValue &data);
bool isQuestionList(const QJsonValue &data);
// The first of the entry form's figures the server refuses, with its
// warning; none when all pass: the amount ("maxedu"), the month's rate
// ("monthLixi"), the days to the payout ("kuaifangdai") and the term
// ("daikuandate", a whole number above 0), the fees and the commission
// ("fuwufei", "fuwufeisc", "yongjin": free text such as "1%" or "500元",
// never negative) and the contacts' phones ("phone" and the contact's place
// from 0: a mobile number, which a contact given a name may not leave out).
FieldProblem refusedFigure(const QString &amount, const QString &rate, const QString &days, const QString &term,
                           const QVector<QString> &fees, const QVector<QString> &names,
                           const QVector<QString> &phones);
// The entry form's amount: 0 or a whole number of up to six digits without
// a leading zero, an optional fraction of one to four digits.
extern const char kAmountPattern[];
} // namespace finance
