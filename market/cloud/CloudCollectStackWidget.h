#pragma once

#include "CloudCollectSideWidget.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace Ui {
class CloudCollectStackWidget;
}

class CloudHouseListWidget;
class QJsonValue;

// The cloud collection app: rent and sale listings and rent and buy
// requests that the server collects from outside sites, a tab each, with
// the history, collected and notice pages sliding in over them and the
// company's collection settings. It takes the company's configuration from
// the server once, shortly after it is made.
class CloudCollectStackWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CloudCollectStackWidget(QWidget *parent = nullptr);
    ~CloudCollectStackWidget() override;

    // 1 to 4 a tab; 5 history, 6 collected, 7 notices, the second index
    // being the side page's tab (0 keeps its tab).
    void setCurrentPage(int index, int secondIndex);

    int currentKind() const { return m_current; }
    CloudHouseListWidget *list(int kind) const;
    CloudCollectHistoryWidget *historyPage() const { return m_history; }
    CloudCollectCollectWidget *collectPage() const { return m_collect; }
    CloudCollectNoticeWidget *noticePage() const { return m_notice; }
    QWidget *shownPage() const;

public slots:
    void refreshDeal();
    void backMainPage();
    void cloudSet();
    void gotoHistoryPage(int index = 0, bool animate = true);
    void gotoCollectPage(int index = 0, bool animate = true);
    void gotoNoticePage(int index = 0, bool animate = true);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void deferredStart();
    void dealCloudConfig(const QJsonValue &data);
    void showNoticeButton();
    void slideTo(QWidget *side, bool animate);

    std::unique_ptr<Ui::CloudCollectStackWidget> ui;
    QPointer<CloudHouseListWidget> m_lists[4];
    QPointer<CloudCollectCollectWidget> m_collect;
    QPointer<CloudCollectHistoryWidget> m_history;
    QPointer<CloudCollectNoticeWidget> m_notice;
    int m_current = 1;
};
