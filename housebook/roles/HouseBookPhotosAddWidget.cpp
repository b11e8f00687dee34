#include "housebook/roles/HouseBookPhotosAddWidget.h"
#include "core/JsonFields.h"
#include "widgets/media/PictureChoice.h"

#include "ui_HouseBookPhotosAddWidget.h"

#include "core/ApiPaths.h"
#include "core/ConfigStore.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/FormSender.h"
#include "housebook/roles/HouseBookPhotoEditItemView.h"
#include "storage/BaseSqlObject.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/media/PhotoCompressionPool.h"
#include "widgets/requests/QProgressIndicator.h"
#include "platform/AppPaths.h"

#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPushButton>
#include <QThread>
#include <QTimer>

namespace {

constexpr qint64 kSurveyPhotoLimit = 153600;
const char kFirstNoticeKey[] = "first_notice_add_photos_way";

struct RoomType
{
    int type;
    const char *button;
    const char *name;
    const char *icon;
    const char *colour;
};

// In the order of the toolbar: floor plan first, other last.
const RoomType kRoomTypes[] = {
    {1, "pushButton_huType", "户型图", "://res/house_photo_hutype.png", "0, 177, 255"},
    {2, "pushButton_kitchen", "厨房图", "://res/house_photo_kitchen.png", "73, 200, 166"},
    {3, "pushButton_keTing", "客厅图", "://res/house_photo_keting.png", "160, 96, 188"},
    {4, "pushButton_woShi", "卧室图", "://res/house_photo_woshi.png", "249, 147, 63"},
    {5, "pushButton_weiShengJian", "卫生间", "://res/house_photo_weishenjian.png", "249, 66, 131"},
    {6, "pushButton_shiWai", "室外图", "://res/house_photo_shiwai.png", "253, 184, 0"},
    {0, "pushButton_other", "其他", "://res/house_photo_other.png", "76, 168, 18"},
};

const RoomType *roomType(int type)
{
    for (const RoomType &room : kRoomTypes) {
        if (room.type == type)
            return &room;
    }
    return nullptr;
}

QString outlineStyle(const RoomType &room)
{
    return QStringLiteral("border:1px solid rgb(%1);background-color: rgb(255, 255, 255);color: rgb(%1);"
                          "padding:0px 0px 1px 0px;")
        .arg(QLatin1String(room.colour));
}

QString filledStyle(const RoomType &room)
{
    return QStringLiteral("border:0px;background-color: rgb(%1);color: rgb(255, 255, 255);padding:0px 0px 1px 0px;")
        .arg(QLatin1String(room.colour));
}

} // namespace

HouseBookPhotosAddWidget::HouseBookPhotosAddWidget(RecordId itemid, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HouseBookPhotosAddWidget)
    , itemid(itemid)
    , pool(new PhotoCompressionPool(this, QThread::idealThreadCount()))
{
    ui->setupUi(this);
    ui->label_tip->hide();
    for (const RoomType &room : kRoomTypes) {
        auto *button = findChild<QPushButton *>(QLatin1String(room.button));
        const int type = room.type;
        connect(button, &QPushButton::released, this, [this, type] {
            const QPixmap icon = getPhoto(type, true);
            setCursor(QCursor(icon, icon.width() / 2, icon.height() / 2));
        });
    }
    connect(ui->pushButton_add, &QPushButton::clicked, this, &HouseBookPhotosAddWidget::choosePhotos);
    connect(ui->pushButton_submit, &QPushButton::clicked, this, &HouseBookPhotosAddWidget::submitData);
    connect(ui->pushButton_ask, &QPushButton::clicked, this, [] {
        showTip(QStringLiteral("选中标签后单击图片给图片添加标签，添加标签结束后鼠标右键单击结束添加"));
    });
    connect(pool, &PhotoCompressionPool::compressed, this, &HouseBookPhotosAddWidget::compressionResult);
}

HouseBookPhotosAddWidget::~HouseBookPhotosAddWidget()
{
    // Running compressions stop and their results are dropped.
    pool->stop();
    delete ui;
}

void HouseBookPhotosAddWidget::downloadPhotosStandardData()
{
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadFail, this, [this, request](int code) {
        showRequestFailureOn(this, requestFailureReason(code, request->lastMessage()));
    });
    connect(request, &NetRequestObjecet::loadSuccess, this, &HouseBookPhotosAddWidget::dealPhotosStandardData);
    request->download(api::fd_getfendanguize, QByteArray());
}

void HouseBookPhotosAddWidget::dealPhotosStandardData(QJsonValue value)
{
    static const char *const lines[] = {nullptr, "户型图:至少%1张", "厨房图:至少%1张", "客厅图:至少%1张",
                                        "卧室图:至少%1张", "卫生间:至少%1张", "室外图:至少%1张"};
    QStringList found;
    const QJsonObject survey = jsonfields::record(value.toObject().value(QStringLiteral("shikanren")));
    for (const QJsonValue &rule : jsonfields::list(survey.value(QStringLiteral("shikancontent")))) {
        const QJsonObject o = rule.toObject();
        const int type = jsonfields::number(o.value(QStringLiteral("type")));
        if (jsonfields::flag(o.value(QStringLiteral("choose"))) && type >= 1 && type <= 6)
            found << QString::fromUtf8(lines[type]).arg(jsonfields::number(o.value(QStringLiteral("count"))));
    }
    if (found.isEmpty()) {
        ui->label_tip->hide();
        return;
    }
    ui->label_tip->setText(QStringLiteral("实勘标准：%1").arg(found.join(QStringLiteral("；"))));
    ui->label_tip->show();
}

void HouseBookPhotosAddWidget::setPhotoList(const QList<HouseBookPhotos_Model::TypeData> &list)
{
    for (const HouseBookPhotos_Model::Category &group : list) {
        if (group.type == 7)
            continue;   // the listing video is kept apart
        for (const HouseBookPhotos_Model::Entry &photo : group.content) {
            entries << QVariantMap{{QStringLiteral("title"), photo.title},
                                   {QStringLiteral("url"), photo.photo},
                                   {QStringLiteral("tag"), group.type}};
        }
    }
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &HouseBookPhotosAddWidget::loadPic);
    connect(timer, &QTimer::timeout, timer, &QObject::deleteLater);
    timer->start(30);
    if (readConfig(QLatin1String(kFirstNoticeKey)) != QLatin1String("no")) {
        auto *alert = new AlertWidget(this);
        alert->setSureText(QStringLiteral("不再提醒"));
        alert->setCancelText(QStringLiteral("我知道了"));
        connect(alert, &AlertWidget::sureClick, this,
                [] { writeConfig(QLatin1String(kFirstNoticeKey), QStringLiteral("no")); });
        alert->showMessage(QStringLiteral("选中标签后单击下方图片，给图片添加标签，添加完成后点击提交完成添加。"), 2, 1);
    }
}

void HouseBookPhotosAddWidget::downloadPhotoList()
{
    auto *request = FormSender(this).post(api::fd_photonavigation, FormBody().add(QStringLiteral("itemid"), itemid));
    connect(request, &NetRequestObjecet::loadSuccess, this, [this](const QJsonValue &value) {
        HouseBookPhotos_Model model(value);
        setPhotoList(model.categories());
    });
}

QPixmap HouseBookPhotosAddWidget::getPhoto(int type, bool click)
{
    if (click) {
        stamp = type;
        for (const RoomType &room : kRoomTypes)
            findChild<QPushButton *>(QLatin1String(room.button))->setStyleSheet(outlineStyle(room));
        if (const RoomType *room = roomType(type))
            findChild<QPushButton *>(QLatin1String(room->button))->setStyleSheet(filledStyle(*room));
    }
    const RoomType *room = roomType(type);
    return room ? QPixmap(QLatin1String(room->icon)) : QPixmap();
}

void HouseBookPhotosAddWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::RightButton) {
        stamp = -1;
        setCursor(Qt::ArrowCursor);
    }
    QWidget::mousePressEvent(event);
}

QString HouseBookPhotosAddWidget::captionOf(const QString &path)
{
    QStringList parts = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1).split(QLatin1Char('.'));
    if (parts.size() > 1)
        parts.removeLast();
    return parts.join(QLatin1Char('.')).left(8);
}

void HouseBookPhotosAddWidget::choosePhotos()
{
    addPhotoFiles(choosePictures(QFileDialog::getOpenFileNames(this, tr("选取证件图片"),
                                                AppPaths::pickerStartDir(),
                                                tr("图片文件(*.jpg *.png)"))));
}

void HouseBookPhotosAddWidget::addPhotoFiles(const QStringList &files)
{
    if (files.isEmpty())
        return;
    if (!compressionOverlay)
        compressionOverlay = QProgressIndicator::showWaitOverlay(ui->scrollArea, true, QStringLiteral("图片压缩处理中..."));
    for (const QString &file : files) {
        ++pending;
        pool->compress(file, QVariantMap{{QStringLiteral("title"), captionOf(file)}, {QStringLiteral("tag"), 0}},
                       kSurveyPhotoLimit, 1.0);
    }
}

void HouseBookPhotosAddWidget::compressionResult(QString path, QVariant value)
{
    if (!path.isEmpty()) {
        QVariantMap entry = value.toMap();
        entry.insert(QStringLiteral("url"), path);
        entries << entry;
    }
    if (--pending <= 0) {
        pending = 0;
        if (compressionOverlay)
            compressionOverlay->stopAnimation();
        compressionOverlay.clear();
        loadPic();
    }
}

void HouseBookPhotosAddWidget::placeTiles()
{
    for (int i = 0; i < tiles.size(); ++i)
        ui->gridLayout_content->addWidget(tiles.at(i), (i + 1) / 4, (i + 1) % 4);
}

void HouseBookPhotosAddWidget::loadPic()
{
    for (HouseBookPhotoEditItemView *tile : qAsConst(tiles)) {
        ui->gridLayout_content->removeWidget(tile);
        tile->deleteLater();
    }
    tiles.clear();
    for (const QVariantMap &entry : qAsConst(entries)) {
        auto *tile = new HouseBookPhotoEditItemView(this);
        tile->setObjectName(QStringLiteral("surveyPhotoTile"));
        tiles << tile;
        tile->setPhotoUrl(entry.value(QStringLiteral("url")).toString());
        tile->setTitle(entry.value(QStringLiteral("title")).toString());
        tile->setTagPixmap(getPhoto(jsonfields::number(entry.value(QStringLiteral("tag")))));
        connect(tile, &HouseBookPhotoEditItemView::deleteItem, this, [this, tile] { deletePhotoAgainLayout(tile); });
        connect(tile, &HouseBookPhotoEditItemView::clickItem, this, [this, tile] { stampTile(tile); });
        connect(tile, &HouseBookPhotoEditItemView::titleChange, this,
                [this, tile](const QString &text) { captionTile(tile, text); });
    }
    placeTiles();
    updateChooseNum();
}

void HouseBookPhotosAddWidget::stampTile(HouseBookPhotoEditItemView *tile)
{
    const int position = tiles.indexOf(tile);
    if (stamp < 0 || position < 0 || position >= entries.size())
        return;
    entries[position].insert(QStringLiteral("tag"), stamp);
    tile->setTagPixmap(getPhoto(stamp));
    updateChooseNum();
}

void HouseBookPhotosAddWidget::captionTile(HouseBookPhotoEditItemView *tile, const QString &text)
{
    const int position = tiles.indexOf(tile);
    if (position >= 0 && position < entries.size())
        entries[position].insert(QStringLiteral("title"), text);
}

void HouseBookPhotosAddWidget::deletePhotoAgainLayout(QWidget *w)
{
    const int position = tiles.indexOf(static_cast<HouseBookPhotoEditItemView *>(w));
    if (position < 0)
        return;
    if (position < entries.size())
        entries.removeAt(position);
    for (HouseBookPhotoEditItemView *tile : qAsConst(tiles))
        ui->gridLayout_content->removeWidget(tile);
    tiles.removeAt(position);
    w->deleteLater();
    placeTiles();
    updateChooseNum();
}

void HouseBookPhotosAddWidget::updateChooseNum()
{
    QHash<int, int> counts;
    for (const QVariantMap &entry : qAsConst(entries))
        ++counts[jsonfields::number(entry.value(QStringLiteral("tag")))];
    for (const RoomType &room : kRoomTypes) {
        findChild<QPushButton *>(QLatin1String(room.button))
            ->setText(QStringLiteral("%1(%2)").arg(QString::fromUtf8(room.name)).arg(counts.value(room.type)));
    }
}

void HouseBookPhotosAddWidget::submitData()
{
    if (submitting)
        return;
    if (entries.isEmpty()) {
        warnAt(ui->pushButton_add, QStringLiteral("请至少选择一张图片"));
        return;
    }
    if (pending > 0) {
        showWarning(QStringLiteral("正在处理图片，请稍等！"));
        return;
    }
    if (entries.size() > kMaxPhotos) {
        showWarning(QStringLiteral("图片上传最多40张！"));
        return;
    }
    QList<PhotosUploadObject::PhotosModel> list;
    for (const QVariantMap &entry : qAsConst(entries)) {
        PhotosUploadObject::PhotosModel model;
        model.path = entry.value(QStringLiteral("url")).toString();
        list << model;
    }
    submitting = true;
    submitOverlay = QProgressIndicator::showWaitOverlay(this, true, QString());
    auto *uploader = new PhotosUploadObject(this);
    connect(uploader, &PhotosUploadObject::photosUpFinish, this, [this, uploader](QList<PhotosUploadObject::PhotosModel> result) {
        uploader->deleteLater();
        submitUrlData(result);
    });
    uploader->uploadPhotos(api::app_upphoto, list, {{QStringLiteral("type"), QStringLiteral("10")}});
}

QVariantMap HouseBookPhotosAddWidget::getBaseMap(QString path)
{
    for (const QVariantMap &entry : qAsConst(entries)) {
        if (entry.value(QStringLiteral("url")).toString() == path)
            return entry;
    }
    return QVariantMap();
}

void HouseBookPhotosAddWidget::submitUrlData(QList<PhotosUploadObject::PhotosModel> list)
{
    // Photos that arrived keep their address from now on, so another try
    // does not send them again.
    // The list comes back in the order of the entries; the same file picked
    // twice is still two photos.
    bool complete = list.size() == entries.size();
    for (int i = 0; i < list.size() && i < entries.size(); ++i) {
        if (list.at(i).url.isEmpty())
            complete = false;
        else
            entries[i].insert(QStringLiteral("url"), list.at(i).url);
    }
    if (complete) {
        for (const QVariantMap &entry : qAsConst(entries)) {
            if (entry.value(QStringLiteral("url")).toString().isEmpty())
                complete = false;
        }
    }
    if (!complete) {
        submitting = false;
        if (submitOverlay)
            submitOverlay->stopAnimation();
        showWarning(QStringLiteral("图片上传失败，请检查网络后重新提交！"));
        return;
    }
    QJsonArray groups;
    for (const QVariantMap &group : dealDataList())
        groups.append(QJsonObject::fromVariantMap(group));
    const QString content = QString::fromUtf8(QJsonDocument(groups).toJson(QJsonDocument::Compact));
    // The page's cover and flag are up since the uploads began.
    auto *request = FormSender(this).once().coverOn(nullptr).post(
        api::fd_hbpictureadd, FormBody().add(QStringLiteral("itemid"), itemid).add(QStringLiteral("content"), content));
    if (!request)
        return;   // the same photos are out and end the page's wait themselves
    connect(request, &NetRequestObjecet::loadFinish, this, [this] {
        submitting = false;
        if (submitOverlay)
            submitOverlay->stopAnimation();
    });
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
        BaseSqlObject::syncInBackground();
        emit addSuccess();
    });
}

QList<QVariantMap> HouseBookPhotosAddWidget::dealDataList()
{
    QList<int> order;
    for (const QVariantMap &entry : qAsConst(entries)) {
        const int tag = jsonfields::number(entry.value(QStringLiteral("tag")));
        if (tag >= 0 && !order.contains(tag))
            order << tag;
    }
    QList<QVariantMap> groups;
    for (int tag : qAsConst(order)) {
        QVariantList photos;
        for (const QVariantMap &entry : qAsConst(entries)) {
            if (jsonfields::number(entry.value(QStringLiteral("tag"))) == tag)
                photos << QVariantMap{{QStringLiteral("title"), entry.value(QStringLiteral("title"))},
                                      {QStringLiteral("url"), entry.value(QStringLiteral("url"))}};
        }
        groups << QVariantMap{{QStringLiteral("type"), tag}, {QStringLiteral("photo"), photos}};
    }
    return groups;
}
