#include "widgets/certificates/EleContractCertificatePhotosWidget.h"
#include "core/JsonFields.h"
#include "core/ReplyShape.h"

#include "ui_EleContractCertificatePhotosWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/certificates/AddElectronicCertificatePhotosWidget.h"
#include "widgets/certificates/AddMoreEleContractCertificationPhotosWidget.h"
#include "widgets/controls/LiteralText.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/media/NetPhotoLoadWidget.h"
#include "widgets/media/NewHouseAlbumBasePhotoView.h"
#include "widgets/media/PhotoShowWidget.h"
#include "widgets/media/PrivatePictureFolder.h"
#include "widgets/requests/QProgressIndicator.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Seven type buttons a row, four tiles a row.
constexpr int typeColumns = 7;
constexpr int tileColumns = 4;

// Each type and each photo of it names its record: a photo of no id would
// be deleted or retitled as record 0, or filed again as a new one; a type of
// no id would file the photos uploaded under it as type 0.
bool photosNameTheirRecords(const QJsonValue &kinds)
{
    if (!replyshape::isRowList(kinds, -1, {replyshape::recordKey()}))
        return false;
    for (const QJsonValue &kind : kinds.toArray()) {
        const QJsonArray photos = jsonfields::list(kind.toObject().value(QLatin1String("item")));
        if (!photos.isEmpty() && !replyshape::isRowList(photos, -1, {replyshape::recordKey()}))
            return false;
    }
    return true;
}

} // namespace

EleContractCertificatePhotosWidget::EleContractCertificatePhotosWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::EleContractCertificatePhotosWidget)
{
    ui->setupUi(this);
    widget_types = ui->widget_types;
    gridLayout_item = ui->gridLayout_item;
    gridLayout_content = ui->gridLayout_content;
    pushButton_upPhoto = ui->pushButton_upPhoto;
    // The type tabs stay as wide as their texts, from the left, level with
    // the caption.
    gridLayout_item->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Until the first list has arrived there is no type to upload to.
    pushButton_upPhoto->hide();
    connect(pushButton_upPhoto, &QPushButton::clicked, this, &EleContractCertificatePhotosWidget::uploadPhotos);
}

EleContractCertificatePhotosWidget::~EleContractCertificatePhotosWidget()
{
    delete ui;
}

void EleContractCertificatePhotosWidget::setContractData(int kind, RecordId id)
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
    const QJsonArray array = jsonfields::list(value);
    for (const QJsonValue &element : array) {
        if (!element.isObject())
            continue;
        const QJsonObject object = element.toObject();
        TypeData type;
        type.id = RecordId::of(object.value(QLatin1String("id")));
        type.title = jsonfields::text(object.value(QLatin1String("title")));
        type.count = jsonfields::number(object.value(QLatin1String("count")));
        const QJsonArray photos = jsonfields::list(object.value(QLatin1String("item")));
        for (const QJsonValue &entry : photos) {
            if (!entry.isObject())
                continue;
            const QJsonObject photoObject = entry.toObject();
            PhotoData photo;
            photo.id = RecordId::of(photoObject.value(QLatin1String("id")));
            photo.title = jsonfields::text(photoObject.value(QLatin1String("title")));
            photo.url = jsonfields::text(photoObject.value(QLatin1String("url")));
            photo.usertype = jsonfields::text(photoObject.value(QLatin1String("usertype")));
            type.photos.append(photo);
        }
        list.append(type);
    }
    return list;
}

void EleContractCertificatePhotosWidget::dealDownloadPhotosData(QJsonValue value)
{
    // No list at all is a contract without certificate types: none shown,
    // as for an empty list. A reply of another shape is a failure: the
    // photos shown stay.
    if (replyshape::isNothing(value))
        value = QJsonArray();
    if (!value.isArray() || !photosNameTheirRecords(value)) {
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
    connect(group, &QButtonGroup::idClicked, this, &EleContractCertificatePhotosWidget::chooseType);
    int chosen = -1;
    for (int i = 0; i < types.size(); ++i) {
        const TypeData &type = types.at(i);
        auto *button = new QRadioButton(this);
        // The type's name is the server's: an "&" shows as itself, never as
        // a shortcut.
        setLiteralText(button, QStringLiteral("%1(%2)").arg(type.title, QString::number(type.count)));
        button->setCursor(Qt::PointingHandCursor);
        button->setMaximumHeight(30);
        gridLayout_item->addWidget(button, i / typeColumns, i % typeColumns);
        group->addButton(button, i);
        buttons.append(button);
        if (chosen < 0 && type.id == currentType.id)
            chosen = i;
    }
    chosen = qMax(chosen, 0);
    if (!types.isEmpty()) {
        chooseType(chosen);
        buttons.at(chosen)->setChecked(true);
    } else {
        currentType = TypeData();
        chooseType(-1);
    }
    widget_types->setMinimumHeight(((buttons.size() + typeColumns - 1) / typeColumns) * 35);
}

void EleContractCertificatePhotosWidget::chooseType(int row)
{
    if (row >= 0 && row < types.size())
        currentType = types.at(row);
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
        // A tile takes its column's width (the empty cells of the form keep
        // four equal columns) and its own height, at the top of its row.
        gridLayout_content->addWidget(tile, i / tileColumns, i % tileColumns, Qt::AlignTop);
        tile->setPhotoSize(195, 150);
        // Identity papers are shown from the session's private folder, never
        // kept in the picture cache.
        tile->photoWidget()->imageLabel()->setCacheFolder(PrivatePictureFolder::path());
        tile->loadPhoto(photo.url, false, 153600, QString());
        tile->setTitle(photo.title + QLatin1Char('(') + photo.usertype + QLatin1Char(')'));
        tiles.append(tile);
    }
}

void EleContractCertificatePhotosWidget::clickItemPhoto(RecordId chosen)
{
    QList<PhotoShowWidget::PhotoItem> entries;
    int start = -1;
    for (int i = 0; i < currentType.photos.size(); ++i) {
        const PhotoData &photo = currentType.photos.at(i);
        if (start < 0 && photo.id == chosen)
            start = i;
        entries.append(PhotoShowWidget::PhotoItem{0, photo.url, photo.title + QLatin1Char('-') + photo.usertype});
    }
    if (entries.isEmpty())
        return;
    PhotoShowWidget::showPhotos(entries, qMax(start, 0), PrivatePictureFolder::path());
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
    if (!model.id.isValid())
        return;
    // A certificate photo is gone for good: ask first.
    auto *alert = new AlertWidget(this);
    alert->setSureText(QStringLiteral("删除"));
    // The title is the user's own text.
    alert->setPlainMessage();
    const RecordId id = model.id;
    connect(alert, &AlertWidget::sureClick, this, [this, id] {
        auto *request = FormSender(this).once().keepRequest().post(api::itcontract_ContractpictureDelete,
                                                                   FormBody().add(QStringLiteral("id"), id));
        if (!request)
            return;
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
