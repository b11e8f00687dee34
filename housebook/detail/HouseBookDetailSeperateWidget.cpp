/*
 * Shows who holds each role on a listing and runs the actions of a row's menu. setHouseData picks
 * the page and, for a supported listing, starts download_dataList; dealData checks the reply and
 * fills itemList, and showListView builds rows whose clicks come back to operate with their record
 * and the menu text. operate checks rights and passes on to a handler, which opens a popup or asks
 * a question. After a successful role change, download_dataList and houseChange run, so the rows
 * follow the server's answer instead of being altered in place.
 */
#include "housebook/detail/HouseBookDetailSeperateWidget.h"
#include "ui_HouseBookDetailSeperateWidget.h"

#include "housebook/HouseBookSetWidget.h"

#include "core/ApiPaths.h"
#include "housebook/roles/HouseSeperateJuBaoWidget.h"
#include "housebook/roles/HouseSeperateMessageDetailWidget.h"
#include "housebook/roles/HouseSeperateOperateHistoryListWidget.h"
#include "housebook/roles/HouseSeperate_EditKeyMessageWidget.h"
#include "housebook/roles/HouseBookPhotosAddWidget.h"
#include "housebook/roles/HouseSeperate_EditCompelateWidget.h"
#include "housebook/roles/HouseSeperate_EditVIPMessageWidget.h"
#include "housebook/roles/HouseSeperate_EditWeiTuoMessageWidget.h"
#include "widgets/media/HouseBookPhotos_Model.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/requests/LatestRequest.h"
#include "core/ReplyShape.h"
#include "core/JsonFields.h"
#include "widgets/requests/FormSender.h"
#include "storage/BaseSqlObject.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/pickers/DayWorkChooseSendPeopleWidget.h"
#include "widgets/listing/EleContractReviewWidget.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Indexed by a record's type, 0 to 6, so the order is fixed. operate also compares these titles
// with the names in the user's review rights, so changing a word here changes who may review.
const char *const kRoleTitles[] = {"录入人", "维护人", "委托人", "实勘人", "钥匙人", "独家代理人", "成交人"};

// A type outside the table gives an empty text instead of reading past its end: 4 gives "钥匙人", 7
// and -1 give nothing.
QString roleTitle(int type)
{
    return type >= 0 && type < 7 ? QString::fromUtf8(kRoleTitles[type]) : QString();
}

// Gives the popups of this page their common look. It returns before there is any content: the
// caller inserts its page at position 0 and then calls show().
CommonAddWidget *rolePopup(QWidget *tab, int width, int height, const QString &title)
{
    auto *popup = new CommonAddWidget(tab);
    popup->resize(width, height);
    popup->showWidget(title, nullptr, QColor(0, 0, 0, 30), 1, true);
    return popup;
}

} // namespace

// stack and listView are shortcuts to widgets that setupUi creates, so they can be set only after
// it has run.
HouseBookDetailSeperateWidget::HouseBookDetailSeperateWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HouseBookDetailSeperateWidget)
{
    ui->setupUi(this);
    stack = ui->stackedWidget;
    listView = ui->listView;
    connect(ui->pushButton_setRule, &QPushButton::clicked, this, &HouseBookDetailSeperateWidget::ruleSet);
    connect(ui->pushButton_teamTongji, &QPushButton::clicked, this, &HouseBookDetailSeperateWidget::dataTongji);
}

HouseBookDetailSeperateWidget::~HouseBookDetailSeperateWidget()
{
    // This frees only the structure holding the pointers; the widgets themselves are children of
    // this one and go with it.
    delete ui;
}

// Index 0 is the page with the role rows; setHouseData switches to index 1 for a listing that is
// not supported.
bool HouseBookDetailSeperateWidget::showsSupportedPage() const
{
    return stack->currentIndex() == 0;
}

void HouseBookDetailSeperateWidget::setHouseData(const HouseMessage_DataSqlTable::HouseMessageData &data, bool supported)
{
    // Another listing's role records never stay under this one, not even
    // while its own load or fail: their actions would act on this listing.
    if (data.id != house.id) {
        itemList.clear();
        listView->clearItems();
    }
    // house has to be replaced before the download starts, because download_dataList takes the id
    // it asks for from it. An unsupported listing is remembered too, but its roles are not asked
    // for.
    house = data;
    if (supported) {
        stack->setCurrentIndex(0);
        download_dataList();
    } else {
        stack->setCurrentIndex(1);
    }
}

// Each call uses a request of its own, so an answer for an earlier listing can still come in after
// a switch. The id asked for is therefore captured and compared with house.id on arrival. A
// listing without a valid id is not asked for at all.
void HouseBookDetailSeperateWidget::download_dataList()
{
    const RecordId id = house.id;
    if (!id.isValid())
        return;
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadFail, this, [this, request](int code) {
        showRequestFailureOn(this, requestFailureReason(code, request->lastMessage()));
    });
    QProgressIndicator *overlay = QProgressIndicator::showWaitOverlay(this, false, QString());
    connect(request, &NetRequestObjecet::loadFinish, overlay, &QProgressIndicator::stopAnimation);
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, id](const QJsonValue &value) {
        if (house.id == id)   // rows of a listing no longer shown are dropped
            dealData(value);
    });
    request->downloadForm(api::fd_Posts, {{QStringLiteral("itemid"), id.toString()}});
}

// shownListingId is the listing whose reply was accepted last. If listing 12 follows listing 7 and
// its first reply is empty, 12 differs from 7, so it counts as an empty list and 12 is remembered.
// An empty reply to a later reload of 12 then fails the shape check, and the rows stay.
void HouseBookDetailSeperateWidget::dealData(QJsonValue value)
{
    // Nothing for another listing is a listing without role records: no
    // rows, never the rows of the listing shown before. Nothing for the
    // listing on show is a failure like any other wrong shape.
    if (replyshape::isNothing(value) && house.id != shownListingId)
        value = QJsonArray();
    // A listing has a few role records; a list of the wrong shape or far
    // longer than any listing has is a failure, and the records shown stay.
    constexpr int maxRoleRecords = 200;
    if (!replyshape::isRowList(value, maxRoleRecords, {QStringLiteral("id"), QStringLiteral("type"), QStringLiteral("state")})) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    // Set only after the checks, so a refused reply does not count as having shown this listing.
    shownListingId = house.id;
    HouseBookSeperateList_Model model(value);
    itemList = model.itemList;
    showListView();
}

void HouseBookDetailSeperateWidget::showListView()
{
    listView->clearItems();
    for (int i = 0; i < itemList.size(); ++i) {
        // The record is copied, as the click lambda keeps it beyond this loop and beyond the next
        // reply, which replaces itemList. A click thus acts on the record its row was drawn from.
        const HouseRoleRecord record = itemList.at(i);
        auto *row = new HouseBookDetailSeperateItemView(listView);
        row->setObjectName(QStringLiteral("roleRow"));
        row->setHeadPhoto(record.headerphoto);
        row->setName(record.title);
        row->setPhone(record.phone);
        row->setStore(record.store);
        row->setRemark(record.info);
        row->setTypeAndStatu(record, house);
        connect(row, &HouseBookDetailSeperateItemView::clickBtn, this,
                [this, record](const QString &txt) { operate(record, txt); });
        listView->addItem(i, row);
    }
}

// The menu text itself is the command, so these words must match what the row emits, character for
// character; a text that fits no branch does nothing. Where one text serves two roles the type
// decides: "上传文件" opens the entrustment editor for type 2 and the exclusive agency editor for type
// 5.
void HouseBookDetailSeperateWidget::operate(const HouseRoleRecord &record, const QString &txt)
{
    // A row's menu stays reachable while a change of the roles is out or
    // its question is open: a second pick would ask again for what is
    // already being done.
    if (FormSender::isSending(this) || question)
        return;
    UserMessage_DataSqlTable table;
    const bool manager = table.getUserMessage().userinfo.ismanager;
    if (txt == QStringLiteral("查看详情")) {
        watchDetail(record.id, record.type);
    } else if (txt == QStringLiteral("解除")) {
        remove_people(record.id, record.type);
    } else if (txt == QStringLiteral("等待审核")) {
        // Managers may review any role. Others need right 99 and the role's title in its
        // comma-separated list: with "维护人,钥匙人" they may review types 1 and 4 but not 3. Type 0 is
        // outside the range checked, which leaves it to managers.
        bool allowed = manager;
        if (!allowed && table.getAuthSelected(99) && record.type >= 1 && record.type <= 6)
            allowed = table.getAuthSons(99).split(QLatin1Char(',')).contains(roleTitle(record.type));
        if (allowed)
            review_item(record.id);
        else
            showWarning(QStringLiteral("您没有审核权限，如有需要请联系管理员！"));
    } else if (txt == QStringLiteral("拣入") && record.type == 1) {
        jianRuHouse();
    } else if (txt == QStringLiteral("分配") && record.type == 1) {
        assignatePeopleToWeiHu();
    } else if (txt == QStringLiteral("操作记录")) {
        watchOperateHistory(record.id);
    } else if (txt == QStringLiteral("举报")) {
        // A role nobody holds has nobody to report, even where its record
        // is kept.
        juBaoPeople(record.phone.isEmpty() ? RecordId() : record.id);
    } else if (txt == QStringLiteral("上传文件") && record.type == 2) {
        if (mayFile(record))
            addWeiTuoMessage();
    } else if (txt == QStringLiteral("上传图片") && record.type == 3) {
        if (mayFile(record))
            addShiKan();
    } else if (txt == QStringLiteral("录入钥匙") && record.type == 4) {
        if (mayFile(record))
            addKeyMessage();
    } else if (txt == QStringLiteral("上传文件") && record.type == 5) {
        if (mayFile(record))
            addVipMessage();
    } else if (txt == QStringLiteral("录入合同") && record.type == 6) {
        if (mayFile(record))
            addCompleteContractMessage();
    }
}

// A role nobody holds, recognised by its empty phone, may be filed by whoever asks; a held one
// only by its holder or a manager. The refusal is shown here, so callers just stop on false.
bool HouseBookDetailSeperateWidget::mayFile(const HouseRoleRecord &record) const
{
    if (record.phone.isEmpty() || record.own)
        return true;
    UserMessage_DataSqlTable table;
    if (table.getUserMessage().userinfo.ismanager)
        return true;
    // Indexed by type like kRoleTitles. Types 0 and 1 have no filing action and hold null, which
    // is why the range is checked before the text is read.
    static const char *const refusals[] = {nullptr, nullptr, "您不是委托人无法重新上传文件！", "您不是实勘人无法重新上传图片！",
                                           "您不是钥匙人无法重新录入钥匙！", "您不是独家代理人无法重新上传文件！",
                                           "您不是成交人无法重新录入合同！"};
    if (record.type >= 2 && record.type <= 6)
        showWarning(QString::fromUtf8(refusals[record.type]));
    return false;
}

// The editors arrive as plain QWidget, which has no submitSuccess, so the signal is connected by
// name. The compiler does not check such names: an editor without a submitSuccess() signal, or a
// renamed slot, would only show at run time, as a popup that stays open and rows that are not
// reloaded.
void HouseBookDetailSeperateWidget::showRecordEditor(QWidget *editor, int width, int height, const QString &title)
{
    CommonAddWidget *popup = rolePopup(this, width, height, title);
    popup->insertContent(0, editor);
    popup->show();
    connect(editor, SIGNAL(submitSuccess()), popup, SLOT(closeWidget()));
    connect(editor, SIGNAL(submitSuccess()), this, SLOT(download_dataList()));
    connect(editor, SIGNAL(submitSuccess()), this, SLOT(houseChange()));
}

// This editor and those of addVipMessage and addCompleteContractMessage differ in class, size and
// title only. Each is given the listing's id, not the id of the role record, and leaves what
// follows a submit to showRecordEditor.
void HouseBookDetailSeperateWidget::addWeiTuoMessage()
{
    auto *editor = new HouseSeperate_EditWeiTuoMessageWidget(this);
    editor->setObjectName(QStringLiteral("entrustEditor"));
    showRecordEditor(editor, 562, 602, QStringLiteral("录入委托信息"));
    editor->setItemId(house.id);
}

void HouseBookDetailSeperateWidget::addVipMessage()
{
    auto *editor = new HouseSeperate_EditVIPMessageWidget(this);
    editor->setObjectName(QStringLiteral("exclusiveEditor"));
    showRecordEditor(editor, 612, 727, QStringLiteral("录入独家代理信息"));
    editor->setItemId(house.id);
}

void HouseBookDetailSeperateWidget::addCompleteContractMessage()
{
    auto *editor = new HouseSeperate_EditCompelateWidget(this);
    editor->setObjectName(QStringLiteral("dealEditor"));
    showRecordEditor(editor, 562, 602, QStringLiteral("录入成交信息"));
    editor->setItemId(house.id);
}

// The listing's present photos are fetched first, and the editor opens only when they arrive. If
// another listing is on show by then, the answer is dropped, because dealPhotosData would open the
// editor for house.id with the photos of the earlier one.
void HouseBookDetailSeperateWidget::addShiKan()
{
    const RecordId id = house.id;
    // Once a press: a double click opens one photo editor.
    auto *request = FormSender(this).once().post(api::fd_photonavigation, FormBody().add(QStringLiteral("itemid"), id));
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, id](const QJsonValue &value) {
        if (house.id == id)
            dealPhotosData(value);
    });
}

void HouseBookDetailSeperateWidget::dealPhotosData(QJsonValue value)
{
    auto *model = new HouseBookPhotos_Model(value, this);
    CommonAddWidget *popup = rolePopup(this, 862, 662, QStringLiteral("编辑房源图片"));
    auto *page = new HouseBookPhotosAddWidget(house.id, this);
    page->setObjectName(QStringLiteral("surveyPhotoPage"));
    popup->insertContent(0, page);
    popup->show();
    page->downloadPhotosStandardData();
    page->setPhotoList(model->categories());
    connect(page, &HouseBookPhotosAddWidget::addSuccess, popup, &CommonAddWidget::closeWidget);
    connect(page, &HouseBookPhotosAddWidget::addSuccess, this, &HouseBookDetailSeperateWidget::download_dataList);
    connect(page, &HouseBookPhotosAddWidget::addSuccess, this, &HouseBookDetailSeperateWidget::houseChange);
    // The model serves only to turn the reply into categories. It is a child of this widget, so
    // without this it would stay in memory until the whole page is destroyed.
    model->deleteLater();
}

// Takes the steps of showRecordEditor itself: this editor receives its listing through
// setHouseData, before the popup is shown, and its signal is connected by type. What follows a
// submit is the same: close, reload the rows, houseChange.
void HouseBookDetailSeperateWidget::addKeyMessage()
{
    CommonAddWidget *popup = rolePopup(this, 562, 432, QStringLiteral("录入钥匙"));
    auto *editor = new HouseSeperate_EditKeyMessageWidget(this);
    editor->setObjectName(QStringLiteral("keyEditor"));
    popup->insertContent(0, editor);
    editor->setHouseData(house.id);
    popup->show();
    connect(editor, &HouseSeperate_EditKeyMessageWidget::submitSuccess, this, [this, popup] {
        popup->closeWidget();
        download_dataList();
        houseChange();
    });
}

void HouseBookDetailSeperateWidget::watchOperateHistory(RecordId id)
{
    // The id is that of the role record, not of the listing. A role without a record has no
    // history to ask for, so the user is told instead of being shown an empty popup.
    if (!id.isValid()) {
        showWarning(QStringLiteral("当前无操作记录！"));
        return;
    }
    CommonAddWidget *popup = rolePopup(this, 562, 612, QStringLiteral("查看操作记录"));
    auto *history = new HouseSeperateOperateHistoryListWidget(id, this);
    history->setObjectName(QStringLiteral("operationHistory"));
    popup->insertContent(0, history);
    popup->show();
}

void HouseBookDetailSeperateWidget::juBaoPeople(RecordId id)
{
    if (!id.isValid()) {
        showWarning(QStringLiteral("当前无操作人，不支持举报！"));
        return;
    }
    CommonAddWidget *popup = rolePopup(this, 562, 412, QStringLiteral("举报"));
    auto *form = new HouseSeperateJuBaoWidget(this);
    form->setObjectName(QStringLiteral("reportForm"));
    popup->insertContent(0, form);
    // The listing comes first and the reported role record second; both are record ids of the same
    // type, so the compiler would not notice them swapped.
    form->setReportTarget(house.id, id);
    popup->show();
    // A report changes no role, so unlike after the other forms nothing is downloaded again.
    connect(form, &HouseSeperateJuBaoWidget::operateSuccess, this, [popup] {
        popup->closeWidget();
        showTip(QStringLiteral("举报成功！"));
    });
}

void HouseBookDetailSeperateWidget::jianRuHouse()
{
    auto *alert = new AlertWidget(this);
    // While question is set, operate ignores further picks from the menus, so a second question
    // cannot be opened over this one.
    question = alert;
    alert->setSureText(QStringLiteral("拣入"));
    // The id is taken when the question is asked, not when it is answered, so the confirmation
    // acts on the listing the user was asked about even if house has changed since.
    const RecordId id = house.id;
    connect(alert, &AlertWidget::sureClick, this, [this, id] {
        auto *request = FormSender(this)
                            .once()
                            .waitWord(QStringLiteral("成为维护人..."))
                            .post(api::fd_hbweihuren, FormBody().add(QStringLiteral("itemid"), id));
        if (!request)
            return;
        connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
            download_dataList();
            houseChange();
        });
    });
    alert->showMessage(QStringLiteral("您确定要拣入该房源成为该房源的维护人吗？"), 2, 1);
}

void HouseBookDetailSeperateWidget::assignatePeopleToWeiHu()
{
    CommonAddWidget *popup = rolePopup(this, 362, 662, QStringLiteral("选择要指定的维护人"));
    auto *picker = new DayWorkChooseSendPeopleWidget(this);
    popup->insertContent(0, picker);
    connect(picker, &DayWorkChooseSendPeopleWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    // A listing has one maintainer, so only the first person chosen is passed on; an empty choice
    // changes nothing. weiHuPeople still asks before anything is sent.
    connect(picker, &DayWorkChooseSendPeopleWidget::backChooseResult, this, [this](const QList<QVariantMap> &list) {
        if (!list.isEmpty())
            weiHuPeople(list.first());
    });
    popup->show();
    picker->initChooseData({}, true, 0, 0);
}

void HouseBookDetailSeperateWidget::weiHuPeople(QVariantMap map)
{
    // A staff member without an id is never made the maintainer as staff 0.
    RecordId staffId;
    if (!RecordId::read(map.value(QStringLiteral("id")), &staffId)) {
        showWarning(replyshape::wrongShapeText());
        return;
    }
    auto *alert = new AlertWidget(this);
    // As in jianRuHouse, this holds back the row menus while the question is open.
    question = alert;
    alert->setSureText(QStringLiteral("分配"));
    const RecordId id = house.id;
    connect(alert, &AlertWidget::sureClick, this, [this, id, staffId] {
        // Here the listing goes under "id" and the person under "staffid", while the request in
        // jianRuHouse names the listing "itemid". The field names belong to each request and
        // cannot be carried over from one to another.
        auto *request = FormSender(this).once().post(
            api::fd_changeweihuren, FormBody().add(QStringLiteral("id"), id).add(QStringLiteral("staffid"), staffId));
        if (!request)
            return;
        connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
            download_dataList();
            houseChange();
        });
    });
    // Names and phones come from users: the whole message is escaped and
    // marked as rich text, so "<phone>" and any markup in a name show as typed.
    const QString plain = QStringLiteral("你确定要将该房源的维护人分配给%1<%2>吗？")
                              .arg(jsonfields::text(map.value(QStringLiteral("name"))),
                                   jsonfields::text(map.value(QStringLiteral("phone"))));
    // Name and phone were filled in by a single arg() call, so a "%2" inside a name stays as typed
    // and is not replaced by the phone. The paragraph tag is added after escaping, as it would
    // otherwise be shown as text.
    alert->showMessage(QStringLiteral("<p>%1</p>").arg(plain.toHtmlEscaped()),
                       2, 1);
}

void HouseBookDetailSeperateWidget::watchDetail(RecordId id, int type)
{
    // The survey role has its photos for details, so the signal asks for the photo page instead of
    // opening a popup. This comes before the id check and so works for a role without a record
    // too.
    if (type == 3) {
        emit goToPhoto();
        return;
    }
    if (!id.isValid()) {
        showWarning(QStringLiteral("当前项无详情内容！"));
        return;
    }
    CommonAddWidget *popup = rolePopup(this, 762, 662, QStringLiteral("查看详情"));
    auto *page = new HouseSeperateMessageDetailWidget(this);
    page->setObjectName(QStringLiteral("recordDetail"));
    popup->insertContent(0, page);
    popup->show();
    page->setRecord(id, type);
}

void HouseBookDetailSeperateWidget::review_item(RecordId id)
{
    // A record waiting for review always has its id; one without is a
    // broken row, never record 0.
    if (!id.isValid()) {
        showWarning(replyshape::wrongShapeText());
        return;
    }
    CommonAddWidget *popup = rolePopup(this, 562, 412, QStringLiteral("审核分单"));
    auto *form = new EleContractReviewWidget(this);
    form->setObjectName(QStringLiteral("roleReviewForm"));
    // The form is told both where to send the verdict and which role record it concerns, and it
    // has to know them before the user can submit.
    form->setContractId(api::fd_shenpi, id);
    popup->insertContent(0, form);
    popup->show();
    connect(form, &EleContractReviewWidget::reviewSuccess, this, [this, popup] {
        popup->closeWidget();
        download_dataList();
        houseChange();
    });
}

// Sends three values: the role record, the listing it belongs to and the role's type. All are
// captured when the question is asked, so the answer does not depend on what the page shows by
// then.
void HouseBookDetailSeperateWidget::remove_people(RecordId id, int type)
{
    if (!id.isValid()) {
        showWarning(QStringLiteral("当前无操作人，不支持移除！"));
        return;
    }
    auto *alert = new AlertWidget(this);
    question = alert;
    alert->setSureText(QStringLiteral("解除"));
    const RecordId itemId = house.id;
    connect(alert, &AlertWidget::sureClick, this, [this, id, itemId, type] {
        auto *request = FormSender(this)
                            .once()
                            .waitWord(QStringLiteral("解除中..."))
                            .post(api::fd_JieChu, FormBody()
                                                      .add(QStringLiteral("id"), id)
                                                      .add(QStringLiteral("itemid"), itemId)
                                                      .add(QStringLiteral("type"), type));
        // No request means nothing was sent, so the rows are left as they are.
        if (!request)
            return;
        connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
            download_dataList();
            houseChange();
        });
    });
    alert->showMessage(QStringLiteral("您确定解除该项操作人吗？"), 2, 1);
}

// Goes with download_dataList after a successful change: that call reloads only the role rows of
// this page, while this one starts a download of the house data through BaseSqlObject.
void HouseBookDetailSeperateWidget::houseChange()
{
    auto *sync = new BaseSqlObject(this);
    sync->download_house(true, false);
}

void HouseBookDetailSeperateWidget::ruleSet()
{
    UserMessage_DataSqlTable table;
    // The button stays clickable for everyone; the right is checked at the click, and the user
    // record is read afresh each time.
    if (!table.getUserMessage().userinfo.ismanager) {
        showWarning(QStringLiteral("您没有设置权限！"));
        return;
    }
    // On the window: the workbench paints everything under its page stack
    // white, which would wash out the dialog's grey left bar.
    CommonAddWidget *popup = rolePopup(window(), 762, 662, QStringLiteral("房源本设置"));
    auto *dialog = new HouseBookSetWidget(this, 5);
    popup->insertContent(0, dialog);
    popup->show();
    // The settings dialog asks to be closed through its own signal. The role rows are not reloaded
    // afterwards.
    connect(dialog, &HouseBookSetWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
}

void HouseBookDetailSeperateWidget::dataTongji()
{
    showTip(QStringLiteral("敬请期待！"));
}

