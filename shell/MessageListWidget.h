#pragma once

#include "core/RecordId.h"
#include "widgets/lists/PageTurn.h"

#include <QJsonValue>
#include <QList>
#include <QVariantMap>
#include <QWidget>

class MessageCenter_listView;
class QCheckBox;
class QLabel;
class QPushButton;
class ScrollListWidget;

// One server page of messages (all kinds or one kind, or the history of
// published notices or board posts), with ticking, mark-read and paging.
class MessageListWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MessageListWidget(QWidget *parent = nullptr);

    static constexpr int pageSize = 20;

    // 0 all kinds, 1 system messages, 2 notices, 3 board posts.
    int messageType = 0;
    bool isHistory = false;
    // The page on show and the page asked for.
    PageTurn pages;

    void downloadData();
    void setMessageType(int type);
    QList<MessageCenter_listView *> rows() const { return viewList; }
    QList<QVariantMap> records() const { return dataList; }

public slots:
    void deal_MessageListData(QJsonValue resultValue);
    void deal_hasRead();

signals:
    void itemClick(RecordId id);

private:
    void loadPage(int page);
    void sendLoad();
    void buildForm();
    void showList();
    void openRow(MessageCenter_listView *row);
    void lastPageClick();
    void nextPageClick();

    QLabel *titleLabel = nullptr;
    QPushButton *hasReadBtn = nullptr;
    QCheckBox *checkAllBox = nullptr;
    ScrollListWidget *customListWidget = nullptr;
    QPushButton *lastPageButton = nullptr;
    QPushButton *nextPageButton = nullptr;
    QList<MessageCenter_listView *> viewList;
    QList<QVariantMap> dataList;
    bool m_loadQueued = false;
    int m_queuedPage = 1;
};
