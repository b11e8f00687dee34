#include "AppPurchaseItemView.h"

#include "CloudHousePurchaseConfigWidget.h"
#include "WatchMachinePurchaseConfigWidget.h"

#include "core/Money.h"
#include "core/ReplyShape.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/kit/CommonAddWidget.h"
#include "widgets/web/MyWeb.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

bool isViewingMachine(int appid)
{
    return appid == 24 || appid == 27;
}

} // namespace

AppPurchaseItemView::AppPurchaseItemView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AppPurchaseItemView"));
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(150);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("widget"));
    outer->addWidget(frame);
    auto *column = new QVBoxLayout(frame);
    column->setSpacing(0);
    auto *head = new QWidget(frame);
    head->setObjectName(QStringLiteral("widget_2"));
    head->setFixedHeight(45);
    head->setStyleSheet(QStringLiteral("#widget_2{background-color: rgb(252, 252, 251);"
                                       "border-bottom:1px solid rgb(231,231,231);}"));
    auto *headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(20, 0, 0, 1);
    label_title = new QLabel(head);
    label_title->setObjectName(QStringLiteral("label_title"));
    label_title->setTextFormat(Qt::PlainText);
    label_title->setAlignment(Qt::AlignCenter);
    label_title->setStyleSheet(QStringLiteral("font:bold 18px \"微软雅黑\";"));
    widget_chooseTag = new QLabel(QStringLiteral("✓"), head);
    widget_chooseTag->setObjectName(QStringLiteral("widget_chooseTag"));
    widget_chooseTag->setFixedSize(20, 20);
    widget_chooseTag->setAlignment(Qt::AlignCenter);
    widget_chooseTag->setStyleSheet(QStringLiteral("color: white;background-color: rgb(12, 147, 240);"));
    headRow->addWidget(label_title, 1);
    headRow->addWidget(widget_chooseTag, 0, Qt::AlignTop);
    column->addWidget(head);
    auto *body = new QWidget(frame);
    body->setObjectName(QStringLiteral("widget_app_content"));
    body->setStyleSheet(QStringLiteral("#widget_app_content{background-color: white;}"));
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(5, 5, 5, 5);
    label_des = new OmitLabel(body);
    label_des->setObjectName(QStringLiteral("label_des"));
    label_des->setAlignment(Qt::AlignCenter);
    label_config = new OmitLabel(body);
    label_config->setObjectName(QStringLiteral("label_config"));
    label_config->setAlignment(Qt::AlignCenter);
    label_config->setStyleSheet(QStringLiteral("color: rgb(80, 80, 80);"));
    pushButton_detail = new QPushButton(QStringLiteral("查看详情>"), body);
    pushButton_detail->setObjectName(QStringLiteral("pushButton_detail"));
    pushButton_detail->setCursor(Qt::PointingHandCursor);
    pushButton_detail->setStyleSheet(QStringLiteral("border:0px;color: rgb(12, 147, 240);font:16px \"微软雅黑\";"));
    bodyColumn->addWidget(label_des);
    bodyColumn->addWidget(label_config);
    bodyColumn->addWidget(pushButton_detail, 0, Qt::AlignHCenter);
    column->addWidget(body, 1);
    connect(pushButton_detail, &QPushButton::clicked, this, &AppPurchaseItemView::seeDetailURL);
    updateChooseStyle();
}

void AppPurchaseItemView::setAppId(int id)
{
    appId = id;
}

void AppPurchaseItemView::setAppName(const QString &name)
{
    label_title->setText(replyshape::shown(name));
}

void AppPurchaseItemView::setAppTitle(const QString &title)
{
    label_des->setOmitText(replyshape::shown(title), QString());
}

void AppPurchaseItemView::setAppRemark(const QString &remark)
{
    label_config->setOmitText(replyshape::shown(remark), QString());
    label_config->setVisible(!remark.isEmpty());
}

void AppPurchaseItemView::setShowPack(bool show)
{
    showPack = show;
}

void AppPurchaseItemView::setDetailUrl(const QString &url)
{
    detailUrl = url;
}

void AppPurchaseItemView::setPackList(const QList<CompanyBuyAppList_Model::PackItem> &list)
{
    packs = list;
}

void AppPurchaseItemView::seeDetailURL()
{
    const QUrl url(detailUrl, QUrl::TolerantMode);
    // Only web addresses leave for the browser.
    if (!detailUrl.isEmpty() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")))
        MyWeb::openExternally(url);
}

void AppPurchaseItemView::setChosen(bool on)
{
    chosen = on;
    updateChooseStyle();
}

void AppPurchaseItemView::updateChooseStyle()
{
    frame->setStyleSheet(chosen ? QStringLiteral("#widget{border:2px solid rgb(12, 147, 240);}")
                                : QStringLiteral("#widget{border:1px solid rgb(221, 221, 221);}"));
    widget_chooseTag->setVisible(chosen);
    emit priceCouldChange();
}

void AppPurchaseItemView::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    chosen = !chosen;
    updateChooseStyle();
    if (chosen && showPack)
        chooseConfig();
}

void AppPurchaseItemView::chooseConfig()
{
    if (!showPack || appId == 0 || packs.isEmpty())
        return;
    const bool machine = isViewingMachine(appId);
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(612, machine ? 552 : 477);
    popup->showWidget(QStringLiteral("选择<%1>配置").arg(label_title->text()), nullptr, QColor(0, 0, 0, 30), 1, true);
    CloudHousePurchaseConfigWidget *content = nullptr;
    if (machine) {
        auto *order = new WatchMachinePurchaseConfigWidget(this);
        order->setPackData(packs, pack);
        content = order;
    } else {
        content = new CloudHousePurchaseConfigWidget(this);
        content->setPackData(packs, pack);
    }
    dialog = content;
    popup->insertContent(0, content);
    popup->show();
    QPointer<CommonAddWidget> shown(popup);
    connect(content, &CloudHousePurchaseConfigWidget::chooseConfig, this,
            [this, shown](CompanyBuyAppList_Model::PackItem item) {
                pack = item;
                if (shown)
                    shown->closeWidget();
                takeConfig(item);
            });
    connect(popup, &CommonAddWidget::hasClose, this, [this] {
        dialog = nullptr;
        // Closed without a package: the app is not chosen after all.
        if (pack.packid == 0) {
            chosen = false;
            updateChooseStyle();
        }
    });
}

void AppPurchaseItemView::takeConfig(const CompanyBuyAppList_Model::PackItem &item)
{
    QString text = item.title;
    if (isViewingMachine(appId))
        text += QStringLiteral(" × %1%2").arg(item.count).arg(item.unit);
    label_config->setOmitText(QStringLiteral("已选：") + replyshape::shown(text), QString());
    label_config->show();
    emit priceCouldChange();
}

QVariantMap AppPurchaseItemView::entry(bool forOrder) const
{
    QVariantMap map;
    if (!chosen || appId <= 0)
        return map;
    map.insert(QStringLiteral("appid"), appId);
    if (forOrder)
        map.insert(QStringLiteral("name"), label_title->text());
    const CompanyBuyAppList_Model::PackItem *used = nullptr;
    if (pack.packid > 0)
        used = &pack;
    else if (!showPack && !packs.isEmpty())
        used = &packs.first();
    if (!used)
        return map;
    map.insert(QStringLiteral("packid"), used->packid);
    map.insert(QStringLiteral("count"), used->count);
    if (forOrder) {
        map.insert(QStringLiteral("sname"), used->sname);
        map.insert(QStringLiteral("sphone"), used->sphone);
        map.insert(QStringLiteral("saddress"), used->saddress);
    }
    return map;
}

QVariantMap AppPurchaseItemView::getPriceData() const
{
    return entry(false);
}

QVariantMap AppPurchaseItemView::getBuyData() const
{
    return entry(true);
}
