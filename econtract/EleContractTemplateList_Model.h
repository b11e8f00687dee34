#pragma once

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>

// The company's e-contract template packages as itcontract/getmodelposts
// gives them. Each key takes only its own JSON type; anything else reads as
// the field's default (a number sent as text reads 0, issys 1 reads false).
class EleContractTemplateList_Model : public QObject
{
    Q_OBJECT

public:
    struct ItemData
    {
        int id = 0;
        int boxid = 0;
        QString name;
        int printnum = 0;
        QString html;
        QString biaozhi;
    };
    struct ListData
    {
        int id = 0;
        int type = 0;   // 0 sale, 1 rent, 2 other
        QString name;
        bool issys = false;
        QList<ItemData> list;
        int lookadd = 0;   // 1: filled in on the document itself
    };

    explicit EleContractTemplateList_Model(const QJsonValue &value, QObject *parent = nullptr);

    // The packages of one kind, in list order.
    static QList<ListData> getTypeList(int type, const QList<ListData> &list);

    QList<ListData> listData;
};
