/*
 * Edits a built-in app in two network steps: the icon goes through the picture upload, then the
 * id, the name and the resulting address are posted. setData() must come before a submit, since
 * the id and the fallback icon are read from record. The saving flag covers the upload and is then
 * handed to the sender of the second step, and setSuccess is emitted only when that step succeeds.
 */
#include "microsite/settings/MircroWebsiteEditAppWidget.h"

#include "ui_MircroWebsiteEditAppWidget.h"

#include "microsite/MicroSiteKit.h"
#include "microsite/settings/AppIconPicker.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/keyboard/ReturnPresses.h"


MircroWebsiteEditAppWidget::MircroWebsiteEditAppWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::MircroWebsiteEditAppWidget)
{
    ui->setupUi(this);
    iconPicker = new AppIconPicker(ui->label_icon, this);
    connect(ui->submitButton, &QPushButton::clicked, this, &MircroWebsiteEditAppWidget::submitData);
    pressOnReturn(ui->lineEdit_name, ui->submitButton);
}

MircroWebsiteEditAppWidget::~MircroWebsiteEditAppWidget() = default;

void MircroWebsiteEditAppWidget::setData(const MircroWebsiteStyleSet_Model::APP &app)
{
    record = app;
    iconPicker->showStored(app.url, QString());
    ui->lineEdit_name->setText(app.title);
}

void MircroWebsiteEditAppWidget::submitData()
{
    if (saving)
        return;
    if (iconPicker->isBusy()) {
        showWarning(QStringLiteral("正在处理图片，请稍等再提交..."));
        return;
    }
    const QString name = ui->lineEdit_name->text();
    if (!microsite::appNameProblem(name).isEmpty()) {
        warnAt(ui->lineEdit_name, microsite::appNameProblem(name));
        return;
    }
    // An empty path means the picker has nothing of its own to send, so the stored address takes
    // its place.
    if (iconPicker->path().isEmpty())
        iconPicker->setPath(record.url);
    PhotosUploadObject::PhotosModel icon;
    icon.path = iconPicker->path();
    saving = true;
    overlay = QProgressIndicator::showWaitOverlay(this, true, QString());
    // Ends the upload state for both outcomes. Each callback holds its own copy, because this
    // method may have returned by the time they run.
    auto stop = [this] {
        saving = false;
        if (overlay)
            overlay->stopAnimation();
        overlay.clear();
    };
    microsite::uploadPictures(
        this, {icon}, QStringLiteral("8"),
        [this, name, stop](const QList<PhotosUploadObject::PhotosModel> &done) {
            stop();
            // Keeps the uploaded address, so a submit repeated after a refused save starts from it
            // instead of the local file.
            iconPicker->setPath(done.first().url);
            const QByteArray body = FormBody()
                                        .add(QStringLiteral("id"), record.id)
                                        .add(QStringLiteral("name"), name)
                                        .add(QStringLiteral("photo"), done.first().url);
            // stop() has cleared saving, which is now lent to FormSender for the second step.
            if (auto *sent = FormSender(this, &saving).post(api::mtore_CustomAppmodify, body))
                connect(sent, &NetRequestObjecet::loadSuccess, this, &MircroWebsiteEditAppWidget::setSuccess);
        },
        [stop](const QList<PhotosUploadObject::PhotosModel> &, const QList<int> &, const QString &reason) {
            stop();
            showWarning(QStringLiteral("应用图标上传失败%1，应用未保存，请重新提交！").arg(microsite::refusalNote(reason)));
        });
}
