/*
 * Shows one listing's viewings a page at a time and decides row by row whether the customer's
 * phone is shown in full. setHouseData starts at page 1; it and the two page buttons all end in
 * loadPage, whose reply goes through deal_followLookData into rows, and loadFollowLookList builds
 * the items from there. A reply is dropped when a newer load has been asked for since. A reply of
 * the wrong shape leaves rows and items as they were.
 */
#include "housebook/detail/HouseBookDetailTakeLookHistoryWidget.h"
#include "ui_HouseBookDetailTakeLookHistoryWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/requests/LatestRequest.h"
#include "core/ReplyShape.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/listing/TakeLookListItem.h"

#include <QJsonArray>
#include <QPushButton>

namespace {
// Both the size asked for and the longest reply accepted; a page with fewer rows counts as the
// last one.
constexpr int kViewingPageSize = 15;
} // namespace

HouseBookDetailTakeLookHistoryWidget::HouseBookDetailTakeLookHistoryWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HouseBookDetailTakeLookHistoryWidget)
{
    ui->setupUi(this);
    takeLookListView = ui->takeLookListView;
    addTakeLookButton = ui->addTakeLookButton;
    pushButton_lastPage = ui->pushButton_lastPage;
    pushButton_nextPage = ui->pushButton_nextPage;
    pushButton_lastPage->hide();
    pushButton_nextPage->hide();
    connect(pushButton_lastPage, &QPushButton::clicked, this, &HouseBookDetailTakeLookHistoryWidget::lastPage);
    connect(pushButton_nextPage, &QPushButton::clicked, this, &HouseBookDetailTakeLookHistoryWidget::nextPage);
    connect(addTakeLookButton, &QPushButton::clicked, this, &HouseBookDetailTakeLookHistoryWidget::addTakeLook);
}

HouseBookDetailTakeLookHistoryWidget::~HouseBookDetailTakeLookHistoryWidget()
{
    delete ui;
}

void HouseBookDetailTakeLookHistoryWidget::setHouseData(RecordId id, int type)
{
    // Another listing's viewings never stay under this one, not even while
    // its own are loading or when they come back broken.
    if (id != houseId || type != houseType) {
        // Rows are emptied first, so the rebuild below only removes the old items.
        rows.clear();
        loadFollowLookList();
        pushButton_lastPage->hide();
        pushButton_nextPage->hide();
    }
    // Stored after the comparison above and before the load, which sends houseId; the masking of
    // the new rows reads houseType.
    houseId = id;
    houseType = type;
    pages.show(1);
    download_followLookData();
}

void HouseBookDetailTakeLookHistoryWidget::download_followLookData()
{
    // Reloads the page on show instead of going back to the first.
    loadPage(pages.shown());
}

void HouseBookDetailTakeLookHistoryWidget::loadPage(int page)
{
    if (!houseId.isValid())
        return;
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadFail, this, [this, request](int code) {
        showRequestFailureOn(this, requestFailureReason(code, request->lastMessage()));
    });
    // Of several loads out, only the newest one's reply is shown.
    const int asked = pages.ask(page);
    // Read after ask and captured by value: when the reply arrives it is compared with the newest
    // load of that moment.
    const int load = pages.newest();
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, load](const QJsonValue &value) {
        if (load == pages.newest())
            deal_followLookData(value);
    });
    request->download(api::app_housebookdaikanposts, FormBody()
                                                         .add(QStringLiteral("id"), houseId)
                                                         .add(QStringLiteral("pageindex"), asked)
                                                         .add(QStringLiteral("pagesize"), kViewingPageSize));
}

void HouseBookDetailTakeLookHistoryWidget::deal_followLookData(QJsonValue resultValue)
{
    // A page of the wrong shape or longer than asked for is a failure: the
    // viewings shown stay.
    if (!replyshape::isRowList(resultValue, kViewingPageSize)) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    pages.accept();
    auto *model = new HousebookTakeLookList_Model(resultValue, this);
    // Copied out before the model is released, since the items are built from rows and nextPage
    // reads its size later.
    rows = model->list;
    model->deleteLater();
    // The buttons hide only when page 1 is short. With 15 rows on page 1 they show, and on page 2
    // with 4 rows they stay, so the user can still go back.
    const bool paging = !(pages.shown() == 1 && rows.size() < kViewingPageSize);
    pushButton_lastPage->setVisible(paging);
    pushButton_nextPage->setVisible(paging);
    loadFollowLookList();
}

void HouseBookDetailTakeLookHistoryWidget::loadFollowLookList()
{
    // Items are rebuilt from scratch on each call, so calling this again never doubles a row.
    for (TakeLookListItem *item : qAsConst(itemList))
        takeLookListView->removeItem(item);
    itemList.clear();
    takeLookListView->setMargins(10, 0, 0, 0, 5);
    for (int i = 0; i < rows.size(); ++i) {
        const HousebookTakeLookList_Model::ListData &row = rows.at(i);
        auto *item = new TakeLookListItem(this);
        takeLookListView->addItem(i, item);
        itemList << item;
        QString phone = row.clientphone;
        // Keeps the first three digits: 13800000000 becomes 138********, always with eight stars
        // whatever the length.
        if (phone.size() > 3 && !judgeCanSeeCustomer(houseType, row))
            phone = phone.left(3) + QStringLiteral("********");
        item->setRemark(row.userface, row.username, row.time,
                        QStringLiteral("带看了一组客户:%1(%2)").arg(row.clientname, phone), row.remark);
        if (row.tixingId.isValid())
            item->setExpired(QStringLiteral("提醒:%1(%2-%3)").arg(row.tixingTime, row.tixingUser, row.tixingContents));
    }
}

// The checks run from the widest permission to the narrowest and the first that decides wins.
// Without a customer id, for a manager, or for the agent of the viewing the phone is open; anyone
// else needs all three rights, p1, p2 and p3, chosen by listing type.
bool HouseBookDetailTakeLookHistoryWidget::judgeCanSeeCustomer(int itemType, HousebookTakeLookList_Model::ListData row)
{
    const bool rent = itemType == 1;
    const int p1 = rent ? 40 : 38;
    const int p2 = rent ? 41 : 39;
    const int p3 = rent ? 53 : 52;
    if (!row.clientid.isValid())
        return true;
    UserMessage_DataSqlTable table;
    const auto user = table.getUserMessage().userinfo;
    if (user.ismanager)
        return true;
    // The empty test matters: a user without a phone would otherwise match a viewing without an
    // agent phone.
    if (!user.phone.isEmpty() && user.phone == row.agentphone)
        return true;
    // Checked before the range, which only narrows a right the user has.
    if (!table.getAuthSelected(p1))
        return false;
    // Range 1 is the user's own store: the viewing must come from it.
    if (table.getAuthRange(p1) == UserMessage_DataSqlTable::AuthRangeStore
        && (row.storename.isEmpty() || row.storename != user.store))
        return false;
    if (!table.getAuthSelected(p2))
        return false;
    return table.getAuthSelected(p3);
}

void HouseBookDetailTakeLookHistoryWidget::lastPage()
{
    if (pages.shown() <= 1) {
        showWarning(QStringLiteral("当前已经是第一页了，无法向上翻页了！"));
        return;
    }
    loadPage(pages.shown() - 1);
}

void HouseBookDetailTakeLookHistoryWidget::nextPage()
{
    // No total is known here, so a page of fewer than 15 rows is what marks the end.
    if (rows.size() < kViewingPageSize) {
        showWarning(QStringLiteral("当前已经是最后一页了，无法向下翻页了！"));
        return;
    }
    loadPage(pages.shown() + 1);
}

void HouseBookDetailTakeLookHistoryWidget::addTakeLook()
{
    if (!houseId.isValid())
        return;
    auto *popup = new CommonAddWidget(this);
    popup->resize(662, 552);
    popup->showWidget(QStringLiteral("选择带看客户"), nullptr, QColor(0, 0, 0, 60), 2);
    auto *form = new ChooseAddTakeCustomerWidget(this);
    form->setHouseData(houseId, houseType);
    popup->insertContent(0, form);
    popup->show();
    connect(form, &ChooseAddTakeCustomerWidget::addSuccess, this, [this, popup] {
        // The form has saved the viewing by now, so the page on show is read again before the
        // popup closes.
        download_followLookData();
        popup->closeWidget();
    });
}
