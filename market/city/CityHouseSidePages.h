#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class CityHouseCollectWidget;
class CityHouseHistoryWidget;
class CityHouseNoticeWidget;
}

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

// The listings the user opened; they can be cleared on the server.
class CityHouseHistoryWidget : public CityHouseSidePage
{
    Q_OBJECT

public:
    explicit CityHouseHistoryWidget(QWidget *parent = nullptr);
    ~CityHouseHistoryWidget() override;

public slots:
    void clearHistory();

private:
    std::unique_ptr<Ui::CityHouseHistoryWidget> ui;
};

// The listings the user collected.
class CityHouseCollectWidget : public CityHouseSidePage
{
    Q_OBJECT

public:
    explicit CityHouseCollectWidget(QWidget *parent = nullptr);
    ~CityHouseCollectWidget() override;

private:
    std::unique_ptr<Ui::CityHouseCollectWidget> ui;
};

// The listings that met the user's reminder conditions.
class CityHouseNoticeWidget : public CityHouseSidePage
{
    Q_OBJECT

public:
    explicit CityHouseNoticeWidget(QWidget *parent = nullptr);
    ~CityHouseNoticeWidget() override;

    void openNoticeSettings();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::CityHouseNoticeWidget> ui;
};
