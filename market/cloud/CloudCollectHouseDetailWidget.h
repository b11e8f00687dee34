#pragma once

#include "core/RecordId.h"
#include "widgets/requests/RecordStep.h"

#include <QJsonValue>
#include <QList>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>

class LatestRequest;

// One collected rent or sale listing in full, with its photos, QR picture
// and map, paged through the rows of the list it was opened from. It is
// collected here and taken over into the house book with one click, marked
// with its source so the server knows the item is in the book.
class CloudCollectHouseDetailWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CloudCollectHouseDetailWidget(QWidget *parent = nullptr);
    ~CloudCollectHouseDetailWidget() override;

    // kind 1 rent, 2 sale; loads the row of ids at once.
    void setIdList(int kind, int row, const RecordIds &ids);

    // The record shown: the detail reply with "&nbsp;" taken out of the
    // address and remark; empty before the first reply.
    QVariantMap record() const { return m_record; }
    int currentRow() const { return m_step.row(); }
    int kind() const { return m_kind; }
    QString mapUrl() const { return m_mapUrl; }

signals:
    void rowChange(int page);
    void editHouseSuccess(QString text);
    // The server took a collect or uncollect of the item with this id.
    void collectionChanged(RecordId id);

public slots:
    void lastPage();
    void nextPage();
    void collocteHouse();
    void showQrcode();
    void houseMapShow();
    void houseEdit();
    void dealHouseData(const QJsonValue &data);

protected:
    // The twin for requests: no photos, taken over into the customer book.
    CloudCollectHouseDetailWidget(bool requests, QWidget *parent);
    virtual void takeOver();

private:
    void loadRow(int row);
    void fillPage();
    void showCollectState();

    // The named widgets of whichever form was built: the listing's, with
    // photos, or the request's, without.
    struct Form;
    std::unique_ptr<Form> ui;
    int m_kind = 1;
    RecordStep<RecordId> m_step;
    RecordIds m_ids;
    QVariantMap m_record;
    QString m_mapUrl;
    LatestRequest *m_request = nullptr;
    bool m_collecting = false;
    bool m_requests = false;
};

// One collected rent or buy request, taken over into the customer book as a
// new customer of its kind.
class CloudCollectCustomerDetailWidget : public CloudCollectHouseDetailWidget
{
    Q_OBJECT

public:
    explicit CloudCollectCustomerDetailWidget(QWidget *parent = nullptr);

    // The customer record of a request: contact, phone and the demand's
    // area, price and floor without their units, as text.
    static QVariantMap customerRecord(const QVariantMap &request);

signals:
    void editHouseCustomerSuccess(QString text);

protected:
    void takeOver() override;
};
