#include "microsite/leads/NewHouseProductCouponSetWidget.h"
#include "core/JsonFields.h"
#include "core/NumberText.h"
#include "widgets/media/PictureChoice.h"

#include "ui_NewHouseProductCouponSetWidget.h"

#include "microsite/MicroSiteKit.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/PhotoCompression.h"
#include "core/PhotosUploadObject.h"
#include "core/PictureCache.h"
#include "core/ReplyShape.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/LoadGate.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/keyboard/ReturnPresses.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include <cmath>

namespace {

constexpr qint64 kCouponPictureLimit = 153600;

} // namespace

NewHouseProductCouponSetWidget::NewHouseProductCouponSetWidget(RecordId project, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::NewHouseProductCouponSetWidget)
    , m_project(project)
{
    ui->setupUi(this);
    ui->widget->setAttribute(Qt::WA_StyledBackground);
    ui->widget_33->setAttribute(Qt::WA_StyledBackground);
    widget_photo = ui->widget_photo;
    label_photo = ui->label_photo;
    lineEdit_price = ui->lineEdit_price;
    radioButton_open = ui->radioButton_open;
    radioButton_close = ui->radioButton_close;
    pushButton_submit = ui->pushButton_submit;
    // At most nine digits: the server keeps the amount in whole yuan.
    acceptDigits(lineEdit_price, 9, QStringLiteral("优惠价格只能填写整数元，最多9位"));

    connect(label_photo, &ImageShowLabel::clickLabel, this, &NewHouseProductCouponSetWidget::choosePhoto);
    label_photo->setPressableByKeyboard();
    connect(pushButton_submit, &QPushButton::clicked, this, &NewHouseProductCouponSetWidget::submitData);
    // A small pop-up of one field: Return there saves as 提交 does.
    pressOnReturn(lineEdit_price, pushButton_submit);
    // The save replaces the stored coupon whole: it waits for it.
    gate = new LoadGate(this, {pushButton_submit});
    downloadCoupons();
}

NewHouseProductCouponSetWidget::~NewHouseProductCouponSetWidget() = default;

void NewHouseProductCouponSetWidget::downloadCoupons()
{
    auto *request = new NetRequestObjecet(this);
    gate->watch(request);
    connect(request, &NetRequestObjecet::loadSuccess, this, &NewHouseProductCouponSetWidget::dealCouponsData);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::nhouse_getyhqphoto, FormBody().add(QStringLiteral("nhid"), m_project));
}

void NewHouseProductCouponSetWidget::dealCouponsData(QJsonValue value)
{
    // A project that never had a coupon is answered with nothing: the editor
    // shows it hidden, without picture or amount, and lets the first be set.
    if (replyshape::isNothing(value)) {
        gate->take(true);
        radioButton_close->setChecked(true);
        return;
    }
    // A coupon of the wrong shape is told, and what the editor shows stays.
    if (!gate->take(value.isObject()))
        return;
    const QJsonObject coupon = jsonfields::record(value);
    if (jsonfields::flag(coupon.value(QStringLiteral("yhqshow"))))
        radioButton_open->setChecked(true);
    else
        radioButton_close->setChecked(true);
    const QString photo = jsonfields::text(coupon.value(QStringLiteral("yhqphoto")));
    if (!photo.isEmpty()) {
        m_photo = photo;
        label_photo->setBackgroundImage(photo, false, 0);
    }
    const QJsonValue money = coupon.value(QStringLiteral("yhmoney"));
    const double amount = numbertext::valueOr(money);
    lineEdit_price->setText(QString::number(qint64(std::llround(qBound(0.0, amount, 999999999.0)))));
}

void NewHouseProductCouponSetWidget::choosePhoto()
{
    if (m_compressing || m_saving)
        return;
    const QString file = chosenPicture(QFileDialog::getOpenFileName(this, QStringLiteral("选取优惠券图片"), microsite::pictureFolder(),
                                                      QStringLiteral("图片文件(*.jpg *.png)")));
    if (!file.isEmpty())
        setChosenPhoto(file);
}

void NewHouseProductCouponSetWidget::setChosenPhoto(const QString &path)
{
    m_compressing = true;
    m_photoBusy = QProgressIndicator::showWaitOverlay(widget_photo, true, QString());
    // The worker and its thread free themselves; the page's end stops them.
    PhotoCompression::startInThread(this, path, QVariant(), kCouponPictureLimit, QString(), 1.0,
                                    [this](const QString &address, const QVariant &) { compressionResult(address); });
}

void NewHouseProductCouponSetWidget::compressionResult(QString path)
{
    m_compressing = false;
    if (m_photoBusy)
        m_photoBusy->stopAnimation();
    m_photoBusy = nullptr;
    if (path.isEmpty()) {
        showWarning(QStringLiteral("图片处理失败，请重新选择图片！"));
        return;
    }
    m_photo = path;
    label_photo->setBackgroundImage(path, false, 0);
}

void NewHouseProductCouponSetWidget::submitData()
{
    if (m_saving || !gate->isOpen())
        return;
    if (m_photo.isEmpty()) {
        warnAt(label_photo, QStringLiteral("请选择图片！"));
        return;
    }
    if (m_compressing) {
        showWarning(QStringLiteral("正在处理图片中，请稍等！"));
        return;
    }
    if (radioButton_open->isChecked() && lineEdit_price->text().toLongLong() < 1) {
        warnAt(lineEdit_price, QStringLiteral("优惠券金额需大于0！"));
        return;
    }
    m_saving = true;
    m_submitBusy = QProgressIndicator::showWaitOverlay(this, true, QString());
    PhotosUploadObject::PhotosModel model;
    model.index = 0;
    model.path = m_photo;
    // No address to save: the coupon keeps its picture.
    auto failed = [this](const QString &reason) {
        m_saving = false;
        if (m_submitBusy)
            m_submitBusy->stopAnimation();
        showWarning(QStringLiteral("图片上传失败%1，请重试！").arg(microsite::refusalNote(reason)));
    };
    microsite::uploadPictures(
        this, {model}, QStringLiteral("10"),
        [this, failed](const QList<PhotosUploadObject::PhotosModel> &list) {
            const QString url = list.isEmpty() ? QString() : list.first().url;
            if (url.isEmpty()) {
                failed(QString());
                return;
            }
            m_photo = url;
            realSubmitData();
        },
        [failed](const QList<PhotosUploadObject::PhotosModel> &, const QList<int> &, const QString &reason) {
            failed(reason);
        });
}

void NewHouseProductCouponSetWidget::realSubmitData()
{
    const int show = radioButton_open->isChecked() && !radioButton_close->isChecked() ? 1 : 0;
    // The save's own cover has been on since the picture went up.
    auto *request = FormSender(this).once().coverOn(nullptr).post(
        api::nhouse_updateyhqphoto, FormBody()
                                        .add(QStringLiteral("nhid"), m_project)
                                        .add(QStringLiteral("yhqshow"), show)
                                        .add(QStringLiteral("photo"), m_photo)
                                        .add(QStringLiteral("yhmoney"), lineEdit_price->text().toLongLong()));
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadFinish, this, [this] {
        m_saving = false;
        if (m_submitBusy)
            m_submitBusy->stopAnimation();
    });
    // The picture reported is the page's at the time of the answer. The
    // server draws the amount into the coupon's picture at the same address:
    // every copy of it is asked for again.
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, show] {
        PictureCache::changedAtServer(m_photo);
        emit setSuccess(show == 1, m_photo);
    });
}
