#pragma once

#include "core/RecordId.h"
#include "widgets/lists/PageTurn.h"

#include <QJsonValue>
#include <QList>
#include <QVariantMap>
#include <QWidget>

namespace Ui {
class HouseSeperateOperateHistoryListWidget;
}

// What was done to one role record, twenty operations to a page, loaded on
// creation. A new record needs a new widget.
class HouseSeperateOperateHistoryListWidget : public QWidget
{
    Q_OBJECT
public:
    HouseSeperateOperateHistoryListWidget(RecordId id, QWidget *parent = nullptr);
    ~HouseSeperateOperateHistoryListWidget() override;

    static const int pageSize = 20;
    int currentPage() const { return pages.shown(); }
    const QList<QVariantMap> &rows() const { return dataList; }

public slots:
    void download_history();
    void deal_historyList(QJsonValue resultValue);
    void showModifyList();
    void lastPage();
    void nextPage();

private:
    void loadPage(int page);

    Ui::HouseSeperateOperateHistoryListWidget *ui = nullptr;
    PageTurn pages;
    RecordId itemId;
    QList<QVariantMap> dataList;
};
