/*
 * Declares the two-tab customer chooser, which starts from the lists given to setChooseData and
 * returns both through submitChooseList.
 */
#pragma once

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

class DayWorkCustomerTakeLookChooseWidget;
class QPushButton;
class QStackedWidget;

// The chooser of the daily report: tabs "购房客户" and "租房客户"; the OK
// button counts the chosen customers of each and hands both choices back.
class DayWorkCustomerTakeLookChooseStackWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DayWorkCustomerTakeLookChooseStackWidget(QWidget *parent = nullptr);
    ~DayWorkCustomerTakeLookChooseStackWidget() override;

    void setChooseData(const QList<QVariantMap> &buy, const QList<QVariantMap> &rent);
    // Null for a tab that has not been opened yet, since pages are made on first use, and for an
    // index other than 1 or 2.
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
    // The choices as they stand, renewed whenever a page reports a change. Submitting sends these
    // lists, so a tab that was never opened returns the list it was given.
    QList<QVariantMap> buyChoice;
    QList<QVariantMap> rentChoice;
    QPushButton *btn_1 = nullptr;
    QPushButton *btn_2 = nullptr;
    QPushButton *closeBtn = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    QPushButton *submitButton = nullptr;
};
