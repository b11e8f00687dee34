/*
 * Edits one custom app: an icon, a name and a content that is either text or a list of pictures.
 * Both kinds are submitted the same way: check the fields, upload the pictures, then post the form
 * from submitToService() with the uploaded addresses in place of local paths. photoList is the
 * data and tileList its widgets, matched by position; loadPic() rebuilds the second from the first
 * after a change. pendingCompressions holds back a picture submit until the chosen files are
 * processed, and saving blocks a second submit.
 */
#include "microsite/settings/MircroWebSiteAddCustomAppWidget.h"
#include "core/FieldRules.h"
#include "core/JsonFields.h"
#include "widgets/media/PictureChoice.h"

#include "ui_MircroWebSiteAddCustomAppWidget.h"

#include "microsite/MicroSiteKit.h"
#include "microsite/settings/AppIconPicker.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "storage/BaseSqlObject.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/keyboard/TabChain.h"
#include "widgets/keyboard/TileKeys.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/media/PhotoCompressionPool.h"
#include "widgets/controls/KeptText.h"

#include <QFileDialog>
#include <QImageReader>
#include <QTimer>

namespace {
// Keys of a photoList entry. The photo is a local path until it is uploaded and the server's
// address afterwards; the sort number is written when an upload has succeeded. Both end up in the
// submitted JSON, so stored content depends on these names.
const char kPhoto[] = "photo";
const char kSort[] = "sort";
} // namespace

MircroWebSiteAddCustomAppWidget::MircroWebSiteAddCustomAppWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::MircroWebSiteAddCustomAppWidget)
{
    ui->setupUi(this);
    // Page 0 holds the pictures and any other page counts as text, which is how wordMode() reads
    // it.
    ui->stackedWidget->setCurrentIndex(0);
    ui->textEdit->setAcceptRichText(false);
    iconPicker = new AppIconPicker(ui->label_icon, this);
    pool = new PhotoCompressionPool(this);
    // Pictures have a pool of their own, apart from the icon picker's, so an icon's result is not
    // counted as a picture's.
    connect(pool, &PhotoCompressionPool::compressed, this,
            [this](const QString &address, const QVariant &) { dealPhotosCompression(address); });
    connect(ui->choosePicButton, &QPushButton::clicked, this, &MircroWebSiteAddCustomAppWidget::choosePhotos);
    connect(ui->pushButton_changeToWord, &QPushButton::clicked, this, &MircroWebSiteAddCustomAppWidget::changeToWordModel);
    connect(ui->pushButton_changeToPhoto, &QPushButton::clicked, this,
            &MircroWebSiteAddCustomAppWidget::changeToPhotosModel);
    connect(ui->submitButton, &QPushButton::clicked, this, &MircroWebSiteAddCustomAppWidget::submitData);
}

MircroWebSiteAddCustomAppWidget::~MircroWebSiteAddCustomAppWidget() = default;

bool MircroWebSiteAddCustomAppWidget::wordMode() const
{
    return ui->stackedWidget->currentIndex() != 0;
}

// Keeps the whole record, because its id later decides between modifying and adding. The icon's
// address is stored both for display and as the path, so an untouched icon still passes the check
// for a chosen one.
void MircroWebSiteAddCustomAppWidget::setData(const MircroWebsiteStyleSet_Model::APP &app)
{
    record = app;
    iconPicker->showStored(app.url, app.url);
    ui->lineEdit_name->setText(app.title);
    showDefaultData(app.content);
}

// The content itself decides the mode: JSON that yields a list of maps opens the pictures,
// anything else is taken as text. Empty content therefore opens the text page as well.
void MircroWebSiteAddCustomAppWidget::showDefaultData(QString content)
{
    const QList<QVariantMap> list = content.isEmpty() ? QList<QVariantMap>() : BaseSqlObject().jsonToMapVector(content);
    if (list.isEmpty()) {
        ui->stackedWidget->setCurrentIndex(1);
        // The content is the text it is: "<b>" stays "<b>".
        keepText(ui->textEdit, content);
        return;
    }
    ui->stackedWidget->setCurrentIndex(0);
    photoList = list;
    // Delayed because fitTile() measures the scroll area, which may not have its final width
    // before the page is laid out. With this widget as context, the timer does nothing once the
    // widget is destroyed.
    QTimer::singleShot(100, this, &MircroWebSiteAddCustomAppWidget::loadPic);
}

// Switching modes clears nothing: the other page keeps its content, but submitData() sends the
// page on show.
void MircroWebSiteAddCustomAppWidget::changeToWordModel()
{
    ui->stackedWidget->setCurrentIndex(1);
}

void MircroWebSiteAddCustomAppWidget::changeToPhotosModel()
{
    ui->stackedWidget->setCurrentIndex(0);
}

void MircroWebSiteAddCustomAppWidget::choosePhotos()
{
    addPictures(choosePictures(QFileDialog::getOpenFileNames(this, QStringLiteral("选取图片"), microsite::pictureFolder(),
                                              QStringLiteral("图片文件(*.jpg *.png)"))));
}

void MircroWebSiteAddCustomAppWidget::addPictures(const QStringList &files)
{
    if (files.isEmpty())
        return;
    // A second pick while one runs adds to the same count.
    if (!photoOverlay)
        photoOverlay = QProgressIndicator::showWaitOverlay(ui->scrollArea, true, QString());
    for (const QString &file : files) {
        // Counted before the file is handed over, so a result can't arrive uncounted. Three files
        // followed by two more make five results to wait for under one overlay.
        ++pendingCompressions;
        pool->compress(file, QVariant(), microsite::kPictureLimit, 1.0);
    }
}

// Takes the result of one file. An empty path means it failed; it is reported and still counted
// down, as otherwise the overlay would stay and uploadPhotos() would go on refusing. The tiles are
// rebuilt once, after the last result.
void MircroWebSiteAddCustomAppWidget::dealPhotosCompression(QString path)
{
    if (path.isEmpty())
        showWarning(QStringLiteral("图片处理失败，请重新选择图片！"));
    else
        photoList.append({{QLatin1String(kPhoto), path}});
    if (--pendingCompressions > 0)
        return;
    pendingCompressions = 0;
    if (photoOverlay)
        photoOverlay->stopAnimation();
    photoOverlay.clear();
    loadPic();
}

// Fits the picture to the scroll area's width and keeps its proportions: in an area 400 wide a
// 1500 x 1000 picture becomes 375 x 250. The product is taken in 64 bits, as large sides could
// overflow an int. An unreadable picture has no valid width, and the early return also avoids
// dividing by zero.
void MircroWebSiteAddCustomAppWidget::fitTile(ImageShowLabel *tile, const QSize &picture)
{
    if (picture.width() <= 0)
        return;
    const int width = qMax(50, ui->scrollArea->width() - 25);
    tile->setFixedSize(width, int(qint64(width) * picture.height() / picture.width()));
}

// Throws all tiles away and makes one for each photoList entry in the same order, which keeps
// positions in the two lists equal.
void MircroWebSiteAddCustomAppWidget::loadPic()
{
    for (QWidget *tile : qAsConst(tileList)) {
        ui->verticalLayout_photos->removeWidget(tile);
        // Out of the Tab chain at once: 提交 is placed after the new photos.
        tile->setFocusPolicy(Qt::NoFocus);
        // Deleted later and not at once, because this can run inside a signal of the very tile
        // being removed.
        tile->deleteLater();
    }
    tileList.clear();
    for (const QVariantMap &entry : qAsConst(photoList)) {
        auto *tile = new ImageShowLabel(this);
        // Inserted before the layout's last item, so that item stays at the end.
        ui->verticalLayout_photos->insertWidget(ui->verticalLayout_photos->count() - 1, tile);
        // After a removal the next photo can move up under the pointer. Further double clicks are
        // ignored for a second, so one burst of clicks doesn't remove several photos.
        connect(tile, &ImageShowLabel::doubleClick, this, [this, tile] {
            if (deleteGuard)
                return;
            deleteGuard = true;
            deletePhotoAgainLayout(tile);
            QTimer::singleShot(1000, this, [this] { deleteGuard = false; });
        });
        // The keyboard goes on as the shared rule has it: to the photo that
        // moved up, or to 选择 once none is left.
        removeTileByKeys(tile, [this, tile] { deletePhotoAgainLayout(tile); });
        const QString photo = jsonfields::text(entry.value(QLatin1String(kPhoto)));
        if (tile->isNetWorkPhotoAddress(photo)) {
            // The size of a picture from the network is known once it has loaded, so the tile is
            // fitted from the signal, connected before loading starts. A local file's size is read
            // directly in the other branch.
            connect(tile, &ImageShowLabel::backImgSize, this, [this, tile](const QSize &size) { fitTile(tile, size); });
            tile->setBackgroundImage(photo, false, 0);
        } else {
            tile->setBackgroundImage(photo, false, 0);
            fitTile(tile, QImageReader(photo).size());
        }
        tileList.append(tile);
    }
    // The photos are made after 提交: they come before it, in their order.
    confirmLastInTabChain(this, ui->submitButton);
}

// Finds the photo by its tile, since positions shift with each removal; a tile already taken out
// gives -1 and removes nothing. While files are still being processed photoList can be longer than
// tileList, but new entries are appended, so the positions of the tiles on show still match.
void MircroWebSiteAddCustomAppWidget::deletePhotoAgainLayout(QWidget *w)
{
    const int position = tileList.indexOf(w);
    if (position < 0)
        return;
    if (position < photoList.size())
        photoList.removeAt(position);
    loadPic();
}

void MircroWebSiteAddCustomAppWidget::submitData()
{
    if (saving)
        return;
    if (wordMode())
        uploadText();
    else
        uploadPhotos();
}

// The checks run before anything is uploaded, and each stops at the first problem.
void MircroWebSiteAddCustomAppWidget::uploadPhotos()
{
    const QString name = ui->lineEdit_name->text();
    if (photoList.isEmpty()) {
        warnAt(ui->choosePicButton, QStringLiteral("请至少选择一张图片"));
        return;
    }
    if (!microsite::appNameProblem(name).isEmpty()) {
        warnAt(ui->lineEdit_name, microsite::appNameProblem(name));
        return;
    }
    if (iconPicker->path().isEmpty()) {
        warnAt(ui->label_icon, QStringLiteral("请选择应用图标！"));
        return;
    }
    if (pendingCompressions > 0 || iconPicker->isBusy()) {
        showWarning(QStringLiteral("正在处理图片，请稍等！"));
        return;
    }
    QList<PhotosUploadObject::PhotosModel> list;
    PhotosUploadObject::PhotosModel icon;
    // The icon travels in the same batch as the pictures and is told apart by index -1. Two
    // pictures make the indexes -1, 0, 1.
    icon.index = -1;
    icon.path = iconPicker->path();
    list << icon;
    for (int i = 0; i < photoList.size(); ++i) {
        PhotosUploadObject::PhotosModel picture;
        picture.index = i;
        picture.path = jsonfields::text(photoList.at(i).value(QLatin1String(kPhoto)));
        list << picture;
    }
    saving = true;
    busyOverlay = QProgressIndicator::showWaitOverlay(this, true, QString());
    microsite::uploadPictures(
        this, list, QStringLiteral("8"),
        [this](const QList<PhotosUploadObject::PhotosModel> &done) { dealUrlData(done); },
        [this](const QList<PhotosUploadObject::PhotosModel> &done, const QList<int> &failed, const QString &reason) {
            uploadFailed(done, failed, reason);
        });
}

// The failed positions count within the list, where the icon comes first, and not within
// photoList: with a full batch, position 0 is the icon and position 2 has index 1, the second
// picture. Called for both modes; in text mode the batch is the icon alone.
void MircroWebSiteAddCustomAppWidget::uploadFailed(const QList<PhotosUploadObject::PhotosModel> &list,
                                                   const QList<int> &positions, const QString &reason)
{
    // What arrived is kept, so the next try sends only the rest.
    for (const PhotosUploadObject::PhotosModel &model : list) {
        if (model.url.isEmpty())
            continue;
        if (model.index < 0)
            iconPicker->setPath(model.url);
        else if (model.index < photoList.size())
            photoList[model.index].insert(QLatin1String(kPhoto), model.url);
    }
    // Released before the warning is shown, so the user can submit again.
    stopBusy();
    QStringList parts;
    QList<int> pictures;
    for (int position : positions) {
        if (position < list.size() && list.at(position).index < 0)
            parts << QStringLiteral("应用图标");
        else if (position < list.size())
            pictures << list.at(position).index;
    }
    if (!pictures.isEmpty())
        parts << microsite::picturePositions(pictures) + QStringLiteral("图片");
    showWarning(QStringLiteral("%1上传失败%2，应用未保存，请重新提交！")
                    .arg(parts.join(QStringLiteral("、")), microsite::refusalNote(reason)));
}

void MircroWebSiteAddCustomAppWidget::stopBusy()
{
    saving = false;
    if (busyOverlay)
        busyOverlay->stopAnimation();
    busyOverlay.clear();
}

// Rebuilds photoList from the uploaded addresses and sorts it by index, so the saved order doesn't
// depend on the order of the answers: results for 1 and then 0 are submitted as 0, 1. The
// resulting JSON is what showDefaultData() later recognises as pictures.
void MircroWebSiteAddCustomAppWidget::dealUrlData(QList<PhotosUploadObject::PhotosModel> list)
{
    photoList.clear();
    for (const PhotosUploadObject::PhotosModel &model : list) {
        if (model.index < 0)
            iconPicker->setPath(model.url);
        else
            photoList.append({{QLatin1String(kPhoto), model.url}, {QLatin1String(kSort), model.index}});
    }
    photoList = sortList(photoList);
    submitToService(BaseSqlObject().mapVectorToJson(photoList));
}

QList<QVariantMap> MircroWebSiteAddCustomAppWidget::sortList(QList<QVariantMap> list)
{
    // Stable, so entries with equal sort numbers keep their order.
    std::stable_sort(list.begin(), list.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return jsonfields::number(a.value(QLatin1String(kSort))) < jsonfields::number(b.value(QLatin1String(kSort)));
    });
    return list;
}

// The text is taken when the button is pressed and carried through the icon's upload to the post.
// Pictures still being processed don't hold it back, as they are not part of a text submit.
void MircroWebSiteAddCustomAppWidget::uploadText()
{
    const QString text = keptText(ui->textEdit);
    const QString name = ui->lineEdit_name->text();
    if (fieldrules::isBlank(text)) {
        warnAt(ui->textEdit, QStringLiteral("请填写应用内容"));
        return;
    }
    if (!microsite::appNameProblem(name).isEmpty()) {
        warnAt(ui->lineEdit_name, microsite::appNameProblem(name));
        return;
    }
    if (iconPicker->path().isEmpty()) {
        warnAt(ui->label_icon, QStringLiteral("请选择应用图标！"));
        return;
    }
    if (iconPicker->isBusy()) {
        showWarning(QStringLiteral("正在处理图片，请稍等！"));
        return;
    }
    PhotosUploadObject::PhotosModel icon;
    icon.index = -1;
    icon.path = iconPicker->path();
    saving = true;
    busyOverlay = QProgressIndicator::showWaitOverlay(this, true, QString());
    microsite::uploadPictures(
        this, {icon}, QStringLiteral("8"),
        [this, text](const QList<PhotosUploadObject::PhotosModel> &done) {
            // The batch held the icon alone, so the first entry is its uploaded address; it must
            // be stored before submitToService() reads the path.
            iconPicker->setPath(done.first().url);
            submitToService(text);
        },
        [this](const QList<PhotosUploadObject::PhotosModel> &done, const QList<int> &failed, const QString &reason) {
            uploadFailed(done, failed, reason);
        });
}

// Last step of both modes, run when the icon path is already the server's address. stopBusy() ends
// the upload phase, and the same saving flag is then handed to FormSender for the post.
void MircroWebSiteAddCustomAppWidget::submitToService(QString content)
{
    stopBusy();
    FormBody body;
    body.add(QStringLiteral("name"), ui->lineEdit_name->text())
        .add(QStringLiteral("photo"), iconPicker->path())
        .add(QStringLiteral("content"), content);
    // An app brought in to edit is modified as itself, never added again.
    const bool modify = record.id.isValid();
    // The id goes along when modifying, and the same test picks the path: a record with a valid id
    // is modified, one without is added.
    if (modify)
        body.add(QStringLiteral("id"), record.id);
    if (auto *sent = FormSender(this, &saving).post(modify ? api::mtore_CustomAppmodify : api::mtore_customappadd,
                                                   body))
        connect(sent, &NetRequestObjecet::loadSuccess, this, &MircroWebSiteAddCustomAppWidget::setSuccess);
}
