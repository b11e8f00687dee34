#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

namespace Ui {
class CityHouseSatckWidget;
}

class CityHouseCollectWidget;
class CityHouseHistoryWidget;
class CityHouseListWidget;
class CityHouseNoticeWidget;

// The city public listings app: the main list under a navigation bar, and
// the history, collection and reminder pages that slide in over it when
// first asked for.
class CityHouseSatckWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CityHouseSatckWidget(QWidget *parent = nullptr);
    ~CityHouseSatckWidget() override;

    // 1 history, 2 collection, 3 reminders, without sliding; others nothing.
    void gotoPage(int index);

    CityHouseListWidget *mainList() const { return listPage; }
    CityHouseHistoryWidget *history() const { return historyPage; }
    CityHouseCollectWidget *collection() const { return collectPage; }
    CityHouseNoticeWidget *notices() const { return noticePage; }
    QWidget *currentPage() const;
    // The reminder button shows the pending mark.
    bool noticeMarkShown() const;

public slots:
    void backMainPage();
    void gotoHistoryPage(bool animate = true);
    void gotoCollectPage(bool animate = true);
    void gotoNoticePage(bool animate = true);
    void cityHouseSet();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createListPage();
    void showSidePage(QWidget *page, bool animate);
    void showNoticeMark();

    std::unique_ptr<Ui::CityHouseSatckWidget> ui;
    CityHouseListWidget *listPage = nullptr;
    CityHouseCollectWidget *collectPage = nullptr;
    CityHouseHistoryWidget *historyPage = nullptr;
    CityHouseNoticeWidget *noticePage = nullptr;
};
