#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

class DayWorkCustomerTakeLookChooseItemView;
class LatestRequest;
class QLineEdit;
class QProgressIndicator;
class ScrollListWidget;

// One tab of the chooser: the buying (type 3) or renting (type 4) customers,
// searched by name (only the newest answer is shown), and this tab's choice.
class DayWorkCustomerTakeLookChooseWidget : public QWidget
{
    Q_OBJECT

public:
    DayWorkCustomerTakeLookChooseWidget(int type, QWidget *parent = nullptr);
    ~DayWorkCustomerTakeLookChooseWidget() override;

    void setChooseList(const QList<QVariantMap> &list);
    QList<QVariantMap> chooseList() const { return choice; }
    QList<DayWorkCustomerTakeLookChooseItemView *> rows() const;
    QLineEdit *searchLine() const { return lineEdit; }

signals:
    void chooseValueChange(QList<QVariantMap> list);
    void listShown();

public slots:
    void downloadCustomer(const QString &text);
    void deal_CustomerList(const QJsonValue &value);
    void showList();
    int judgeHouseIsChoose(RecordId id);

private:
    int customerType = 3;
    QList<QVariantMap> customers;
    QList<QVariantMap> choice;
    QLineEdit *lineEdit = nullptr;
    ScrollListWidget *contentScrollView = nullptr;
    LatestRequest *request = nullptr;
    QPointer<QProgressIndicator> overlay;
};
