#include "HouseDetailDescribeEditWidget.h"

#include "widgets/media/HouseBookPhotos_Model.h"
#include "widgets/media/HouseDescribePhotoViews.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/PhotoCompression.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/BaseSqlObject.h"
#include "widgets/tags/AddTagWidget.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/kit/FormSender.h"
#include "widgets/kit/LatestRequest.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/media/PhotoShowWidget.h"
#include "widgets/kit/QProgressIndicator.h"
#include "widgets/media/ShowAdsWidget.h"
#include "widgets/tags/TagShowView.h"
#include "platform/AppPaths.h"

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

constexpr qint64 kDescribePhotoLimit = 153600;

QLabel *editorRowLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFixedWidth(90);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QString editorStartFolder()
{
    return AppPaths::pickerStartDir();
}

} // namespace

HouseDetailDescribeEditWidget::HouseDetailDescribeEditWidget(int kind, QWidget *parent)
    : QWidget(parent)
    , types(kind)
{
    setObjectName(QStringLiteral("HouseDetailDescribeEditWidget"));
    resize(900, 600);
    auto *panes = new QHBoxLayout(this);
    panes->setContentsMargins(0, 0, 0, 0);
    panes->setSpacing(0);

    auto *leftWidget = new QWidget(this);
    leftWidget->setObjectName(QStringLiteral("leftWidget"));
    leftWidget->setAttribute(Qt::WA_StyledBackground);
    leftWidget->setStyleSheet(QStringLiteral("QWidget#leftWidget{background:white;} QWidget{font:13px \"微软雅黑\";"
                                             "color: rgb(60, 60, 60);}"));
    auto *leftLayout = new QVBoxLayout(leftWidget);
    auto *scrollArea_2 = new QScrollArea(leftWidget);
    scrollArea_2->setFrameShape(QFrame::NoFrame);
    scrollArea_2->setWidgetResizable(true);
    scrollArea_2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *form = new QWidget(scrollArea_2);
    auto *formLayout = new QGridLayout(form);
    scrollArea_2->setWidget(form);

    auto *label_9 = editorRowLabel(QStringLiteral("房源标题 <span style=\"color:red\">* </span>"), form);
    label_9->setTextFormat(Qt::RichText);
    lineEdit_title = new QLineEdit(form);
    lineEdit_title->setObjectName(QStringLiteral("lineEdit_title"));
    lineEdit_title->setPlaceholderText(QStringLiteral("请输入房源标题"));
    lineEdit_title->setContextMenuPolicy(Qt::NoContextMenu);
    lineEdit_title->setMinimumHeight(35);
    lineEdit_title->setStyleSheet(QStringLiteral("border:1px solid rgb(221, 221, 221);"));
    formLayout->addWidget(label_9, 0, 0);
    formLayout->addWidget(lineEdit_title, 0, 1);

    auto *labelColumn = new QVBoxLayout;
    labelColumn->addWidget(editorRowLabel(QStringLiteral("房源介绍： "), form));
    tag_pushButton = new QPushButton(form);
    tag_pushButton->setObjectName(QStringLiteral("tag_pushButton"));
    tag_pushButton->setFixedSize(60, 24);
    tag_pushButton->setCursor(Qt::PointingHandCursor);
    tag_pushButton->setStyleSheet(QStringLiteral("QPushButton{border:0px;image:url(:/res/add_biaoq.png);}"
                                                 "QPushButton:hover{image:url(:/res/add_biaoq_light.png);}"));
    labelColumn->addWidget(tag_pushButton, 0, Qt::AlignRight);
    labelColumn->addStretch();
    formLayout->addLayout(labelColumn, 1, 0);
    widget_remark = new QWidget(form);
    widget_remark->setObjectName(QStringLiteral("widget_remark"));
    widget_remark->setAttribute(Qt::WA_StyledBackground);
    widget_remark->setStyleSheet(QStringLiteral("QWidget#widget_remark{border:1px solid rgb(221, 221, 221);}"));
    widget_remark->setMinimumHeight(180);
    auto *remarkLayout = new QVBoxLayout(widget_remark);
    textEdit_des = new QTextEdit(widget_remark);
    textEdit_des->setObjectName(QStringLiteral("textEdit_des"));
    textEdit_des->setAcceptRichText(false);
    textEdit_des->setPlaceholderText(QStringLiteral("小区介绍  户型介绍  交通出行  核心卖点"));
    textEdit_des->setContextMenuPolicy(Qt::NoContextMenu);
    textEdit_des->setStyleSheet(QStringLiteral("border:0px;"));
    tagShowView = new TagShowView(widget_remark);
    remarkLayout->addWidget(textEdit_des, 1);
    remarkLayout->addWidget(tagShowView);
    formLayout->addWidget(widget_remark, 1, 1);

    formLayout->addWidget(editorRowLabel(QStringLiteral("房源图片："), form), 2, 0);
    widget_photos = new ShowAdsWidget(form);
    widget_photos->setObjectName(QStringLiteral("widget_photos"));
    widget_photos->setMinimumHeight(80);
    formLayout->addWidget(widget_photos, 2, 1);

    widget_vr = new QWidget(form);
    widget_vr->setFixedHeight(40);
    auto *vrRow = new QHBoxLayout(widget_vr);
    vrRow->addWidget(editorRowLabel(QStringLiteral("720°全景："), widget_vr));
    lineEdit_vr = new QLineEdit(widget_vr);
    lineEdit_vr->setPlaceholderText(QStringLiteral("复制720°全景看房网址粘贴此处"));
    lineEdit_vr->setContextMenuPolicy(Qt::NoContextMenu);
    vrRow->addWidget(lineEdit_vr, 1);
    pushButton_tutorial = new QPushButton(QStringLiteral("教程>"), widget_vr);
    pushButton_tutorial->setObjectName(QStringLiteral("pushButton_tutorial"));
    pushButton_tutorial->setStyleSheet(QStringLiteral("border:0px;color: rgb(12, 147, 240);"));
    vrRow->addWidget(pushButton_tutorial);
    formLayout->addWidget(widget_vr, 3, 0, 1, 2);
    widget_vr->hide();
    formLayout->setRowStretch(4, 1);
    leftLayout->addWidget(scrollArea_2, 1);
    submitButton = new QPushButton(QStringLiteral("提交"), leftWidget);
    submitButton->setObjectName(QStringLiteral("submitButton"));
    submitButton->setFixedHeight(40);
    submitButton->setMaximumWidth(210);
    submitButton->setMinimumWidth(210);
    submitButton->setCursor(Qt::PointingHandCursor);
    submitButton->setStyleSheet(QStringLiteral("color:white;font-size:16px;background-color: rgb(12, 145, 235);"
                                               "border-radius:20px;"));
    leftLayout->addWidget(submitButton, 0, Qt::AlignHCenter);
    panes->addWidget(leftWidget, 580);

    rightWidget = new QWidget(this);
    rightWidget->setObjectName(QStringLiteral("rightWidget"));
    rightWidget->setAttribute(Qt::WA_StyledBackground);
    rightWidget->setStyleSheet(QStringLiteral("QWidget#rightWidget{background-color: rgb(248, 251, 253);}"));
    auto *rightLayout = new QVBoxLayout(rightWidget);
    auto *titleRow = new QHBoxLayout;
    label_photoTitle = new QLabel(QStringLiteral("房源图片"), rightWidget);
    label_photoTitle->setObjectName(QStringLiteral("label_photoTitle"));
    label_photoTitle->setStyleSheet(QStringLiteral("font:14px \"微软雅黑\";color: rgb(80, 80, 80);"));
    label_photoTitle->setMinimumHeight(40);
    choosePicButton = new QPushButton(QStringLiteral("上传"), rightWidget);
    choosePicButton->setObjectName(QStringLiteral("choosePicButton"));
    choosePicButton->setMinimumSize(60, 25);
    choosePicButton->setCursor(Qt::PointingHandCursor);
    choosePicButton->setStyleSheet(QStringLiteral("color:white;font-size:14px;background-color: rgb(12, 145, 235);border:0px;"));
    titleRow->addWidget(label_photoTitle, 1);
    titleRow->addWidget(choosePicButton);
    rightLayout->addLayout(titleRow);
    auto *line = new QFrame(rightWidget);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color: rgb(181, 181, 181);"));
    rightLayout->addWidget(line);
    stackedWidget_pic = new QStackedWidget(rightWidget);
    auto *scrollArea = new QScrollArea;
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *gridHolder = new QWidget(scrollArea);
    auto *holderLayout = new QVBoxLayout(gridHolder);
    gridLayout_pic = new QGridLayout;
    gridLayout_pic->setHorizontalSpacing(5);
    gridLayout_pic->setVerticalSpacing(0);
    holderLayout->addLayout(gridLayout_pic);
    holderLayout->addStretch();
    scrollArea->setWidget(gridHolder);
    stackedWidget_pic->addWidget(scrollArea);
    auto *page_2 = new QWidget;
    auto *emptyLayout = new QVBoxLayout(page_2);
    auto *label_photo = new ImageShowLabel(page_2);
    label_photo->setFixedSize(150, 112);
    label_photo->setCursor(Qt::PointingHandCursor);
    label_photo->setStyleSheet(QStringLiteral("border:3px solid rgb(12, 143, 234);"));
    label_photo->setBackgroundImage(QStringLiteral(":/res/moren.png"));
    auto *emptyText = new QLineEdit(QStringLiteral("暂无图片"), page_2);
    emptyText->setObjectName(QStringLiteral("lineEdit"));
    emptyText->setReadOnly(true);
    emptyText->setAlignment(Qt::AlignCenter);
    emptyText->setStyleSheet(QStringLiteral("border:0px;font-size:14px;color: rgb(80, 80, 80);background:transparent;"));
    emptyLayout->addStretch();
    emptyLayout->addWidget(label_photo, 0, Qt::AlignHCenter);
    emptyLayout->addWidget(emptyText);
    emptyLayout->addStretch();
    stackedWidget_pic->addWidget(page_2);
    stackedWidget_pic->setCurrentIndex(0);
    rightLayout->addWidget(stackedWidget_pic, 1);
    panes->addWidget(rightWidget, 325);

    connect(tagShowView, &TagShowView::heightChange, this,
            [this](int height) { widget_remark->setMinimumHeight(height + 100); });
    connect(tag_pushButton, &QPushButton::clicked, this, &HouseDetailDescribeEditWidget::deal_addTag);
    connect(pushButton_tutorial, &QPushButton::clicked, this, &HouseDetailDescribeEditWidget::showQuanJinTutorial);
    connect(choosePicButton, &QPushButton::clicked, this, &HouseDetailDescribeEditWidget::choosePic);
    connect(label_photo, &ImageShowLabel::clickLabel, this, &HouseDetailDescribeEditWidget::choosePic);
    connect(submitButton, &QPushButton::clicked, this, &HouseDetailDescribeEditWidget::submitPhoto);
}

void HouseDetailDescribeEditWidget::setHouseData(const HouseMessage_DataSqlTable::HouseMessageData &house)
{
    houseData = house;
    houseId = house.id;
    lineEdit_title->setText(house.title);
    textEdit_des->setPlainText(house.describes);
    tagShowView->setTags(house.tags);
    lineEdit_vr->setText(house.quanjing);
    downloadHousePic();
}

void HouseDetailDescribeEditWidget::stopOverlay(QPointer<QProgressIndicator> &overlay)
{
    if (overlay)
        overlay->stopAnimation();
    overlay = nullptr;
}

void HouseDetailDescribeEditWidget::downloadHousePic()
{
    rightOverlay = QProgressIndicator::showWaitOverlay(rightWidget, true, QString());
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadFinish, this, [this, request] {
        if (pending == 0)
            stopOverlay(rightOverlay);
        request->deleteLater();
    });
    connect(request, &NetRequestObjecet::loadSuccess, this, &HouseDetailDescribeEditWidget::dealHousePhotosData);
    request->download(api::fd_photonavigation, FormBody().add(QStringLiteral("itemid"), houseId));
}

void HouseDetailDescribeEditWidget::dealHousePhotosData(const QJsonValue &value)
{
    // A reply without the list of categories is no photo list: taken as an
    // empty one, the next save would wipe the listing's photos.
    if (!value.isObject() || !value.toObject().value(QStringLiteral("data")).isArray()) {
        showWarning(QStringLiteral("房源图片加载失败，请稍后重试！"));
        return;
    }
    auto *model = new HouseBookPhotos_Model(value, this);
    photos.clear();
    for (const HouseBookPhotos_Model::Category &category : model->categories()) {
        for (const HouseBookPhotos_Model::Entry &entry : category.content) {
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
    photosLoaded = true;
    refreshPhotoGrid();
    refreshDescribePhotos();
}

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

void HouseDetailDescribeEditWidget::refreshPhotoGrid()
{
    label_photoTitle->setText(QStringLiteral("房源图片：%1/30张").arg(photos.size()));
    stackedWidget_pic->setCurrentIndex(photos.isEmpty() ? 1 : 0);
    for (HouseDescribeChoosePhotoView *tile : qAsConst(chooseTiles)) {
        gridLayout_pic->removeWidget(tile);
        tile->deleteLater();
    }
    chooseTiles.clear();
    for (QWidget *filler : qAsConst(gridFillers)) {
        gridLayout_pic->removeWidget(filler);
        filler->deleteLater();
    }
    gridFillers.clear();
    for (int i = 0; i < photos.size(); ++i) {
        auto *tile = new HouseDescribeChoosePhotoView(this);
        gridLayout_pic->addWidget(tile, i / 2, i % 2);
        tile->setPhotoUrl(photos.at(i).url);
        tile->setTitle(photos.at(i).title);
        tile->setChosen(photos.at(i).chosen);
        connect(tile, &HouseDescribeChoosePhotoView::clickItem, this, [this, i](HouseDescribeChoosePhotoView *item) {
            item->setChosen(!item->isChosen());
            if (i >= photos.size())
                return;
            photos[i].chosen = !photos[i].chosen;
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
    if (photos.size() == 1) {
        auto *filler = new QWidget(this);
        gridLayout_pic->addWidget(filler, 0, 1);
        gridFillers << filler;
    }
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

int HouseDetailDescribeEditWidget::indexOfPhoto(const DescribePhotoItem &item) const
{
    for (int i = 0; i < photos.size(); ++i) {
        if (photos.at(i).title == item.title && photos.at(i).url == item.url)
            return i;
    }
    return -1;
}

void HouseDetailDescribeEditWidget::refreshDescribePhotos()
{
    QList<DescribePhotoItem> chosen = chosenPhotos();
    const bool haveCover = std::any_of(chosen.begin(), chosen.end(), [](const DescribePhotoItem &i) { return i.frist; });
    if (!chosen.isEmpty() && !haveCover) {
        const int at = indexOfPhoto(chosen.first());
        if (at >= 0)
            photos[at].frist = true;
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
        auto *item = new HouseDescribeItemListView(widget_photos);
        item->setPhoto(chosen.at(i).url, 85, 60);
        item->setCoverShown(chosen.at(i).frist);
        connect(item, &HouseDescribeItemListView::coverSetClick, this, [this, i] { coverSet(i); });
        items << item;
    }
    widget_photos->setItemSpacing(10);
    widget_photos->setAds(items, 5, 2);
}

void HouseDetailDescribeEditWidget::coverSet(int index)
{
    const QList<DescribePhotoItem> chosen = chosenPhotos();
    if (index < 0 || index >= chosen.size())
        return;
    const int at = indexOfPhoto(chosen.at(index));
    if (at < 0)
        return;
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
    const QStringList files = QFileDialog::getOpenFileNames(this, tr("选取图片"), editorStartFolder(),
                                                            tr("Image Files(*.jpg *.png)"));
    addLocalFiles(files);
}

void HouseDetailDescribeEditWidget::addLocalFiles(const QStringList &files)
{
    if (files.isEmpty())
        return;
    if (!rightOverlay)
        rightOverlay = QProgressIndicator::showWaitOverlay(rightWidget, true, QString());
    for (const QString &file : files) {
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

void HouseDetailDescribeEditWidget::compressionResult(const QString &address, const QVariant &value)
{
    DescribePhotoItem item;
    item.title = value.toMap().value(QStringLiteral("name")).toString();
    item.url = address;
    photos << item;
    --pending;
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
    const QStringList dictionary = types == 0 ? table.getSaleTagList(row) : table.getRentTagList(row);
    auto *picker = new AddTagWidget(this);
    picker->setTitle(QStringLiteral("选择标签"));
    picker->setTagList(dictionary, tagShowView->getTags(), 5);
    connect(picker, &AddTagWidget::backChooseValue, this, [this](const QStringList &list) { tagShowView->setTags(list); });
    picker->show();
}

void HouseDetailDescribeEditWidget::showQuanJinTutorial()
{
    // Titled after the picture is set: one picture never pages, so the
    // counter's title never replaces this one.
    PhotoShowWidget::showPhotos(QStringList{QStringLiteral("://res/vr_tutorial.jpg")}, 0)
        ->setWindowTitle(QStringLiteral("720°全景地址获取教程"));
}

void HouseDetailDescribeEditWidget::submitPhoto()
{
    if (saving)
        return;
    if (lineEdit_title->text().isEmpty()) {
        showWarning(QStringLiteral("请填写描述标题！"));
        return;
    }
    if (pending > 0) {
        showWarning(QStringLiteral("正在处理图片请稍等！"));
        return;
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
    saving = true;
    wholeOverlay = QProgressIndicator::showWaitOverlay(this, true, QString());
    auto *upload = new PhotosUploadObject(this);
    connect(upload, &PhotosUploadObject::photosUpFinish, this,
            [this, upload](const QList<PhotosUploadObject::PhotosModel> &done) {
                const QList<int> failed = upload->failedPositions();
                upload->deleteLater();
                if (!failed.isEmpty()) {
                    // A photo that did not arrive would be saved with no
                    // address: save nothing and keep the editor as it is.
                    stopOverlay(wholeOverlay);
                    saving = false;
                    showWarning(QStringLiteral("有%1张图片上传失败，请检查网络后重新提交！").arg(failed.size()));
                    return;
                }
                submitDescription(done);
            });
    upload->uploadPhotos(api::app_upphoto, list, {{QStringLiteral("type"), QStringLiteral("2")}});
}

QString HouseDetailDescribeEditWidget::describesPictureJson(const QList<PhotosUploadObject::PhotosModel> &list)
{
    QJsonArray array;
    for (const PhotosUploadObject::PhotosModel &model : list) {
        if (model.chosen)
            array.append(QJsonObject{{"frist", model.frist}, {"url", model.url}});
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

void HouseDetailDescribeEditWidget::submitDescription(const QList<PhotosUploadObject::PhotosModel> &list)
{
    QStringList titles;
    QStringList urls;
    for (const PhotosUploadObject::PhotosModel &model : list) {
        titles << model.title;
        urls << model.url;
    }
    FormBody body;
    body.add(QStringLiteral("types"), types)
        .add(QStringLiteral("id"), houseId)
        .add(QStringLiteral("title"), lineEdit_title->text())
        .add(QStringLiteral("describes"), textEdit_des->toPlainText())
        .add(QStringLiteral("describespicture"), describesPictureJson(list))
        .add(QStringLiteral("quanjing"), lineEdit_vr->text())
        .add(QStringLiteral("purl"), urls.join(QLatin1Char(',')))
        .add(QStringLiteral("ptitle"), titles.join(QLatin1Char(',')))
        .add(QStringLiteral("tags"), tagShowView->getTags().join(QLatin1Char(',')));
    // The page's flag stays set until the listing has been read back, so it
    // is not FormSender's; the page's own cover is up since the uploads.
    auto *request = FormSender(this).once().coverOn(nullptr).post(api::app_housebookeditdes, body);
    if (!request)
        return;   // the same save is out and ends the page's wait itself
    connect(request, &NetRequestObjecet::loadFail, this, [this] {
        stopOverlay(wholeOverlay);
        saving = false;
    });
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
        auto *sync = new BaseSqlObject(this);
        connect(sync, &BaseSqlObject::loadDataFinish, this, [this, sync](int type) {
            stopOverlay(wholeOverlay);
            saving = false;
            sync->deleteLater();
            if (type == 1)
                emit editSuccess();
        });
        sync->download_house(true, false);
    });
}
