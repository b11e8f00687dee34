#include "housebook/roles/HouseSeperate_EditWeiTuoMessageWidget.h"
#include "widgets/controls/LiteralText.h"

#include "ui_HouseSeperate_EditWeiTuoMessageWidget.h"

#include "core/ApiPaths.h"
#include "core/JsonFields.h"
#include "housebook/roles/RoleContractPickers.h"
#include "widgets/popups/AlertWidget.h"

HouseSeperate_EditWeiTuoMessageWidget::HouseSeperate_EditWeiTuoMessageWidget(QWidget *parent)
    : HouseSeperateRecordEditor(parent)
    , ui(new Ui::HouseSeperate_EditWeiTuoMessageWidget)
{
    ui->setupUi(this);
    connect(ui->submitButton, &QPushButton::clicked, this, &HouseSeperate_EditWeiTuoMessageWidget::submitData);
    connect(ui->pushButton_choose, &QPushButton::clicked, this, &HouseSeperate_EditWeiTuoMessageWidget::chooseEleContract);
    connect(ui->pushButton_addPhotos, &QPushButton::clicked, this, &HouseSeperate_EditWeiTuoMessageWidget::choosePhoto);
}

HouseSeperate_EditWeiTuoMessageWidget::~HouseSeperate_EditWeiTuoMessageWidget()
{
    delete ui;
}

void HouseSeperate_EditWeiTuoMessageWidget::chooseEleContract()
{
    openContractPicker(QStringLiteral("选择Inkvale"), roleContractPickers::eleContracts(),
                       [this](const QVariantMap &model) { contractChosen(model); });
}

void HouseSeperate_EditWeiTuoMessageWidget::contractChosen(const QVariantMap &model)
{
    if (!takeContract(model))
        return;
    setLiteralText(ui->pushButton_choose, jsonfields::text(model.value(QStringLiteral("contractno"))));
}

void HouseSeperate_EditWeiTuoMessageWidget::choosePhoto()
{
    addContractPhotos(pickPictures(this, true));
}

void HouseSeperate_EditWeiTuoMessageWidget::addContractPhotos(const QStringList &files)
{
    addStripPhotos(files, ui->widget_photos);
}

void HouseSeperate_EditWeiTuoMessageWidget::loadPhotos()
{
    loadStrip(ui->widget_photos);
}

void HouseSeperate_EditWeiTuoMessageWidget::compressed(const QString &, int)
{
}

void HouseSeperate_EditWeiTuoMessageWidget::submitData()
{
    if (submitting())
        return;
    if (stripPaths.isEmpty() && !contractId.isValid()) {
        warnAt(ui->pushButton_choose, QStringLiteral("请至少选择一个合同或者上传一张合同照片！"));
        return;
    }
    if (pending > 0) {
        showWarning(QStringLiteral("正在处理图片，请稍等！"));
        return;
    }
    QList<PhotosUploadObject::PhotosModel> items;
    for (const QString &path : qAsConst(stripPaths)) {
        PhotosUploadObject::PhotosModel item;
        item.path = path;
        items << item;
    }
    uploadPictures(items, QStringLiteral("提交委托信息中..."),
                   [this](const QList<PhotosUploadObject::PhotosModel> &list) { submitUrlData(list); });
}

void HouseSeperate_EditWeiTuoMessageWidget::submitUrlData(QList<PhotosUploadObject::PhotosModel> list)
{
    QMap<QString, QString> fields = body;
    fields.insert(QStringLiteral("picturecontent"), compactJson({{QStringLiteral("contract"), joinAddresses(list, 0)}}));
    fields.insert(QStringLiteral("remark"), ui->textEdit_remark->toPlainText());
    if (contractId.isValid())
        fields.insert(QStringLiteral("contractid"), contractId.toString());
    postRecord(api::fd_hbweituo, fields);
}
