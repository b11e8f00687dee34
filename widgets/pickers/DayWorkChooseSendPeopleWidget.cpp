#include "DayWorkChooseSendPeopleWidget.h"
#include "core/JsonFields.h"
#include "ui_DayWorkChooseSendPeopleWidget.h"

#include "DayWorkChoosePeopleItemView.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/keyboard/ReturnPresses.h"
#include "widgets/keyboard/RowKeys.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/ReplyShape.h"
#include "storage/UserMessage_DataSqlTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QJsonArray>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

namespace {

// A person is chosen and handed back by his id: a member without one could
// be ticked but never sent, and two of them would be one person.
bool everyMemberHasAnId(const QJsonValue &stores)
{
    for (const QJsonValue &store : stores.toArray()) {
        for (const QJsonValue &member : jsonfields::list(store.toObject().value(QStringLiteral("staff")))) {
            if (member.isObject() && !RecordId::of(member.toObject().value(QStringLiteral("id"))).isValid())
                return false;
        }
    }
    return true;
}

RecordId staffIdOf(const QVariantMap &staff)
{
    return RecordId::of(staff.value(QStringLiteral("id")));
}

} // namespace

DayWorkChooseSendPeopleWidget::DayWorkChooseSendPeopleWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::DayWorkChooseSendPeopleWidget>())
    , m_request(new LatestRequest(this))
{
    ui->setupUi(this);
    connect(ui->submitButton, &QPushButton::clicked, this, &DayWorkChooseSendPeopleWidget::submitClick);
    // Return confirms from anywhere; Space ticks a person or opens a store.
    pressOnReturnIn(this, ui->submitButton);
    // Before it: Return with nobody ticked yet takes the person the keyboard
    // is on, never an empty choice unseen.
    installEventFilter(this);
    connect(m_request, &LatestRequest::succeeded, this, [this](const QJsonValue &data) {
        // A line is built for every store and member: more than a company
        // has is refused before any is.
        if (!replyshape::isStoresWithStaff(data) || !everyMemberHasAnId(data)) {
            tellWrongShapeOn(this);
            return;
        }
        clearRequestFailureOn(this);
        dealAllStaffListData(data);
    });
    connect(m_request, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
}

DayWorkChooseSendPeopleWidget::~DayWorkChooseSendPeopleWidget() = default;

void DayWorkChooseSendPeopleWidget::initChooseData(const QList<QVariantMap> &chooseList, bool single, int type,
                                                   int tags)
{
    m_chooseList = chooseList;
    m_single = single;
    if (m_single && m_chooseList.size() > 1)
        m_chooseList = m_chooseList.mid(0, 1);
    downloadStaffList(type, tags);
}

int DayWorkChooseSendPeopleWidget::staffRangeOfRight(int rightItem, const QList<QVariantMap> &rights)
{
    UserMessage_DataSqlTable user;
    if (user.getUserMessage().userinfo.ismanager)
        return UserMessage_DataSqlTable::AuthRangeCompany;
    if (!user.getAuthSelected(rightItem, rights))
        return UserMessage_DataSqlTable::AuthRangeNone;
    return user.getAuthRange(rightItem, rights);
}

void DayWorkChooseSendPeopleWidget::downloadStaffList(int type, int tags)
{
    if (type < 0) {
        m_request->cancel();
        dealAllStaffListData(QJsonValue());
        showRequestFailureOn(this, QStringLiteral("没有查看员工的权限"));
        return;
    }
    FormBody body;
    body.add(QStringLiteral("type"), type);
    if (tags > 0)
        body.add(QStringLiteral("tags"), tags);
    m_request->post(api::workcenter_allstaff, body);
}

void DayWorkChooseSendPeopleWidget::dealAllStaffListData(const QJsonValue &value)
{
    QList<QVariantMap> stores;
    const QJsonArray array = value.toArray();
    for (const QJsonValue &entry : array) {
        if (entry.isObject())
            stores.append(entry.toObject().toVariantMap());
    }
    m_storeList = stores;
    showListView();
}

void DayWorkChooseSendPeopleWidget::leaveOut(RecordId staffId)
{
    m_leftOut = staffId;
    if (!m_storeList.isEmpty())
        showListView();
}

void DayWorkChooseSendPeopleWidget::showListView()
{
    // A tick in single choice rebuilds the groups: the keyboard goes back to
    // the same person's box in the same group.
    int focusedGroup = -1;
    QVariant focusedStaff;
    const QList<QWidget *> oldRows = ui->contentScrollView->items();
    for (int i = 0; i < oldRows.size(); ++i) {
        QWidget *focus = QApplication::focusWidget();
        if (focus && oldRows.at(i)->isAncestorOf(focus)) {
            focusedGroup = i;
            focusedStaff = focus->property("staffId");
        }
    }
    ui->contentScrollView->clearItems();
    for (int i = 0; i < m_storeList.size(); ++i) {
        auto *view = new DayWorkChoosePeopleItemView(this);
        ui->contentScrollView->addItem(i, view);
        if (m_single)
            view->hideAllChooseBox();
        QVariantMap store = m_storeList.at(i);
        if (m_leftOut.isValid()) {
            QVariantList staff = jsonfields::list(store.value(QStringLiteral("staff")));
            for (int k = staff.size() - 1; k >= 0; --k) {
                if (staffIdOf(jsonfields::record(staff.at(k))) == m_leftOut)
                    staff.removeAt(k);
            }
            store.insert(QStringLiteral("staff"), staff);
        }
        view->setStoreData(store, m_chooseList);
        connect(view, &DayWorkChoosePeopleItemView::chooseStaff, view,
                [this](const QVariantMap &staff) { choose(staff); });
        connect(view, &DayWorkChoosePeopleItemView::deleteStaff, view,
                [this](const QVariantMap &staff) { unchoose(staff); });
    }
    orderTabs(focusedGroup, focusedStaff);
}

void DayWorkChooseSendPeopleWidget::orderTabs(int focusedGroup, const QVariant &focusedStaff)
{
    // Groups made after the form stand behind 确定 in the tab chain: Tab
    // walks them in the order they show (a store's 全选, its head, its
    // people), then 确定.
    QWidget *previous = nullptr;
    QWidget *firstStop = nullptr;
    const QList<QWidget *> rows = ui->contentScrollView->items();
    for (int i = 0; i < rows.size(); ++i) {
        for (QWidget *w : rows.at(i)->findChildren<QWidget *>()) {
            if (!(w->focusPolicy() & Qt::TabFocus))
                continue;
            if (previous)
                setTabOrder(previous, w);
            if (!firstStop && w->isVisibleTo(rows.at(i)))
                firstStop = w;
            previous = w;
            if (i == focusedGroup && RecordId::of(focusedStaff).isValid()
                && RecordId::of(w->property("staffId")) == RecordId::of(focusedStaff)) {
                // Once the new groups show; the old box goes later.
                QTimer::singleShot(0, w, [w] { w->setFocus(Qt::OtherFocusReason); });
            }
        }
    }
    m_firstStop = firstStop;
    if (previous)
        setTabOrder(previous, ui->submitButton);
    // Down and Up walk the stores and people, as Tab does.
    stepStopsByArrows(ui->contentScrollView);
    // The pop-up gave its first field the keyboard before the stores came
    // (the empty list, or 确定): the first store takes it, as a form's
    // first field would.
    const auto beforeTheStores = [this](QWidget *focus) {
        return focus == this || focus == ui->submitButton
               || (focus && ui->contentScrollView->isAncestorOf(focus) && qobject_cast<QScrollArea *>(focus));
    };
    if (firstStop && focusedGroup < 0 && isVisible()) {
        QPointer<QWidget> target(firstStop);
        QTimer::singleShot(0, this, [target, beforeTheStores] {
            if (target && beforeTheStores(QApplication::focusWidget()))
                target->setFocus(Qt::TabFocusReason);
        });
    }
}

void DayWorkChooseSendPeopleWidget::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (m_firstStop && m_firstStop->isVisible() && hasFocus())
        m_firstStop->setFocus(Qt::TabFocusReason);   // framed, as Tab leaves it
}

bool DayWorkChooseSendPeopleWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != this || event->type() != QEvent::KeyPress || !m_chooseList.isEmpty())
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || (key->modifiers() & ~Qt::KeypadModifier))
        return QWidget::eventFilter(watched, event);
    // Nobody ticked: a person with the keyboard is the one meant; on a store's
    // head Return opens it as Space does; anywhere else it confirms nothing.
    auto *focus = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
    if (!key->isAutoRepeat() && focus && ui->contentScrollView->isAncestorOf(focus)) {
        if (RecordId::of(focus->property("staffId")).isValid()) {
            focus->click();
            if (!m_chooseList.isEmpty())
                submitClick();
        } else {
            focus->click();
        }
    }
    return true;
}

int DayWorkChooseSendPeopleWidget::judgeStaffIsChoose(RecordId id)
{
    for (int i = 0; i < m_chooseList.size(); ++i) {
        if (staffIdOf(m_chooseList.at(i)) == id)
            return i;
    }
    return -1;
}

void DayWorkChooseSendPeopleWidget::submitClick()
{
    emit backChooseResult(m_chooseList);
    emit closeWidget();
}

void DayWorkChooseSendPeopleWidget::choose(const QVariantMap &staff)
{
    if (judgeStaffIsChoose(staffIdOf(staff)) != -1)
        return;
    if (!m_single) {
        m_chooseList.append(staff);
        return;
    }
    m_chooseList = {staff};
    // The ticked box's view is only deleted later, so it outlives this signal.
    showListView();
}

void DayWorkChooseSendPeopleWidget::unchoose(const QVariantMap &staff)
{
    const int index = judgeStaffIsChoose(staffIdOf(staff));
    if (index >= 0)
        m_chooseList.removeAt(index);
}
