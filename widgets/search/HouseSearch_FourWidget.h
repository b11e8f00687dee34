#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class HouseSearch_FourWidget;
}

// Search item of a titled range. Its value is "lower,upper", as typed.
class HouseSearch_FourWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HouseSearch_FourWidget(QWidget *parent = nullptr);
    ~HouseSearch_FourWidget() override;

    void setItem(int item, const QString &title);
    // Where a reversed range is mended.
    QWidget *lowField() const;

public slots:
    int itemNumber() const { return searchItem; }
    // Takes no pre-filled value.
    void setValue(const QString &value);
    void clearValue();

signals:
    void lineTextValue(int item, QString text);
    void startSearch();

private:
    QString valueText() const;

    std::unique_ptr<Ui::HouseSearch_FourWidget> ui;
    int searchItem = 0;
};
