#pragma once

#include "DayWorkHouseChooseWidget.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class QPushButton;

namespace Ui {
class DayWorkChooseStackBase;
}

// The frame of the daily report's two-tab choosers: two tab buttons and a
// close button over the page of the tab shown, and an OK button that counts
// what both tabs have chosen. A tab's page is made on its first visit and
// kept; OK emits closeWidget() and then the lists of both tabs.
class DayWorkChooseStackBase : public QWidget
{
    Q_OBJECT

public:
    ~DayWorkChooseStackBase() override;
    QWidget *page(int tab) const { return tab == 1 ? firstPage : tab == 2 ? secondPage : nullptr; }
    QPushButton *submitButton() const;
    QPushButton *tabButton(int tab) const;
    int currentTab() const;

signals:
    void closeWidget();

public slots:
    void setCurrentPage(int chooseIndex);
    void childWidgetSwitch();
    virtual void submitBtnClick() = 0;

protected:
    DayWorkChooseStackBase(const QString &objectName, const QString &first, const QString &second,
                           const QString &okPattern, const QSize &size, QWidget *parent);
    void updateSubmitText();
    // The pages and their rows are made after 确定: it goes back behind them,
    // after the search field and every row's tick.
    void keepSubmitLast();
    // The page of tab 1 or 2, preset with that tab's list and reporting its
    // changes back.
    virtual QWidget *makePage(int tab) = 0;
    virtual int chosenCount(int tab) const = 0;

private:
    std::unique_ptr<Ui::DayWorkChooseStackBase> ui;
    QWidget *firstPage = nullptr;
    QWidget *secondPage = nullptr;
    QString m_okPattern;
};

// Sale and rent listings of the local store.
class DayWorkHouseChooseStackWidget : public DayWorkChooseStackBase
{
    Q_OBJECT

public:
    using Houses = DayWorkHouseChooseWidget::Houses;
    explicit DayWorkHouseChooseStackWidget(QWidget *parent = nullptr);
    void setChooseData(const Houses &first, const Houses &second);

signals:
    void submitChooseList(DayWorkHouseChooseStackWidget::Houses first, DayWorkHouseChooseStackWidget::Houses second);

public slots:
    void submitBtnClick() override;

protected:
    QWidget *makePage(int tab) override;
    int chosenCount(int tab) const override;

private:
    Houses firstList;
    Houses secondList;
};

// Customers (3 buying, 4 renting) or contracts (0 sale, 1 rent) of the server.
class DayWorkRecordChooseStackWidget : public DayWorkChooseStackBase
{
    Q_OBJECT

public:
    void setChooseData(const QList<QVariantMap> &first, const QList<QVariantMap> &second);

signals:
    void submitChooseList(QList<QVariantMap> first, QList<QVariantMap> second);

public slots:
    void submitBtnClick() override;

protected:
    using DayWorkChooseStackBase::DayWorkChooseStackBase;
    int chosenCount(int tab) const override;
    // Hands a made page its preset and takes its changes.
    void adopt(int tab, class DayWorkServerChooseWidget *page);

private:
    QList<QVariantMap> firstList;
    QList<QVariantMap> secondList;
};

class DayWorkCustomerChooseStackWidget : public DayWorkRecordChooseStackWidget
{
    Q_OBJECT

public:
    explicit DayWorkCustomerChooseStackWidget(QWidget *parent = nullptr);

protected:
    QWidget *makePage(int tab) override;
};

class DayWorkContractChooseStackWidget : public DayWorkRecordChooseStackWidget
{
    Q_OBJECT

public:
    explicit DayWorkContractChooseStackWidget(QWidget *parent = nullptr);

protected:
    QWidget *makePage(int tab) override;
};
