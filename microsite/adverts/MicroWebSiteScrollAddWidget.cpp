#include "microsite/adverts/MicroWebSiteScrollAddWidget.h"
#include "widgets/media/PictureChoice.h"

#include "ui_MicroWebSiteScrollAddWidget.h"

#include "microsite/MicroSiteKit.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/JsonFields.h"
#include "core/NetRequestObjecet.h"
#include "core/PhotosUploadObject.h"
#include "widgets/controls/LiteralText.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/media/PhotoCompressionPool.h"
#include "widgets/pickers/SaleOrRentPutUpChooseWidget.h"

#include <QFileDialog>

namespace {


struct LinkKind
{
    const char *listPage;   // the chooser's first row and the text of its button
    const char *popupTitle;
    const QString *path;
    const char *param;
    const char *textKey;
};

// Link kinds 1 to 4, which link one item or the kind's list page.
const LinkKind kLinkKinds[] = {
    {"<新房列表页>", "选择要链接的新房", &api::nhouse_posts, "wstore=1", "name"},
    {"<二手房列表页>", "选择要链接的房源", &api::mtore_mshouseposts, "type=0", "title"},
    {"<租房列表页>", "选择要链接的房源", &api::mtore_mshouseposts, "type=1", "title"},
    {"<招聘列表页>", "选择要链接的职位", &api::mtore_joinusposts, "", "title"},
};

const LinkKind *linkKind(int type)
{
    return type >= 1 && type <= 4 ? &kLinkKinds[type - 1] : nullptr;
}

} // namespace

MicroWebSiteScrollAddWidget::MicroWebSiteScrollAddWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::MicroWebSiteScrollAddWidget)
{
    ui->setupUi(this);
    ui->widget_location->hide();
    ui->comboBox_type->setComboItemHeight(30);
    pool = new PhotoCompressionPool(this);
    connect(pool, &PhotoCompressionPool::compressed, this,
            [this](const QString &address, const QVariant &) { compressionResult(address); });
    connect(ui->label_photo, &ImageShowLabel::clickLabel, this, &MicroWebSiteScrollAddWidget::choosePhoto);
    ui->label_photo->setPressableByKeyboard();
    connect(ui->pushButton_submit, &QPushButton::clicked, this, &MicroWebSiteScrollAddWidget::submitData);
    connect(ui->comboBox_type, QOverload<int>::of(&QComboBox::activated), this,
            &MicroWebSiteScrollAddWidget::typeActivedIndex);
    connect(ui->pushButton_itemChoose, &QPushButton::clicked, this, &MicroWebSiteScrollAddWidget::chooseClick);
}

MicroWebSiteScrollAddWidget::~MicroWebSiteScrollAddWidget() = default;

bool MicroWebSiteScrollAddWidget::chooserRowShown() const
{
    return !ui->widget_location->isHidden();
}

void MicroWebSiteScrollAddWidget::setChooserText(const QString &text)
{
    setLiteralText(ui->pushButton_itemChoose, text);
}

void MicroWebSiteScrollAddWidget::choosePhoto()
{
    if (compressing)
        return;
    pickPicture(chosenPicture(QFileDialog::getOpenFileName(this, QStringLiteral("选取户型图"), microsite::pictureFolder(),
                                             QStringLiteral("图片文件(*.jpg *.png)"))));
}

void MicroWebSiteScrollAddWidget::pickPicture(const QString &file)
{
    if (file.isEmpty() || compressing)
        return;
    compressing = true;
    photoIndicator = QProgressIndicator::showWaitOverlay(ui->widget_photo, true, QString());
    pool->compress(file, QVariant(), microsite::kPictureLimit, 1.0);
}

void MicroWebSiteScrollAddWidget::compressionResult(QString path)
{
    compressing = false;
    if (photoIndicator)
        photoIndicator->stopAnimation();
    photoIndicator.clear();
    if (path.isEmpty()) {
        showWarning(QStringLiteral("图片处理失败，请重新选择图片！"));
        return;
    }
    photo = path;
    ui->label_photo->setStyleSheet(QString());
    ui->label_photo->setBackgroundImage(path, false, 0);
}

void MicroWebSiteScrollAddWidget::typeActivedIndex(int index)
{
    if (index >= 0 && index <= 5) {
        itemid = RecordId();
        type = index;
        const LinkKind *kind = linkKind(index);
        ui->widget_location->setVisible(kind != nullptr);
        setChooserText(kind ? QString::fromUtf8(kind->listPage) : QString());
    }
    title = shownText(ui->pushButton_itemChoose->text());
}

void MicroWebSiteScrollAddWidget::chooseClick()
{
    openChooser(type);
}

void MicroWebSiteScrollAddWidget::chooseNewHouse()
{
    openChooser(1);
}

void MicroWebSiteScrollAddWidget::chooseSaleHouse()
{
    openChooser(2);
}

void MicroWebSiteScrollAddWidget::chooseRentHouse()
{
    openChooser(3);
}

void MicroWebSiteScrollAddWidget::chooseZhaoPin()
{
    openChooser(4);
}

SaleOrRentPutUpChooseWidget *MicroWebSiteScrollAddWidget::openChooser(int kindType)
{
    const LinkKind *kind = linkKind(kindType);
    if (!kind)
        return nullptr;
    CommonAddWidget *popup = microsite::openPopup(this, QSize(412, 662), QString::fromUtf8(kind->popupTitle));
    SaleOrRentPutUpChooseWidget::ChooseData data;
    data.url = *kind->path;
    data.param = QLatin1String(kind->param);
    data.keyName = QStringLiteral("key");
    data.placeholder = QStringLiteral("请输入搜索");
    data.pageData = 1;
    const QString textKey = QLatin1String(kind->textKey);
    data.showText = textKey;
    data.fixedList = {{{QStringLiteral("id"), 0}, {textKey, QString::fromUtf8(kind->listPage)}}};
    auto *chooser = new SaleOrRentPutUpChooseWidget(data, this);
    popup->insertContent(0, chooser);
    popup->show();
    connect(chooser, &SaleOrRentPutUpChooseWidget::chooseHouse, this, [this, popup, textKey](const QVariantMap &row) {
        popup->closeWidget();
        // The listing routes send the id as text ("37"), the fixed first row
        // as a number: either links that item.
        itemid = RecordId::of(row.value(QStringLiteral("id")));
        title = jsonfields::text(row.value(textKey));
        setChooserText(title);
    });
    return chooser;
}

void MicroWebSiteScrollAddWidget::setEditData(const MicroWebSite_ScrollAds_Model::ListData &advert)
{
    id = advert.id;
    photo = advert.photo;
    ui->label_photo->setStyleSheet(QString());
    ui->label_photo->setBackgroundImage(photo, false, 0);
    type = advert.type;
    if (type >= 0 && type < ui->comboBox_type->count()) {
        ui->comboBox_type->setCurrentIndex(type);
        typeActivedIndex(type);
    }
    itemid = advert.itemid;
    title = advert.title;
    setChooserText(title);
}

void MicroWebSiteScrollAddWidget::submitData()
{
    if (saving)
        return;
    if (photo.isEmpty()) {
        warnAt(ui->label_photo, QStringLiteral("请选择图片！"));
        return;
    }
    if (compressing) {
        showWarning(QStringLiteral("正在处理图片中，请稍等！"));
        return;
    }
    saving = true;
    submitIndicator = QProgressIndicator::showWaitOverlay(this, true, QString());
    PhotosUploadObject::PhotosModel model;
    model.path = photo;
    auto stop = [this] {
        if (submitIndicator)
            submitIndicator->stopAnimation();
        saving = false;
    };
    // Nothing is posted without the picture's address: the advert would
    // lose its picture.
    auto failed = [stop](const QString &reason) {
        stop();
        showWarning(QStringLiteral("图片上传失败%1，轮播图未保存，请重新提交！").arg(microsite::refusalNote(reason)));
    };
    microsite::uploadPictures(
        this, {model}, QStringLiteral("11"),
        [this, stop, failed](const QList<PhotosUploadObject::PhotosModel> &list) {
            if (list.isEmpty() || list.last().url.isEmpty()) {
                failed(QString());
                return;
            }
            stop();
            photo = list.last().url;
            submitAdvert();
        },
        [failed](const QList<PhotosUploadObject::PhotosModel> &, const QList<int> &, const QString &reason) {
            failed(reason);
        });
}

void MicroWebSiteScrollAddWidget::submitAdvert()
{
    FormBody body;
    body.add(QStringLiteral("title"), title)
        .add(QStringLiteral("photo"), photo)
        .add(QStringLiteral("type"), type)
        .add(QStringLiteral("itemid"), itemid);
    if (id.isValid())
        body.add(QStringLiteral("id"), id);
    if (auto *request = FormSender(this, &saving).post(id.isValid() ? api::mtore_lunbomodify : api::mtore_lunboadd, body))
        connect(request, &NetRequestObjecet::loadSuccess, this, &MicroWebSiteScrollAddWidget::addSuccess);
}
