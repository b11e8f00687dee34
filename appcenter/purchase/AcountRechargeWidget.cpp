/*
 * Loads the top-up packages, shows them as tiles and opens a payment for the chosen one. The
 * constructor starts download_kindList(); its reply goes through deal_kindList(), which checks and
 * copies the list, and showKindList(), which builds the tiles and chooses the first. kindList and
 * tileList run in parallel, and currentIndex points into both. submitPay() reads the package from
 * that index, so the amount sent is the one the price line shows.
 */
#include "AcountRechargeWidget.h"
#include "ui_AcountRechargeWidget.h"

#include "AcountRechargeItemView.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/Money.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/kit/ListCut.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/keyboard/ReturnPresses.h"
#include "widgets/web/PaymentWindow.h"

namespace {
// The package tiles the page shows; more are cut and the page says how many.
constexpr int kMaxKinds = 60;
} // namespace

AcountRechargeWidget::AcountRechargeWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::AcountRechargeWidget>())
{
    ui->setupUi(this);
    connect(ui->pushButton_alipay, &QPushButton::clicked, this, &AcountRechargeWidget::alipayButtonClick);
    connect(ui->pushButton_wechat, &QPushButton::clicked, this, &AcountRechargeWidget::wechatButtonClick);
    connect(ui->submitButton, &QPushButton::clicked, this, &AcountRechargeWidget::submitPay);
    // No field of its own: Return pays for the package chosen, also on a tile.
    pressOnReturnIn(this, ui->submitButton);
    download_kindList();
}

AcountRechargeWidget::~AcountRechargeWidget() = default;

void AcountRechargeWidget::alipayButtonClick()
{
    ui->radioButton_alipay->setChecked(true);
}

void AcountRechargeWidget::wechatButtonClick()
{
    ui->radioButton_wechat->setChecked(true);
}

void AcountRechargeWidget::download_kindList()
{
    // The handlers are connected before download() starts the request, so no signal can be missed.
    auto *request = new NetRequestObjecet(this);
    tellLoadFailureOn(this, request);
    QPointer<QProgressIndicator> busy = QProgressIndicator::showWaitOverlay(this, true, QString());
    connect(request, &NetRequestObjecet::loadFinish, this, [busy, request] {
        if (busy)
            busy->stopAnimation();
        request->deleteLater();
    });
    connect(request, &NetRequestObjecet::loadSuccess, this, &AcountRechargeWidget::deal_kindList);
    request->download(api::service_rechargepriceposts, FormBody());
}

void AcountRechargeWidget::deal_kindList(QJsonValue value)
{
    // A reply of the wrong shape returns before anything is replaced: packages already shown stay,
    // together with the choice among them.
    if (!replyshape::isRowList(value, listcut::maxRowsRead,
                               {QStringLiteral("id"), QStringLiteral("price"), QStringLiteral("zhekou")})) {
        tellWrongShapeOn(this);
        return;
    }
    auto *model = new AcountRechargeKind_Model(value, this);
    // One inexact amount rejects the whole list, so that no package is offered at a price that was
    // not read exactly.
    if (!model->amountsExact) {
        model->deleteLater();
        tellWrongShapeOn(this);
        return;
    }
    int leftOut = 0;
    // The packages are copied out before the model is released, as the model serves only to parse
    // this reply.
    kindList = listcut::firstOf(model->kindList, kMaxKinds, &leftOut);
    model->deleteLater();
    showKindList();
    listcut::tellLeftOut(this, leftOut);
}

// Rebuilds the tiles from kindList and may run again after each load. The old tiles leave the
// layout at once, but deleteLater() destroys them later, once control is back in the event loop.
void AcountRechargeWidget::showKindList()
{
    for (AcountRechargeItemView *tile : qAsConst(tileList)) {
        ui->gridLayout_content->removeWidget(tile);
        tile->deleteLater();
    }
    tileList.clear();
    // Cleared with the tiles: the click handler calls setSelected() on currentItem and must not
    // reach a tile of the former list.
    currentItem = nullptr;
    currentIndex = -1;
    for (int i = 0; i < kindList.size(); ++i) {
        const AcountRechargeKind_Model::KindData &kind = kindList.at(i);
        auto *tile = new AcountRechargeItemView(this);
        tile->setPriceText(QStringLiteral("%1 元").arg(money::shortText(kind.priceCents)));
        tile->setDiscountText(QStringLiteral("%1折").arg(kind.zhekou));
        tile->setSelected(i == 0);
        if (i == 0)
            currentItem = tile;
        // The index is captured by value and stays right because the tiles are rebuilt whenever a
        // new list is taken. The former tile is unselected first, so pressing the chosen tile
        // again leaves it selected.
        connect(tile, &AcountRechargeItemView::clickItem, this, [this, tile, i] {
            if (currentItem)
                currentItem->setSelected(false);
            currentItem = tile;
            tile->setSelected(true);
            chooseIndex(i);
        });
        // Three tiles to a row: tile 4 lands in row 1, column 1, both counted from 0.
        ui->gridLayout_content->addWidget(tile, i / 3, i % 3);
        if (!tileList.isEmpty())
            QWidget::setTabOrder(tileList.last(), tile);
        tileList.append(tile);
    }
    // Made after the form, the tiles would come after 提交 in the Tab chain;
    // the form's controls follow them in reading order instead.
    QWidget *previous = tileList.isEmpty() ? nullptr : tileList.last();
    // Chains each control behind the one before it. With no tiles there is no predecessor, and the
    // chain starts at the first radio button.
    for (QWidget *next : {static_cast<QWidget *>(ui->radioButton_alipay), static_cast<QWidget *>(ui->pushButton_alipay),
                          static_cast<QWidget *>(ui->radioButton_wechat), static_cast<QWidget *>(ui->pushButton_wechat),
                          static_cast<QWidget *>(ui->submitButton)}) {
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    }
    // Fills in the price line for the tile marked above. With an empty list it does nothing,
    // currentIndex stays -1 and submitPay() asks for a package.
    chooseIndex(0);
    // The packages come after the pop-up opened: it opens on the one chosen.
    openOnLoaded(currentItem);
}

// Updates the index and the price line but not the marking of the tiles, which is left to the
// click handler and showKindList(). An index out of range keeps the present choice.
void AcountRechargeWidget::chooseIndex(int index)
{
    if (index < 0 || index >= kindList.size())
        return;
    currentIndex = index;
    const AcountRechargeKind_Model::KindData &kind = kindList.at(index);
    // Exact to the cent without zero cents, never in exponent form.
    const qint64 saving = kind.priceCents - kind.discountCents;
    // A package of 10000 cents sold for 9000 shows 90 to pay and 10 saved.
    ui->label_money->setText(QStringLiteral("¥ %1元（优惠%2元）")
                                 .arg(money::shortText(kind.discountCents), money::shortText(saving)));
}

void AcountRechargeWidget::submitPay()
{
    // A payment already open is brought forward and no second one is started. The QPointer turns
    // null by itself when its window is destroyed.
    if (PaymentWindow::raiseOpen(payment))
        return;
    if (currentIndex < 0 || currentIndex >= kindList.size()) {
        showWarning(QStringLiteral("请选择充值套餐"));
        return;
    }
    const AcountRechargeKind_Model::KindData &kind = kindList.at(currentIndex);
    // The model accepts packages without a valid id or with a price of zero, so both are stopped
    // here before a payment is opened.
    if (kind.discountCents <= 0 || !kind.id.isValid()) {
        showWarning(QStringLiteral("该充值套餐有误，请刷新后重试"));
        return;
    }
    // WeChat is sent as 1. Anything else, including neither button checked, goes out as 0.
    const int payType = ui->radioButton_wechat->isChecked() ? 1 : 0;
    payment = new PaymentWindow(this);
    // Connected before open(), so the signal cannot come too early to be passed on as paySuccess.
    connect(payment, &PaymentWindow::paid, this, &AcountRechargeWidget::paySuccess);
    payment->open(api::service_accountrecharge, FormBody()
                                                    .add(QStringLiteral("type"), payType)
                                                    .add(QStringLiteral("total_fee"), money::centsText(kind.discountCents))
                                                    .add(QStringLiteral("packid"), kind.id));
}
