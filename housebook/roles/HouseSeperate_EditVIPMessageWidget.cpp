#include "housebook/roles/HouseSeperate_EditVIPMessageWidget.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/controls/LiteralText.h"

#include "ui_HouseSeperate_EditVIPMessageWidget.h"

#include "core/ApiPaths.h"
#include "core/JsonFields.h"
#include "housebook/roles/RoleContractPickers.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/pickers/CustomDateChooseWidghet.h"

#include <QDate>

namespace {

const char kEndDateFormat[] = "yyyy-M-d";

QString certificateKey(int type)
{
    return type == HouseSeperate_EditVIPMessageWidget::HouseCertificate ? QStringLiteral("housecernum")
                                                                        : QStringLiteral("hostcernum");
}

} // namespace

HouseSeperate_EditVIPMessageWidget::HouseSeperate_EditVIPMessageWidget(QWidget *parent)
    : HouseSeperateRecordEditor(parent)
    , ui(new Ui::HouseSeperate_EditVIPMessageWidget)
{
    ui->setupUi(this);
    connect(ui->submitButton, &QPushButton::clicked, this, &HouseSeperate_EditVIPMessageWidget::submitData);
    connect(ui->pushButton_choose, &QPushButton::clicked, this, &HouseSeperate_EditVIPMessageWidget::chooseEleContract);
    connect(ui->pushButton_addPhotos, &QPushButton::clicked, this, &HouseSeperate_EditVIPMessageWidget::choosePhotos);
    connect(ui->label_photo_houseCer, &ImageShowLabel::clickLabel, this, [this] { choosePhoto(HouseCertificate); });
    connect(ui->label_photo_hostCer, &ImageShowLabel::clickLabel, this, [this] { choosePhoto(IdentityCard); });
    // The certificates the record asks for are chosen by keys as by a click.
    ui->label_photo_houseCer->setPressableByKeyboard();
    ui->label_photo_hostCer->setPressableByKeyboard();
    connect(ui->pushButton_endDate, &QPushButton::clicked, this, &HouseSeperate_EditVIPMessageWidget::dateChoose);
    servedByItsField(ui->pushButton_endDate_right, ui->pushButton_endDate);
    ui->pushButton_endDate->setText(QDate::currentDate().toString(QLatin1String(kEndDateFormat)));
}

HouseSeperate_EditVIPMessageWidget::~HouseSeperate_EditVIPMessageWidget()
{
    delete ui;
}

void HouseSeperate_EditVIPMessageWidget::chooseEleContract()
{
    openContractPicker(QStringLiteral("选择Inkvale"), roleContractPickers::eleContracts(),
                       [this](const QVariantMap &model) { contractChosen(model); });
}

void HouseSeperate_EditVIPMessageWidget::contractChosen(const QVariantMap &model)
{
    if (!takeContract(model))
        return;
    setLiteralText(ui->pushButton_choose, jsonfields::text(model.value(QStringLiteral("contractno"))));
}

void HouseSeperate_EditVIPMessageWidget::choosePhotos()
{
    addContractPhotos(pickPictures(this, true));
}

void HouseSeperate_EditVIPMessageWidget::addContractPhotos(const QStringList &files)
{
    addStripPhotos(files, ui->widget_photos);
}

void HouseSeperate_EditVIPMessageWidget::loadPhotos()
{
    loadStrip(ui->widget_photos);
}

void HouseSeperate_EditVIPMessageWidget::choosePhoto(int type)
{
    const QStringList files = pickPictures(this, false);
    if (!files.isEmpty())
        setCertificatePicture(type, files.first());
}

void HouseSeperate_EditVIPMessageWidget::setCertificatePicture(int type, const QString &file)
{
    if (file.isEmpty() || (type != HouseCertificate && type != IdentityCard))
        return;
    compressInto(type == HouseCertificate ? ui->label_photo_houseCer : ui->label_photo_hostCer, file, type);
}

void HouseSeperate_EditVIPMessageWidget::compressed(const QString &path, int type)
{
    QVariantMap pictures = pictureContent();
    pictures.insert(certificateKey(type), path);
    setPictureContent(pictures);
    ImageShowLabel *label = type == HouseCertificate ? ui->label_photo_houseCer : ui->label_photo_hostCer;
    // The chosen picture takes the place of the "add" picture.
    label->setPixmap(QPixmap());
    label->setBackgroundImage(path, false, 0);
}

void HouseSeperate_EditVIPMessageWidget::dateChoose()
{
    const QDate date = QDate::fromString(ui->pushButton_endDate->text(), QLatin1String(kEndDateFormat));
    auto *popup = new CommonAddWidget(this, true);
    popup->setObjectName(QStringLiteral("endDatePopup"));
    popup->resize(462, 262);
    popup->showWidget(QStringLiteral("选择日期"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *chooser = new CustomDateChooseWidghet(this);
    chooser->setDateTime(QDateTime(date, QTime(0, 0)));
    chooser->setFormat(QLatin1String(kEndDateFormat));
    popup->insertContent(0, chooser);
    connect(chooser, &CustomDateChooseWidghet::resultDate, this, [this, popup](const QString &text) {
        popup->closeWidget();
        ui->pushButton_endDate->setText(text);
    });
    popup->show();
}

void HouseSeperate_EditVIPMessageWidget::submitData()
{
    if (submitting())
        return;
    const QVariantMap pictures = pictureContent();
    const QString houseCer = jsonfields::text(pictures.value(QStringLiteral("housecernum")));
    const QString hostCer = jsonfields::text(pictures.value(QStringLiteral("hostcernum")));
    if (stripPaths.isEmpty() && houseCer.isEmpty() && hostCer.isEmpty() && !contractId.isValid()) {
        warnAt(ui->pushButton_choose, QStringLiteral("请至少选择一个合同或者上传一张合同图片或房产证或身份证图片！"));
        return;
    }
    if (pending > 0) {
        showWarning(QStringLiteral("正在处理图片，请稍等！"));
        return;
    }
    QList<PhotosUploadObject::PhotosModel> items;
    auto add = [&items](int index, const QString &path) {
        PhotosUploadObject::PhotosModel item;
        item.index = index;
        item.path = path;
        items << item;
    };
    for (const QString &path : qAsConst(stripPaths))
        add(ContractPhoto, path);
    if (!houseCer.isEmpty())
        add(HouseCertificate, houseCer);
    if (!hostCer.isEmpty())
        add(IdentityCard, hostCer);
    uploadPictures(items, QStringLiteral("提交独家代理信息中..."),
                   [this](const QList<PhotosUploadObject::PhotosModel> &list) { submitUrlData(list); });
}

void HouseSeperate_EditVIPMessageWidget::submitUrlData(QList<PhotosUploadObject::PhotosModel> list)
{
    // The editor keeps its choices as local files; only what goes out
    // carries the addresses.
    QVariantMap sent{{QStringLiteral("contract"), joinAddresses(list, ContractPhoto)}};
    for (int type : {int(HouseCertificate), int(IdentityCard)}) {
        const QString address = joinAddresses(list, type);
        if (!address.isEmpty())
            sent.insert(certificateKey(type), address);
    }
    QMap<QString, QString> fields = body;
    fields.insert(QStringLiteral("picturecontent"), compactJson(sent));
    fields.insert(QStringLiteral("endtime"), ui->pushButton_endDate->text());
    fields.insert(QStringLiteral("remark"), ui->textEdit_remark->toPlainText());
    if (contractId.isValid())
        fields.insert(QStringLiteral("contractid"), contractId.toString());
    postRecord(api::fd_hbdujia, fields);
}
