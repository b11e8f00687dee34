/*
 * Shows the company's name and four pictures from the local settings and lets a manager replace
 * them one at a time. A name goes straight to the server, while a picture passes through
 * choosePicture(), upload() and save(): the file is uploaded first, then the address received for
 * it is posted as the setting. Local settings are written in the success handlers alone, so a
 * refused change leaves them as they were. The busy flag is shared by both paths, so a name and a
 * picture are not sent at once. Pictures are numbered from 1 to 4, and that number selects the
 * label, the rule and the stored value alike.
 */
#include "SoftWareTitleWidget.h"

#include "core/FieldRules.h"
#include "platform/AppPaths.h"
#include "ui_SoftWareTitleWidget.h"

#include "core/ApiPaths.h"
#include "core/ConfigStore.h"
#include "core/FormBody.h"
#include "core/LocalSocketServerObject.h"
#include "core/NetRequestObjecet.h"
#include "core/PhotoCompression.h"
#include "core/PhotosUploadObject.h"
#include "storage/BaseSqlObject.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/keyboard/ReturnPresses.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>
#include <QStandardPaths>

namespace {

// The longest software name the server stores, in characters.
constexpr int kMaxTitleName = 50;

// One chooser for all instances of the widget, created on first use. It stays in force until
// setFileChooser() replaces it.
SoftWareTitleWidget::FileChooser &fileChooser()
{
    static SoftWareTitleWidget::FileChooser chooser;
    return chooser;
}

// What differs between the pictures when one is chosen and saved: the form field its address is
// posted under, the local setting that keeps it, and the filter of the file dialog.
struct PictureRule
{
    const char *serverKey;
    const char *settingsKey;
    const char *filter;
};

// Indexed by picture number minus 1, so the order must match labelOf() and the pictures array of
// the constructor. Picture 2, for example, takes row 1: it is posted as "logo1" and kept as
// "logo".
const PictureRule kRules[] = {
    {"startphoto", "big_logo", "图片文件(*.jpg *.png)"},
    {"logo1", "logo", "图片文件(*.jpg *.png)"},
    {"logo2", "white_logo", "图片文件(*.jpg *.png)"},
    {"icophoto", "ico_logo", "图标文件(*.ico)"},
};

// Reads the stored user record on each call, so the answer follows what the table holds at that
// moment.
bool isManager()
{
    UserMessage_DataSqlTable table;
    return table.getUserMessage().userinfo.ismanager;
}

// Shows file in label as a picture of the label's size, whatever its name.
void showChosen(QLabel *label, const QString &file)
{
    // The reader is given the file's path but scales while decoding, so a large photo need not be
    // held at full size first. The label's width and height are both imposed, and the proportions
    // may change.
    QImageReader reader(file);
    reader.setScaledSize(label->size());
    const QImage image = reader.read();
    // The style sheet is cleared first so that a background set there does not stay behind the
    // pixmap.
    label->setStyleSheet(QString());
    if (!image.isNull())
        label->setPixmap(QPixmap::fromImage(image));
}

} // namespace

void SoftWareTitleWidget::setFileChooser(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

SoftWareTitleWidget::SoftWareTitleWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::SoftWareTitleWidget>())
{
    ui->setupUi(this);
    ui->label_icon_destop->cachePath(2, true);
    BaseSqlObject settings;
    ui->lineEdit_name->setText(settings.getCompanyName(false));
    const QString pictures[] = {settings.getCompanyBig_logo(), settings.getCompanyLogo(),
                                settings.getCompanywhite_log(), settings.getDestopIcoPhoto()};
    // Picture numbers start at 1 and the array at 0, hence i - 1. The lambda copies i, so each
    // label keeps its own number after the loop.
    for (int i = 1; i <= 4; ++i) {
        ImageShowLabel *label = labelOf(i);
        label->setBackgroundImage(pictures[i - 1], false, 0);
        connect(label, &ImageShowLabel::clickLabel, this, [this, i] { choosePicture(i); });
        // A picture to choose is reached by Tab and chosen by Space or Return.
        label->setPressableByKeyboard();
    }
    // The labels stay pressable for everybody, and choosePicture() does its own check. The name
    // has no such check in its slot, so the button and the Return key are connected for managers
    // alone.
    if (isManager()) {
        connect(ui->pushButton_modifyname, &QPushButton::clicked, this, &SoftWareTitleWidget::nameReturnSure);
        pressOnReturn(ui->lineEdit_name, ui->pushButton_modifyname);
    } else
        ui->pushButton_modifyname->hide();
}

// Defined here, where the Ui class is complete: unique_ptr cannot delete the type that the header
// merely declares.
SoftWareTitleWidget::~SoftWareTitleWidget() = default;

// Any number outside 1 to 3 yields the desktop icon, so callers must have checked the range
// already.
ImageShowLabel *SoftWareTitleWidget::labelOf(int picture) const
{
    switch (picture) {
    case 1: return ui->label_login;
    case 2: return ui->label_icon_1;
    case 3: return ui->label_icon_2;
    default: return ui->label_icon_destop;
    }
}

void SoftWareTitleWidget::nameReturnSure()
{
    if (busy)
        return;
    const QString name = ui->lineEdit_name->text();
    if (fieldrules::isBlank(name)) {
        warnAt(ui->lineEdit_name, QStringLiteral("请至少输入软件冠名的名称！"));
        return;
    }
    // Refused whole rather than cut: a pasted name must not be saved shorter
    // than it was typed under a success tip.
    if (fieldrules::characterCount(name) > kMaxTitleName) {
        warnAt(ui->lineEdit_name, QStringLiteral("软件冠名的名称不能超过%1个字").arg(kMaxTitleName));
        return;
    }
    // The page stays open: once stored, the name is no unsaved work.
    if (auto *request = FormSender(this, &busy).saves(ui->lineEdit_name).post(api::app_guanming, FormBody().add(QStringLiteral("name"), name))) {
        // The name is captured by value: the field may be edited before the reply comes, and what
        // is stored must be what was sent. The setting is written before the message goes out, so
        // a receiver that reads it then finds the new name.
        connect(request, &NetRequestObjecet::loadSuccess, this, [this, name] {
            writeConfig(QStringLiteral("company_name"), name);
            (new LocalSocketServerObject(CompanyLogoMsg, this))->sendMessage();
            showTip(QStringLiteral("设置成功，重启后才能全部生效！"));
        });
    }
}

// Checks from cheap to costly: range and busy flag, permission, the dialog, the file's type and
// content, then the icon's size. Nothing is shown or sent until all have passed.
void SoftWareTitleWidget::choosePicture(int picture)
{
    if (picture < 1 || picture > 4 || busy)
        return;
    if (!isManager()) {
        showWarning(QStringLiteral("您没有权限设置,如需更改请联系管理员！"));
        return;
    }
    const QString folder = AppPaths::pickerStartDir();
    const QString caption = tr("选取图片");
    const QString filter = tr(kRules[picture - 1].filter);
    const FileChooser &chooser = fileChooser();
    const QString file = chooser ? chooser(this, caption, folder, filter)
                                 : QFileDialog::getOpenFileName(this, caption, folder, filter);
    // An empty path means the dialog was cancelled, so this ends without a warning.
    if (file.isEmpty())
        return;
    const QFileInfo info(file);
    const bool icon = picture == 4;
    // The comparison refuses both mismatches: picture 4 with "a.png" gives true != false, picture
    // 1 with "a.ico" gives false != true. "A.ICO" counts as an icon. The file is then decoded as
    // well, since a fitting suffix does not prove that it holds a picture.
    if (icon != (info.suffix().compare(QLatin1String("ico"), Qt::CaseInsensitive) == 0)
        || QImageReader(file).read().isNull()) {
        showWarning(icon ? QStringLiteral("请选择 .ico 格式的桌面图标") : QStringLiteral("请选择 jpg 或 png 格式的图片"));
        return;
    }
    // A desktop icon stays an icon: one too large is refused, not recoded.
    if (icon && info.size() > pictureLimit) {
        showWarning(QStringLiteral("桌面图标不能大于150KB，请重新选择"));
        return;
    }
    upload(picture, file);
}

void SoftWareTitleWidget::upload(int picture, const QString &file)
{
    // Set by hand because the uploader is not given the flag. Each outcome of the finish handler
    // has to clear it, or the page would refuse further changes.
    busy = true;
    // A QPointer, since the overlay may be gone before the upload finishes. It is tested before
    // each use.
    QPointer<QProgressIndicator> overlay = QProgressIndicator::showWaitOverlay(this, true, QString());
    QString sent = file;
    if (picture != 4) {
        PhotoCompression compression;
        sent = compression.compressPhoto(file, pictureLimit, QString(), 1.0);
    }
    showChosen(labelOf(picture), sent);
    PhotosUploadObject::PhotosModel photo;
    photo.path = sent;
    auto *uploader = new PhotosUploadObject(this);
    // The context object this ends the connection with the page, so a late finish does not reach a
    // destroyed widget.
    connect(uploader, &PhotosUploadObject::photosUpFinish, this,
            [this, uploader, overlay, picture](QList<PhotosUploadObject::PhotosModel> list) {
                uploader->deleteLater();
                // No entry and an entry without an address count as the same failure, as there is
                // nothing to save in either case.
                const QString address = list.isEmpty() ? QString() : list.first().url;
                if (address.isEmpty()) {
                    // Nothing was stored; the chosen picture is not saved.
                    busy = false;
                    if (overlay)
                        overlay->stopAnimation();
                    showWarning(QStringLiteral("图片上传失败，请重新选择"));
                    return;
                }
                if (overlay)
                    overlay->stopAnimation();
                // Released before save(), which hands the same flag to FormSender for the second
                // request.
                busy = false;
                save(picture, address);
            });
    uploader->uploadPhotos(api::app_upphoto, {photo}, {{QStringLiteral("type"), QStringLiteral("8")}});
}

void SoftWareTitleWidget::save(int picture, const QString &address)
{
    const PictureRule &rule = kRules[picture - 1];
    auto *request = FormSender(this, &busy).post(api::app_guanming,
                                                 FormBody().add(QLatin1String(rule.serverKey), address));
    // No request was started, so there is no reply to wait for and the local setting stays
    // unchanged.
    if (!request)
        return;
    // Runs once the server has accepted the address. The label then loads the stored picture in
    // place of the local preview, and the setting is written before the message that picture 4
    // also sends.
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, picture, address] {
        const PictureRule &saved = kRules[picture - 1];
        labelOf(picture)->downloadPic(address);
        writeConfig(QLatin1String(saved.settingsKey), address);
        if (picture == 4)
            (new LocalSocketServerObject(CompanyLogoMsg, this))->sendMessage();
        showTip(QStringLiteral("设置成功，重启后才能全部生效！"));
    });
}
