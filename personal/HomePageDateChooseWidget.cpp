#include "HomePageDateChooseWidget.h"

#include "widgets/kit/CommonAddWidget.h"
#include "widgets/pickers/CustomDateChooseWidghet.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char kDayFormat[] = "yyyy-M-d";

HomePageDateChooseWidget::DateSection section(const QDate &start, const QDate &end, const char *title)
{
    return {start.toString(QLatin1String(kDayFormat)), end.toString(QLatin1String(kDayFormat)), QString::fromUtf8(title)};
}

QDate orToday(const QDate &day)
{
    return day.isValid() ? day : QDate::currentDate();
}

QDate mondayOf(const QDate &day)
{
    return day.addDays(-(day.dayOfWeek() - 1));
}

QPushButton *button(const QString &text, const char *name, QWidget *parent, const QString &style)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(style);
    return b;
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

HomePageDateChooseWidget::DateSection HomePageDateChooseWidget::thisWeek(QDate day)
{
    day = orToday(day);
    return section(mondayOf(day), day, "本周");
}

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
    const QDate end = QDate(day.year(), day.month(), 1).addDays(-1);
    return section(QDate(end.year(), end.month(), 1), end, "上月");
}

HomePageDateChooseWidget::DateSection HomePageDateChooseWidget::nearSevenDays(QDate day)
{
    day = orToday(day);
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

HomePageDateChooseWidget::HomePageDateChooseWidget(QWidget *parent) : QWidget(parent)
{
    qRegisterMetaType<HomePageDateChooseWidget::DateSection>();
    setObjectName(QStringLiteral("HomePageDateChooseWidget"));
    resize(400, 260);
    setStyleSheet(QStringLiteral("QWidget#HomePageDateChooseWidget{background:white;} *{font:13px \"微软雅黑\";}"));
    const QString grey = QStringLiteral("QPushButton{background:rgb(230, 229, 237);color:rgb(80, 80, 80);border-radius:6px;"
                                        "min-height:30px;max-width:90px;}");
    const QString blue = QStringLiteral("QPushButton{background:rgb(12, 147, 240);color:white;font-weight:bold;"
                                        "border-radius:5px;min-height:30px;max-width:75px;}");
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    struct Preset { const char *name; const char *text; DateSection (*make)(QDate); };
    static const Preset presets[] = {
        {"pushButton_today", "今天", &today},           {"pushButton_yesterday", "昨天", &yesterday},
        {"pushButton_week", "本周", &thisWeek},         {"pushButton_last_weeks", "上周", &lastWeek},
        {"pushButton_month", "本月", &thisMonth},       {"pushButton_last_month", "上月", &lastMonth},
        {"pushButton_near_sevenDays", "最近七天", &nearSevenDays},
        {"pushButton_near_monthDays", "最近一个月", &nearMonthDays},
    };
    int n = 0;
    for (const Preset &preset : presets) {
        QPushButton *b = button(QString::fromUtf8(preset.text), preset.name, this, grey);
        grid->addWidget(b, n / 3, n % 3);
        auto make = preset.make;
        connect(b, &QPushButton::clicked, this, [this, make] { emit chooseData(make(QDate())); });
        ++n;
    }
    layout->addLayout(grid);

    auto *custom = new QHBoxLayout;
    auto *caption = new QLabel(QStringLiteral("自定义："), this);
    caption->setObjectName(QStringLiteral("label_3"));
    custom->addWidget(caption);
    const QString field = QStringLiteral("QPushButton{border:1px solid rgb(221, 221, 221);min-height:30px;text-align:left;"
                                         "padding-left:4px;}");
    m_start = button(QString(), "pushButton_startDate", this, field);
    m_end = button(QString(), "pushButton_endDate", this, field);
    auto *tilde = new QLabel(QStringLiteral("~"), this);
    tilde->setObjectName(QStringLiteral("label_2"));
    custom->addWidget(m_start, 1);
    custom->addWidget(tilde);
    custom->addWidget(m_end, 1);
    layout->addLayout(custom);
    connect(m_start, &QPushButton::clicked, this, [this] { chooseCustomDate(1); });
    connect(m_end, &QPushButton::clicked, this, [this] { chooseCustomDate(2); });

    auto *bottom = new QHBoxLayout;
    QPushButton *cancel = button(QStringLiteral("取消"), "pushButton_cancle", this, blue);
    QPushButton *sure = button(QStringLiteral("确定"), "pushButton_sure", this, blue);
    bottom->addStretch();
    bottom->addWidget(cancel);
    bottom->addWidget(sure);
    bottom->addStretch();
    layout->addLayout(bottom);
    connect(cancel, &QPushButton::clicked, this, &HomePageDateChooseWidget::closeWidget);
    connect(sure, &QPushButton::clicked, this, [this] {
        emit chooseData({m_start->text(), m_end->text(), QStringLiteral("自定义")});
    });
}

void HomePageDateChooseWidget::setButtonText(DateSection date)
{
    m_start->setText(date.startDate);
    m_end->setText(date.endDate);
}

void HomePageDateChooseWidget::chooseCustomDate(int which)
{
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
        popup->closeWidget();
        chosen(date);
    });
}
