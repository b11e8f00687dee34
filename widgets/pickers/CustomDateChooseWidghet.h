#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <memory>

class QLineEdit;

namespace Ui {
class CustomDateChooseWidghet;
}

// The date and time panel of the entry forms: year, month, day, hour and
// minute, each stepped by its buttons, the wheel or typing, with carries
// between them. The fields always name a real date: a change of month or
// year shortens the day to the month's length. "确定", or Return anywhere in
// the panel, emits the value in the output format. The caller puts the panel into its pop-up and closes that on
// resultDate().
//
//   auto *chooser = new CustomDateChooseWidghet(page);
//   chooser->setDateTime(QDateTime::fromString(field->text(), "yyyy-MM-dd"));
//   chooser->setFormat("yyyy-MM-dd");
//   connect(chooser, &CustomDateChooseWidghet::resultDate, popup, &CommonAddWidget::closeWidget);
class CustomDateChooseWidghet : public QWidget
{
    Q_OBJECT

public:
    explicit CustomDateChooseWidghet(QWidget *parent = nullptr);
    ~CustomDateChooseWidghet() override;

    // Ignored unless the value names a valid date.
    void setDateTime(const QDateTime &dateTime);
    // Hides the groups whose letters the format lacks; never shows one again.
    void setFormat(const QString &format);
    QString format() const { return outputFormat; }

signals:
    void resultDate(QString date);

public slots:
    void year_add();
    void year_reduce();
    void month_add();
    void month_reduce();
    void day_add();
    void day_reduce();
    void hour_add();
    void hour_reduce();
    void minute_add();
    void minute_reduce();

    void year_change(const QString &text);
    void month_change(const QString &text);
    void day_change(const QString &text);
    void hour_change(const QString &text);
    void minute_change(const QString &text);

    // Days of the month; a month outside 1 to 12 gives 30.
    int getMonthDays(int year, int month);
    void submitClick();

private:
    int fieldValue(const QLineEdit *field) const;
    void writeField(QLineEdit *field, int value);
    void clampDay();

    std::unique_ptr<Ui::CustomDateChooseWidghet> ui;
    QString outputFormat = QStringLiteral("yyyy-M-d H:m");
};
