#pragma once

#include <QDate>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class HomePageDateChooseWidget;
}

class QPushButton;

// The date range panel of the home pages: eight preset ranges and a custom
// range of two days. It keeps no range itself: the host hands its current
// one in with setButtonText and receives the chosen one through chooseData.
class HomePageDateChooseWidget : public QWidget
{
    Q_OBJECT

public:
    // A statistics view's range: both days "yyyy-M-d", inclusive, and the
    // caption of the preset (or "自定义").
    struct DateSection
    {
        QString startDate;
        QString endDate;
        QString title;
    };

    explicit HomePageDateChooseWidget(QWidget *parent = nullptr);
    ~HomePageDateChooseWidget() override;

    void setButtonText(DateSection date);

    // The presets as of day (today when it is left out). Weeks begin on Monday.
    static DateSection today(QDate day = QDate());
    static DateSection yesterday(QDate day = QDate());
    static DateSection thisWeek(QDate day = QDate());
    static DateSection lastWeek(QDate day = QDate());
    static DateSection thisMonth(QDate day = QDate());
    static DateSection lastMonth(QDate day = QDate());
    static DateSection nearSevenDays(QDate day = QDate());
    static DateSection nearMonthDays(QDate day = QDate());

    // "%1至%2（%3）": the text of a range button.
    static QString buttonText(const DateSection &date);
    // Shows date's range on button, which keeps the width to show it whole.
    static void showOn(QPushButton *button, const DateSection &date);
    // Shows the chooser for host's range in the 412 x 312 pop-up over host;
    // chosen gets the range the user took ("取消" calls nothing).
    static void choose(QWidget *host, const DateSection &current, std::function<void(const DateSection &)> chosen);

signals:
    void closeWidget();
    void chooseData(HomePageDateChooseWidget::DateSection date);

public slots:
    void chooseCustomDate(int which);

private:
    std::unique_ptr<Ui::HomePageDateChooseWidget> ui;
    QPushButton *m_start = nullptr;
    QPushButton *m_end = nullptr;
};

Q_DECLARE_METATYPE(HomePageDateChooseWidget::DateSection)
