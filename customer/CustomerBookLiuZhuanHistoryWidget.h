#pragma once

#include <QJsonValue>
#include <QList>
#include <QVariantMap>
#include <QWidget>

class LatestRequest;
class ScrollListWidget;

// The tab "流转记录" of a customer's detail: one "time：content" line per
// history entry of the customer, read-only.
class CustomerBookLiuZhuanHistoryWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CustomerBookLiuZhuanHistoryWidget(QWidget *parent = nullptr);
    ~CustomerBookLiuZhuanHistoryWidget() override;

    void setCustomerId(RecordId id);
    QList<QWidget *> rows() const;

signals:
    void listShown();

public slots:
    void download_houseModifyHistory();
    void deal_modifyHistoryList(const QJsonValue &resultValue);
    void showModifyList();

private:
    RecordId customerId;
    QList<QVariantMap> historyList;
    ScrollListWidget *modifyHistoryWidget = nullptr;
    LatestRequest *request = nullptr;
};
