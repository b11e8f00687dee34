#pragma once

#include "widgets/lists/PageTurn.h"

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class CustomComboBox;
class LatestRequest;
class ScrollListWidget;

namespace Ui {
class GoOutListWidget;
}

// One list of outings, waiting (type 0) or decided (type 1), twenty a page
// from the server, filtered by store and staff. Only the newest list
// request answers, so a slow page never replaces the one the filters ask
// for now. The approver passes or rejects; a rejected record is deleted
// after the user confirms, and the server decides who may.
class GoOutListWidget : public QWidget
{
    Q_OBJECT

public:
    GoOutListWidget(int type, QWidget *parent = nullptr);
    ~GoOutListWidget() override;

    int pageIndex() const { return m_pages.shown(); }
    QList<QVariantMap> rows() const { return m_rows; }
    QList<QWidget *> rowWidgets() const;

public slots:
    void download_allStaffList();
    void deal_staffList(const QJsonValue &resultValue);
    void storeChooseDeal(int index);
    void staffChooseDeal(int index);
    void pageDeal();
    void downloadGoOutList();
    void dealGoOutList(const QJsonValue &value);
    void showListView();
    void pass(RecordId id);
    void notPass(RecordId id);
    void deleteGoOut(RecordId id);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void loadPage(int page);
    void act(const QString &url, const QByteArray &body);

    int m_type = 0;
    PageTurn m_pages;
    int m_store = 0;
    int m_staff = 0;
    QList<QVariantMap> m_rows;
    QList<QVariantMap> m_stores;
    std::unique_ptr<Ui::GoOutListWidget> ui;
    CustomComboBox *comboBox_store = nullptr;
    CustomComboBox *comboBox_people = nullptr;
    ScrollListWidget *contentScrollView = nullptr;
    LatestRequest *m_list = nullptr;
    bool m_acting = false;
};
