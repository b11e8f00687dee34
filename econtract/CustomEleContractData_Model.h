#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

// The two records of an e-contract template field and their conversions.
//
// A field record (Data) says how the printed text of one field is formed; it
// stands as compact JSON inside the template HTML between "<dm_ele_start>"
// and "<dm_ele_end>". Its tool record (AddContent, under "addcontent") says
// how the value is entered: it is the item map handed to the field views.
// The conversions never fail: unreadable input gives default records.
class CustomEleContractData_Model : public QObject
{
    Q_OBJECT
public:
    explicit CustomEleContractData_Model(QObject *parent = nullptr);

    struct AddContent
    {
        QString title;
        int type = 0;
        QString name;
        QString name_1;
        QString name_2;
        QString placehoder;
        QString placehoder_1;
        QString placehoder_2;
        QString datalist;
        bool required = false;
        int unit = 0;
        bool money = false;
        bool last_add = false;
        QString input;
        QString default_data;
        QString key;
        QString key_1;
        QString key_2;
        QVariantMap type_1;
        QList<AddContent> all_choose_list;
        QString content;
        // The name of a choice whose amount, typed in a fill-in, holds no
        // number (its view reads it as 0): the money rule refuses the save
        // naming it. Never part of a template.
        QString refusedAmount;

        // The item map: all 21 keys, options with their 20 keys each, and
        // "refused_amount" while a typed amount is refused.
        QVariantMap toMap() const;
        // Same input: equal type, key, key_1 and key_2; nothing else counts.
        bool operator==(const AddContent &other) const;
        bool operator!=(const AddContent &other) const { return !(*this == other); }
    };

    struct Data
    {
        QString name;
        QString key;
        QString replace;
        QString extra;
        QString before_extra;
        bool three_four = false;
        QString check_style;
        QString uncheck_style;
        QString choose_list;
        QString length;
        QString family;
        QString size;
        QString value;
        QString key_calculate;
        QString key_calculate_result;
        QString compare;
        bool change_key = false;
        bool auto_entry = true;
        AddContent addcontent;
        QString json_txt;

        // The field JSON: 19 keys, compact, keys sorted; json_txt is not written.
        QString toJson() const;
        // True when some element is the same field (equal tool records).
        bool isInList(const QList<Data> &list) const;
    };

    static AddContent mapToAddContent(const QVariantMap &map);
    static AddContent jsonToAddContent(const QString &jsonText);
    static QList<AddContent> jsonToAddContentList(const QString &jsonArrayText);
    static Data mapToData(const QVariantMap &map);
    static Data parseJsonTxt(const QString &jsonText);
    static QList<Data> jsonToDataList(const QString &jsonArrayText);

    // The names other parts of the program use for the same conversions.
    static AddContent toolMapToData(const QVariantMap &map) { return mapToAddContent(map); }
    static QVariantMap toolToMap(const AddContent &tool) { return tool.toMap(); }
    static QList<AddContent> jsonToToolList(const QString &text) { return jsonToAddContentList(text); }
    static bool containsTool(const Data &record, const QList<Data> &list) { return record.isInList(list); }

    // The JSON helpers of the whole program, without a database object.
    static QVariantMap jsonToMap(const QString &text);
    static QList<QVariantMap> jsonToMaps(const QString &text);
    static QString mapToJsonText(const QVariantMap &map);
    static QString mapsToJsonText(const QList<QVariantMap> &maps);
};
Q_DECLARE_METATYPE(CustomEleContractData_Model::AddContent)
Q_DECLARE_METATYPE(CustomEleContractData_Model::Data)
