#pragma once

#include "widgets/listing/HouseBookFollowData_Model.h"

#include <QJsonValue>
#include <QList>
#include <QVariantMap>
#include <QWidget>

class CustomComboBox;
class QCheckBox;
class QPushButton;
class QTextEdit;
class ScrollListWidget;

namespace Ui {
class HouseBookDetailTakeLookHistoryWidget;
}
class TakeLookListItem;

// Records that one of the agent's own customers viewed a listing, with an
// optional reminder; emits addSuccess() when the server accepted it.
class ChooseAddTakeCustomerWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ChooseAddTakeCustomerWidget(QWidget *parent = nullptr);

    void setHouseData(int houseId, int houseType);
    void download_allCustomer();

    CustomComboBox *customerBox() const { return comboBox_customer; }
    QTextEdit *remarkEdit() const { return remark_textEdit; }
    QCheckBox *noticeBox() const { return checkBox_notice; }
    QTextEdit *noticeEdit() const { return textEdit_notice_content; }
    QPushButton *noticeTimeButton() const { return pushButton_noticeTime; }

public slots:
    void dateChoose();
    void deal_allCustomer(QJsonValue resultValue);
    void submitData();

signals:
    void addSuccess();

private:
    QList<QVariantMap> customers;
    int houseId = -1;
    int houseType = -1;
    QVariantMap recipient;
    bool sending = false;

    CustomComboBox *comboBox_customer = nullptr;
    QTextEdit *remark_textEdit = nullptr;
    QCheckBox *checkBox_notice = nullptr;
    QWidget *widget_notice = nullptr;
    QPushButton *pushButton_noticeTime = nullptr;
    QPushButton *pushButton_noticePeopel = nullptr;
    QTextEdit *textEdit_notice_content = nullptr;
    QPushButton *submitButton = nullptr;
};

// The viewing tab of a listing: fifteen viewings a page with the customer's
// phone masked unless the user may see that customer, and "录入带看".
class HouseBookDetailTakeLookHistoryWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HouseBookDetailTakeLookHistoryWidget(QWidget *parent = nullptr);
    ~HouseBookDetailTakeLookHistoryWidget() override;

    void setHouseData(int houseId, int houseType);
    int currentPage() const { return pageIndex; }
    const QList<TakeLookListItem *> &items() const { return itemList; }
    QPushButton *nextButton() const { return pushButton_nextPage; }

public slots:
    void addTakeLook();
    void lastPage();
    void nextPage();
    void download_followLookData();
    void deal_followLookData(QJsonValue resultValue);
    void loadFollowLookList();
    bool judgeCanSeeCustomer(int itemType, HousebookTakeLookList_Model::ListData customer_map);

private:
    Ui::HouseBookDetailTakeLookHistoryWidget *ui = nullptr;
    int houseId = 0;
    int houseType = 0;
    int pageIndex = 1;
    QList<HousebookTakeLookList_Model::ListData> rows;
    QList<TakeLookListItem *> itemList;

    ScrollListWidget *takeLookListView = nullptr;
    QPushButton *addTakeLookButton = nullptr;
    QPushButton *pushButton_lastPage = nullptr;
    QPushButton *pushButton_nextPage = nullptr;
};
