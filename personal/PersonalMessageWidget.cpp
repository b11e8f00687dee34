#include "personal/PersonalMessageWidget.h"
#include "ui_PersonalMessageWidget.h"

#include "widgets/media/ImageShowLabel.h"
#include "widgets/media/PictureChoice.h"

#include "personal/ModifyPasswordWidget.h"

#include "apphost/AppHost.h"
#include "core/ApiPaths.h"
#include "core/ConfigStore.h"
#include "core/FormBody.h"
#include "core/GlobalHelpers.h"
#include "core/NetRequestObjecet.h"
#include "core/PhotoCompression.h"
#include "core/FieldRules.h"
#include "core/ReplyShape.h"
#include "platform/AppPaths.h"
#include "storage/BaseSqlObject.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/kit/CompanyInvitations.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/keyboard/ReturnPresses.h"
#include "widgets/kit/VendorSite.h"

#include <QDir>
#include <QFileDialog>
#include <QTimer>

namespace {

constexpr int userRecordDownload = 5;
constexpr qint64 photoSizeLimit = 153600;
constexpr int maxInvitations = 1000;

const QString nameEditingStyle = QStringLiteral(
    "color: rgb(80, 80, 80);border:1px solid rgb(221,221,221);background-color: rgb(245, 245, 245);"
    "border-radius:5px;");
const QString nameShowingStyle = QStringLiteral("color: rgb(80, 80, 80);border:0px;");

} // namespace

const QString PersonalMessageWidget::leaveSentence =
    QStringLiteral("我自愿退出该公司，此账户中已上传的房源及客户资料将会被清空。");

PersonalMessageWidget::PersonalMessageWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::PersonalMessageWidget>())
{
    ui->setupUi(this);
    ui->newInviteToolButton->hide();
    connect(ui->label_headImage, &ImageShowLabel::clickLabel, this, &PersonalMessageWidget::chooseHeadPhoto);
    ui->label_headImage->setPressableByKeyboard();
    showRecord();
    ui->nameLineEdit->setEnabled(false);
    connect(ui->editPushButton, &QPushButton::clicked, this, &PersonalMessageWidget::nameButtonClicked);
    // Return in the opened name saves it as 确定 does.
    pressOnReturn(ui->nameLineEdit, ui->editPushButton);
    showCacheSize();
    connect(ui->modifyPushButton, &QPushButton::clicked, this, &PersonalMessageWidget::deal_modifyPassword);
    connect(ui->blindToolButton, &QToolButton::clicked, this, &PersonalMessageWidget::deal_quitCompany);
    connect(ui->cacheToolButton, &QToolButton::clicked, this, &PersonalMessageWidget::clearCache);
    connect(ui->newInviteToolButton, &QToolButton::clicked, this, &PersonalMessageWidget::invite_click);
    downloadInviteMessage();
    connect(ui->modifyCompanyButton, &QPushButton::clicked, this, &PersonalMessageWidget::modifyCompany);
    connect(ui->toolButton_moneyHelp, &QToolButton::clicked, this,
            [] { openWebAddress(vendorSiteUrl(QStringLiteral("/Home/Help/help_content/hid/35"))); });
}

PersonalMessageWidget::~PersonalMessageWidget() = default;

void PersonalMessageWidget::showRecord()
{
    UserMessage_DataSqlTable table(this);
    const UserMessage_DataSqlTable::UserMessageData user = table.getUserMessage();
    if (!user.userinfo.headerphoto.isEmpty())
        ui->label_headImage->setBackgroundImage(user.userinfo.headerphoto, true, 38);
    storedName = user.userinfo.name;
    ui->nameLineEdit->setText(storedName);
    // Never in exponent form: 1500000 coins read as 1500000.
    ui->label_money->setFitsText(true);
    ui->label_money->setOmitText(plainDecimal(user.money, 2), QString());
    ui->phoneLabel->setText(user.userinfo.phone);
    ui->companyLabel->setText(user.userinfo.company);
    ui->storeLabel->setText(user.userinfo.store);
    for (QLabel *label : {ui->phoneLabel, ui->companyLabel, ui->storeLabel})
        label->setTextFormat(Qt::PlainText);
    ui->blindToolButton->setVisible(!user.userinfo.ismanager);
    ui->modifyCompanyButton->setVisible(user.userinfo.ismanager);
}

void PersonalMessageWidget::nameButtonClicked()
{
    if (!ui->nameLineEdit->isEnabled()) {
        ui->editPushButton->setText(QStringLiteral("确定"));
        ui->nameLineEdit->setStyleSheet(nameEditingStyle);
        ui->nameLineEdit->setAlignment(Qt::AlignCenter);
        ui->nameLineEdit->setEnabled(true);
        ui->nameLineEdit->setFocus();
        return;
    }
    // A refused name keeps the field open, so that the keyboard the warning
    // gives back to it can put a name there.
    if (!saveName())
        return;
    ui->editPushButton->setText(QStringLiteral("编辑"));
    ui->nameLineEdit->setStyleSheet(nameShowingStyle);
    ui->nameLineEdit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui->nameLineEdit->setEnabled(false);
}

bool PersonalMessageWidget::saveName()
{
    const QString name = ui->nameLineEdit->text();
    if (fieldrules::isBlank(name)) {
        ui->nameLineEdit->setText(storedName);
        warnAt(ui->nameLineEdit, QStringLiteral("请填写要修改的姓名！"));
        return false;
    }
    if (fieldrules::isPersonNameTooLong(name)) {
        ui->nameLineEdit->setText(storedName);
        warnAt(ui->nameLineEdit, QStringLiteral("修改姓名长度过长，请保持在8位以内！"));
        return false;
    }
    // The name alone is stored: Escape closes the settings without asking about it.
    auto *request = FormSender(this).once().saves(ui->nameLineEdit).post(api::workcenter_editname, FormBody().add(QStringLiteral("name"), name));
    if (!request)
        return true;
    // A refused name leaves the one the server keeps on show.
    connect(request, &NetRequestObjecet::loadFail, this, [this] { ui->nameLineEdit->setText(storedName); });
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, name] {
        storedName = name;
        // The local record follows the server; its table frees itself.
        auto *table = new UserMessage_DataSqlTable(nullptr);
        connect(table, &BaseSqlObject::allLoadFinish, table, &QObject::deleteLater);
        table->updataSqlData(userRecordDownload);
    });
    return true;
}

void PersonalMessageWidget::chooseHeadPhoto()
{
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("选取图片"), AppPaths::pickerStartDir(),
                                                      QStringLiteral("图片文件(*.jpg *.png)"));
    if (!file.isEmpty())
        uploadHeadPhoto(file);
}

void PersonalMessageWidget::uploadHeadPhoto(const QString &file)
{
    if (!choosePicture(file))
        return;
    uploadIndicator = QProgressIndicator::showWaitOverlay(this, true, QString());
    // Into the temporary cache folder, under a number of its own.
    PhotoCompression::startInThread(this, file, QVariant(), photoSizeLimit, QString(), 1.0,
                                    [this](const QString &address, const QVariant &) { compressionResult(address); });
}

void PersonalMessageWidget::compressionResult(QString address)
{
    // The upload's own cover has been on since the photo was chosen.
    auto *request = FormSender(this).once().coverOn(nullptr).upload(api::workCenter_updateheaderphoto, address);
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadFail, this, [this] {
        if (uploadIndicator)
            uploadIndicator->stopAnimation();
    });
    connect(request, &NetRequestObjecet::fileUploadSuccess, this, [this] {
        auto *table = new UserMessage_DataSqlTable(this);
        connect(table, &BaseSqlObject::loadDataFinish, this, [this] {
            if (uploadIndicator)
                uploadIndicator->stopAnimation();
        });
        connect(table, &BaseSqlObject::allLoadFinish, table, &QObject::deleteLater);
        connect(table, &BaseSqlObject::loadDataSuccess, this, [this](int type) {
            if (type != userRecordDownload)
                return;
            const QString photo = UserMessage_DataSqlTable(this).getUserMessage().userinfo.headerphoto;
            if (!photo.isEmpty())
                ui->label_headImage->setBackgroundImage(photo, true, 38);
            if (AppHost *host = appHost())
                host->refreshHeadPhoto();
        });
        table->updataSqlData(userRecordDownload);
        showTip(QStringLiteral("上传头像成功！"));
    });
}

void PersonalMessageWidget::deal_modifyPassword()
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(400, 320);
    auto *form = new ModifyPasswordWidget(popup);
    popup->insertContent(0, form);
    popup->showWidget(QStringLiteral("修改密码"), nullptr, QColor(0, 0, 0, 30), 1, true);
    popup->show();
    connect(form, &ModifyPasswordWidget::modifySuccess, popup, [popup] {
        popup->closeWidget();
        showTip(QStringLiteral("密码修改成功！"));
    });
}

void PersonalMessageWidget::deal_quitCompany()
{
    auto *box = new AlertWidget(this);
    box->setInputMode(QStringLiteral("您确定要退出所在公司吗？如确定退出，请抄写以下内容确认退出公司：【<span style=\" "
                                     "font-size:13px; color:#ff0000;\">%1</span>】")
                          .arg(leaveSentence),
                      QStringLiteral("请输入以上【】内容"), QString());
    box->setSureText(QStringLiteral("退出公司"));
    box->resize(382, 230);
    connect(box, &AlertWidget::cancleClick, box, &AlertWidget::closeWidget);
    connect(box, &AlertWidget::sureClick, this, [this, box] { checkLeaveCopy(box); });
    box->showMessage(QString(), 0, 1);
}

void PersonalMessageWidget::checkLeaveCopy(AlertWidget *box)
{
    if (box->inputText() != leaveSentence) {
        box->setSubText(QStringLiteral("抄写内容与【】部分不一致！"));
        return;
    }
    box->closeWidget();
    auto *request = FormSender(this).once().post(api::workcenter_leavecompany, QByteArray());
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, [] {
        if (AppHost *host = appHost())
            host->againLogin();
    });
}

void PersonalMessageWidget::downloadInviteMessage()
{
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    tellLoadFailureOn(this, request);
    connect(request, &NetRequestObjecet::loadSuccess, this, &PersonalMessageWidget::deal_InviteMessage);
    request->download(api::workcenter_companyInviteInfo, QByteArray(), false, 0);
}

void PersonalMessageWidget::deal_InviteMessage(QJsonValue resultValue)
{
    // A garbled answer is told and leaves the link as it was.
    if (!replyshape::isNothing(resultValue) && !replyshape::isRowList(resultValue, maxInvitations)) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    invitations = invitationsFromReply(resultValue);
    ui->newInviteToolButton->setVisible(!invitations.isEmpty());
}

void PersonalMessageWidget::invite_click()
{
    if (invitations.isEmpty())
        return;
    offerInvitation(
        this, invitations.first(),
        [] {
            if (AppHost *host = appHost())
                host->againLogin();
        },
        [this] { downloadInviteMessage(); });
}

QStringList PersonalMessageWidget::cacheFolders()
{
    return {AppPaths::userDbDir(), AppPaths::dataDir() + QStringLiteral("/cache"), AppPaths::companyDbDir()};
}

QString PersonalMessageWidget::cacheSizeText(quint64 total)
{
    if (total <= 1023)
        return QStringLiteral("%1 B").arg(double(total), 0, 'f', 2);
    if (total <= 1048575)
        return QStringLiteral("%1 KB").arg(double(total) / 1024, 0, 'f', 2);
    if (total <= 1073741823)
        return QStringLiteral("%1 MB").arg(double(total) / 1048576, 0, 'f', 2);
    return QStringLiteral("%1 GB").arg(double(total) / 1073741824, 0, 'f', 2);
}

void PersonalMessageWidget::showCacheSize()
{
    quint64 total = 0;
    for (const QString &folder : cacheFolders())
        total += directorySize(folder);
    ui->cacheSizeLabel->setText(cacheSizeText(total));
}

void PersonalMessageWidget::clearCache()
{
    // The local tables also hold what waits to be sent to the server: the
    // agent hears that before anything goes.
    auto *box = new AlertWidget(this);
    box->setSureText(QStringLiteral("清空"));
    connect(box, &AlertWidget::sureClick, this, &PersonalMessageWidget::removeLocalData);
    box->showMessage(QStringLiteral("清空缓存将删除本机保存的房源、客户等数据，以及尚未发送到服务器的记录，"
                                    "完成后需要重新登录。确定清空吗？"),
                     0, 1);
}

void PersonalMessageWidget::removeLocalData()
{
    {
        BaseSqlObject base(this);
        base.deleteAllTable();
        base.closeDB(UserDB);
        base.closeDB(CompanyDB);
    }
    QProgressIndicator *indicator = QProgressIndicator::showWaitOverlay(this, true, QString());
    QTimer::singleShot(1000, this, [indicator] {
        for (const QString &folder : cacheFolders())
            QDir(folder).removeRecursively();
        indicator->stopAnimation();
        if (AppHost *host = appHost())
            host->againLogin();
    });
}
