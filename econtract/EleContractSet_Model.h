#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>

// The company's e-contract settings as `itcontract/getconfig` gives them.
// Anything but an object leaves every member at its default; each key is
// read by the shared readers (core/JsonFields.h), and one they cannot read
// is its default.
class EleContractSet_Model : public QObject
{
    Q_OBJECT
public:
    struct Rule
    {
        bool choose = false;
        QString content;
    };
    struct Category
    {
        RecordId id;
        QString name;
    };

    explicit EleContractSet_Model(const QJsonValue &value, QObject *parent = nullptr);

    int companyswitch = 0;
    QString companyname;
    QString companysname;
    QString yinzhang;
    QString tel;
    QString yingyezhizhao;
    QString c_code;
    Rule c_qianzhui;
    Rule c_riqi;
    RecordId storeid;
    int shenhe = 0;
    QList<Category> category;
};
