#pragma once

#include "core/RecordId.h"
#include "widgets/lists/PageTurn.h"

#include <QJsonValue>
#include <QList>
#include <QVariantMap>
#include <QWidget>

class QPushButton;
class ScrollListWidget;

namespace Ui {
class HouseBookDetailModifyHistoryWidget;
}

// The paged list of recorded changes of one object (type 0 listing,
// 1 listing description, 2 sale contract, 3 rent contract, 4 estate),
// fifteen rows a page from app/modifyrecord. Rows are plain text.
class HouseBookDetailModifyHistoryWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HouseBookDetailModifyHistoryWidget(QWidget *parent = nullptr);
    ~HouseBookDetailModifyHistoryWidget() override;

    void setHouseData(RecordId id, int type);
    int currentPage() const { return pages.shown(); }
    const QList<QVariantMap> &rows() const { return dataList; }

public slots:
    void download_modifyHistory();
    void deal_modifyHistoryList(QJsonValue resultValue);
    void showModifyList();
    void lastPage();
    void nextPage();

private:
    void loadPage(int page);

    Ui::HouseBookDetailModifyHistoryWidget *ui = nullptr;
    RecordId houseId;
    int type = 1;
    PageTurn pages;
    QList<QVariantMap> dataList;
    ScrollListWidget *modifyHistoryWidget = nullptr;
    QPushButton *pushButton_lastPage = nullptr;
    QPushButton *pushButton_nextPage = nullptr;
};
