#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class HouseSearch_SecondWidget;
}

// Search item of two text fields with a dash between them (building and room
// numbers). Its value is "first,second".
class HouseSearch_SecondWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HouseSearch_SecondWidget(QWidget *parent = nullptr);
    ~HouseSearch_SecondWidget() override;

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

    std::unique_ptr<Ui::HouseSearch_SecondWidget> ui;
    int searchItem = 0;
};
