#pragma once

#include "DayWorkListItemView.h"

#include "widgets/lists/PageTurn.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class DayWorkListWidget;
}

class CustomComboBox;
class LatestRequest;
class QProgressIndicator;
class QPushButton;

// The reports not yet approved (type 0) or approved (1) that the reader may
// see, 20 a page, filtered by the author's store and the author; a row opens
// the report in the pop-up "日清详情". Every reload asks again with the
// current page and filters; only the newest answer is shown.
class DayWorkListWidget : public QWidget
{
    Q_OBJECT

public:
    DayWorkListWidget(int type, QWidget *parent = nullptr);
    ~DayWorkListWidget() override;

    int listType() const { return type; }
    int page() const { return pages.shown(); }
    QList<QVariantMap> shownRows() const { return rows; }
    QList<DayWorkListItemView *> rowViews() const;
    CustomComboBox *storeBox() const;
    CustomComboBox *staffBox() const;
    QPushButton *lastPageButton() const;
    QPushButton *nextPageButton() const;
    bool isLoading() const;

    static constexpr int kPageRows = 20;

signals:
    // The newest list answer was shown.
    void listShown();

public slots:
    void download_allStaffList();
    void deal_staffList(const QJsonValue &resultValue);
    void storeChooseDeal(int index);
    void staffChooseDeal(int index);
    void pageDeal();
    void downloadDayWorkList();
    void dealDayWorkList(const QJsonValue &value);
    void showListView();
    QWidget *showDetailWidget(RecordId id);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void loadPage(int page);

    std::unique_ptr<Ui::DayWorkListWidget> ui;
    int type = 0;
    QList<QVariantMap> rows;
    PageTurn pages;
    QList<QVariantMap> stores;
    int staffIndex = 0;
    int storeIndex = 0;
    LatestRequest *staffRequest = nullptr;
    LatestRequest *listRequest = nullptr;
    QPointer<QProgressIndicator> overlay;
};
