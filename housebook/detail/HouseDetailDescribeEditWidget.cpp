/*
 * Edits a listing's title, text, tags and photos, and saves them in one go. All photo state sits
 * in photos: the server's list, the saved description pictures and newly compressed local files
 * are merged into it, and the grid and the description strip are both redrawn from it. Saving runs
 * in a fixed chain: checks, photo upload, the description post, then a read back of the listing,
 * and only then editSuccess. The pending, photosLoaded and saving members keep a save from
 * starting during compression, before the photo list is known, or twice.
 */
#include "HouseDetailDescribeEditWidget.h"
#include "widgets/media/PictureChoice.h"
#include "ui_HouseDetailDescribeEditWidget.h"

#include "widgets/keyboard/TabChain.h"

#include "widgets/media/HouseBookPhotos_Model.h"
#include "widgets/media/HouseDescribePhotoViews.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/PhotoCompression.h"
#include "core/JsonFields.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/BaseSqlObject.h"
#include "widgets/tags/AddTagWidget.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/media/PhotoShowWidget.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/media/ShowAdsWidget.h"
#include "widgets/tags/TagShowView.h"
#include "platform/AppPaths.h"
#include "core/FieldRules.h"
#include "core/JoinedList.h"
#include "widgets/controls/KeptText.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// 150 × 1024, handed to PhotoCompression for each picked file.
constexpr qint64 kDescribePhotoLimit = 153600;

QString editorStartFolder()
{
    return AppPaths::pickerStartDir();
}

} // namespace

// The kind ends up in types, which chooses the tag dictionary and goes out with the save.
HouseDetailDescribeEditWidget::HouseDetailDescribeEditWidget(int kind, QWidget *parent)
    : QWidget(parent)
    , types(kind)
    , ui(std::make_unique<Ui::HouseDetailDescribeEditWidget>())
{
    ui->setupUi(this);
    ui->widget_vr->hide();
    ui->label_photo->setBackgroundImage(QStringLiteral(":/res/moren.png"));

    // The remark area grows with the tags, staying at least 100 taller than they are.
    connect(ui->tagShowView, &TagShowView::heightChange, this,
            [this](int height) { ui->widget_remark->setMinimumHeight(height + 100); });
    connect(ui->tag_pushButton, &QPushButton::clicked, this, &HouseDetailDescribeEditWidget::deal_addTag);
    connect(ui->pushButton_tutorial, &QPushButton::clicked, this, &HouseDetailDescribeEditWidget::showQuanJinTutorial);
    connect(ui->choosePicButton, &QPushButton::clicked, this, &HouseDetailDescribeEditWidget::choosePic);
    connect(ui->label_photo, &ImageShowLabel::clickLabel, this, &HouseDetailDescribeEditWidget::choosePic);
    connect(ui->submitButton, &QPushButton::clicked, this, &HouseDetailDescribeEditWidget::submitPhoto);
}

// Defined here and not in the header because the unique_ptr needs the complete Ui class to delete
// it.
HouseDetailDescribeEditWidget::~HouseDetailDescribeEditWidget() = default;

void HouseDetailDescribeEditWidget::setHouseData(const HouseMessage_DataSqlTable::HouseMessageData &house)
{
    // The whole record is kept because its description pictures are merged in later, when the
    // photo list arrives.
    houseData = house;
    houseId = house.id;
    keepText(ui->lineEdit_title, house.title);
    keepText(ui->textEdit_des, house.describes);
    ui->tagShowView->setTags(house.tags);
    // The save sends this field back, so the stored value has to be in it even if the user never
    // touches it.
    ui->lineEdit_vr->setText(house.quanjing);
    downloadHousePic();
}

// Takes the pointer by reference so the member itself is reset. The overlay may already be gone,
// in which case only the reset happens.
void HouseDetailDescribeEditWidget::stopOverlay(QPointer<QProgressIndicator> &overlay)
{
    if (overlay)
        overlay->stopAnimation();
    overlay = nullptr;
}

void HouseDetailDescribeEditWidget::downloadHousePic()
{
    rightOverlay = QProgressIndicator::showWaitOverlay(ui->rightWidget, true, QString());
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadFinish, this, [this, request] {
        // Files picked while the list was loading share this overlay; the last compression then
        // takes it down instead.
        if (pending == 0)
            stopOverlay(rightOverlay);
        request->deleteLater();
    });
    connect(request, &NetRequestObjecet::loadSuccess, this, &HouseDetailDescribeEditWidget::dealHousePhotosData);
    request->download(api::fd_photonavigation, FormBody().add(QStringLiteral("itemid"), houseId));
}

// Flattens the categories into one list, marks the saved description pictures in it and redraws
// both views. The list is replaced, not extended, so calling this again gives no duplicates.
void HouseDetailDescribeEditWidget::dealHousePhotosData(const QJsonValue &value)
{
    // A reply without the list of categories is no photo list: taken as an
    // empty one, the next save would wipe the listing's photos.
    bool isList = false;
    jsonfields::list(value.toObject().value(QStringLiteral("data")), &isList);
    if (!value.isObject() || !isList) {
        showWarning(QStringLiteral("房源图片加载失败，请稍后重试！"));
        return;
    }
    auto *model = new HouseBookPhotos_Model(value, this);
    photos.clear();
    for (const HouseBookPhotos_Model::Category &category : model->categories()) {
        for (const HouseBookPhotos_Model::Entry &entry : category.content) {
            // An entry without an address has nothing to show or to save.
            if (entry.photo.isEmpty())
                continue;
            DescribePhotoItem item;
            item.title = entry.title;
            item.url = entry.photo;
            photos << item;
        }
    }
    model->deleteLater();
    for (const PictureItem &picture : qAsConst(houseData.describespicture))
        markPhotoChosen(picture);
    // Set only after a good reply; until then submitPhoto refuses to save.
    photosLoaded = true;
    refreshPhotoGrid();
    refreshDescribePhotos();
}

// Matches by address alone, as a saved picture is read here only for its address and cover mark. A
// description picture that is not in the listing's list is added at the end, without a title, so
// that the save keeps it.
void HouseDetailDescribeEditWidget::markPhotoChosen(const PictureItem &picture)
{
    for (DescribePhotoItem &item : photos) {
        if (item.url == picture.url) {
            item.chosen = true;
            if (picture.frist)
                item.frist = true;
            return;
        }
    }
    DescribePhotoItem item;
    item.frist = picture.frist;
    item.chosen = true;
    item.url = picture.url;
    photos << item;
}

// Rebuilds the tiles from photos. Each tile's handlers hold its index, so the grid has to be
// rebuilt after photos changes order or length.
void HouseDetailDescribeEditWidget::refreshPhotoGrid()
{
    ui->label_photoTitle->setText(QStringLiteral("房源图片：%1/30张").arg(photos.size()));
    ui->stackedWidget_pic->setCurrentIndex(photos.isEmpty() ? 1 : 0);
    for (HouseDescribeChoosePhotoView *tile : qAsConst(chooseTiles)) {
        ui->gridLayout_pic->removeWidget(tile);
        tile->deleteLater();
    }
    // Cleared at once, since the tiles themselves are deleted later, from the event loop.
    chooseTiles.clear();
    for (QWidget *filler : qAsConst(gridFillers)) {
        ui->gridLayout_pic->removeWidget(filler);
        filler->deleteLater();
    }
    gridFillers.clear();
    for (int i = 0; i < photos.size(); ++i) {
        auto *tile = new HouseDescribeChoosePhotoView(this);
        // Two tiles a row: the fifth photo, index 4, lands in row 2, column 0.
        ui->gridLayout_pic->addWidget(tile, i / 2, i % 2);
        tile->setPhotoUrl(photos.at(i).url);
        tile->setTitle(photos.at(i).title);
        tile->setChosen(photos.at(i).chosen);
        connect(tile, &HouseDescribeChoosePhotoView::clickItem, this, [this, i](HouseDescribeChoosePhotoView *item) {
            item->setChosen(!item->isChosen());
            // The index was fixed when the tile was made; the test keeps it inside the list as it
            // is now.
            if (i >= photos.size())
                return;
            photos[i].chosen = !photos[i].chosen;
            // A photo outside the description cannot be its cover; refreshDescribePhotos then
            // passes the cover to another chosen photo.
            if (!photos[i].chosen)
                photos[i].frist = false;
            refreshDescribePhotos();
        });
        connect(tile, &HouseDescribeChoosePhotoView::titleNameChange, this, [this, i](const QString &txt) {
            if (i < photos.size())
                photos[i].title = txt;
        });
        chooseTiles << tile;
    }
    // An empty widget takes the second column beside a single photo, which has no neighbour of its
    // own.
    if (photos.size() == 1) {
        auto *filler = new QWidget(this);
        ui->gridLayout_pic->addWidget(filler, 0, 1);
        gridFillers << filler;
    }
    // The photos are made after 提交: they stand before it.
    confirmLastInTabChain(this, ui->submitButton);
}

QList<DescribePhotoItem> HouseDetailDescribeEditWidget::chosenPhotos() const
{
    QList<DescribePhotoItem> chosen;
    for (const DescribePhotoItem &item : photos) {
        if (item.chosen)
            chosen << item;
    }
    return chosen;
}

// Finds the place in photos of an item copied out by chosenPhotos, comparing title and address; -1
// if there is none.
int HouseDetailDescribeEditWidget::indexOfPhoto(const DescribePhotoItem &item) const
{
    for (int i = 0; i < photos.size(); ++i) {
        if (photos.at(i).title == item.title && photos.at(i).url == item.url)
            return i;
    }
    return -1;
}

// Brings the covers in order before drawing: if photos are chosen, one of them is the cover. With
// A, B and C chosen and none marked, A becomes the cover; with B and C both marked, B stays and C
// loses the mark.
void HouseDetailDescribeEditWidget::refreshDescribePhotos()
{
    QList<DescribePhotoItem> chosen = chosenPhotos();
    const bool haveCover = std::any_of(chosen.begin(), chosen.end(), [](const DescribePhotoItem &i) { return i.frist; });
    if (!chosen.isEmpty() && !haveCover) {
        const int at = indexOfPhoto(chosen.first());
        if (at >= 0)
            photos[at].frist = true;
        // chosenPhotos returns copies, so the list is taken again after photos has changed.
        chosen = chosenPhotos();
    }
    // Saved pictures may mark several covers; the editor keeps the first.
    bool coverSeen = false;
    for (DescribePhotoItem &item : photos) {
        if (!item.chosen || !item.frist)
            continue;
        if (coverSeen)
            item.frist = false;
        coverSeen = true;
    }
    chosen = chosenPhotos();
    if (chosen.isEmpty()) {
        DescribePhotoItem placeholder;
        placeholder.frist = true;
        placeholder.url = QStringLiteral("://res/icon_photo_edit.png");
        chosen << placeholder;
    }
    QList<QWidget *> items;
    for (int i = 0; i < chosen.size(); ++i) {
        auto *item = new HouseDescribeItemListView(ui->widget_photos);
        item->setPhoto(chosen.at(i).url, 85, 60);
        item->setCoverShown(chosen.at(i).frist);
        // Here i counts chosen photos only; coverSet turns it into a place in photos.
        connect(item, &HouseDescribeItemListView::coverSetClick, this, [this, i] { coverSet(i); });
        items << item;
    }
    ui->widget_photos->setItemSpacing(10);
    ui->widget_photos->setAds(items, 5, 2);
}

// The index is a place among the chosen photos. If photos holds X not chosen, then Y and Z chosen,
// index 1 means Z, which is at 2 in photos.
void HouseDetailDescribeEditWidget::coverSet(int index)
{
    const QList<DescribePhotoItem> chosen = chosenPhotos();
    if (index < 0 || index >= chosen.size())
        return;
    const int at = indexOfPhoto(chosen.at(index));
    if (at < 0)
        return;
    // One pass sets the new cover and clears the others.
    for (int i = 0; i < photos.size(); ++i)
        photos[i].frist = i == at;
    refreshDescribePhotos();
}

QString HouseDetailDescribeEditWidget::photoNameOf(const QString &path)
{
    QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    name = dot < 0 ? QString() : name.left(dot);
    return name.left(8);
}

void HouseDetailDescribeEditWidget::choosePic()
{
    const QStringList files = choosePictures(QFileDialog::getOpenFileNames(this, tr("选取图片"), editorStartFolder(),
                                                            tr("图片文件(*.jpg *.png)")));
    addLocalFiles(files);
}

void HouseDetailDescribeEditWidget::addLocalFiles(const QStringList &files)
{
    // A cancelled file dialog ends up here with no files, and no overlay must open for it.
    if (files.isEmpty())
        return;
    // A load or an earlier batch may already have the overlay up, and a second one would not be
    // tracked by rightOverlay.
    if (!rightOverlay)
        rightOverlay = QProgressIndicator::showWaitOverlay(ui->rightWidget, true, QString());
    for (const QString &file : files) {
        // Counted before the work starts, so that the overlay comes down only after the last
        // result of all batches.
        ++pending;
        const QVariantMap value{{QStringLiteral("name"), photoNameOf(file)}};
        PhotoCompression::startInThread(this, file, value, kDescribePhotoLimit, QString(), 1.0,
                                        [this](const QString &address, const QVariant &v) {
                                            compressionResult(address, v);
                                        });
    }
}

void HouseDetailDescribeEditWidget::appendLocalPhoto(const QString &path, const QString &title)
{
    DescribePhotoItem item;
    item.title = title;
    item.url = path;
    photos << item;
    refreshPhotoGrid();
}

// Receives one compressed file. Photos join the list as they finish, which need not be the order
// picked, and they start outside the description, so only the grid is redrawn.
void HouseDetailDescribeEditWidget::compressionResult(const QString &address, const QVariant &value)
{
    DescribePhotoItem item;
    item.title = value.toMap().value(QStringLiteral("name")).toString();
    item.url = address;
    photos << item;
    --pending;
    // The grid is rebuilt once for the batch, not for each file. Until then the existing tiles
    // stay right, because new photos go to the end.
    if (pending <= 0) {
        pending = 0;
        stopOverlay(rightOverlay);
        refreshPhotoGrid();
    }
}

void HouseDetailDescribeEditWidget::deal_addTag()
{
    BaseMessage_SqlTable table(this);
    QVariantMap row;
    // Type 0 takes the sale tags, any other type the rent tags.
    const QStringList dictionary = types == 0 ? table.getSaleTagList(row) : table.getRentTagList(row);
    auto *picker = new AddTagWidget(this);
    picker->setTitle(QStringLiteral("选择标签"));
    picker->setTagList(dictionary, ui->tagShowView->getTags(), 5);
    // The picker's list replaces the tags on show; it was opened with the current ones.
    connect(picker, &AddTagWidget::backChooseValue, this, [this](const QStringList &list) { ui->tagShowView->setTags(list); });
    picker->show();
}

void HouseDetailDescribeEditWidget::showQuanJinTutorial()
{
    // Titled after the picture is set: one picture never pages, so the
    // counter's title never replaces this one.
    PhotoShowWidget::showPhotos(QStringList{QStringLiteral("://res/vr_tutorial.jpg")}, 0)
        ->setWindowTitle(QStringLiteral("720°全景地址获取教程"));
}

// Runs the checks from the cheapest on, then uploads. Nothing is changed or locked until all of
// them pass, so after a warning the user can correct the input and press again.
void HouseDetailDescribeEditWidget::submitPhoto()
{
    if (saving)
        return;
    if (fieldrules::isBlank(ui->lineEdit_title->text())) {
        warnAt(ui->lineEdit_title, QStringLiteral("请填写描述标题！"));
        return;
    }
    // A photo still being compressed is not in photos yet and would be left out of the save.
    if (pending > 0) {
        showWarning(QStringLiteral("正在处理图片请稍等！"));
        return;
    }
    // The titles go out joined by ",", one for each photo address.
    for (int i = 0; i < photos.size() && i < chooseTiles.size(); ++i) {
        if (joinedlist::holdsSeparator(photos.at(i).title)) {
            // The warning points at the title field of the tile that matches the photo's index.
            warnAt(chooseTiles.at(i)->titleField(), joinedlist::refusalText(QStringLiteral("图片标题")));
            return;
        }
    }
    if (photos.size() > kMaxPhotos) {
        showWarning(QStringLiteral("最多上传30张图片！"));
        return;
    }
    // Without the listing's photo list a save would drop every description
    // picture the listing has.
    if (!photosLoaded) {
        showWarning(QStringLiteral("房源图片加载失败，请关闭后重新打开再提交！"));
        return;
    }
    QList<PhotosUploadObject::PhotosModel> list;
    for (const DescribePhotoItem &item : qAsConst(photos)) {
        PhotosUploadObject::PhotosModel model;
        model.title = item.title;
        model.path = item.url;
        model.chosen = item.chosen;
        model.frist = item.frist;
        list << model;
    }
    // Set before the upload starts and cleared at each end of the chain: a failed upload, a failed
    // post or the finished read back.
    saving = true;
    wholeOverlay = QProgressIndicator::showWaitOverlay(this, true, QString());
    auto *upload = new PhotosUploadObject(this);
    // A failed batch is told once, below, with the server's reason.
    upload->tellNothing();
    // Connected before uploadPhotos is called, so the result cannot be missed.
    connect(upload, &PhotosUploadObject::photosUpFinish, this,
            [this, upload](const QList<PhotosUploadObject::PhotosModel> &done) {
                // Read before the object is released; refusalReason below still works because
                // deleteLater waits for the event loop.
                const QList<int> failed = upload->failedPositions();
                upload->deleteLater();
                if (!failed.isEmpty()) {
                    // A photo that did not arrive would be saved with no
                    // address: save nothing and keep the editor as it is.
                    stopOverlay(wholeOverlay);
                    saving = false;
                    const QString reason = upload->refusalReason();
                    showWarning(reason.isEmpty()
                                    ? QStringLiteral("有%1张图片上传失败，请检查网络后重新提交！").arg(failed.size())
                                    : QStringLiteral("有%1张图片上传失败（%2），请重新提交！").arg(failed.size()).arg(reason));
                    return;
                }
                submitDescription(done);
            });
    upload->uploadPhotos(api::app_upphoto, list, {{QStringLiteral("type"), QStringLiteral("2")}});
}

// Keeps the chosen photos only, in list order, with the address the upload gave them. One chosen
// cover u1 and one photo left out give [{"frist":true,"url":"u1"}].
QString HouseDetailDescribeEditWidget::describesPictureJson(const QList<PhotosUploadObject::PhotosModel> &list)
{
    QJsonArray array;
    for (const PhotosUploadObject::PhotosModel &model : list) {
        if (model.chosen)
            array.append(QJsonObject{{"frist", model.frist}, {"url", model.url}});
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// Posts the description once the photos have their addresses. purl and ptitle carry every photo,
// chosen or not, while describespicture carries the chosen ones.
void HouseDetailDescribeEditWidget::submitDescription(const QList<PhotosUploadObject::PhotosModel> &list)
{
    QStringList titles;
    QStringList urls;
    // Filled in the same pass, so the title at a place in ptitle belongs to the address at that
    // place in purl.
    for (const PhotosUploadObject::PhotosModel &model : list) {
        titles << model.title;
        urls << model.url;
    }
    FormBody body;
    body.add(QStringLiteral("types"), types)
        .add(QStringLiteral("id"), houseId)
        .add(QStringLiteral("title"), keptText(ui->lineEdit_title))
        .add(QStringLiteral("describes"), keptText(ui->textEdit_des))
        .add(QStringLiteral("describespicture"), describesPictureJson(list))
        .add(QStringLiteral("quanjing"), ui->lineEdit_vr->text())
        .add(QStringLiteral("purl"), urls.join(QLatin1Char(',')))
        .add(QStringLiteral("ptitle"), joinedlist::join(titles))
        .add(QStringLiteral("tags"), ui->tagShowView->getTags().join(QLatin1Char(',')));
    // The page's flag stays set until the listing has been read back, so it
    // is not FormSender's; the page's own cover is up since the uploads.
    auto *request = FormSender(this).once().coverOn(nullptr).post(api::app_housebookeditdes, body);
    if (!request)
        return;   // the same save is out and ends the page's wait itself
    // The editor keeps its content, so the user can submit again.
    connect(request, &NetRequestObjecet::loadFail, this, [this] {
        stopOverlay(wholeOverlay);
        saving = false;
    });
    // The save counts as done only when the local store has been synchronised too; the cover and
    // the saving flag stay until then.
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
        auto *sync = new BaseSqlObject(this);
        connect(sync, &BaseSqlObject::loadDataFinish, this, [this, sync](int type) {
            stopOverlay(wholeOverlay);
            saving = false;
            sync->deleteLater();
            // The editor is released for any result, but success is reported only for type 1.
            if (type == 1)
                emit editSuccess();
        });
        sync->download_house(true, false);
    });
}
