#pragma once

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

class LatestRequest;
class OmitLabel;
class QCheckBox;
class QLabel;
class QProgressIndicator;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class ScrollListWidget;

// One customer of the day-work viewing chooser: checked, it lists the
// houses of the customer's viewings as further check boxes.
class DayWorkCustomerTakeLookChooseItemView : public QWidget
{
    Q_OBJECT

public:
    explicit DayWorkCustomerTakeLookChooseItemView(QWidget *parent = nullptr);
    ~DayWorkCustomerTakeLookChooseItemView() override;

    // title is rich text made by the page (escaped there).
    void setData(int id, const QString &title, const QString &des, const QList<QVariantMap> &chosenHouses, bool chosen);
    QCheckBox *checkBox = nullptr;
    QList<QCheckBox *> houseBoxes() const { return boxes; }
    QList<QVariantMap> chosenHouses() const { return chosen; }

signals:
    void chooseID(int id, QList<QVariantMap> houses);
    void removeID(int id);
    void valueChange(int id, QList<QVariantMap> houses);
    void clickItem();
    void housesShown();

public slots:
    void download_customerTakeLook();
    void dealTakeLookList(const QJsonValue &value);
    void showTakeLookHouse(bool show);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void checkChanged(int state);

    QList<QVariantMap> viewed;
    QList<QCheckBox *> boxes;
    int customerId = -1;
    QList<QVariantMap> chosen;
    QLabel *label_title = nullptr;
    OmitLabel *label_des = nullptr;
    QWidget *widget_house = nullptr;
    QVBoxLayout *verticalLayout_house = nullptr;
};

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
    int judgeHouseIsChoose(int id);

private:
    int customerType = 3;
    QList<QVariantMap> customers;
    QList<QVariantMap> choice;
    QLineEdit *lineEdit = nullptr;
    ScrollListWidget *contentScrollView = nullptr;
    LatestRequest *request = nullptr;
    QPointer<QProgressIndicator> overlay;
};

// The chooser of the daily report: tabs "购房客户" and "租房客户"; the OK
// button counts the chosen customers of each and hands both choices back.
class DayWorkCustomerTakeLookChooseStackWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DayWorkCustomerTakeLookChooseStackWidget(QWidget *parent = nullptr);
    ~DayWorkCustomerTakeLookChooseStackWidget() override;

    void setChooseData(const QList<QVariantMap> &buy, const QList<QVariantMap> &rent);
    DayWorkCustomerTakeLookChooseWidget *page(int index) const { return index == 1 ? buyPage : index == 2 ? rentPage : nullptr; }
    QPushButton *okButton() const { return submitButton; }

signals:
    void closeWidget();
    void submitChooseList(QList<QVariantMap> buy, QList<QVariantMap> rent);

public slots:
    void setCurrentPage(int chooseIndex);
    void childWidgetSwitch();
    void submitBtnClick();

private:
    void refreshOkText();

    int currentPage = 1;
    DayWorkCustomerTakeLookChooseWidget *buyPage = nullptr;
    DayWorkCustomerTakeLookChooseWidget *rentPage = nullptr;
    QList<QVariantMap> buyChoice;
    QList<QVariantMap> rentChoice;
    QPushButton *btn_1 = nullptr;
    QPushButton *btn_2 = nullptr;
    QPushButton *closeBtn = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    QPushButton *submitButton = nullptr;
};
