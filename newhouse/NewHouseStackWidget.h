#pragma once

#include <QJsonValue>
#include <QWidget>

class AnimationStackedWidget;
class CustomComboBox;
class LatestRequest;
class NewHouseColloectWidget;
class NewHouseProductListWidget;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QToolButton;
class StayTunedWidget;

// The new-house app page: the header with the add and settings buttons,
// the projects and suppliers tabs, the two lead counters, the collect and
// refresh buttons; under it the project list, and behind it the collected
// projects to which the page slides.
class NewHouseStackWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NewHouseStackWidget(QWidget *parent = nullptr);
    NewHouseProductListWidget *productList() const { return m_list; }
    NewHouseColloectWidget *collectPage() const { return m_collect; }
    int currentTab() const { return m_tab; }

public slots:
    void setCurrentPage(int chooseIndex);
    void childWidgetSwitch();
    void gotoCollectPage(bool animate);
    void gotoCollectPage();
    void backMainPage();
    void refreshData();
    void addProduct();
    void openSetWidget();
    void openCouponsCustomerListWidget();
    void openYuYueCustomerListWidget();
    void download_couponsCustomerList();
    void download_yuYueCustomerList();

private:
    void showCount(QPushButton *button, const QString &name, const QJsonValue &value);

    int m_tab = 1;
    NewHouseProductListWidget *m_list = nullptr;
    StayTunedWidget *m_stayTuned = nullptr;
    NewHouseColloectWidget *m_collect = nullptr;

    AnimationStackedWidget *backStackedWidget = nullptr;
    QWidget *page_2 = nullptr;
    QPushButton *pushButton_add = nullptr;
    QPushButton *setPushButton = nullptr;
    QPushButton *pushButton_1 = nullptr;
    QPushButton *pushButton_2 = nullptr;
    QPushButton *pushButton_ticket = nullptr;
    QPushButton *pushButton_yuyue = nullptr;
    QToolButton *houseCollectToolButton = nullptr;
    QToolButton *pushButton_refresh = nullptr;
    QStackedWidget *stackedWidget = nullptr;
};
