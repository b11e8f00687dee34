#include "microsite/profile/CompanyProfileWidget.h"

#include "ui_CompanyProfileWidget.h"

#include "widgets/keyboard/TabChain.h"

#include "microsite/MicroSiteKit.h"
#include "microsite/profile/CompanyProfileEditWidget.h"

#include "core/ApiPaths.h"
#include "core/JsonFields.h"
#include "core/ReplyShape.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/media/PhotoShowWidget.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
}

CompanyProfileWidget::CompanyProfileWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CompanyProfileWidget)
{
    ui->setupUi(this);
    // The carousel inside is the stop; the area round it shows no mark.
    passOverScrollAreas(this);
    // What the company typed is shown as typed, never read as markup.
    for (QLabel *label : {ui->label_des, ui->label_address, ui->label_tel})
        label->setTextFormat(Qt::PlainText);
    ui->pushButton_edit->setVisible(microsite::mayManage(68));
    connect(ui->pushButton_edit, &QPushButton::clicked, this, &CompanyProfileWidget::editButtonClick);
    connect(ui->widget_ads, QOverload<int>::of(&ShowAdsWidget::click), this, &CompanyProfileWidget::clickAds);
    request = new LatestRequest(this);
    connect(request, &LatestRequest::succeeded, this, &CompanyProfileWidget::deal_companyMessage);
    connect(request, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    downloadCompanyMessage();
}

CompanyProfileWidget::~CompanyProfileWidget() = default;

MicroWebsite_CompanyProfile_Model::ProfileData CompanyProfileWidget::profile() const
{
    return {content, address, tel, photos};
}

void CompanyProfileWidget::downloadCompanyMessage()
{
    request->post(api::mtore_companyinfo, QByteArray());
}

void CompanyProfileWidget::deal_companyMessage(QJsonValue value)
{
    // A company that never wrote its profile is answered with nothing: the
    // page shows an empty profile, which the editor then fills.
    if (replyshape::isNothing(value))
        value = QJsonObject();
    // A reply of the wrong shape keeps the profile shown.
    if (!replyshape::isRecord(value) || !replyshape::hasParts(value, {QStringLiteral("photos")}, microsite::kMostRows)) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    auto *model = new MicroWebsite_CompanyProfile_Model(value, this);
    const MicroWebsite_CompanyProfile_Model::ProfileData data = model->getData();
    model->deleteLater();
    content = data.content;
    address = data.address;
    tel = data.tel;
    photos = data.photos;
    showCompanyMessage();
}

void CompanyProfileWidget::showCompanyMessage()
{
    QList<QWidget *> labels;
    for (const QString &photo : qAsConst(photos)) {
        auto *label = new ImageShowLabel(this);
        // A portrait photo is shown whole in the carousel, not stretched.
        label->setKeepsAspect(true);
        label->setBackgroundImage(photo, false, 0);
        labels << label;
    }
    ui->widget_ads->setAds(labels, 1, 1);
    ui->widget_ads->startTimer();
    ui->widget_ads->hideTurnButtons();
    ui->label_des->setText(replyshape::shown(content));
    ui->label_address->setText(QStringLiteral("地址：") + replyshape::shown(address));
    ui->label_tel->setText(QStringLiteral("电话：") + replyshape::shown(tel));
}

void CompanyProfileWidget::clickAds(int index)
{
    QList<PhotoShowWidget::PhotoItem> list;
    for (const QString &photo : qAsConst(photos))
        list.append({0, photo, QString()});
    PhotoShowWidget::showPhotos(list, index);
}

void CompanyProfileWidget::editButtonClick()
{
    CommonAddWidget *popup = microsite::openPopup(this, QSize(862, 612), QStringLiteral("公司信息编辑"));
    auto *editor = new CompanyProfileEditWidget(profile(), this);
    popup->insertContent(0, editor);
    popup->show();
    connect(editor, &CompanyProfileEditWidget::editSuccess, this, [this, popup] {
        popup->closeWidget();
        downloadCompanyMessage();
    });
}
