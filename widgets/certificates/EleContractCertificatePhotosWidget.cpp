#include "widgets/certificates/EleContractCertificatePhotosWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/certificates/AddElectronicCertificatePhotosWidget.h"
#include "widgets/certificates/AddMoreEleContractCertificationPhotosWidget.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/kit/CommonAddWidget.h"
#include "widgets/kit/FormSender.h"
#include "widgets/kit/LatestRequest.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/media/NetPhotoLoadWidget.h"
#include "widgets/media/NewHouseAlbumBasePhotoView.h"
#include "widgets/media/PhotoShowWidget.h"
#include "widgets/media/PrivatePictureFolder.h"
#include "widgets/kit/QProgressIndicator.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Seven type buttons a row, four tiles a row.
constexpr int typeColumns = 7;
constexpr int tileColumns = 4;

QString certificateText(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

int certificateNumber(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isDouble() ? value.toInt() : 0;
}

} // namespace

EleContractCertificatePhotosWidget::EleContractCertificatePhotosWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EleContractCertificatePhotosWidget"));
    resize(920, 586);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#EleContractCertificatePhotosWidget{background:white;}"
                                 "QRadioButton{font:13px \"微软雅黑\";color:rgb(80,80,80);padding:4px 8px;}"
                                 "QRadioButton::indicator{width:0px;height:0px;border:0px;image:none;}"
                                 "QRadioButton:checked,QRadioButton:hover:!checked{background-color:rgb(12,147,240);"
                                 "color:white;font-weight:bold;}"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 0, 10, 10);
    column->setSpacing(0);

    auto *top = new QWidget(this);
    top->setMinimumHeight(45);
    auto *topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 5, 0, 5);
    auto *caption = new QLabel(QStringLiteral("证件类型："), top);
    caption->setStyleSheet(QStringLiteral("font:bold 14px \"微软雅黑\";color:rgb(60,60,60);"));
    topRow->addWidget(caption, 0, Qt::AlignTop);
    widget_types = new QWidget(top);
    widget_types->setObjectName(QStringLiteral("widget_types"));
    gridLayout_item = new QGridLayout(widget_types);
    gridLayout_item->setObjectName(QStringLiteral("gridLayout_item"));
    gridLayout_item->setContentsMargins(0, 0, 0, 0);
    gridLayout_item->setSpacing(5);
    gridLayout_item->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    topRow->addWidget(widget_types, 1);
    pushButton_upPhoto = new QPushButton(QStringLiteral("上传"), top);
    pushButton_upPhoto->setObjectName(QStringLiteral("pushButton_upPhoto"));
    pushButton_upPhoto->setMinimumSize(55, 24);
    pushButton_upPhoto->setMaximumWidth(55);
    pushButton_upPhoto->setCursor(Qt::PointingHandCursor);
    pushButton_upPhoto->setStyleSheet(QStringLiteral("QPushButton{color:rgb(12,145,235);font:13px \"微软雅黑\";"
                                                     "border:1px solid rgb(12,145,235);border-radius:3px;}"));
    // Until the first list has arrived there is no type to upload to.
    pushButton_upPhoto->hide();
    connect(pushButton_upPhoto, &QPushButton::clicked, this, &EleContractCertificatePhotosWidget::uploadPhotos);
    topRow->addWidget(pushButton_upPhoto, 0, Qt::AlignTop);
    column->addWidget(top);

    auto *line = new QFrame(this);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background:rgb(221,221,221);border:0px;"));
    column->addWidget(line);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *content = new QWidget(scroll);
    // A light ground, so that the white tiles stand out.
    content->setObjectName(QStringLiteral("photoContent"));
    content->setStyleSheet(QStringLiteral("#photoContent{background:rgb(246,247,248);}"));
    gridLayout_content = new QGridLayout(content);
    gridLayout_content->setObjectName(QStringLiteral("gridLayout_content"));
    gridLayout_content->setContentsMargins(0, 15, 0, 0);
    gridLayout_content->setSpacing(15);
    gridLayout_content->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
}

void EleContractCertificatePhotosWidget::setContractData(int kind, int id)
{
    addtype = kind;
    contractId = id;
    downloadPhotos();
}

void EleContractCertificatePhotosWidget::downloadPhotos()
{
    auto *request = findChild<LatestRequest *>(QString(), Qt::FindDirectChildrenOnly);
    if (!request) {
        request = new LatestRequest(this);
        connect(request, &LatestRequest::succeeded, this, &EleContractCertificatePhotosWidget::dealDownloadPhotosData);
        connect(request, &LatestRequest::failed, this, [](int, const QString &reason) {
            if (!reason.isEmpty())
                showWarning(reason);
        });
    }
    // One overlay while any list request of the page runs: a newer request
    // replaces the older one, which then never finishes on its own.
    if (!overlay) {
        overlay = QProgressIndicator::showWaitOverlay(this, true, QString());
        connect(request, &LatestRequest::finished, overlay.data(), &QProgressIndicator::stopAnimation);
    }
    request->post(api::itcontract_contractpictureposts,
                  FormBody().add(QStringLiteral("contractid"), contractId).add(QStringLiteral("addtype"), addtype));
}

QList<EleContractCertificatePhotosWidget::TypeData> EleContractCertificatePhotosWidget::parseTypes(const QJsonValue &value)
{
    QList<TypeData> list;
    const QJsonArray array = value.toArray();
    for (const QJsonValue &element : array) {
        if (!element.isObject())
            continue;
        const QJsonObject object = element.toObject();
        TypeData type;
        type.id = certificateNumber(object, "id");
        type.title = certificateText(object, "title");
        type.count = certificateNumber(object, "count");
        const QJsonArray photos = object.value(QLatin1String("item")).toArray();
        for (const QJsonValue &entry : photos) {
            if (!entry.isObject())
                continue;
            const QJsonObject photoObject = entry.toObject();
            PhotoData photo;
            photo.id = certificateNumber(photoObject, "id");
            photo.title = certificateText(photoObject, "title");
            photo.url = certificateText(photoObject, "url");
            photo.usertype = certificateText(photoObject, "usertype");
            type.photos.append(photo);
        }
        list.append(type);
    }
    return list;
}

void EleContractCertificatePhotosWidget::dealDownloadPhotosData(QJsonValue value)
{
    // A reply that is no list is a failure: the photos shown stay.
    if (!value.isArray()) {
        showWarning(QStringLiteral("图片材料获取失败，请稍后再试！"));
        return;
    }
    types = parseTypes(value);
    loadTypeButtons();
    pushButton_upPhoto->show();
}

void EleContractCertificatePhotosWidget::loadTypeButtons()
{
    for (QRadioButton *button : qAsConst(buttons)) {
        gridLayout_item->removeWidget(button);
        button->deleteLater();
    }
    buttons.clear();
    if (group)
        group->deleteLater();
    group = new QButtonGroup(this);
    connect(group, &QButtonGroup::idClicked, this, &EleContractCertificatePhotosWidget::clickItemID);
    int chosen = -1;
    for (int i = 0; i < types.size(); ++i) {
        const TypeData &type = types.at(i);
        auto *button = new QRadioButton(QStringLiteral("%1(%2)").arg(type.title, QString::number(type.count)), this);
        button->setCursor(Qt::PointingHandCursor);
        button->setMaximumHeight(30);
        gridLayout_item->addWidget(button, i / typeColumns, i % typeColumns);
        group->addButton(button, type.id);
        buttons.append(button);
        if (chosen < 0 && type.id == currentType.id)
            chosen = i;
    }
    chosen = qMax(chosen, 0);
    if (!types.isEmpty()) {
        clickItemID(types.at(chosen).id);
        buttons.at(chosen)->setChecked(true);
    } else {
        currentType = TypeData();
        clickItemID(0);
    }
    widget_types->setMinimumHeight(((buttons.size() + typeColumns - 1) / typeColumns) * 35);
}

void EleContractCertificatePhotosWidget::clickItemID(int id)
{
    for (const TypeData &type : qAsConst(types)) {
        if (type.id == id) {
            currentType = type;
            break;
        }
    }
    for (NewHouseAlbumBasePhotoView *tile : qAsConst(tiles)) {
        gridLayout_content->removeWidget(tile);
        tile->deleteLater();
    }
    tiles.clear();
    for (int i = 0; i < currentType.photos.size(); ++i) {
        const PhotoData photo = currentType.photos.at(i);
        auto *tile = new NewHouseAlbumBasePhotoView(this);
        connect(tile, &NewHouseAlbumBasePhotoView::clickItem, this, [this, photo] { clickItemPhoto(photo.id); });
        tile->setOperates({QStringLiteral("删除"), QStringLiteral("修改")});
        connect(tile, &NewHouseAlbumBasePhotoView::operatesClick, this, [this, photo](const QString &text) {
            if (text == QStringLiteral("删除"))
                deleteItemPhoto(photo);
            else if (text == QStringLiteral("修改"))
                modifyItemPhoto(photo);
        });
        gridLayout_content->addWidget(tile, i / tileColumns, i % tileColumns);
        // The grid is packed to the top left, so the tile brings its own size.
        tile->setFixedSize(209, 192);
        tile->setPhotoSize(195, 150);
        // Identity papers are shown from the session's private folder, never
        // kept in the picture cache.
        tile->photoWidget()->imageLabel()->setCacheFolder(PrivatePictureFolder::path());
        tile->loadPhoto(photo.url, false, 153600, QString());
        tile->setTitle(photo.title + QLatin1Char('(') + photo.usertype + QLatin1Char(')'));
        tiles.append(tile);
    }
}

void EleContractCertificatePhotosWidget::clickItemPhoto(int photoId)
{
    QList<PhotoShowWidget::PhotoItem> entries;
    int start = -1;
    for (int i = 0; i < currentType.photos.size(); ++i) {
        const PhotoData &photo = currentType.photos.at(i);
        if (start < 0 && photo.id == photoId)
            start = i;
        entries.append(PhotoShowWidget::PhotoItem{0, photo.url, photo.title + QLatin1Char('-') + photo.usertype});
    }
    if (entries.isEmpty())
        return;
    auto *viewer = new PhotoShowWidget;
    viewer->setCacheFolder(PrivatePictureFolder::path());
    viewer->setPhotos(entries, qMax(start, 0));
    viewer->exec();
}

void EleContractCertificatePhotosWidget::uploadPhotos()
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(912, 662);
    popup->showWidget(currentType.title + QStringLiteral("图片上传"));
    auto *page = new AddMoreEleContractCertificationPhotosWidget(addtype, contractId, currentType.id, popup);
    popup->insertContent(0, page);
    popup->show();
    connect(page, &AddMoreEleContractCertificationPhotosWidget::addSuccess, popup, &CommonAddWidget::closeWidget);
    connect(page, &AddMoreEleContractCertificationPhotosWidget::addSuccess, this,
            &EleContractCertificatePhotosWidget::downloadPhotos);
}

void EleContractCertificatePhotosWidget::deleteItemPhoto(PhotoData model)
{
    if (model.id <= 0)
        return;
    // A certificate photo is gone for good: ask first.
    auto *alert = new AlertWidget(this);
    alert->setSureText(QStringLiteral("删除"));
    // The title is the user's own text.
    alert->setPlainMessage();
    const int id = model.id;
    connect(alert, &AlertWidget::sureClick, this, [this, id] {
        auto *request = FormSender(this).keepRequest().post(api::itcontract_ContractpictureDelete,
                                                            FormBody().add(QStringLiteral("id"), id));
        connect(request, &NetRequestObjecet::loadSuccess, this, &EleContractCertificatePhotosWidget::downloadPhotos);
    });
    alert->showMessage(QStringLiteral("确定要删除图片“%1”吗？").arg(model.title), 2, 1);
}

void EleContractCertificatePhotosWidget::modifyItemPhoto(PhotoData model)
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(612, 512);
    popup->showWidget(currentType.title + QStringLiteral("图片修改"));
    auto *dialog = new AddElectronicCertificatePhotosWidget(popup);
    popup->insertContent(0, dialog);
    popup->show();
    dialog->setContractData(addtype, currentType.id, contractId);
    dialog->setPhotoData(model);
    connect(dialog, &AddElectronicCertificatePhotosWidget::addSuccess, popup, &CommonAddWidget::closeWidget);
    connect(dialog, &AddElectronicCertificatePhotosWidget::addSuccess, this,
            &EleContractCertificatePhotosWidget::downloadPhotos);
}
