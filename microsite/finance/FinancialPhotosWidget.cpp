#include "microsite/finance/FinancialPhotosWidget.h"
#include "widgets/media/PictureChoice.h"

#include "ui_FinancialPhotosWidget.h"

#include "microsite/MicroSiteKit.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/LocalSocketServerObject.h"
#include "core/NetRequestObjecet.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/media/PhotoCompressionPool.h"
#include "widgets/media/PhotoShowWidget.h"
#include "widgets/keyboard/TileKeys.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QResizeEvent>


FinancialPhotosItemView::FinancialPhotosItemView(QWidget *parent)
    : QWidget(parent)
{
    // Keys open the photo or its menu, as the mouse does.
    pressTileByKeys(this, [this] { emit clickItem(); }, [this](const QPoint &) { showMenu(); });
    // At most 315 wide, narrower in a narrower panel so two tiles a row
    // always fit the photos tab; the picture area is four to three, whole.
    setMinimumSize(60, 45);
    setMaximumSize(315, 236);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The picture fills the tile; it follows the tile's size in resizeEvent.
    label_photo = new ImageShowLabel(this);
    label_photo->setObjectName(QStringLiteral("label_photo"));
    // A portrait photo is shown whole in the four-to-three tile, not stretched.
    label_photo->setKeepsAspect(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    menu = new QMenu(this);
    menu->setStyleSheet(QStringLiteral(
        "QMenu{background-color:rgb(89,87,87);border:1px solid rgb(24,137,240);}"
        "QMenu::item{font-size:13px;color:rgb(225,225,225);padding:5px 15px;}"
        "QMenu::item:selected{background-color:rgb(235,110,36);}"
        "QMenu::item:pressed{background-color:rgb(220,80,6);border:1px solid rgb(60,60,61);}"));
}

void FinancialPhotosItemView::setPhoto(const QString &address)
{
    label_photo->setBackgroundImage(address, false, 0);
}

void FinancialPhotosItemView::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::RightButton)
        showMenu();
    else if (event->button() == Qt::LeftButton)
        emit clickItem();
}

QSize FinancialPhotosItemView::sizeHint() const
{
    return {315, 236};
}

int FinancialPhotosItemView::heightForWidth(int width) const
{
    return qBound(45, width * 3 / 4, 236);
}

void FinancialPhotosItemView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A grid row may be higher or lower than the tile's proportion asks.
    const int height = heightForWidth(width());
    if (this->height() != height)
        setFixedHeight(height);
    label_photo->setGeometry(rect());
}

void FinancialPhotosItemView::showMenu()
{
    menu->clear();
    QAction *remove = menu->addAction(QStringLiteral("删除"));
    connect(remove, &QAction::triggered, this, &FinancialPhotosItemView::deleteItem);
    // Not exec(): a reload may replace the tile while its menu is open.
    menu->popup(menuPointFor(this));
}

FinancialPhotosWidget::FinancialPhotosWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::FinancialPhotosWidget)
{
    ui->setupUi(this);
    ui->toolButton_add->setVisible(microsite::mayManage(finance::kEnterRight));
    m_pool = new PhotoCompressionPool(this, 1);
    m_pool->setRemoveDroppedCopies(true);
    connect(m_pool, &PhotoCompressionPool::compressed, this,
            [this](const QString &address, const QVariant &) { compressionResult(address); });
    connect(ui->toolButton_add, &QToolButton::clicked, this, &FinancialPhotosWidget::choosePhoto);
}

FinancialPhotosWidget::~FinancialPhotosWidget()
{
    m_pool->stop();
}

bool FinancialPhotosWidget::addShown() const
{
    return !ui->toolButton_add->isHidden();
}

void FinancialPhotosWidget::setPhotoData(RecordId id, QList<FinancialDetail_Model::PhotoData> photos)
{
    m_id = id;
    m_photos = photos;
    showListView();
}

void FinancialPhotosWidget::showListView()
{
    for (FinancialPhotosItemView *tile : m_tiles) {
        ui->gridLayout_content->removeWidget(tile);
        tile->deleteLater();
    }
    m_tiles.clear();
    for (int i = 0; i < m_photos.size(); ++i) {
        const FinancialDetail_Model::PhotoData photo = m_photos.at(i);
        auto *tile = new FinancialPhotosItemView(this);
        connect(tile, &FinancialPhotosItemView::deleteItem, this, [this, photo] { deletePhotos(photo.id); });
        connect(tile, &FinancialPhotosItemView::clickItem, this, [this, i] { clickPhotos(i); });
        ui->gridLayout_content->addWidget(tile, i / 2, i % 2);
        m_tiles.append(tile);
        tile->setPhoto(photo.name);
    }
}

void FinancialPhotosWidget::choosePhoto()
{
    if (m_adding)
        return;
    pickPicture(chosenPicture(QFileDialog::getOpenFileName(this, QStringLiteral("选取金融图片"), microsite::pictureFolder(),
                                             QStringLiteral("图片文件(*.jpg *.png)"))));
}

void FinancialPhotosWidget::pickPicture(const QString &file)
{
    if (file.isEmpty() || m_adding || !m_id.isValid())
        return;
    m_adding = true;
    // The picture belongs to the product it was picked for: the detail may
    // step on to another product while it is compressed and uploaded.
    m_addingFor = m_id;
    m_busy = QProgressIndicator::showWaitOverlay(this, true, QString());
    m_pool->compress(file, QVariant(), microsite::kPictureLimit, 1.0);
}

void FinancialPhotosWidget::stopBusy()
{
    m_adding = false;
    if (m_busy)
        m_busy->stopAnimation();
    m_busy.clear();
}

void FinancialPhotosWidget::compressionResult(QString path)
{
    if (path.isEmpty()) {
        stopBusy();
        showWarning(QStringLiteral("图片读取失败，请重新选择"));
        return;
    }
    PhotosUploadObject::PhotosModel picture;
    picture.path = path;
    microsite::uploadPictures(
        this, {picture}, QStringLiteral("12"),
        [this](const QList<PhotosUploadObject::PhotosModel> &list) {
            if (list.isEmpty() || list.first().url.isEmpty()) {
                stopBusy();
                showWarning(QStringLiteral("第1张图片上传失败，请重新上传"));
                return;
            }
            FormBody body;
            body.add(QStringLiteral("id"), m_addingFor).add(QStringLiteral("photos"), list.first().url);
            auto *sent = FormSender(this).clearCover().post(api::apptwo_fiphoto, body);
            if (!sent) {
                stopBusy();
                return;
            }
            connect(sent, &NetRequestObjecet::loadFinish, this, &FinancialPhotosWidget::stopBusy);
            connect(sent, &NetRequestObjecet::loadSuccess, this, &FinancialPhotosWidget::changed);
        },
        [this](const QList<PhotosUploadObject::PhotosModel> &, const QList<int> &missing, const QString &reason) {
            // Nothing is attached: an empty address would name no picture.
            stopBusy();
            showWarning(QStringLiteral("%1图片上传失败%2，请重新上传")
                            .arg(microsite::picturePositions(missing), microsite::refusalNote(reason)));
        });
}

void FinancialPhotosWidget::deletePhotos(RecordId id)
{
    if (!microsite::mayManage(finance::kModifyRight)) {
        showWarning(QStringLiteral("您当前没有修改金融产品信息的权限，如需修改请联系管理员！"));
        return;
    }
    // The photo's menu opens while a delete is out: a second pick asks
    // nothing again.
    if (!id.isValid() || FormSender::isSending(this))
        return;
    auto *alert = new AlertWidget(nullptr);
    alert->setSureText(QStringLiteral("删除"));
    // The photo is taken from the product it was shown with, whatever the
    // detail shows by the time the question is answered.
    const RecordId product = m_id;
    connect(alert, &AlertWidget::sureClick, this, [this, product, id] {
        FormBody body;
        body.add(QStringLiteral("id"), product).add(QStringLiteral("pid"), id);
        if (auto *sent = FormSender(this).once().post(api::apptwo_fideletephoto, body))
            connect(sent, &NetRequestObjecet::loadSuccess, this, &FinancialPhotosWidget::changed);
    });
    alert->showMessage(QStringLiteral("您确定要删除该图片吗？"), 2, 1);
}

void FinancialPhotosWidget::changed()
{
    emit refreshDetailData();
    LocalSocketServerObject(FinancialMsg).sendMessage(QVariant());
}

void FinancialPhotosWidget::clickPhotos(int index)
{
    QStringList addresses;
    for (const FinancialDetail_Model::PhotoData &photo : m_photos)
        addresses.append(photo.name);
    PhotoShowWidget::showPhotos(addresses, qMax(0, index));
}
