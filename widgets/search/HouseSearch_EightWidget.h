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

    void setItem(int id, const QString &placeholder);

public slots:
    int getId() const { return itemId; }
    // Takes no pre-filled value.
    void setValue(const QString &value);
    void clearValue();

signals:
    void lineTextValue(int id, QString text);
    void startSearch();

private:
    QString valueText() const;

    std::unique_ptr<Ui::HouseSearch_EightWidget> ui;
    int itemId = 0;
};
