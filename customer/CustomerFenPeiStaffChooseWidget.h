#pragma once

#include <QJsonValue>
#include <QList>
#include <QVariantMap>
#include <QWidget>

class LatestRequest;
class QLineEdit;
class ScrollListWidget;

// The staff to assign a customer to: "name-store" buttons filtered on the
// server while the user types (only the newest answer is shown); a click
// emits chooseStaff with that staff row.
class CustomerFenPeiStaffChooseWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CustomerFenPeiStaffChooseWidget(QWidget *parent = nullptr);
    ~CustomerFenPeiStaffChooseWidget() override;

    QLineEdit *searchLine() const { return lineEdit; }
    QList<QWidget *> rows() const;

signals:
    void chooseStaff(QVariantMap staff);
    void listShown();

public slots:
    void downloadStaffList(const QString &text);
    void deal_staffData(const QJsonValue &value);
    void showStaffList();

private:
    QList<QVariantMap> staffList;
    QLineEdit *lineEdit = nullptr;
    ScrollListWidget *contentScrollView = nullptr;
    LatestRequest *request = nullptr;
};
