#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class HouseSearch_ThirdWidget;
}

// Search item of rooms and halls. Its value is "rooms,halls".
class HouseSearch_ThirdWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HouseSearch_ThirdWidget(QWidget *parent = nullptr);
    ~HouseSearch_ThirdWidget() override;

    void setItem(int item);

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

    std::unique_ptr<Ui::HouseSearch_ThirdWidget> ui;
    int searchItem = 0;
};
