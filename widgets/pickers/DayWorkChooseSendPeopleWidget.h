#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QVariantMap>
#include <QPointer>
#include <QWidget>

#include <memory>

class LatestRequest;

namespace Ui {
class DayWorkChooseSendPeopleWidget;
}

// The staff picker: the company's staff grouped by store, downloaded from
// the server, with one check box per person. It keeps the chosen people (the
// server's staff maps, in the order chosen, each id once, a person told from
// another by his whole id) and hands them back
// when the user confirms. The host shows it in a CommonAddWidget and closes
// that on closeWidget().
//
//   auto *popup = new CommonAddWidget(page);
//   popup->resize(362, 662);
//   popup->showWidget(QStringLiteral("选择审批人"));
//   auto *picker = new DayWorkChooseSendPeopleWidget(page);
//   popup->insertContent(0, picker);
//   connect(picker, &DayWorkChooseSendPeopleWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
//   connect(picker, &DayWorkChooseSendPeopleWidget::backChooseResult, page, &Page::takePeople);
//   picker->initChooseData(chosen, true, 0, 0);
class DayWorkChooseSendPeopleWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DayWorkChooseSendPeopleWidget(QWidget *parent = nullptr);
    ~DayWorkChooseSendPeopleWidget() override;

    // type: passed to the server as it stands; where it is the data range of
    // one of the user's rights (UserMessage_DataSqlTable::getAuthRange), a
    // missing right (AuthRangeNone, any negative type) lists nobody and asks
    // the server nothing. tags: sent only when above 0.
    void initChooseData(const QList<QVariantMap> &chooseList, bool single, int type, int tags);

    // The type that limits the list to the data range of the user's rights
    // item rightItem (a code of the program's rights list): its range while
    // the user holds the item, the whole company for a manager, and
    // AuthRangeNone (nobody) when the item is missing or not granted. rights:
    // the parsed rights list; empty reads the stored one.
    static int staffRangeOfRight(int rightItem, const QList<QVariantMap> &rights = QList<QVariantMap>());

    // The person with this staff id is not offered (the writer of a report
    // or an outing never approves it himself); no id offers everyone.
    void leaveOut(RecordId staffId);

    QList<QVariantMap> chosenList() const { return m_chooseList; }
    QList<QVariantMap> storeList() const { return m_storeList; }
    bool isSingleChoice() const { return m_single; }

public slots:
    void downloadStaffList(int type, int tags);
    void dealAllStaffListData(const QJsonValue &value);
    void showListView();
    void orderTabs(int focusedGroup, const QVariant &focusedStaff);
    // Index in the chosen list of the first person with this id, or -1.
    int judgeStaffIsChoose(RecordId id);
    void submitClick();

signals:
    void backChooseResult(QList<QVariantMap> chooseList);
    void closeWidget();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A pop-up with no field opens on its page, the picker itself: the
    // keyboard goes on to the first store, as to a form's first field.
    void focusInEvent(QFocusEvent *event) override;

private:
    void choose(const QVariantMap &staff);
    void unchoose(const QVariantMap &staff);

    std::unique_ptr<Ui::DayWorkChooseSendPeopleWidget> ui;
    LatestRequest *m_request = nullptr;
    QList<QVariantMap> m_storeList;
    QList<QVariantMap> m_chooseList;
    bool m_single = false;
    RecordId m_leftOut;
    // The stop Tab reaches first among the stores (a store's head).
    QPointer<QWidget> m_firstStop;
};
