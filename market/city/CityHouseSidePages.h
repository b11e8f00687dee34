#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class CityHouseSidePage;
}

class CityHouseListWidget;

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
    CityHouseSidePage(int mode, const QString &title, QWidget *parent);

    std::unique_ptr<Ui::CityHouseSidePage> ui;
    CityHouseListWidget *list = nullptr;
};

// The listings the user opened; they can be cleared on the server.
class CityHouseHistoryWidget : public CityHouseSidePage
{
    Q_OBJECT

public:
    explicit CityHouseHistoryWidget(QWidget *parent = nullptr);

public slots:
    void clearHistory();
};

// The listings the user collected.
class CityHouseCollectWidget : public CityHouseSidePage
{
    Q_OBJECT

public:
    explicit CityHouseCollectWidget(QWidget *parent = nullptr);
};

// The listings that met the user's reminder conditions.
class CityHouseNoticeWidget : public CityHouseSidePage
{
    Q_OBJECT

public:
    explicit CityHouseNoticeWidget(QWidget *parent = nullptr);

    void openNoticeSettings();

protected:
    void showEvent(QShowEvent *event) override;
};
