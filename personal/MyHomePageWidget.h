#pragma once

#include "HomePageDateChooseWidget.h"

#include "core/RecordId.h"

#include <QJsonValue>
#include <QMap>
#include <QWidget>

#include <memory>

namespace Ui {
class MyHomePageWidget;
}

class DataTongjiListView;
class ImageShowLabel;
class YejiHomePageItemView;
class LatestRequest;
class QLabel;
class QPushButton;
class QStackedWidget;
class ScrollListWidget;

// The agent's dashboard: statistics of the house book, the customer book and
// the contract book over a date range, three tabs a book, each tab a tile
// grid filled from the server. The range sent with every request tells whose
// figures they are: 0 the agent's own; the manager's dashboard sends 1.
class MyHomePageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MyHomePageWidget(QWidget *parent = nullptr) : MyHomePageWidget(0, parent) {}
    ~MyHomePageWidget() override;

    int range() const { return m_range; }
    HomePageDateChooseWidget::DateSection dateSection() const { return m_date; }
    // The grid of a statistic item (1 to 9); null until its tab was shown.
    DataTongjiListView *grid(int item) const { return m_grids.value(item); }
    YejiHomePageItemView *signedTile() const { return m_qianDan; }
    YejiHomePageItemView *commissionTile() const { return m_yongJin; }
    int noticePage() const { return m_noticePage; }
    qint64 noticeTotal() const { return m_noticeTotal; }

    // A house-coin balance as the card shows it: never in exponent form.
    static QString balanceText(double money);
    // The ranking captions of the nine items, in item order.
    static QString rankingTitle(int item);

public slots:
    void refreshItemShow(bool housebook, bool customerBook, bool contractBook);
    void refreshData();
    // Shows tab (1 to 3) of book (0 house, 1 customer, 2 contract).
    void showBookTab(int book, int tab);
    void downloadTongji(int item);
    void dealTongjiData(const QJsonValue &data, int item);
    void refreshTongji();
    void dateChoose();
    // Takes a new range for every grid and asks again for the tabs seen so far.
    void setDateSection(const HomePageDateChooseWidget::DateSection &date);
    void rankClick(int book);
    // The user card, from the stored user record; the refresh asks the
    // server for the record first.
    void showUserMessage();
    void downloadUserMessage();
    void acountRecharge();
    void addDayWork();
    void addOutHistory();
    // The notice pages: a new notice, one notice by id.
    void addGongGao();
    void showGongGaoDetail(RecordId id);
    // The month's performance: kind 1 all business, 2 sale, 3 rental.
    void yejiBtnChoose(int kind);
    void downloadYeji();
    void dealyejiData(const QJsonValue &data);
    void watchRank();
    void watchContractSignDetail();
    void watchYongJinDetail();
    // The notices, four a page.
    void downloadGongGaoList();
    void dealGongGaoData(const QJsonValue &data);
    void showGongGaoListView();
    void lastGongGaoPage();
    void nextGongGaoPage();
    // The shown page again after a notice was deleted or published.
    void noticeDeleted();
    void noticePublished();

protected:
    MyHomePageWidget(int range, QWidget *parent);
    void showEvent(QShowEvent *event) override;

private:
    struct Book
    {
        QWidget *box = nullptr;
        QStackedWidget *stack = nullptr;
        QPushButton *tabs[3] = {nullptr, nullptr, nullptr};
        QPushButton *rank = nullptr;
        int current = 1;
    };
    void wirePerformance();
    void wireCard();
    void wireNotices();
    void requestNotices(int page);
    void openDrillDown(const QVariantMap &item);
    void openMonthList(bool commission);

    std::unique_ptr<Ui::MyHomePageWidget> ui;
    const int m_range;
    bool m_shownOnce = false;
    HomePageDateChooseWidget::DateSection m_date;
    Book m_books[3];
    QMap<int, DataTongjiListView *> m_grids;
    QMap<int, LatestRequest *> m_requests;
    QPushButton *m_dateButton = nullptr;
    ImageShowLabel *m_head = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_job = nullptr;
    QLabel *m_store = nullptr;
    QLabel *m_phone = nullptr;
    QLabel *m_balance = nullptr;
    int m_yejiKind = 1;
    QVariantMap m_yeji;
    QPushButton *m_yejiButtons[3] = {nullptr, nullptr, nullptr};
    YejiHomePageItemView *m_qianDan = nullptr;
    YejiHomePageItemView *m_yongJin = nullptr;
    LatestRequest *m_yejiRequest = nullptr;
    ScrollListWidget *m_notices = nullptr;
    LatestRequest *m_noticeRequest = nullptr;
    QList<QVariantMap> m_noticeRows;
    int m_noticePage = 1;
    int m_noticeRequested = 1;
    qint64 m_noticeTotal = 0;
};
