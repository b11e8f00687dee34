#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <QWidget>

class QTextBrowser;
class ShowAdsWidget;

// One role record's detail as fd/hbfendandetail returns it.
class HouseBookSeperateDetail_Model : public QObject
{
public:
    struct Pdf
    {
        QString name;
        QString url;
    };
    struct DetailData
    {
        RecordId id;
        QString author;
        QString remark;
        QString picturecontent;
        QString endtime;
        QString state;
        QString time;
        QString contractid;
        QList<Pdf> pdf;
        QString contractNo;
    };

    HouseBookSeperateDetail_Model(const QJsonValue &value, QObject *parent = nullptr);

    DetailData data;
};

// The read-only page of one entrust, key, exclusive or deal record: who filed
// it, its state and remark, its pictures and the link to its contract.
class HouseSeperateMessageDetailWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HouseSeperateMessageDetailWidget(QWidget *parent = nullptr);

    void setRecord(RecordId id, int type);
    const HouseBookSeperateDetail_Model::DetailData &detailData() const { return detail; }
    const QList<QVariantMap> &photoList() const { return photos; }
    QTextBrowser *textView() const { return textEdit; }
    // The link payload of a contract, as the page puts it into its text.
    static QString linkPayload(const QString &contractId, int type);

public slots:
    void download_msg();
    void deal_msgData(QJsonValue value);
    void showContent();
    void showPhotosWidget(QList<QVariantMap> list);
    void photoClick(int index);
    void linkClick(QUrl url);
    void lookPdfFile(HouseBookSeperateDetail_Model::Pdf pdf);

private:
    RecordId recordId;
    int recordType = -1;
    QList<QVariantMap> photos;
    HouseBookSeperateDetail_Model::DetailData detail;
    ShowAdsWidget *widget_photos = nullptr;
    QTextBrowser *textEdit = nullptr;
};
