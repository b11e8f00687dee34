#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

namespace Ui {
class RingletStackWidget;
}

class CommonAddWidget;
class RingletIncomingCallListWidget;

// The app page of the phone-call service: the tabs of calls placed and calls
// answered, each its list made on first use, a refresh of the tab shown and,
// for managers, the top-up, balance and settings pop-ups.
class RingletStackWidget : public QWidget
{
    Q_OBJECT

public:
    explicit RingletStackWidget(QWidget *parent = nullptr);
    ~RingletStackWidget() override;

    int currentPageNumber() const { return currentPage; }
    RingletIncomingCallListWidget *callList() const { return callPage; }
    RingletIncomingCallListWidget *answerList() const { return answerPage; }
    // The pop-up opened last, while it is open.
    CommonAddWidget *lastPopup() const;

public slots:
    void refresh();
    void childWidgetSwitch();
    void setCurrentPage(int chooseIndex);
    void recharge();
    void balanceMoney();
    void setconfig();

private:
    CommonAddWidget *openPopup(int width, int height, const QString &title);

    std::unique_ptr<Ui::RingletStackWidget> ui;
    int currentPage = 1;
    RingletIncomingCallListWidget *callPage = nullptr;
    RingletIncomingCallListWidget *answerPage = nullptr;
    QPointer<CommonAddWidget> popup;
};
