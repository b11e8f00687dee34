#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class HouseSearch_EightWidget;
}

// Search item of rooms, halls and baths. Its value is "rooms,halls,baths".
class HouseSearch_EightWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HouseSearch_EightWidget(QWidget *parent = nullptr);
    ~HouseSearch_EightWidget() override;

    void setItem(int item, const QString &placeholder);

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

    std::unique_ptr<Ui::HouseSearch_EightWidget> ui;
    int searchItem = 0;
};
