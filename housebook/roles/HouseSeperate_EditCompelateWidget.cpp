#include "housebook/roles/HouseSeperate_EditCompelateWidget.h"
#include "widgets/controls/LiteralText.h"

#include "ui_HouseSeperate_EditCompelateWidget.h"

#include "core/ApiPaths.h"
#include "core/JsonFields.h"
#include "housebook/roles/RoleContractPickers.h"
#include "widgets/popups/AlertWidget.h"

namespace {

constexpr int kDealContractPicture = 1;

} // namespace

HouseSeperate_EditCompelateWidget::HouseSeperate_EditCompelateWidget(QWidget *parent)
    : HouseSeperateRecordEditor(parent)
    , ui(new Ui::HouseSeperate_EditCompelateWidget)
{
    ui->setupUi(this);
    connect(ui->submitButton, &QPushButton::clicked, this, &HouseSeperate_EditCompelateWidget::submitData);
    connect(ui->pushButton_choose, &QPushButton::clicked, this, &HouseSeperate_EditCompelateWidget::chooseContract);
    connect(ui->label_contarct, &ImageShowLabel::clickLabel, this, &HouseSeperate_EditCompelateWidget::choosePhoto);
    // The contract picture the record asks for is chosen by keys as by a click.
    ui->label_contarct->setPressableByKeyboard();
}

HouseSeperate_EditCompelateWidget::~HouseSeperate_EditCompelateWidget()
{
    delete ui;
}

void HouseSeperate_EditCompelateWidget::chooseContract()
{
    openContractPicker(QStringLiteral("选择合同"), roleContractPickers::dealContracts(),
                       [this](const QVariantMap &model) { contractChosen(model); });
}

void HouseSeperate_EditCompelateWidget::contractChosen(const QVariantMap &model)
{
    if (!takeContract(model))
        return;
    setLiteralText(ui->pushButton_choose, jsonfields::text(model.value(QStringLiteral("houseaddress"))));
}

void HouseSeperate_EditCompelateWidget::choosePhoto()
{
    const QStringList files = pickPictures(this, false);
    if (!files.isEmpty())
        setContractPicture(files.first());
}

void HouseSeperate_EditCompelateWidget::setContractPicture(const QString &file)
{
    if (!file.isEmpty())
        compressInto(ui->label_contarct, file, kDealContractPicture);
}

void HouseSeperate_EditCompelateWidget::compressed(const QString &path, int)
{
    QVariantMap pictures = pictureContent();
    pictures.insert(QStringLiteral("contract"), path);
    setPictureContent(pictures);
    // The chosen picture takes the place of the "add" picture.
    ui->label_contarct->setPixmap(QPixmap());
    ui->label_contarct->setBackgroundImage(path, false, 0);
}

void HouseSeperate_EditCompelateWidget::submitData()
{
    if (submitting())
        return;
    const QString picture = jsonfields::text(pictureContent().value(QStringLiteral("contract")));
    if (picture.isEmpty() && !contractId.isValid()) {
        warnAt(ui->pushButton_choose, QStringLiteral("请至少选择一个合同或者上传一张合同照片！"));
        return;
    }
    if (pending > 0) {
        showWarning(QStringLiteral("正在处理图片，请稍等！"));
        return;
    }
    QList<PhotosUploadObject::PhotosModel> items;
    if (!picture.isEmpty()) {
        PhotosUploadObject::PhotosModel item;
        item.index = kDealContractPicture;
        item.path = picture;
        items << item;
    }
    uploadPictures(items, QStringLiteral("提交成交信息中..."),
                   [this](const QList<PhotosUploadObject::PhotosModel> &list) { submitUrlData(list); });
}

void HouseSeperate_EditCompelateWidget::submitUrlData(QList<PhotosUploadObject::PhotosModel> list)
{
    QVariantMap sent;
    const QString address = joinAddresses(list, kDealContractPicture);
    if (!address.isEmpty())
        sent.insert(QStringLiteral("contract"), address);
    QMap<QString, QString> fields = body;
    fields.insert(QStringLiteral("picturecontent"), compactJson(sent));
    fields.insert(QStringLiteral("remark"), ui->textEdit_remark->toPlainText());
    if (contractId.isValid())
        fields.insert(QStringLiteral("contractid"), contractId.toString());
    postRecord(api::fd_hbchengjiao, fields);
}
