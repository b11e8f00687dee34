#pragma once

#include <QJsonValue>
#include <QWidget>

class ContractListWidget;
class QPushButton;
class QStackedWidget;

// The page of the contract book: the sale and rent contract lists as tabs,
// adding a contract of the open tab, the contract settings and the refresh.
// At construction it stores the company's sale and rent contract settings
// in the local dictionary row, where the lists find their columns.
class ContractManager : public QWidget
{
    Q_OBJECT
public:
    explicit ContractManager(QWidget *parent = nullptr);
    ~ContractManager() override;

    // 1 sale contracts, 2 rent contracts.
    void setCurrentPage(int kind);
    // An opener's request for a tab (1 sale, 2 rent): the tab, with its rows
    // asked for anew, so a contract another page just made is on it.
    void openKind(int kind);

    int currentKindValue() const { return currentKind; }
    ContractListWidget *saleListWidget() const { return saleList; }
    ContractListWidget *rentListWidget() const { return rentList; }
    QPushButton *addButton() const { return addContactButton; }

public slots:
    void refreshDeal();
    void addContract();
    void contractSet();
    void downloadSet();
    void deal_saleSet(QJsonValue value);
    void deal_rentSet(QJsonValue value);

private:
    void storeSettings(const QJsonValue &value, const char *showColumn, const char *setColumn);

    ContractListWidget *saleList = nullptr;
    ContractListWidget *rentList = nullptr;
    int currentKind = 1;
    QPushButton *setPushButton = nullptr;
    QPushButton *addContactButton = nullptr;
    QPushButton *pushButton_1 = nullptr;
    QPushButton *pushButton_2 = nullptr;
    QPushButton *refreshPushButton = nullptr;
    QStackedWidget *stackedWidget = nullptr;
};
