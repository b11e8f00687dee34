#pragma once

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
    HouseSeperateOperateHistoryListWidget(int id, QWidget *parent = nullptr);
    ~HouseSeperateOperateHistoryListWidget() override;

    static const int pageSize = 20;
    int currentPage() const { return pageIndex; }
    const QList<QVariantMap> &rows() const { return dataList; }

public slots:
    void download_history();
    void deal_historyList(QJsonValue resultValue);
    void showModifyList();
    void lastPage();
    void nextPage();

private:
    Ui::HouseSeperateOperateHistoryListWidget *ui = nullptr;
    int pageIndex = 1;
    int itemId = 0;
    QList<QVariantMap> dataList;
};
