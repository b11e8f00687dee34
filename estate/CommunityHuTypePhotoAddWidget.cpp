/*
 * Edits one floor plan and saves it in two steps, first the picture and then the fields. A chosen
 * picture is compressed by the pool, and photoCompressed() puts the copy's path in photoPath.
 * submitData() copies the form into members and checks them, then uploads the picture;
 * uploadFinished() replaces photoPath with the address on the server, and realSubmitData() posts
 * the members. Whether that adds a plan or modifies one depends on planId, which setEditData()
 * takes from the record.
 */
#include "estate/CommunityHuTypePhotoAddWidget.h"
#include "core/JsonFields.h"
#include "widgets/media/PictureChoice.h"
#include "ui_CommunityHuTypePhotoAddWidget.h"

#include "core/ApiPaths.h"
#include "core/NetRequestObjecet.h"
#include "widgets/tags/AddTagWidget.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/FieldRefusal.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/media/PhotoCompressionPool.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/requests/LatestRequest.h"
#include "platform/AppPaths.h"
#include "widgets/controls/NumberInput.h"
#include "core/FormBody.h"
#include "widgets/requests/FormSender.h"
#include "widgets/controls/KeptText.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>


CommunityHuTypePhotoAddWidget::CommunityHuTypePhotoAddWidget(RecordId estateId, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CommunityHuTypePhotoAddWidget)
    , estate(estateId)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    ui->widget_tags->setAttribute(Qt::WA_StyledBackground);
    // The reply comes later through the event loop, so the rest of the constructor has run by the
    // time deal_tagsData() is called.
    downloadTags();
    ui->label_photo->setBackgroundImage(QString());
    ui->label_photo->setScaledSize(300, 185);
    ui->comboBox_Orientate->setComboItemHeight(30);
    for (QLineEdit *edit : {ui->lineEdit_shi, ui->lineEdit_ting, ui->lineEdit_wei})
        acceptCounts(edit);
    acceptAmount(ui->lineEdit_size, 6, 2);
    huTypePhotoTags();
    connect(ui->label_photo, &ImageShowLabel::clickLabel, this, &CommunityHuTypePhotoAddWidget::choosePhoto);
    ui->label_photo->setPressableByKeyboard();
    connect(ui->submitButton, &QPushButton::clicked, this, &CommunityHuTypePhotoAddWidget::submitData);
    pool = new PhotoCompressionPool(this, 1);
    pool->setRemoveDroppedCopies(true);
    connect(pool, &PhotoCompressionPool::compressed, this, &CommunityHuTypePhotoAddWidget::photoCompressed);
}

CommunityHuTypePhotoAddWidget::~CommunityHuTypePhotoAddWidget()
{
    // A running compression stops and its copy goes; so do the copies made
    // before, uploaded or not.
    pool->stop();
    // Only paths the pool has reported are removed. The file the user picked and an address taken
    // from a record are not put in this list.
    for (const QString &copy : qAsConst(ownCopies))
        PhotoCompressionPool::removeCompressedCopy(copy);
}

// Called once, by the constructor. A second call would double the connections, and one click would
// then open two tag popups. The frame around the tags follows their height but does not go below
// 40.
void CommunityHuTypePhotoAddWidget::huTypePhotoTags()
{
    connect(ui->tagsWidget, &ApplicationItemChooseView::heightChange, this,
            [this](int height) { ui->widget_tags->setMinimumHeight(qMax(40, height)); });
    connect(ui->tagsToolButton, &QToolButton::clicked, this, &CommunityHuTypePhotoAddWidget::addhuTypePhotoTags);
    connect(ui->tagsWidget, &ApplicationItemChooseView::click, this, &CommunityHuTypePhotoAddWidget::addhuTypePhotoTags);
    ui->tagsWidget->setPickerButton(ui->tagsToolButton);
}

// The request is a child of the editor, so closing the editor early drops it; otherwise it deletes
// itself once finished.
void CommunityHuTypePhotoAddWidget::downloadTags()
{
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    connect(request, &NetRequestObjecet::loadSuccess, this, &CommunityHuTypePhotoAddWidget::deal_tagsData);
    request->download(api::app_getxiaoquconfig);
}

// Titles are added to the list, not put in its place, so a second download would offer each tag
// twice. A reply that is not an object leaves the list as it is, and empty titles are passed over.
void CommunityHuTypePhotoAddWidget::deal_tagsData(QJsonValue result_value)
{
    if (!result_value.isObject())
        return;
    for (const QJsonValue &tag : jsonfields::list(result_value.toObject().value(QStringLiteral("tags")))) {
        const QString text = jsonfields::text(tag);
        if (!text.isEmpty())
            tags << text;
    }
}

// The popup receives the downloaded titles together with those already on the form, so that it can
// show the present choice. What it hands back replaces the whole row of tags; it is not added to
// it. The tag list is taken as it stands at the click.
void CommunityHuTypePhotoAddWidget::addhuTypePhotoTags()
{
    QStringList chosen;
    for (const QVariantMap &item : ui->tagsWidget->getItemList())
        chosen << jsonfields::text(item.value(QStringLiteral("title")));
    auto *popup = new AddTagWidget(this);
    popup->setTagList(tags, chosen, 5);
    popup->setTitle(QStringLiteral("选择户型标签"));
    connect(popup, &AddTagWidget::backChooseValue, this, [this](const QStringList &titles) {
        QList<QVariantMap> items;
        for (const QString &title : titles)
            items.append(QVariantMap{{QStringLiteral("title"), title}});
        ui->tagsWidget->setAddHousePeiTao(items, 4);
    });
    popup->show();
}

void CommunityHuTypePhotoAddWidget::choosePhoto()
{
    // A cancelled dialog gives an empty path; the picture chosen before, if there is one, then
    // stays.
    const QString start = AppPaths::pickerStartDir();
    const QString file = chosenPicture(QFileDialog::getOpenFileName(this, tr("选取户型图"), start, tr("图片文件(*.jpg *.png)")));
    if (!file.isEmpty())
        setPhotoFile(file);
}

// From here until photoCompressed() accepts the result, submitData() refuses to run. The serial
// goes along with the job and comes back with its copy, which is how a late copy is told from the
// current one.
void CommunityHuTypePhotoAddWidget::setPhotoFile(const QString &path)
{
    processing = true;
    ++photoSerial;
    // A picture chosen while another is still being compressed keeps the cover already on; a
    // second one would be laid over it.
    if (!photoIndicator)
        photoIndicator = QProgressIndicator::showWaitOverlay(ui->widget_photo, true, QString());
    pool->compress(path, photoSerial, 153600, 1.0);
}

void CommunityHuTypePhotoAddWidget::photoCompressed(const QString &copy, const QVariant &value)
{
    // Noted before the serial is compared, so that the copy of a replaced picture is still deleted
    // with the editor.
    if (!copy.isEmpty())
        ownCopies << copy;
    // Picture A goes out with serial 1, then B with 2. When A's copy arrives, 1 differs from 2:
    // the editor stays busy and covered until B's copy is there.
    if (value.toInt() != photoSerial)
        return;   // a picture chosen again meanwhile replaces this one
    processing = false;
    if (photoIndicator)
        photoIndicator->stopAnimation();
    // Forgotten at once, so that the next picture gets a new cover and does not count on this
    // stopped one.
    photoIndicator.clear();
    // After a failure photoPath still holds the earlier picture, and that one can be submitted.
    if (copy.isEmpty()) {
        showAlert(QStringLiteral("户型图无法读取，请重新选择！"));
        return;
    }
    photoPath = copy;
    ui->label_photo->setBackgroundImage(photoPath, false, 0);
}

// Fills the form from a recorded plan. A valid id here is what makes the later save a
// modification; without this call planId stays invalid and the save adds a plan.
void CommunityHuTypePhotoAddWidget::setEditData(const QVariantMap &record)
{
    planId = RecordId::of(record.value(QStringLiteral("id")));
    photoPath = jsonfields::text(record.value(QStringLiteral("photos")));
    if (!photoPath.isEmpty())
        ui->label_photo->setBackgroundImage(photoPath, false, 0);
    ui->lineEdit_title->setText(jsonfields::text(record.value(QStringLiteral("title"))));
    // A facing the list lacks gets an entry of its own, so that a save that
    // leaves the box alone sends back what is stored rather than "其他".
    const QString facing = jsonfields::text(record.value(QStringLiteral("chaoxiang")));
    // With four entries and a facing not among them, findText() gives -1, the facing becomes the
    // fifth entry and index 4 is selected. An empty facing adds nothing and leaves the box at its
    // present entry.
    int orientation = ui->comboBox_Orientate->findText(facing);
    if (orientation < 0 && !facing.isEmpty()) {
        ui->comboBox_Orientate->addItem(facing);
        orientation = ui->comboBox_Orientate->count() - 1;
    }
    if (orientation >= 0)
        ui->comboBox_Orientate->setCurrentIndex(orientation);
    ui->lineEdit_shi->setText(QString::number(jsonfields::number(record.value(QStringLiteral("shi")))));
    ui->lineEdit_ting->setText(QString::number(jsonfields::number(record.value(QStringLiteral("ting")))));
    ui->lineEdit_wei->setText(QString::number(jsonfields::number(record.value(QStringLiteral("wei")))));
    ui->lineEdit_size->setText(jsonfields::text(record.value(QStringLiteral("mianji"))));
    // Written with keepText() and read back with keptText() in getAllData(); change the two
    // together.
    keepText(ui->textEdit_content, jsonfields::text(record.value(QStringLiteral("jiedu"))));
    QList<QVariantMap> items;
    for (const QString &tag : jsonfields::texts(record.value(QStringLiteral("tags")))) {
        if (!tag.isEmpty())
            items.append(QVariantMap{{QStringLiteral("title"), tag}});
    }
    ui->tagsWidget->setAddHousePeiTao(items, 4);
}

// Copies the form into the members that realSubmitData() posts. A room count left blank becomes 0,
// as toInt() gives 0 for empty text, so blanks are not refused. The tags become one text, such as
// "A,B".
void CommunityHuTypePhotoAddWidget::getAllData()
{
    title = ui->lineEdit_title->text();
    orientation = ui->comboBox_Orientate->currentText();
    rooms = ui->lineEdit_shi->text().toInt();
    halls = ui->lineEdit_ting->text().toInt();
    bathrooms = ui->lineEdit_wei->text().toInt();
    area = ui->lineEdit_size->text();
    interpretation = keptText(ui->textEdit_content);
    QStringList titles;
    for (const QVariantMap &item : ui->tagsWidget->getItemList())
        titles << jsonfields::text(item.value(QStringLiteral("title")));
    tagsText = titles.join(QLatin1Char(','));
}

void CommunityHuTypePhotoAddWidget::showAlert(QString txt, QWidget *field)
{
    refuse(fieldRefusal(field, txt));
}

void CommunityHuTypePhotoAddWidget::submitData()
{
    // Taken before the checks, so the values checked are the very ones posted after the upload;
    // realSubmitData() does not read the form again.
    getAllData();
    // A picture being compressed is chosen, though its copy is not there yet.
    if (processing)
        return showAlert(QStringLiteral("正在处理图片中，请稍等！"));
    // For a recorded plan the address from the record counts as the picture, so none has to be
    // chosen anew.
    if (photoPath.isEmpty())
        return showAlert(QStringLiteral("请选择户型图！"), ui->label_photo);
    if (title.isEmpty())
        return showAlert(QStringLiteral("请填写户型标题！"), ui->lineEdit_title);
    if (area.isEmpty())
        return showAlert(QStringLiteral("请填写户型面积！"), ui->lineEdit_size);
    // The cover stays on from the start of the upload until the post has finished, so this one
    // test keeps out a second click during either step.
    if (submitIndicator && submitIndicator->isAnimated())
        return;   // a submission is running
    submitIndicator = QProgressIndicator::showWaitOverlay(this, true, QString());
    PhotosUploadObject::PhotosModel model;
    // The index marks the picture in the results: uploadFinished() looks for the entry numbered 1.
    model.index = 1;
    model.path = photoPath;
    auto *uploader = new PhotosUploadObject(this);
    connect(uploader, &PhotosUploadObject::photosUpFinish, this,
            [this, uploader](const QList<PhotosUploadObject::PhotosModel> &list) { uploadFinished(list, uploader); });
    uploader->uploadPhotos(api::app_upphoto, {model}, {{QStringLiteral("type"), QStringLiteral("10")}});
}

void CommunityHuTypePhotoAddWidget::uploadFinished(const QList<PhotosUploadObject::PhotosModel> &list,
                                                   PhotosUploadObject *uploader)
{
    QString address;
    for (const PhotosUploadObject::PhotosModel &model : list) {
        if (model.index == 1)
            address = model.url;
    }
    // Both signs are needed: an address must have come back, and the uploader must report no
    // failed position. The uploader is read first and released afterwards.
    const bool failed = address.isEmpty() || !uploader->failedPositions().isEmpty();
    uploader->deleteLater();
    if (failed) {
        // Nothing is posted without the picture on the server; the local
        // picture stays chosen for another try.
        if (submitIndicator)
            submitIndicator->stopAnimation();
        showAlert(QStringLiteral("户型图上传失败，户型未保存，请重新提交！"));
        return;
    }
    // From now on photoPath is the server's address, also for another attempt if the post fails.
    // The local copy is still listed in ownCopies and goes with the editor.
    photoPath = address;
    realSubmitData();
}

void CommunityHuTypePhotoAddWidget::realSubmitData()
{
    QMap<QString, QString> fields{{QStringLiteral("chaoxiang"), orientation},
                                  {QStringLiteral("jiedu"), interpretation},
                                  {QStringLiteral("mianji"), area},
                                  {QStringLiteral("photo"), photoPath},
                                  {QStringLiteral("shi"), QString::number(rooms)},
                                  {QStringLiteral("tags"), tagsText},
                                  {QStringLiteral("ting"), QString::number(halls)},
                                  {QStringLiteral("title"), title},
                                  {QStringLiteral("wei"), QString::number(bathrooms)}};
    // A recorded plan is named by its own id and posted to the modify path. A new one has no id
    // yet and names the estate it belongs to instead. The picture is sent as "photo", although
    // records carry it as "photos".
    const bool modify = planId.isValid();
    if (modify)
        fields.insert(QStringLiteral("id"), planId.toString());
    else
        fields.insert(QStringLiteral("comid"), estate.toString());
    // The submission's own cover has been on since the picture went up.
    auto *request = FormSender(this).once().coverOn(nullptr).post(
        modify ? api::jinggeng_huxingmodify : api::jinggeng_huxingadd, FormBody::fromMap(fields));
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadFinish, this, [this] {
        if (submitIndicator)
            submitIndicator->stopAnimation();
    });
    // The request's success is passed straight on as addSuccess(); closing the popup and reloading
    // the list is left to the widget that opened the editor.
    connect(request, &NetRequestObjecet::loadSuccess, this, &CommunityHuTypePhotoAddWidget::addSuccess);
}
