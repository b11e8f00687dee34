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

// The visitors who took a coupon of a project (kind 0, "nhouse/youhuiquanposts")
// or booked a viewing (kind 1, "nhouse/yuyuekanfangPosts"), a page at a time,
// filtered by state ("状态": all, "未处理", "已处理"). Loads its first page at
// once; a newer page or filter drops the answer to the one before.
class NewHouseLeadListWidget : public QWidget
{
    Q_OBJECT

public:
    NewHouseLeadListWidget(QWidget *parent, int kind);
    int pageIndex() const { return m_pageIndex; }
    int rowCount() const;

public slots:
    void download();

private:
    void dealData(const QJsonValue &value);

    int m_kind = 0;
    int m_pageIndex = 1;
    int m_total = 0;
    LatestRequest *m_request = nullptr;
    CustomComboBox *m_state = nullptr;
    QTableWidget *m_table = nullptr;
    QLabel *m_pageLabel = nullptr;
};

class NewHouseCouponsCustomerListWidget : public NewHouseLeadListWidget
{
    Q_OBJECT
public:
    explicit NewHouseCouponsCustomerListWidget(QWidget *parent = nullptr);
};

class NewHouseAppointmentCutomerListWidget : public NewHouseLeadListWidget
{
    Q_OBJECT
public:
    explicit NewHouseAppointmentCutomerListWidget(QWidget *parent = nullptr);
};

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
