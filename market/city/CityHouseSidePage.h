#pragma once

#include <QWidget>

class CityHouseListWidget;
class QPushButton;
class QStackedWidget;

// A side page of the city listings: a navigation bar around one listing
// table in the page's list mode.
class CityHouseSidePage : public QWidget
{
    Q_OBJECT

public:
    ~CityHouseSidePage() override;

    CityHouseListWidget *listWidget() const { return list; }

signals:
    void back_mainPage();

protected:
    explicit CityHouseSidePage(QWidget *parent);

    // Once the page's form is built: the table in the page's mode goes into
    // the form's stack, and the back and refresh buttons work on it.
    void useForm(int mode, QPushButton *back, QPushButton *refresh, QStackedWidget *stack);

    CityHouseListWidget *list = nullptr;
};
