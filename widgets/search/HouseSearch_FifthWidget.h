#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class HouseSearch_FifthWidget;
}

// Search item of a date range, each side picked in a calendar pop-up. Its
// value is "start,end", each "yyyy/MM/dd" or empty while not chosen.
class HouseSearch_FifthWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HouseSearch_FifthWidget(QWidget *parent = nullptr);
    ~HouseSearch_FifthWidget() override;

    void setItem(int item, const QString &title);
    // Where dates the wrong way round are mended.
    QWidget *startField() const;

public slots:
    int itemNumber() const { return searchItem; }
    // "start,end": both sides as given; any other number of parts keeps them.
    void setValue(const QString &value);
    void clearValue();
    // side 1 the start, 2 the end.
    void chooseDate(int side);
    void sendValue();

signals:
    void dateValue(int item, QString text);

private:
    std::unique_ptr<Ui::HouseSearch_FifthWidget> ui;
    int searchItem = 0;
};
