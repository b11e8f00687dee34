/*
 * Turns a preset or two picked days into a DateSection of text days and hands it to the host
 * through chooseData. The presets are static functions of a day, so a host can use them without a
 * panel. The two date buttons hold the custom range as their own text: setButtonText fills them,
 * chooseCustomDate changes one from a picker, and the confirm button reads both back. choose wraps
 * a panel in a pop-up and closes that pop-up before it passes the range on.
 */
#include "HomePageDateChooseWidget.h"
#include "ui_HomePageDateChooseWidget.h"

#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/popups/RangeWarning.h"
#include "widgets/pickers/CustomDateChooseWidghet.h"

#include <QDateTime>
#include <QPointer>
#include <QPushButton>

namespace {

// Months and days carry no leading zero, as in 2024-3-5. The same format prints the days, parses a
// button's text and checks the custom range, so the uses must change together.
const char kDayFormat[] = "yyyy-M-d";

HomePageDateChooseWidget::DateSection section(const QDate &start, const QDate &end, const char *title)
{
    return {start.toString(QLatin1String(kDayFormat)), end.toString(QLatin1String(kDayFormat)), QString::fromUtf8(title)};
}

// An invalid day, the presets' default argument, stands for the current date.
QDate orToday(const QDate &day)
{
    return day.isValid() ? day : QDate::currentDate();
}

// dayOfWeek runs from 1 for Monday to 7 for Sunday: Wednesday 2024-5-15 goes back two days to
// 2024-5-13, and a Sunday goes back six.
QDate mondayOf(const QDate &day)
{
    return day.addDays(-(day.dayOfWeek() - 1));
}

} // namespace

HomePageDateChooseWidget::DateSection HomePageDateChooseWidget::today(QDate day)
{
    day = orToday(day);
    return section(day, day, "今天");
}

HomePageDateChooseWidget::DateSection HomePageDateChooseWidget::yesterday(QDate day)
{
    day = orToday(day).addDays(-1);
    return section(day, day, "昨天");
}

// Ends on day itself, not on the coming Sunday; thisMonth stops at day in the same way.
HomePageDateChooseWidget::DateSection HomePageDateChooseWidget::thisWeek(QDate day)
{
    day = orToday(day);
    return section(mondayOf(day), day, "本周");
}

// The full Monday to Sunday before: 2024-5-15 gives 2024-5-6 to 2024-5-12.
HomePageDateChooseWidget::DateSection HomePageDateChooseWidget::lastWeek(QDate day)
{
    const QDate monday = mondayOf(orToday(day));
    return section(monday.addDays(-7), monday.addDays(-1), "上周");
}

HomePageDateChooseWidget::DateSection HomePageDateChooseWidget::thisMonth(QDate day)
{
    day = orToday(day);
    return section(QDate(day.year(), day.month(), 1), day, "本月");
}

HomePageDateChooseWidget::DateSection HomePageDateChooseWidget::lastMonth(QDate day)
{
    day = orToday(day);
    // The day before the first of this month is the last of the previous one, whatever its length:
    // 2024-3-31 gives 2024-2-29, and a day in January lands in December of the year before.
    const QDate end = QDate(day.year(), day.month(), 1).addDays(-1);
    return section(QDate(end.year(), end.month(), 1), end, "上月");
}

HomePageDateChooseWidget::DateSection HomePageDateChooseWidget::nearSevenDays(QDate day)
{
    day = orToday(day);
    // Both ends count, so going back 6 days makes seven; nearMonthDays goes back 29 to make
    // thirty.
    return section(day.addDays(-6), day, "最近七天");
}

HomePageDateChooseWidget::DateSection HomePageDateChooseWidget::nearMonthDays(QDate day)
{
    day = orToday(day);
    return section(day.addDays(-29), day, "最近一个月");
}

QString HomePageDateChooseWidget::buttonText(const DateSection &date)
{
    return QStringLiteral("%1至%2（%3）").arg(date.startDate, date.endDate, date.title);
}

void HomePageDateChooseWidget::showOn(QPushButton *button, const DateSection &date)
{
    // The text and the polished style must both be in place before sizeHint is read, or the width
    // would be that of the old text or font.
    button->setText(buttonText(date));
    // A range the user typed ("2000-1-1至2030-12-31（自定义）") is wider than
    // the presets: the row gives the button room rather than cut it.
    button->ensurePolished();
    button->setMinimumWidth(button->sizeHint().width());
}

HomePageDateChooseWidget::HomePageDateChooseWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::HomePageDateChooseWidget)
{
    qRegisterMetaType<HomePageDateChooseWidget::DateSection>();
    ui->setupUi(this);
    m_start = ui->pushButton_startDate;
    m_end = ui->pushButton_endDate;
    const QList<QPair<QPushButton *, DateSection (*)(QDate)>> presets{
        {ui->pushButton_today, &today},           {ui->pushButton_yesterday, &yesterday},
        {ui->pushButton_week, &thisWeek},         {ui->pushButton_last_weeks, &lastWeek},
        {ui->pushButton_month, &thisMonth},       {ui->pushButton_last_month, &lastMonth},
        {ui->pushButton_near_sevenDays, &nearSevenDays}, {ui->pushButton_near_monthDays, &nearMonthDays}};
    for (const auto &preset : presets) {
        // A copy, because preset refers into a list that ends with the constructor. The range is
        // worked out at the click, so a panel left open past midnight still uses the right day.
        auto make = preset.second;
        connect(preset.first, &QPushButton::clicked, this, [this, make] { emit chooseData(make(QDate())); });
    }
    connect(ui->pushButton_startDate, &QPushButton::clicked, this, [this] { chooseCustomDate(1); });
    servedByItsField(ui->pushButton_startDate_right, ui->pushButton_startDate);
    connect(ui->pushButton_endDate, &QPushButton::clicked, this, [this] { chooseCustomDate(2); });
    servedByItsField(ui->pushButton_endDate_right, ui->pushButton_endDate);
    connect(ui->pushButton_cancle, &QPushButton::clicked, this, &HomePageDateChooseWidget::closeWidget);
    connect(ui->pushButton_sure, &QPushButton::clicked, this, [this] {
        // A range that ends before it begins counts nothing: the chooser stays
        // open for the user to mend it.
        if (warnReversedDays(m_start, m_start->text(), m_end->text(), QLatin1String(kDayFormat)))
            return;
        emit chooseData({m_start->text(), m_end->text(), QStringLiteral("自定义")});
    });
}

// Defined here, where the Ui class is complete, as unique_ptr needs that to delete it.
HomePageDateChooseWidget::~HomePageDateChooseWidget() = default;

void HomePageDateChooseWidget::setButtonText(DateSection date)
{
    m_start->setText(date.startDate);
    m_end->setText(date.endDate);
}

void HomePageDateChooseWidget::chooseCustomDate(int which)
{
    // 1 picks the start day; other values pick the end day.
    QPushButton *field = which == 1 ? m_start : m_end;
    const QDateTime shown(QDate::fromString(field->text(), QLatin1String(kDayFormat)), QTime(0, 0));
    auto *popup = new CommonAddWidget(this);
    popup->resize(462, 262);
    popup->showWidget(QStringLiteral("选择日期"));
    auto *picker = new CustomDateChooseWidghet;
    popup->insertContent(0, picker);
    popup->show();
    picker->setDateTime(shown);
    picker->setFormat(QLatin1String(kDayFormat));
    connect(picker, &CustomDateChooseWidghet::resultDate, popup, &CommonAddWidget::closeWidget);
    // The button is followed through a QPointer, so a day that arrives after it is gone is
    // dropped.
    QPointer<QPushButton> target(field);
    connect(picker, &CustomDateChooseWidghet::resultDate, this, [target](const QString &day) {
        if (target)
            target->setText(day);
    });
}

void HomePageDateChooseWidget::choose(QWidget *host, const DateSection &current,
                                      std::function<void(const DateSection &)> chosen)
{
    auto *popup = new CommonAddWidget(host);
    popup->resize(412, 312);
    popup->showWidget(QStringLiteral("选择日期选择"));
    auto *chooser = new HomePageDateChooseWidget(host);
    chooser->setButtonText(current);
    popup->insertContent(0, chooser);
    popup->show();
    connect(chooser, &HomePageDateChooseWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    connect(chooser, &HomePageDateChooseWidget::chooseData, host, [popup, chosen](const DateSection &date) {
        // The pop-up closes first, so chosen may open windows of its own without this one in the
        // way.
        popup->closeWidget();
        chosen(date);
    });
}
