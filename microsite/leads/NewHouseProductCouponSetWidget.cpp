#include "microsite/leads/NewHouseProductCouponSetWidget.h"

#include "microsite/MicroSiteKit.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/PhotoCompression.h"
#include "core/PhotosUploadObject.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/kit/FormSender.h"
#include "widgets/kit/LatestRequest.h"
#include "widgets/kit/QProgressIndicator.h"
#include "widgets/media/ImageShowLabel.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr qint64 kCouponPictureLimit = 153600;

// The show flag as servers send it: a boolean, a number other than 0, a
// text other than "", "0" and "false".
bool shownFlag(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() != 0;
    if (value.isString())
        return !value.toString().isEmpty() && value.toString() != QLatin1String("0")
               && value.toString() != QLatin1String("false");
    return false;
}

QWidget *fieldRow(QWidget *parent, const char *name, const QString &caption, QHBoxLayout **layout)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QLatin1String(name));
    row->setFixedHeight(40);
    *layout = new QHBoxLayout(row);
    (*layout)->setContentsMargins(10, 0, 80, 0);
    auto *label = new QLabel(caption, row);
    label->setFixedWidth(90);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    (*layout)->addWidget(label);
    return row;
}

} // namespace

NewHouseProductCouponSetWidget::NewHouseProductCouponSetWidget(int projectId, QWidget *parent)
    : QWidget(parent)
    , m_id(projectId)
{
    setObjectName(QStringLiteral("NewHouseProductCouponSetWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(550, 330);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("widget"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("#widget{background-color: rgb(255, 255, 255);}QWidget{font: 14px \"微软雅黑\";}"));
    outer->addWidget(panel);
    auto *column = new QVBoxLayout(panel);
    column->setSpacing(25);
    column->setContentsMargins(10, 10, 10, 10);

    widget_photo = new QWidget(panel);
    widget_photo->setObjectName(QStringLiteral("widget_photo"));
    widget_photo->setMaximumHeight(160);
    auto *photoGrid = new QGridLayout(widget_photo);
    label_photo = new ImageShowLabel(widget_photo);
    label_photo->setObjectName(QStringLiteral("label_photo"));
    label_photo->setMaximumSize(360, 120);
    label_photo->setMinimumSize(360, 100);
    label_photo->setCursor(Qt::PointingHandCursor);
    label_photo->setStyleSheet(QStringLiteral("border-image: url(:/res/moren.png);"));
    photoGrid->addWidget(label_photo, 0, 0, Qt::AlignHCenter);
    auto *hint = new QLabel(QStringLiteral("建议尺寸：1000*275"), widget_photo);
    hint->setFixedHeight(30);
    hint->setAlignment(Qt::AlignCenter);
    hint->setStyleSheet(QStringLiteral("color: rgb(80, 80, 80);"));
    photoGrid->addWidget(hint, 1, 0);
    column->addWidget(widget_photo);

    QHBoxLayout *priceLayout = nullptr;
    column->addWidget(fieldRow(panel, "widget_16", QStringLiteral("优惠价格：   "), &priceLayout));
    auto *frame = new QWidget(panel);
    frame->setObjectName(QStringLiteral("widget_33"));
    frame->setAttribute(Qt::WA_StyledBackground);
    frame->setStyleSheet(QStringLiteral("#widget_33{border:1px solid rgb(221,221,221);}"));
    auto *frameLayout = new QHBoxLayout(frame);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    lineEdit_price = new QLineEdit(frame);
    lineEdit_price->setObjectName(QStringLiteral("lineEdit_price"));
    lineEdit_price->setStyleSheet(QStringLiteral("border:0px;"));
    lineEdit_price->setContextMenuPolicy(Qt::NoContextMenu);
    lineEdit_price->setPlaceholderText(QStringLiteral("请输入优惠金额"));
    lineEdit_price->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]+$")), this));
    // At most nine digits: the amount stays an integer.
    lineEdit_price->setMaxLength(9);
    frameLayout->addWidget(lineEdit_price);
    auto *yuan = new QLabel(QStringLiteral("元"), frame);
    yuan->setFixedWidth(35);
    yuan->setAlignment(Qt::AlignCenter);
    frameLayout->addWidget(yuan);
    priceLayout->addWidget(frame, 1);

    QHBoxLayout *openLayout = nullptr;
    column->addWidget(fieldRow(panel, "widget_15", QStringLiteral("是否开启：   "), &openLayout));
    radioButton_open = new QRadioButton(QStringLiteral("开启"), panel);
    radioButton_open->setObjectName(QStringLiteral("radioButton_open"));
    radioButton_close = new QRadioButton(QStringLiteral("删除"), panel);
    radioButton_close->setObjectName(QStringLiteral("radioButton_close"));
    for (QRadioButton *button : {radioButton_open, radioButton_close}) {
        button->setCursor(Qt::PointingHandCursor);
        openLayout->addWidget(button);
    }
    openLayout->addStretch();

    pushButton_submit = new QPushButton(QStringLiteral("提交"), panel);
    pushButton_submit->setObjectName(QStringLiteral("pushButton_submit"));
    pushButton_submit->setFixedHeight(40);
    pushButton_submit->setMaximumWidth(210);
    pushButton_submit->setMinimumWidth(210);
    pushButton_submit->setCursor(Qt::PointingHandCursor);
    pushButton_submit->setStyleSheet(QStringLiteral("background-color: rgb(12, 145, 235);color: rgb(255, 255, 255);"
                                                    "border:0px;font: 16px \"微软雅黑\";border-radius:20px;"));
    column->addWidget(pushButton_submit, 0, Qt::AlignHCenter);

    connect(label_photo, &ImageShowLabel::clickLabel, this, &NewHouseProductCouponSetWidget::choosePhoto);
    connect(pushButton_submit, &QPushButton::clicked, this, &NewHouseProductCouponSetWidget::submitData);
    downloadCoupons();
}

NewHouseProductCouponSetWidget::~NewHouseProductCouponSetWidget() = default;

void NewHouseProductCouponSetWidget::downloadCoupons()
{
    auto *request = new NetRequestObjecet(this);
    tellLoadFailureOn(this, request);
    connect(request, &NetRequestObjecet::loadSuccess, this, &NewHouseProductCouponSetWidget::dealCouponsData);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::nhouse_getyhqphoto, FormBody().add(QStringLiteral("nhid"), m_id));
}

void NewHouseProductCouponSetWidget::dealCouponsData(QJsonValue value)
{
    // A coupon of the wrong shape is told, and what the editor shows stays.
    if (!value.isObject()) {
        tellWrongShapeOn(this);
        return;
    }
    const QJsonObject coupon = value.toObject();
    if (shownFlag(coupon.value(QStringLiteral("yhqshow"))))
        radioButton_open->setChecked(true);
    else
        radioButton_close->setChecked(true);
    const QString photo = microsite::jsonText(coupon.value(QStringLiteral("yhqphoto")));
    if (!photo.isEmpty()) {
        m_photo = photo;
        label_photo->setBackgroundImage(photo, false, 0);
    }
    const QJsonValue money = coupon.value(QStringLiteral("yhmoney"));
    const double amount = money.isDouble() ? money.toDouble() : money.toString().toDouble();
    lineEdit_price->setText(QString::number(qint64(std::llround(qBound(0.0, amount, 999999999.0)))));
}

void NewHouseProductCouponSetWidget::choosePhoto()
{
    if (m_compressing || m_saving)
        return;
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("选取优惠券图片"), microsite::pictureFolder(),
                                                      QStringLiteral("Image Files(*.jpg *.png)"));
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
    if (m_saving)
        return;
    if (m_photo.isEmpty()) {
        showWarning(QStringLiteral("请选择图片！"));
        return;
    }
    if (m_compressing) {
        showWarning(QStringLiteral("正在处理图片中，请稍等！"));
        return;
    }
    if (radioButton_open->isChecked() && lineEdit_price->text().toLongLong() < 1) {
        showWarning(QStringLiteral("优惠券金额需大于0！"));
        return;
    }
    m_saving = true;
    m_submitBusy = QProgressIndicator::showWaitOverlay(this, true, QString());
    PhotosUploadObject::PhotosModel model;
    model.index = 0;
    model.path = m_photo;
    auto *upload = new PhotosUploadObject(this);
    connect(upload, &PhotosUploadObject::photosUpFinish, this,
            [this, upload](const QList<PhotosUploadObject::PhotosModel> &list) {
                upload->deleteLater();
                const QString url = list.isEmpty() ? QString() : list.first().url;
                if (!upload->failedPositions().isEmpty() || url.isEmpty()) {
                    // No address to save: the coupon keeps its picture.
                    m_saving = false;
                    if (m_submitBusy)
                        m_submitBusy->stopAnimation();
                    showWarning(QStringLiteral("图片上传失败，请重试！"));
                    return;
                }
                m_photo = url;
                realSubmitData();
            });
    upload->uploadPhotos(api::app_upphoto, {model}, {{QStringLiteral("type"), QStringLiteral("10")}});
}

void NewHouseProductCouponSetWidget::realSubmitData()
{
    const int show = radioButton_open->isChecked() && !radioButton_close->isChecked() ? 1 : 0;
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadFinish, this, [this, request] {
        m_saving = false;
        if (m_submitBusy)
            m_submitBusy->stopAnimation();
        request->deleteLater();
    });
    // The picture reported is the page's at the time of the answer.
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, show] { emit setSuccess(show == 1, m_photo); });
    request->download(api::nhouse_updateyhqphoto,
                      FormBody()
                          .add(QStringLiteral("nhid"), m_id)
                          .add(QStringLiteral("yhqshow"), show)
                          .add(QStringLiteral("photo"), m_photo)
                          .add(QStringLiteral("yhmoney"), lineEdit_price->text().toLongLong()));
}
