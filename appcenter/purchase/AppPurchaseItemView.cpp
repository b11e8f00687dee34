/*
 * Draws one selectable app tile and turns its state into the map that a price request or an order
 * needs. The setters fill in the app's data; a press or key flips the choice, restyles the tile
 * and, for an app sold in packages, opens a pop-up whose result is kept in pack. Each change of
 * choice or package emits priceCouldChange, so a listener can read getPriceData again. Price and
 * order maps come from the same entry function, so both always name the same package.
 */
#include "AppPurchaseItemView.h"
#include "ui_AppPurchaseItemView.h"

#include "CloudHousePurchaseConfigWidget.h"
#include "WatchMachinePurchaseConfigWidget.h"

#include "core/Money.h"
#include "core/ReplyShape.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/keyboard/FocusMark.h"
#include "widgets/web/MyWeb.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QUrl>

namespace {

// These codes get the order dialog and a summary with count and unit; every other code gets the
// period dialog and the title alone.
bool isViewingMachine(qint64 appCode)
{
    return appCode == 24 || appCode == 27;
}

} // namespace

AppPurchaseItemView::AppPurchaseItemView(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::AppPurchaseItemView>())
{
    ui->setupUi(this);
    // The labels cut their own text: they take the form's texts as theirs.
    for (OmitLabel *label : {ui->label_des, ui->label_config})
        label->setOmitText(label->text(), QString());
    // The signal this emits reaches nobody, as no one can be connected to a tile still being
    // constructed.
    updateChooseStyle();
    // Tab reaches the tile; Space or Return chooses it as a click does.
    setFocusPolicy(Qt::StrongFocus);
    markFocusOf(this);
    connect(ui->pushButton_detail, &QPushButton::clicked, this, &AppPurchaseItemView::seeDetailURL);
}

AppPurchaseItemView::~AppPurchaseItemView() = default;

void AppPurchaseItemView::setAppCode(qint64 code)
{
    appCode = code;
}

void AppPurchaseItemView::setAppName(const QString &name)
{
    ui->label_title->setText(replyshape::shown(name));
}

void AppPurchaseItemView::setAppTitle(const QString &title)
{
    ui->label_des->setOmitText(replyshape::shown(title), QString());
}

void AppPurchaseItemView::setAppRemark(const QString &remark)
{
    // An empty remark leaves the text already on the label, at first the form's own.
    if (!remark.isEmpty())
        ui->label_config->setOmitText(replyshape::shown(remark), QString());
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
    // QUrl keeps the scheme in lower case, so an address written with HTTP passes the test below,
    // while one without a scheme has an empty scheme and is not opened.
    const QUrl url(detailUrl, QUrl::TolerantMode);
    // Only web addresses leave for the browser.
    if (!detailUrl.isEmpty() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")))
        MyWeb::openExternally(url);
}

// Unlike a press, this never opens the configuration dialog. It emits priceCouldChange even when
// the value stays the same.
void AppPurchaseItemView::setChosen(bool on)
{
    chosen = on;
    updateChooseStyle();
}

// The style sheet is replaced as a whole, so the plain look removes an earlier frame just by
// leaving it out. The frame rule names #widget to keep the border off the child widgets, while the
// font rule reaches them all.
void AppPurchaseItemView::applyLook(Look look)
{
    static const QString font = QStringLiteral("QWidget{font:14px \"微软雅黑\";}");
    int margin = 0;
    QString frame;
    if (look == Look::Chosen) {
        margin = 3;
        frame = QStringLiteral("QWidget#widget{border:3px solid rgb(52, 133, 234);}");
    } else if (look == Look::Hover) {
        margin = 2;
        frame = QStringLiteral("QWidget#widget{border:1px solid rgb(52, 133, 234);}");
    }
    ui->verticalLayout_side->setContentsMargins(margin, margin, margin, margin);
    ui->widget->setStyleSheet(frame + font);
}

// Callers set chosen first, because a listener may read getPriceData while the signal is being
// delivered.
void AppPurchaseItemView::updateChooseStyle()
{
    applyLook(chosen ? Look::Chosen : Look::Plain);
    ui->widget_chooseTag->setVisible(chosen);
    emit priceCouldChange();
}

void AppPurchaseItemView::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    toggle();
}

void AppPurchaseItemView::keyPressEvent(QKeyEvent *event)
{
    if (!isPressKey(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A held key sends repeats, which would flip the choice back and forth. They are still
    // accepted below, so they do not travel on to the parent.
    if (!event->isAutoRepeat())
        toggle();
    event->accept();
}

// The price signal goes out before the dialog opens. pack survives letting the tile go, so
// choosing it again counts the earlier package at once and the dialog starts from it.
void AppPurchaseItemView::toggle()
{
    chosen = !chosen;
    updateChooseStyle();
    if (chosen && showPack)
        chooseConfig();
}

void AppPurchaseItemView::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    if (!chosen)
        applyLook(Look::Hover);
}

void AppPurchaseItemView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (!chosen)
        applyLook(Look::Plain);
}

void AppPurchaseItemView::chooseConfig()
{
    if (!showPack || appCode == 0 || packs.isEmpty())
        return;
    const bool machine = isViewingMachine(appCode);
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(612, machine ? 552 : 477);
    popup->showWidget(QStringLiteral("选择<%1>配置").arg(ui->label_title->text()), nullptr, QColor(0, 0, 0, 30), 1, true);
    QPointer<CommonAddWidget> shown(popup);
    // The package is stored before the pop-up closes, because the close handler below lets the
    // tile go while packCode is 0. The guarded pointer covers a pop-up that is already gone when
    // the choice arrives.
    const auto take = [this, shown](CompanyBuyAppList_Model::PackItem item) {
        pack = item;
        if (shown)
            shown->closeWidget();
        takeConfig(item);
    };
    QWidget *content = nullptr;
    if (machine) {
        auto *order = new WatchMachinePurchaseConfigWidget(this);
        order->setPackData(packs, pack);
        connect(order, &WatchMachinePurchaseConfigWidget::chooseConfig, this, take);
        content = order;
    } else {
        auto *period = new CloudHousePurchaseConfigWidget(this);
        period->setPackData(packs, pack);
        connect(period, &CloudHousePurchaseConfigWidget::chooseConfig, this, take);
        content = period;
    }
    dialog = content;
    popup->insertContent(0, content);
    popup->show();
    connect(popup, &CommonAddWidget::hasClose, this, [this] {
        dialog = nullptr;
        // Closed without a package: the app is not chosen after all.
        if (pack.packCode == 0) {
            chosen = false;
            updateChooseStyle();
        }
    });
}

void AppPurchaseItemView::takeConfig(const CompanyBuyAppList_Model::PackItem &item)
{
    // The three-argument arg() fills all places in one pass, so a title that itself contains %2
    // stays as it is. Title A, count 2 and unit B give "已选配置:A(2B)".
    const QString text = isViewingMachine(appCode)
                             ? QStringLiteral("已选配置:%1(%2%3)").arg(item.title, QString::number(item.count), item.unit)
                             : QStringLiteral("已选配置:") + item.title;
    ui->label_config->setOmitText(replyshape::shown(text), QString());
    emit priceCouldChange();
}

// There are three results: an empty map when not chosen or without a code, appid without packid
// when a package is still to be picked, and the full entry. The company page tells an unfinished
// choice by the missing packid.
QVariantMap AppPurchaseItemView::entry(bool forOrder) const
{
    QVariantMap map;
    if (!chosen || appCode <= 0)
        return map;
    map.insert(QStringLiteral("appid"), appCode);
    if (forOrder)
        map.insert(QStringLiteral("name"), ui->label_title->text());
    // A picked package wins. Without one, an app that does not ask for packages takes the first of
    // its list; an app that does ask gets none.
    const CompanyBuyAppList_Model::PackItem *used = nullptr;
    if (pack.packCode > 0)
        used = &pack;
    else if (!showPack && !packs.isEmpty())
        used = &packs.first();
    if (!used)
        return map;
    map.insert(QStringLiteral("packid"), used->packCode);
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
