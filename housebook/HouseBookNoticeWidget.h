#pragma once

#include "HouseBookHistoryWidget.h"

#include <functional>

// The new-listing alerts of the house book: the listings of the alert
// history, the alert keywords highlighted in the community cells, and the
// alert settings. Showing the page clears the pending-alert mark.
class HouseBookNoticeWidget : public HouseBookHistoryWidget
{
    Q_OBJECT

public:
    explicit HouseBookNoticeWidget(QWidget *parent = nullptr);

    QStringList keyWordsValue() const { return keyWords; }
    // Clears the process-wide "alerts pending" flag; set by the start-up.
    static std::function<void()> clearNoticePending;

public slots:
    void refreshPage() override;
    void downloadKeyWord();
    void openSettings();

protected:
    void showEvent(QShowEvent *event) override;
};
