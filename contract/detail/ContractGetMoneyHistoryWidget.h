#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QVariantMap>
#include <QWidget>

class LatestRequest;
class QLabel;
class QToolButton;
class QVBoxLayout;

// The receipts of one contract, party A (the owner) and party B (the
// customer) apart, as groups whose heading and lines the server composes; a
// heading that says "未收齐" is red. "点击收款" opens the add-receipt form.
class ContractGetMoneyHistoryWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ContractGetMoneyHistoryWidget(QWidget *parent = nullptr);

    void setAddButtonShown(bool shown);
    // type: the receipts' contract kind number (see contract/ContractKinds.h).
    void setContract(RecordId contractId, int type);
    void setContractDetail(const QVariantMap &detail);

    struct Group
    {
        QString title;
        QStringList lines;
    };
    const QList<Group> &partyAGroups() const { return groupsA; }
    const QList<Group> &partyBGroups() const { return groupsB; }
    const QList<QLabel *> &partyALabels() const { return labelsA; }
    const QList<QLabel *> &partyBLabels() const { return labelsB; }

signals:
    // A receipt was recorded here (after the reload was asked for).
    void receiptAdded();

public slots:
    void downloadHistory();
    void deal_HistoryData(QJsonValue resultValue);
    void showList();
    void addGetMoneyHistory();

private:
    RecordId contractId;
    int type = 0;
    QVariantMap contractDetail;
    QList<Group> groupsA;
    QList<Group> groupsB;
    // Groups and lines of each party past what the page shows.
    int leftOutA = 0;
    int leftOutB = 0;
    QList<QLabel *> labelsA;
    QList<QLabel *> labelsB;
    LatestRequest *request = nullptr;
    QVBoxLayout *verticalLayout_partyA = nullptr;
    QVBoxLayout *verticalLayout_partyB = nullptr;
    QToolButton *toolButton_money = nullptr;
};
