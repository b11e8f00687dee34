/*
 * Shows the floor plans of an estate as tiles, three to a row, and lets the user view, edit or
 * delete them. setTypeAndLoad() sets the estate and downloadList() asks for its plans;
 * dealDataList() checks the reply and keeps the rows, and showPhotoList() builds the tiles from
 * them. A tile changes nothing itself: it sends its whole record by signal, and the list checks
 * the rights and does the work. After an edit or a deletion the plans are downloaded again, so the
 * grid follows the server.
 */
#include "estate/CommunityHuTypePhotoListWidget.h"
#include "ui_CommunityHuTypePhotoItemViewWidget.h"
#include "ui_CommunityHuTypePhotoListWidget.h"

#include "estate/CommunityHuTypePhotoAddWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "core/JsonFields.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/media/NewHouseProductHuTypeDetailWidget.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/keyboard/TileKeys.h"
#include "widgets/keyboard/RowPlace.h"

#include <QGridLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

CommunityHuTypePhotoItemViewWidget::CommunityHuTypePhotoItemViewWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CommunityHuTypePhotoItemViewWidget)
{
    ui->setupUi(this);
    // Keys choose the floor plan or open its menu, as the mouse does.
    pressTileByKeys(this, [this] { if (!data.isEmpty()) emit clickItem(data); }, [this](const QPoint &) { showMenu(); });
    // The title chip is in no layout; it is placed by hand in the tile's top left corner. raise()
    // puts it above the picture, which would otherwise be able to hide it.
    titleOverlay = new QLabel(QStringLiteral("标题"), this);
    titleOverlay->setObjectName(QStringLiteral("titleOverlay"));
    // Titles come from the server. With the label's default format, one that looks like markup
    // would be rendered instead of shown as written.
    titleOverlay->setTextFormat(Qt::PlainText);
    titleOverlay->setGeometry(0, 0, 80, 26);
    titleOverlay->setAlignment(Qt::AlignCenter);
    titleOverlay->setStyleSheet(QStringLiteral("padding:0px 5px 0px 5px;color: white;background-color: rgba(0, 0, 0, 140);"
                                               "font-weight:bold;"));
    titleOverlay->raise();

    // One menu serves the tile for its whole life; showMenu() fills it anew each time it opens.
    menu = new QMenu(this);
    menu->setStyleSheet(QStringLiteral(
        "QMenu{background-color:rgb(89,87,87);border: 1px solid rgb(24,137,240);}QMenu::item {font-size: 13px;color: "
        "rgb(225,225,225);background-color:rgb(89,87,87);padding:5px 15px 5px 15px;}QMenu::item:selected "
        "{background-color:rgb(235,110,36);}QMenu::item:pressed {border: 1px solid rgb(60,60,61);background-color: "
        "rgb(220,80,6);}"));
    setContextMenuPolicy(Qt::CustomContextMenu);
    // Starts the tile with an empty record. As long as data is empty, a click or a menu entry
    // sends no signal.
    setData(QVariantMap());
}

CommunityHuTypePhotoItemViewWidget::~CommunityHuTypePhotoItemViewWidget() = default;

// Keeps the record whole, because it is what clickItem, editItem and deleteItem hand on, and shows
// a few of its fields.
void CommunityHuTypePhotoItemViewWidget::setData(const QVariantMap &record)
{
    data = record;
    // The text is set before the chip is resized, since the size hint depends on it: a title
    // needing 120 widens the chip to 120, one needing 50 leaves it at 80.
    titleOverlay->setText(jsonfields::text(record.value(QStringLiteral("title"))));
    // The chip grows with its title rather than cutting it at both ends.
    titleOverlay->resize(qMax(80, titleOverlay->sizeHint().width()), 26);
    ui->photoLabel->setScaledSize(245, 185);
    const QString photos = jsonfields::text(record.value(QStringLiteral("photos")));
    if (!photos.isEmpty())
        ui->photoLabel->setBackgroundImage(photos, false, 0);
    // Values of 3, 2 and 1 give "居室：3室2厅1卫". The arguments are numbers, so none can bring in a
    // place marker that a later arg() would fill.
    ui->label_huType->setText(QStringLiteral("居室：%1室%2厅%3卫")
                              .arg(jsonfields::whole64(record.value(QStringLiteral("shi"))))
                              .arg(jsonfields::whole64(record.value(QStringLiteral("ting"))))
                              .arg(jsonfields::whole64(record.value(QStringLiteral("wei")))));
    // The price comes from the server: escaped before it enters the markup.
    ui->label_price->setText(QStringLiteral("<span style=\"font-size:13px;color:#3c3c3c;\">均价 </span>"
                                        "<span style=\"font-size:14px;font-weight:600;color:#ff5500;\">%1</span>"
                                        "<span style=\"font-size:13px;color:#3c3c3c;\"> 万/套</span>")
                             .arg(jsonfields::text(record.value(QStringLiteral("ckjia"))).toHtmlEscaped()));
    ui->label_size->setText(QStringLiteral("建筑面积：%1m²").arg(jsonfields::text(record.value(QStringLiteral("mianji")))));
}

void CommunityHuTypePhotoItemViewWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The picture gets a 4:3 shape from the width it has when the tile is shown; equal minimum and
    // maximum fix the height. A width of 245 gives 183, as the fraction of 183.75 is cut off.
    const int height = int(ui->photoLabel->width() * 0.75);
    ui->photoLabel->setMinimumHeight(height);
    ui->photoLabel->setMaximumHeight(height);
}

void CommunityHuTypePhotoItemViewWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    // buttons() holds every button down at this moment, not just the one that caused the event.
    // With both held, the right one wins and the menu opens.
    if (event->buttons() & Qt::RightButton)
        showMenu();
    else if ((event->buttons() & Qt::LeftButton) && !data.isEmpty())
        emit clickItem(data);
}

void CommunityHuTypePhotoItemViewWidget::showMenu()
{
    menu->clear();
    QAction *edit = new QAction(QStringLiteral("修改"), this);
    QAction *remove = new QAction(QStringLiteral("删除"), this);
    // popup() returns at once, so these handlers run later, when an entry is picked. They send the
    // record the tile has at that time.
    connect(edit, &QAction::triggered, this, [this] {
        if (!data.isEmpty())
            emit editItem(data);
    });
    connect(remove, &QAction::triggered, this, [this] {
        if (!data.isEmpty())
            emit deleteItem(data);
    });
    menu->addAction(edit);
    menu->addAction(remove);
    menu->popup(menuPointFor(this));
}

// --- The library ---

CommunityHuTypePhotoListWidget::CommunityHuTypePhotoListWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CommunityHuTypePhotoListWidget)
{
    ui->setupUi(this);
}

CommunityHuTypePhotoListWidget::~CommunityHuTypePhotoListWidget() = default;

// An invalid id is ignored: the estate set before and its plans stay. A valid one replaces the
// estate for later downloads and for the editor as well.
void CommunityHuTypePhotoListWidget::setTypeAndLoad(RecordId id)
{
    if (!id.isValid())
        return;
    estate = id;
    downloadList();
}

void CommunityHuTypePhotoListWidget::downloadList()
{
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    connect(request, &NetRequestObjecet::loadSuccess, this, &CommunityHuTypePhotoListWidget::dealDataList);
    request->download(api::jinggeng_huxingposts, FormBody().add(QStringLiteral("comid"), estate));
}

void CommunityHuTypePhotoListWidget::dealDataList(QJsonValue result_value)
{
    // An estate has a few dozen floor plans: a list of the wrong shape, or one
    // so long that only the client's memory is at stake, is a failure, told,
    // and the plans shown stay. More than the page lays out are cut when shown.
    constexpr int maxPlansKept = 20000;
    if (!replyshape::isRowList(result_value, maxPlansKept,
                               {QStringLiteral("id"), QStringLiteral("shi"), QStringLiteral("ting"), QStringLiteral("wei")})) {
        showWarning(replyshape::wrongShapeText());
        return;
    }
    // Only a reply that passed the check replaces the rows, so after a refused one the list and
    // the grid still belong together.
    recordList = jsonfields::maps(result_value);
    // Reports the number of rows kept, which can be larger than the number of tiles laid out.
    emit backCount(recordList.size());
    showPhotoList();
}

// Rebuilds the grid from recordList; no tile is reused, so the signals are connected afresh for
// each new one.
void CommunityHuTypePhotoListWidget::showPhotoList()
{
    for (CommunityHuTypePhotoItemViewWidget *tile : qAsConst(tileList)) {
        ui->gridLayout_content->removeWidget(tile);
        // deleteLater() removes the tile only when control is back in the event loop. Hidden now,
        // it does not show through the new grid until then.
        tile->hide();
        tile->deleteLater();
    }
    tileList.clear();
    // The pointer is null when the last list fitted in full, and deleting null does nothing.
    // Resetting it matters, because a short list makes no new label.
    delete leftOut;
    leftOut = nullptr;
    const int shown = qMin(recordList.size(), kMaxPlansShown);
    for (int i = 0; i < shown; ++i) {
        auto *tile = new CommunityHuTypePhotoItemViewWidget(this);
        connect(tile, &CommunityHuTypePhotoItemViewWidget::deleteItem, this, &CommunityHuTypePhotoListWidget::deletePhoto);
        connect(tile, &CommunityHuTypePhotoItemViewWidget::clickItem, this, &CommunityHuTypePhotoListWidget::clickItem);
        connect(tile, &CommunityHuTypePhotoItemViewWidget::editItem, this, &CommunityHuTypePhotoListWidget::editItem);
        // Row and column follow from the position: plan 7, counted from 0, goes to row 2, column
        // 1.
        ui->gridLayout_content->addWidget(tile, i / 3, i % 3);
        // The plans are laid out anew after each change: the keyboard goes
        // back to the tile of the plan it was on.
        setRowPlace(tile, i);
        setRowRecord(tile, RecordId::of(recordList.at(i).value(QStringLiteral("id"))));
        tile->setData(recordList.at(i));
        tile->show();
        tileList.append(tile);
    }
    if (recordList.size() > shown) {
        leftOut = new QLabel(QStringLiteral("另有%1个户型未显示").arg(recordList.size() - shown), this);
        leftOut->setObjectName(QStringLiteral("label_leftOut"));
        leftOut->setAlignment(Qt::AlignCenter);
        leftOut->setStyleSheet(QStringLiteral("color:#999999;"));
        // The division rounds up to the first row below the tiles: 9 tiles fill rows 0 to 2 and
        // the note goes to row 3, 10 tiles reach row 3 and it goes to row 4. It spans the three
        // columns.
        ui->gridLayout_content->addWidget(leftOut, (shown + 2) / 3, 0, 1, 3);
    }
}

// Runs over all rows kept, including those without a tile. Plans with no address are skipped, so a
// position in this list is not a position in recordList.
QStringList CommunityHuTypePhotoListWidget::hdPhotoList() const
{
    QStringList addresses;
    for (const QVariantMap &record : recordList) {
        const QString address = jsonfields::text(record.value(QStringLiteral("hdphotos")));
        if (!address.isEmpty())
            addresses << address;
    }
    return addresses;
}

// Viewing asks for no right, unlike editing and deleting. The detail view is given the record
// after it has been put in the popup and shown.
void CommunityHuTypePhotoListWidget::clickItem(QVariantMap map)
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(1012, 537);
    popup->showWidget(QStringLiteral("户型详情"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *detail = new NewHouseProductHuTypeDetailWidget(this);
    popup->insertContent(0, detail);
    popup->show();
    detail->setData(map);
}

// True for a manager or a user with right 19. A refusal is told here with the caller's text, so
// callers simply return. The table object is needed only for this question and is released before
// the answer is given.
bool CommunityHuTypePhotoListWidget::mayChange(const QString &refusal)
{
    auto *user = new UserMessage_DataSqlTable(this);
    const bool allowed = user->getUserMessage().userinfo.ismanager || user->getAuthSelected(19);
    user->deleteLater();
    if (!allowed)
        showWarning(refusal);
    return allowed;
}

void CommunityHuTypePhotoListWidget::editItem(QVariantMap map)
{
    if (!mayChange(QStringLiteral("您没有编辑户型图的权限，请联系管理员！")))
        return;
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(712, 662);
    popup->showWidget(QStringLiteral("编辑户型图"), nullptr, QColor(0, 0, 0, 30), 1, true);
    // The editor is given the estate, but once setEditData() has found a valid id in the record,
    // the save names the plan by that id.
    auto *editor = new CommunityHuTypePhotoAddWidget(estate, this);
    popup->insertContent(0, editor);
    popup->show();
    editor->setEditData(map);
    // The record in hand is not patched with the new values: the popup closes and the list is
    // downloaded again, which also rebuilds the tiles.
    connect(editor, &CommunityHuTypePhotoAddWidget::addSuccess, this, [this, popup] {
        popup->closeWidget();
        downloadList();
        showTip(QStringLiteral("编辑户型图成功！"));
    });
}

void CommunityHuTypePhotoListWidget::deletePhoto(QVariantMap map)
{
    if (!mayChange(QStringLiteral("您没有删除相册图片的权限，请联系管理员！")))
        return;
    // The id is taken out before the question is asked, and the handler keeps its own copy. The
    // grid may be rebuilt while the box is open; the answer still concerns this plan. A record
    // without a valid id raises no question.
    const RecordId id = RecordId::of(map.value(QStringLiteral("id")));
    if (!id.isValid())
        return;
    // A floor plan is gone for good once deleted: ask first.
    auto *box = new AlertWidget;
    box->setSureText(QStringLiteral("删除"));
    // The request goes out from here only, once the deletion is confirmed; closing the box in
    // another way sends nothing.
    connect(box, &AlertWidget::sureClick, this, [this, id] { sendDelete(id); });
    box->showMessage(QStringLiteral("确定删除该户型图吗？删除后不可恢复。"), 0, 1);
}

void CommunityHuTypePhotoListWidget::sendDelete(RecordId id)
{
    // A second "删除" while the first runs sends nothing.
    auto *request = FormSender(this).once().post(api::jinggeng_huxingdelete, FormBody().add(QStringLiteral("id"), id));
    // The tile is not removed by hand. It goes with the new download after a success, and if the
    // deletion fails the grid stays as it is.
    if (request)
        connect(request, &NetRequestObjecet::loadSuccess, this, [this] { downloadList(); });
}
