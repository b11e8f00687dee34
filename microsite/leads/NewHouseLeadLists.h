#pragma once

#include "core/RecordId.h"
#include "widgets/lists/PageTurn.h"

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class CustomComboBox;
class LatestRequest;
class QLabel;
class QPushButton;
class QProgressIndicator;
class ScrollListWidget;

namespace Ui {
class NewHouseAppointmentCutomerListWidget;
class NewHouseAppointmentCutomerListItemView;
class NewHouseCouponsCustomerListItemView;
}

// One answer of the visitor lead lists (nhouse/yuyuekanfangPosts,
// nhouse/youhuiquanposts): the lead count and the leads, read by the shared
// readers (core/JsonFields.h): a number sent as text is that number, a text
// sent as a number its digits.
class NewHouseCustomerList_Model : public QObject
{
    Q_OBJECT

public:
    struct ListData
    {
        RecordId id;
        QString newhousename;
        QString name;
        QString phone;
        QString kanfangcount;   // viewers (appointments)
        QString kanfangtime;
        QString remark;
        QString caozuoren;      // who marked it handled
        QString caozuotime;
        QString time;
        int state = 0;          // 1 handled
    };

    NewHouseCustomerList_Model(const QJsonValue &value, QObject *parent = nullptr);

    qint64 total = 0;
    QList<ListData> list;
};

// One viewing appointment: the visitor, who handled it or the "待处理"
// button, the project with the viewers and the time, the remark. Every
// text is plain: visitors typed it.
class NewHouseAppointmentCutomerListItemView : public QWidget
{
    Q_OBJECT

public:
    explicit NewHouseAppointmentCutomerListItemView(QWidget *parent = nullptr);
    ~NewHouseAppointmentCutomerListItemView() override;

    // State 1 shows the deal line, any other the button.
    void setItemData(const QString &nameLine, int state, const QString &dealLine, const QString &desLine,
                     const QString &remarkLine);

signals:
    void dealClick();

private:
    std::unique_ptr<Ui::NewHouseAppointmentCutomerListItemView> ui;
};

// One coupon claim: the visitor, who handled it or the "待处理" button, the
// project and the time of the claim.
class NewHouseCouponsCustomerListItemView : public QWidget
{
    Q_OBJECT

public:
    explicit NewHouseCouponsCustomerListItemView(QWidget *parent = nullptr);
    ~NewHouseCouponsCustomerListItemView() override;

    void setItemData(const QString &nameLine, int state, const QString &dealLine, const QString &projectLine,
                     const QString &time);

signals:
    void dealClick();

private:
    std::unique_ptr<Ui::NewHouseCouponsCustomerListItemView> ui;
};

// The visitors who claimed a project's coupon (kind 0) or booked a viewing
// (kind 1) on the site, twenty a page, filtered by "未处理" / "已处理"; a
// lead is marked handled with its "待处理" button. A page that failed to
// load leaves the page counter where the rows on show are.
class NewHouseLeadListPage : public QWidget
{
    Q_OBJECT

public:
    NewHouseLeadListPage(int kind, QWidget *parent = nullptr);
    ~NewHouseLeadListPage() override;

    static constexpr int kPageSize = 20;

    int kind() const { return m_kind; }
    int page() const { return m_pages.shown(); }
    const QList<NewHouseCustomerList_Model::ListData> &rows() const { return m_rows; }
    CustomComboBox *statusBox() const { return comboBox_status; }
    // The texts of row i's lines, top to bottom, and whether it offers "待处理".
    QStringList rowLines(int i) const;
    bool rowWaits(int i) const;

public slots:
    void lastPage();
    void nextPage();
    void download_customerList();
    void dealClick(int index);

private:
    void load(int page);
    void deal_customerData(const QJsonValue &value);
    void showListWidget();

    int m_kind = 0;
    PageTurn m_pages;
    QList<NewHouseCustomerList_Model::ListData> m_rows;
    std::unique_ptr<Ui::NewHouseAppointmentCutomerListWidget> ui;
    CustomComboBox *comboBox_status = nullptr;
    ScrollListWidget *listView = nullptr;
    LatestRequest *m_request = nullptr;
    QPointer<QProgressIndicator> m_busy;
};

class NewHouseCouponsCustomerListWidget : public NewHouseLeadListPage
{
    Q_OBJECT
public:
    explicit NewHouseCouponsCustomerListWidget(QWidget *parent = nullptr)
        : NewHouseLeadListPage(0, parent)
    {
    }
};

class NewHouseAppointmentCutomerListWidget : public NewHouseLeadListPage
{
    Q_OBJECT
public:
    explicit NewHouseAppointmentCutomerListWidget(QWidget *parent = nullptr)
        : NewHouseLeadListPage(1, parent)
    {
    }
};
