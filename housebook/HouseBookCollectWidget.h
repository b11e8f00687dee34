#pragma once

#include <QWidget>

class HouseBookListWidget;
class QPushButton;
class QStackedWidget;

// The favourites of the house book: sale and rent favourites in two tabs,
// each a listing list over the like history.
class HouseBookCollectWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HouseBookCollectWidget(QWidget *parent = nullptr);

    void setCurrentPage(int tab);
    int currentKindValue() const { return currentKind; }
    HouseBookListWidget *saleListWidget() const { return saleList; }
    HouseBookListWidget *rentListWidget() const { return rentList; }

signals:
    void back_mainPage();

public slots:
    void deal_refresh();

protected:
    void showEvent(QShowEvent *event) override;

private:
    HouseBookListWidget *rentList = nullptr;
    HouseBookListWidget *saleList = nullptr;
    int currentKind = 1;
    bool firstShow = true;
    QPushButton *pushButton_1 = nullptr;
    QPushButton *pushButton_2 = nullptr;
    QStackedWidget *stackedWidget = nullptr;
};
