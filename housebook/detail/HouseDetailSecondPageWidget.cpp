/*
 * Builds the photo and video page of one listing: a bar of category radio buttons with counts
 * above a scrolling list of tile groups. setHouseData stores the listing and, on a reload, starts
 * downloadPhotos, whose reply goes through dealData into categoryList and then through loadView
 * into buttons and tiles. Clicking, exporting and scrolling work from categoryList and the views
 * built from it, so they follow the last reply that was accepted. Deleting, editing and uploading
 * change the server first and then run downloadPhotos again instead of patching the tiles in
 * place. Rights are checked at the moment of each action, against the listing held in houseData.
 */
#include "HouseDetailSecondPageWidget.h"

#include "DetailPlaceholders.h"
#include "DetailRights.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/requests/LatestRequest.h"
#include "core/ReplyShape.h"
#include "core/JsonFields.h"
#include "widgets/requests/FormSender.h"
#include "storage/BaseSqlObject.h"
#include "widgets/popups/AlertFlashWidget.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/media/FileExport.h"
#include "widgets/media/HouseBookPhotoItemView.h"
#include "widgets/controls/MoreTipChooseWidget.h"
#include "widgets/media/NewHouseAlbumBasePhotoView.h"
#include "widgets/media/PhotoShowWidget.h"
#include "widgets/popups/PopupHosts.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/kit/StyleSheets.h"
#include "widgets/media/VideoPlayerWidget.h"
#include "platform/AppPaths.h"

#include <QButtonGroup>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QGridLayout>
#include <QVBoxLayout>

namespace {

// One row per photo category, tying the server's category number to its button's object name and
// its caption. The table drives the bar, the counts and the group titles, so a new category starts
// here.
struct PhotoCategoryName
{
    // Matches the "type" of a category in the reply and is also the index into the buttons list,
    // so it must be unique and, with eight slots, lie in 0 to 7.
    int type;
    const char *button;
    const char *name;
};
// In bar order.
const PhotoCategoryName kPhotoCategories[] = {
    {7, "radioButton_video", "房源视频"},   {1, "radioButton_houseType", "户型图"},
    {2, "radioButton_kitchen", "厨房图"},   {3, "radioButton_keTing", "客厅图"},
    {4, "radioButton_woShi", "卧室图"},      {5, "radioButton_weiShengJian", "卫生间"},
    {6, "radioButton_shiWai", "室外图"},     {0, "radioButton_other", "其他"},
};

// Gives an empty string for a number that is not in the table; loadView and getItemWidget both
// test for that.
QString photoCategoryName(int type)
{
    for (const PhotoCategoryName &c : kPhotoCategories) {
        if (c.type == type)
            return QString::fromUtf8(c.name);
    }
    return QString();
}

QString photoPageStartFolder()
{
    return AppPaths::pickerStartDir();
}

// Most photos of one category shown as tiles.
constexpr int kMaxPhotosShown = 500;
// Divisor for the size check in addHouseVideo. The division there is between integers, so a file
// of 31,743,999 bytes gives 30 and passes, while 31,744,000 gives 31 and is refused.
constexpr qint64 kVideoUnit = 1024000;

} // namespace

// Returns a reference to one chooser shared by all pages, so assigning to the result replaces the
// folder dialog for every later download. An empty string from it means the user cancelled.
std::function<QString(QWidget *)> &HouseDetailSecondPageWidget::folderChooser()
{
    static std::function<QString(QWidget *)> chooser = [](QWidget *parent) {
        return FileExport::askFolder(parent, photoPageStartFolder());
    };
    return chooser;
}

// Builds the whole page in code and leaves it empty: all counts are 0 and no request is sent until
// setHouseData is called.
HouseDetailSecondPageWidget::HouseDetailSecondPageWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HouseDetailSecondPageWidget"));
    setWindowTitle(QStringLiteral("Form"));
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setAttribute(Qt::WA_StyledBackground);
    widget->setStyleSheet(QStringLiteral("QWidget#widget{background:white;} QWidget{color: rgb(60, 60, 60);"
                                         "font:14px \"微软雅黑\";}"));
    grid->addWidget(widget, 0, 0);
    auto *verticalLayout = new QVBoxLayout(widget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(2);
    verticalLayout->setContentsMargins(10, 5, 10, 10);
    auto *widget_2 = new QWidget(widget);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    widget_2->setFixedHeight(45);
    widget_2->setStyleSheet(chipRadioStyle());
    auto *bar = new QHBoxLayout(widget_2);
    bar->setObjectName(QStringLiteral("horizontalLayout"));
    bar->setSpacing(5);
    bar->setContentsMargins(0, 0, 0, 0);
    auto *group = new QButtonGroup(this);
    // The slots are filled with null first because the table is in bar order, not number order:
    // the first button made goes to index 7, which must already exist.
    for (int i = 0; i < 8; ++i)
        buttons << nullptr;
    for (const PhotoCategoryName &c : kPhotoCategories) {
        auto *button = new QRadioButton(QStringLiteral("%1(0)").arg(QString::fromUtf8(c.name)), widget_2);
        button->setObjectName(QLatin1String(c.button));
        button->setMaximumHeight(30);
        button->setMinimumHeight(30);
        button->setCursor(Qt::PointingHandCursor);
        group->addButton(button);
        bar->addWidget(button);
        buttons[c.type] = button;
        const int type = c.type;
        // Connected to clicked, which setChecked does not emit. The setChecked(true) below
        // therefore cannot reach m_listView, which is created only further down. A category
        // without tiles has no view, and the click then scrolls nowhere.
        connect(button, &QRadioButton::clicked, this, [this, type] {
            if (QWidget *w = getItemWidget(type))
                m_listView->scrollToWidget(w);
        });
    }
    buttons[7]->setChecked(true);
    bar->addStretch();
    pushButton_download = new QPushButton(QStringLiteral("下载"), widget_2);
    pushButton_download->setObjectName(QStringLiteral("pushButton_download"));
    pushButton_download->setFixedWidth(55);
    pushButton_upPhoto = new QPushButton(QStringLiteral("编辑/上传"), widget_2);
    pushButton_upPhoto->setObjectName(QStringLiteral("pushButton_upPhoto"));
    pushButton_upPhoto->setFixedWidth(70);
    for (QPushButton *b : {pushButton_download, pushButton_upPhoto}) {
        b->setMinimumHeight(28);
        b->setCursor(Qt::PointingHandCursor);
        bar->addWidget(b);
    }
    // Goes through both button pointers, so it can run only after the two buttons exist.
    styleButtons(true);
    verticalLayout->addWidget(widget_2);
    auto *line = new QFrame(widget);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color: rgb(212, 212, 212);"));
    verticalLayout->addWidget(line);
    m_listView = new ScrollListWidget(widget);
    m_listView->setObjectName(QStringLiteral("listView"));
    verticalLayout->addWidget(m_listView, 1);
    connect(pushButton_download, &QPushButton::clicked, this, &HouseDetailSecondPageWidget::downloadPicToLocal);
    connect(pushButton_upPhoto, &QPushButton::clicked, this, &HouseDetailSecondPageWidget::addOrEditClick);
}

// Null for a number outside the list, such as a category 9 in a reply, so callers must test the
// result.
QRadioButton *HouseDetailSecondPageWidget::categoryButton(int type) const
{
    return type >= 0 && type < buttons.size() ? buttons.at(type) : nullptr;
}

// Sets the enabled state and the look of both buttons together: blue when usable, grey while a
// listing's photos are being loaded.
void HouseDetailSecondPageWidget::styleButtons(bool enabled)
{
    const QString style = enabled
        ? QStringLiteral("color: rgb(12, 145, 235);border:1px solid rgb(12, 145, 235);border-radius:3px;font:13px \"微软雅黑\";")
        : QStringLiteral("color: rgb(80, 80, 80);border:1px solid rgb(181, 181, 181);border-radius:3px;font:13px \"微软雅黑\";");
    for (QPushButton *b : {pushButton_download, pushButton_upPhoto}) {
        b->setEnabled(enabled);
        b->setStyleSheet(style);
    }
}

// With reload false only the record is replaced: the tiles stay, while the rights checks and later
// requests use the new record at once. It is stored before downloadPhotos because that reads the
// id from houseData.
void HouseDetailSecondPageWidget::setHouseData(const HouseMessage_DataSqlTable::HouseMessageData &house, bool reload)
{
    houseData = house;
    if (!reload)
        return;
    // Keeps download and edit from being used on the previous listing's photos; loadView enables
    // them again once the new ones are laid out.
    styleButtons(false);
    downloadPhotos();
}

// Also the slot that runs after a deletion, a saved edit or an upload. It asks for whichever
// listing houseData holds at that moment, and does nothing without a valid id.
void HouseDetailSecondPageWidget::downloadPhotos()
{
    if (!houseData.id.isValid())
        return;
    QPointer<QProgressIndicator> overlay = QProgressIndicator::showWaitOverlay(this, false, QString());
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadFail, this, [this, request](int code) {
        showRequestFailureOn(this, requestFailureReason(code, request->lastMessage()));
    });
    // The id is copied so the reply can be compared with the listing held when it arrives. If the
    // user pages from listing A to B while A is loading, A's reply no longer matches and is
    // dropped.
    const RecordId shownId = houseData.id;
    // The overlay is held in a QPointer because it may be destroyed before the reply comes.
    // deleteLater leaves the request alive until control returns to the event loop, so another
    // handler of the same reply can still read it.
    connect(request, &NetRequestObjecet::loadFinish, this, [overlay, request] {
        if (overlay)
            overlay->stopAnimation();
        request->deleteLater();
    });
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, shownId](const QJsonValue &value) {
        if (shownId == houseData.id)
            dealData(value);
    });
    request->download(api::fd_photonavigation, FormBody().add(QStringLiteral("itemid"), houseData.id), true);
}

// Checks the whole reply before touching any state, so a refusal leaves categoryList and the tiles
// exactly as they were.
void HouseDetailSecondPageWidget::dealData(const QJsonValue &result_value)
{
    // {"sh": bool, "data": [category {type, count, content: [photo]}]}: a few
    // categories, each with its photos. A reply that cannot be read is a
    // failure, and the photos shown stay; a category of more photos than the
    // page shows is cut when shown (loadView), only one beyond any lawful
    // listing is refused, to keep the client's memory.
    constexpr int maxCategories = 50;
    constexpr int maxPhotosKept = 20000;
    bool isList = false;
    const QJsonArray categories = jsonfields::list(result_value.toObject().value(QStringLiteral("data")), &isList);
    bool fits = result_value.isObject() && isList
                && replyshape::isRowList(categories, maxCategories, {QStringLiteral("type"), QStringLiteral("count")});
    // Once fits is false the && skips hasParts for the remaining categories, so one bad category
    // refuses the whole reply.
    for (const QJsonValue &category : categories)
        fits = fits && replyshape::hasParts(category, {QStringLiteral("content")}, maxPhotosKept);
    if (!fits) {
        tellWrongShapeOn(this);
        return;
    }
    // A usable reply takes away the failure notice that an earlier load may have left on the page.
    clearRequestFailureOn(this);
    // The model serves only to parse the reply. Its categories are copied into categoryList before
    // it is released, and having the page as parent covers the time until the deletion runs.
    auto *model = new HouseBookPhotos_Model(result_value, this);
    categoryList = model->categories();
    model->deleteLater();
    loadView();
}

// Rebuilds the captions and tiles from categoryList alone, in two passes: first the groups as
// plain data, then one view for each group that has photos.
void HouseDetailSecondPageWidget::loadView()
{
    QList<HouseBookPhotoItemView::PhotoGroup> groups;
    // A category the reply leaves out has no photos: never the count of the
    // listing shown before.
    for (const PhotoCategoryName &c : kPhotoCategories)
        buttons.at(c.type)->setText(QStringLiteral("%1(0)").arg(QString::fromUtf8(c.name)));
    for (const HouseBookPhotos_Model::Category &category : qAsConst(categoryList)) {
        // A number the table does not know gives an empty name: no button is updated and the group
        // gets no title, but its photos are still shown.
        const QString name = photoCategoryName(category.type);
        if (QRadioButton *button = categoryButton(category.type))
            button->setText(QStringLiteral("%1(%2)").arg(name).arg(category.count));
        HouseBookPhotoItemView::PhotoGroup group;
        group.title = name.isEmpty() ? QString() : QStringLiteral("%1(%2)").arg(name).arg(category.count);
        // A tile is a widget: more than a page can lay out are left out, and
        // the group's title says how many.
        const int left = category.content.size() - kMaxPhotosShown;
        // The count in the title is the server's, while the surplus is taken from the photos
        // received. With 520 living-room photos, left is 520 - 500 = 20 and the title becomes
        // "客厅图(520) 另有20张未显示".
        if (left > 0 && !group.title.isEmpty())
            group.title += QStringLiteral(" 另有%1张未显示").arg(left);
        for (const HouseBookPhotos_Model::Entry &entry : category.content.mid(0, kMaxPhotosShown)) {
            // clickItem and deletePhoto look for these same keys in the map they are handed, so a
            // key renamed here must be renamed there too.
            if (category.type == 7) {
                group.groupMap.insert(QStringLiteral("isvideo"), true);
                group.groupMap.insert(QStringLiteral("video"), entry.video);
                group.groupMap.insert(QStringLiteral("title"), entry.title);
            }
            group.photos << HouseBookPhotoItemView::ItemPhoto{entry.id, entry.title, entry.photo};
        }
        groups << group;
    }
    // tileList refers to tiles of the rows being removed, so both are emptied in the same step;
    // the views made below are all given the same list.
    m_listView->clearItems();
    tileList.clear();
    for (int i = 0; i < groups.size(); ++i) {
        if (groups.at(i).photos.isEmpty())
            continue;
        auto *view = new HouseBookPhotoItemView(this);
        connect(view, &HouseBookPhotoItemView::deleteItem, this, &HouseDetailSecondPageWidget::deletePhoto);
        connect(view, &HouseBookPhotoItemView::clickItem, this, &HouseDetailSecondPageWidget::clickItem);
        view->loadView(groups.at(i), 4, tileList);
        m_listView->addItem(i, view);
    }
    styleButtons(true);
}

// Finds a category's view by its title, which carries the count after the name, hence contains
// rather than equality. This relies on no category name being part of another.
QWidget *HouseDetailSecondPageWidget::getItemWidget(int type)
{
    const QString name = photoCategoryName(type);
    // Every string contains the empty string, so without this test an unknown type would match the
    // first view in the list.
    if (name.isEmpty())
        return nullptr;
    for (QWidget *w : m_listView->items()) {
        auto *view = qobject_cast<HouseBookPhotoItemView *>(w);
        if (view && view->title().contains(name))
            return view;
    }
    return nullptr;
}

// Any one of four grounds is enough: being a manager; right 8 with the viewer's phone equal to
// userphone; right 10 when sf is not 1; or the viewer's phone equal to that of shikanren, which
// needs no right at all.
bool HouseDetailSecondPageWidget::mayEdit() const
{
    const detailrights::Viewer v = detailrights::viewer();
    if (v.manager)
        return true;
    // The phone must not be empty, otherwise a viewer without a phone would match a listing whose
    // phone field is empty as well. The last line guards against the same match.
    if (detailrights::selected(8) && !v.phone.isEmpty() && houseData.userphone == v.phone)
        return true;
    if (houseData.sf != 1 && detailrights::selected(10))
        return true;
    return !v.phone.isEmpty() && houseData.shikanren.phone == v.phone;
}

bool HouseDetailSecondPageWidget::mayExport() const
{
    return detailrights::selected(12) || detailrights::viewer().manager;
}

void HouseDetailSecondPageWidget::syncStore()
{
    BaseSqlObject::syncInBackground();
}

// The tile is not removed here. After the server confirms, downloadPhotos fetches the list again,
// so counts and tiles come from the same reply, and the local store is synced alongside.
void HouseDetailSecondPageWidget::deletePhoto(RecordId id, const QVariantMap &map)
{
    if (!id.isValid())
        return;
    if (!mayEdit()) {
        showTip(QStringLiteral("您没有编辑该房源图片的权限，如有需要请联系管理员开通对应权限！"));
        return;
    }
    // Videos and photos are deleted through different endpoints, chosen by the isvideo key; a map
    // without that key is meant for a photo.
    const bool video = jsonfields::flag(map.value(QStringLiteral("isvideo")));
    auto *request = FormSender(this).once().post(video ? api::fd_hbvoddel : api::fd_hbpicturedel,
                                                 FormBody().add(QStringLiteral("id"), id));
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, &HouseDetailSecondPageWidget::downloadPhotos);
    connect(request, &NetRequestObjecet::loadSuccess, this, &HouseDetailSecondPageWidget::syncStore);
}

// A video opens in a player of its own; a photo opens in the viewer together with the rest of the
// listing's entries, so the user can page through them.
void HouseDetailSecondPageWidget::clickItem(RecordId id, const QVariantMap &map)
{
    if (jsonfields::flag(map.value(QStringLiteral("isvideo")))) {
        // The title doubles as the state marker for a video still being transcoded. The comparison
        // is exact, so this text must stay equal to the one that arrives in the title.
        if (map.value(QStringLiteral("title")).toString() == QStringLiteral("视频转码中")) {
            showTip(QStringLiteral("审核正在转码审核中，请稍后观看！"));
            return;
        }
        // The player has no parent, so WA_DeleteOnClose is what frees it when the user closes it.
        auto *player = new VideoPlayerWidget(nullptr);
        player->setAttribute(Qt::WA_DeleteOnClose);
        player->setVideoUrl(map.value(QStringLiteral("video")).toString());
        // A window of its own: over the detail it was opened from rather
        // than wherever the window manager has room.
        centreOverWindow(player, window());
        player->show();
        return;
    }
    QList<PhotoShowWidget::PhotoItem> list;
    int first = 0;
    for (const HouseBookPhotos_Model::Category &category : qAsConst(categoryList)) {
        for (const HouseBookPhotos_Model::Entry &entry : category.content) {
            // The position is the number of entries already collected. With 3 photos in the first
            // category, a click on the second photo of the next gives first = 4, counted from 0.
            // If the id is not found, the viewer starts at 0.
            if (entry.id == id)
                first = list.size();
            list << PhotoShowWidget::PhotoItem{0, entry.photo, entry.title};
        }
    }
    PhotoShowWidget *viewer = PhotoShowWidget::showPhotos(list, first);
    connect(viewer, &PhotoShowWidget::clickRotatePhoto, this, [this](int index, const QString &address) {
        if (index >= 0 && index < tileList.size())
            tileList.at(index)->loadPhoto(address, true, 153600, QString());
    });
}

void HouseDetailSecondPageWidget::addOrEditClick()
{
    if (!mayEdit()) {
        showTip(QStringLiteral("您没有编辑该房源图片的权限，如有需要请联系管理员开通对应权限！"));
        return;
    }
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(180, 82);
    const QPoint cursor = QCursor::pos();
    // Half of the popup's width of 180 is 90, so the menu is centred under the cursor, 20 pixels
    // below it.
    popup->move(cursor.x() - 90, cursor.y() + 20);
    popup->showWidget(QString(), nullptr, QColor(0, 0, 0, 0), 0, false);
    popup->hideHeadWidget();
    auto *menu = new MoreTipChooseWidget(popup);
    menu->setItems({QStringLiteral("添加/修改视频"), QStringLiteral("编辑/添加图片")});
    popup->insertContent(0, menu);
    popup->show();
    // The index follows the order given to setItems, so reordering the items means changing this
    // test. The menu is closed first because addHouseVideo opens a file dialog that blocks until
    // it is answered.
    connect(menu, &MoreTipChooseWidget::clickIndex, this, [this, popup](int index) {
        popup->closeWidget();
        if (index == 0)
            addHouseVideo();
        else
            addBasePhoto();
    });
}

void HouseDetailSecondPageWidget::addBasePhoto()
{
    // The company's survey standard is the surveying agent's to meet; others
    // editing the photos are not held to it.
    const QString me = detailrights::viewer().phone;
    const bool surveyor = !me.isEmpty() && houseData.shikanren.phone == me;
    // The editor is made before its popup, so that a null result ends in a tip and not in an empty
    // frame.
    QWidget *editor = createPhotosEditor(this, houseData.id, surveyor);
    if (!editor) {
        showTip(QStringLiteral("编辑房源图片暂未开放，敬请期待！"));
        return;
    }
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(862, 662);
    popup->showWidget(QStringLiteral("编辑房源图片"), nullptr, QColor(0, 0, 0, 30), 1, true);
    popup->insertContent(0, editor);
    popup->show();
    // The editor is known here only as a QWidget, so its signal is connected by name. A misspelt
    // or renamed addSuccess still compiles and merely fails to connect at run time, and
    // downloadPhotos has to remain a declared slot.
    connect(editor, SIGNAL(addSuccess()), popup, SLOT(closeWidget()));
    connect(editor, SIGNAL(addSuccess()), this, SLOT(downloadPhotos()));
}

// Uploads one mp4 for the listing shown when the upload starts; its id goes into the form at that
// point, so paging on does not redirect the upload.
void HouseDetailSecondPageWidget::addHouseVideo()
{
    const QString file = QFileDialog::getOpenFileName(this, tr("选取房源视频"), photoPageStartFolder(),
                                                      tr("视频文件(*.mp4)"));
    if (file.isEmpty())
        return;
    if (QFileInfo(file).size() / kVideoUnit > 30) {
        showWarning(QStringLiteral("房源视频最大30M，请重新选择视频！"));
        return;
    }
    QPointer<QProgressIndicator> overlay = QProgressIndicator::showWaitOverlay(this, true, QStringLiteral("上传视频中"));
    QPointer<HouseDetailSecondPageWidget> self(this);
    // The request has no parent, and its finish and success handlers use the request itself as
    // context, so an upload outlives the page. The store is then still synced, and self, which
    // becomes null with the page, decides whether there is a page to refresh.
    auto *request = new NetRequestObjecet(nullptr);
    connect(request, &NetRequestObjecet::fileUploadProgress, this, [overlay](qlonglong sent, qlonglong total) {
        if (!overlay)
            return;
        // An unknown or zero total would make the division below meaningless, so the text stays at
        // 0%.
        if (total <= 0) {
            overlay->setWaitWord(QStringLiteral("上传中(0%)..."));
            return;
        }
        // The cast cuts off the fraction: 512000 of 2048000 bytes shows 25, and 99.9 shows 99. The
        // wording for processing therefore appears only when all bytes are sent and the server's
        // answer is awaited.
        const int p = int(double(sent) / double(total) * 100);
        overlay->setWaitWord(p >= 100 ? QStringLiteral("处理中...") : QStringLiteral("上传中(%1%)...").arg(p));
    });
    connect(request, &NetRequestObjecet::loadFinish, request, [overlay, request] {
        if (overlay)
            overlay->stopAnimation();
        request->deleteLater();
    });
    connect(request, &NetRequestObjecet::fileUploadSuccess, request, [self] {
        BaseSqlObject::syncInBackground();
        if (self)
            self->downloadPhotos();
    });
    request->uploadFile(api::fd_uploadvod, file, {{QStringLiteral("id"), houseData.id.toString()}});
}

// Takes the video address for category 7 and the photo address for the others, skipping empty
// ones. It reads categoryList and not the tiles, so photos beyond kMaxPhotosShown are exported
// too.
QStringList HouseDetailSecondPageWidget::exportAddresses() const
{
    QStringList addresses;
    for (const HouseBookPhotos_Model::Category &category : categoryList) {
        for (const HouseBookPhotos_Model::Entry &entry : category.content) {
            const QString address = category.type == 7 ? entry.video : entry.photo;
            if (!address.isEmpty())
                addresses << address;
        }
    }
    return addresses;
}

// Rights and content are checked before the folder is asked for, so the user does not pick a
// folder for an export that cannot happen.
void HouseDetailSecondPageWidget::downloadPicToLocal()
{
    if (!mayExport()) {
        showTip(QStringLiteral("您没有导出该房源图片的权限，如有需要请联系管理员开通对应权限！"));
        return;
    }
    if (exportAddresses().isEmpty()) {
        showWarning(QStringLiteral("该房源没有图片/视频资源以供下载！"));
        return;
    }
    const QString folder = folderChooser()(this);
    if (folder.isEmpty())
        return;
    exportTo(folder);
}

// Starts the export and returns the running job. The page owns it and it deletes itself after
// finished, so a caller must not keep the pointer beyond that signal.
FileExport *HouseDetailSecondPageWidget::exportTo(const QString &folder)
{
    auto *job = new FileExport(this);
    connect(job, &FileExport::finished, this, [job](int arrived, int total) {
        job->deleteLater();
        // With 18 of 20 files arrived the warning names 2, and the success flash is skipped.
        if (arrived < total) {
            showWarning(QStringLiteral("有%1个文件下载失败，请检查网络后重试！").arg(total - arrived));
            return;
        }
        // The flash goes on the newest popup frame so that it is not hidden behind it, or on the
        // main window when no popup is open. It is centred across that window: 300 wide in 1200
        // gives x = 450.
        QWidget *window = newestPopupFrame();
        if (!window)
            window = popupMainWindow();
        if (!window)
            return;
        auto *flash = new AlertFlashWidget(QStringLiteral("房源图片下载成功！"), 1500, window);
        flash->move((window->width() - flash->width()) / 2, 35);
        flash->show();
    });
    // Started only after finished is connected, so a job that ends at once is still reported.
    job->start(folder, exportAddresses());
    return job;
}
