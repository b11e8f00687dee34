#pragma once

#include <QWidget>

class AnnounceWidget;
class MessageBoardWidget;
class MessageCenterWidget;
class QPushButton;
class QStackedWidget;

// The message centre page: tabs for the message centre, notices (its tab is
// hidden) and the message board.
class MessageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MessageWidget(QWidget *parent = nullptr);

    // section: 1 message centre, 2 notices, 3 message board (below 1: 1);
    // type: the kind the message centre shows.
    void setCurrentPage(int index, int secondIndex);
    int section() const { return currentPage; }

    MessageCenterWidget *centre() const { return messageCenter; }
    AnnounceWidget *notices() const { return announce; }
    MessageBoardWidget *board() const { return messageBoard; }
    QStackedWidget *sections() const { return stackedWidget; }

public slots:
    void dealRefresh();

private:
    void buildForm();

    QPushButton *btn_1 = nullptr;
    QPushButton *btn_2 = nullptr;
    QPushButton *btn_3 = nullptr;
    QPushButton *refreshPushButton = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    MessageCenterWidget *messageCenter = nullptr;
    AnnounceWidget *announce = nullptr;
    MessageBoardWidget *messageBoard = nullptr;
    int currentPage = 1;
};
