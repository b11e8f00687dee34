#include "microsite/adverts/MicroWebSiteScrollAdsItemView.h"

#include "ui_MicroWebSiteScrollAdsItemView.h"

#include "core/ReplyShape.h"

MicroWebSiteScrollAdsItemView::MicroWebSiteScrollAdsItemView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::MicroWebSiteScrollAdsItemView)
{
    ui->setupUi(this);
    ui->nameLabel->setTextFormat(Qt::PlainText);
    // An advert picture of other proportions is shown whole, not stretched.
    ui->photoShowLabel->setKeepsAspect(true);
    // A long link is cut with its full text as the tooltip; the buttons
    // beside it keep their room.
    ui->nameLabel->setFitsText(true);
    connect(ui->pushButton_modify, &QPushButton::clicked, this, &MicroWebSiteScrollAdsItemView::modifyClick);
    connect(ui->pushButton_delete, &QPushButton::clicked, this, &MicroWebSiteScrollAdsItemView::deleteClick);
    connect(ui->pushButton_up, &QPushButton::clicked, this, &MicroWebSiteScrollAdsItemView::moveToUp);
    connect(ui->pushButton_down, &QPushButton::clicked, this, &MicroWebSiteScrollAdsItemView::moveToDown);
}

MicroWebSiteScrollAdsItemView::~MicroWebSiteScrollAdsItemView() = default;

void MicroWebSiteScrollAdsItemView::setPhoto(const QString &address)
{
    ui->photoShowLabel->setBackgroundImage(address, false, 0);
}

void MicroWebSiteScrollAdsItemView::setLinkText(const QString &text)
{
    ui->nameLabel->setOmitText(replyshape::shown(text));
}

QString MicroWebSiteScrollAdsItemView::linkText() const
{
    return ui->nameLabel->fullText();
}

void MicroWebSiteScrollAdsItemView::hideOperateButtons()
{
    ui->widget_caozuo->hide();
}

bool MicroWebSiteScrollAdsItemView::operationsShown() const
{
    return !ui->widget_caozuo->isHidden();
}
