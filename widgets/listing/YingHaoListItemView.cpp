/*
 * Switches a contact row between two pages, the hidden-number page and the safe-number page.
 * getHiddenPhone() sends the masked number, and its success handler stores the safe number, turns
 * the page, starts the countdown and shows the dialling tip. When the countdown ends, the time
 * button is enabled and leads to getHiddenPhone() again, while backYinHao() returns to the first
 * page. The full texts are kept in titleText and safeText, because the buttons may hold shortened
 * ones that fitTexts() cuts anew at each resize.
 */
#include "widgets/listing/YingHaoListItemView.h"
#include "widgets/controls/LiteralText.h"
#include "ui_YingHaoListItemView.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"

#include <QPointer>
#include <QTimer>

namespace {

// Asked of the user table for each tip and not kept in the row.
QString authorisedNumber()
{
    UserMessage_DataSqlTable user;
    return user.getUserMessage().userinfo.phone;
}

} // namespace

YingHaoListItemView::YingHaoListItemView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::YingHaoListItemView)
{
    ui->setupUi(this);
    // The name lines are cut to the row (fitTexts), so a long name does not
    // widen the row past its place in the detail.
    ui->pushButton_title->setMinimumWidth(1);
    ui->pushButton_safephone->setMinimumWidth(1);
    countTimer = new QTimer(this);
    countTimer->setInterval(1000);
    connect(countTimer, &QTimer::timeout, this, &YingHaoListItemView::timRun);
    // The call button and the time button share one slot, so a renewed request takes the same path
    // as the first one.
    connect(ui->pushButton_call, &QPushButton::clicked, this, &YingHaoListItemView::getHiddenPhone);
    connect(ui->pushButton_time, &QPushButton::clicked, this, &YingHaoListItemView::getHiddenPhone);
    connect(ui->pushButton_safephone, &QPushButton::clicked, this, &YingHaoListItemView::backYinHao);
    connect(ui->pushButton_ask, &QPushButton::clicked, this, &YingHaoListItemView::askClick);
    UserMessage_DataSqlTable user;
    // Decided once, when the row is built: for other users the button is hidden and not connected,
    // and fitTexts() then gives its width to the title.
    const bool mayReveal = user.getUserMessage().userinfo.ismanager || user.getAuthSelected(111);
    ui->pushButton_realNum->setVisible(mayReveal);
    if (mayReveal)
        connect(ui->pushButton_realNum, &QPushButton::clicked, this, &YingHaoListItemView::getRealPhone);
}

YingHaoListItemView::~YingHaoListItemView() = default;

void YingHaoListItemView::setLinkPeople(RecordId listing, const QString &name, const QString &phone)
{
    itemId = listing;
    linkName = name;
    linkPhone = phone;
    ui->stackedWidget->setCurrentWidget(ui->page_yin);
    titleText = QStringLiteral("%1（隐号模式）").arg(name);
    fitTexts();
}

void YingHaoListItemView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitTexts();
}

void YingHaoListItemView::fitTexts()
{
    // Both pages keep 5 px at the right and a 40 px gap before their button;
    // the hidden-number page puts 5 px between its items.
    constexpr int kRightMargin = 5;
    constexpr int kGap = 40;
    constexpr int kSpacing = 5;
    // With a row 400 wide and a call button of 60, the title gets 400 - 5 - 40 - 60 - 10 = 285; a
    // shown real-number button of 80 takes 85 more and leaves 200.
    int yinRoom = width() - kRightMargin - kGap - ui->pushButton_call->sizeHint().width() - 2 * kSpacing;
    // isHidden() tells whether the button itself was hidden. isVisible() would also be false while
    // the window is not yet on screen, and the first fit would then miss the button's width.
    if (!ui->pushButton_realNum->isHidden())
        yinRoom -= ui->pushButton_realNum->sizeHint().width() + kSpacing;
    setFittedText(ui->pushButton_title, titleText, yinRoom);
    // Until a safe number has arrived, the second page has no text to fit.
    if (safeText.isEmpty())
        return;
    const int timeWidth = qMax(ui->pushButton_time->minimumWidth(), ui->pushButton_time->sizeHint().width());
    setFittedText(ui->pushButton_safephone, safeText,
              width() - kRightMargin - kGap - ui->pushButton_ask->sizeHint().width() - timeWidth);
}

QString YingHaoListItemView::shownNumber() const
{
    // Built from the stored name and number, not read from the button, whose text may be cut.
    if (ui->stackedWidget->currentWidget() != ui->page_safe)
        return QString();
    return QStringLiteral("%1 %2(安全号)").arg(linkName, safePhone);
}

void YingHaoListItemView::getHiddenPhone()
{
    // Spaces are removed first, so that the length test and the mask below count only the number's
    // own characters.
    linkPhone.remove(QLatin1Char(' '));
    // A number of seven digits or fewer has no masked form to ask by.
    if (asking || linkPhone.size() <= 7)
        return;
    // Only the half-masked number leaves the client.
    const QString masked = linkPhone.left(3) + QStringLiteral("****") + linkPhone.right(4);
    // Holds off further clicks on either button while a request is out; loadFinish clears it.
    asking = true;
    auto *request = new NetRequestObjecet(this);
    QProgressIndicator *overlay = QProgressIndicator::showWaitOverlay(this, true, QStringLiteral("获取号码中..."));
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadFinish, overlay, &QProgressIndicator::stopAnimation);
    connect(request, &NetRequestObjecet::loadFinish, this, [this] { asking = false; });
    // The handler reads the message from the request object itself, so a guarded pointer covers
    // the case that the request is gone by then; that case counts as no number.
    QPointer<NetRequestObjecet> asked(request);
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, asked] {
        const QString number = asked ? asked->lastMessage().trimmed() : QString();
        // The service answers with the number as its message: none is a failure.
        if (number.isEmpty()) {
            showWarning(QStringLiteral("获取安全号失败，请稍后重试！"));
            return;
        }
        // Emitted only once a number is there, so a failed request leaves no entry in the viewer
        // log.
        emit watchPhone();
        safePhone = number;
        ui->stackedWidget->setCurrentWidget(ui->page_safe);
        safeText = QStringLiteral("%1 %2(安全号)").arg(linkName, safePhone);
        fitTexts();
        startTim();
        showDialTip();
    });
    request->download(api::call_getPhonex, FormBody()
                                               .add(QStringLiteral("type"), 4)
                                               .add(QStringLiteral("itemid"), itemId)
                                               .add(QStringLiteral("wphone"), masked));
}

void YingHaoListItemView::showDialTip()
{
    // The tip is rich text, so both numbers are escaped before they are put in.
    showTip(QStringLiteral("<html><head/><body><p><span style=\" font-size:13px;\">请使用您的授权号</span><span style=\" "
                           "font-size:13px; color:#ff0000;\">%1</span><span style=\" font-size:13px;\">拨打安全号【%2】，"
                           "拨号动作请在1分钟内完成，超出请重试</span></p></body></html>")
                .arg(authorisedNumber().toHtmlEscaped(), safePhone.toHtmlEscaped()));
}

void YingHaoListItemView::startTim()
{
    // Each new safe number starts again from the full 60, whatever an earlier countdown left.
    countDown = 60;
    ui->pushButton_time->setText(QStringLiteral("60s"));
    ui->pushButton_time->setEnabled(false);
    countTimer->start();
}

void YingHaoListItemView::timRun()
{
    --countDown;
    // The first tick shows "59s" and the sixtieth "0s"; the next one brings the count to -1 and
    // ends here. The count is put back to 0, so secondsLeft() does not report a negative value.
    if (countDown < 0) {
        countDown = 0;
        countTimer->stop();
        ui->pushButton_time->setText(QStringLiteral("拨打"));
        ui->pushButton_time->setEnabled(true);
        ui->pushButton_time->setStyleSheet(QStringLiteral("border: 1px solid rgb(52, 133, 234);color: rgb(52, 133, 234);"));
        return;
    }
    ui->pushButton_time->setText(QStringLiteral("%1s").arg(countDown));
    ui->pushButton_time->setEnabled(false);
    ui->pushButton_time->setStyleSheet(QStringLiteral("border: 1px solid rgb(121, 121, 121);color: rgb(80, 80, 80);"));
}

void YingHaoListItemView::backYinHao()
{
    ui->stackedWidget->setCurrentWidget(ui->page_yin);
    // Without this stop, the ticks would go on changing the time button while its page is out of
    // sight.
    countTimer->stop();
    ui->pushButton_time->setText(QStringLiteral("60s"));
    ui->pushButton_time->setEnabled(false);
}

void YingHaoListItemView::askClick()
{
    showDialTip();
}

void YingHaoListItemView::getRealPhone()
{
    // The space-free form is also what the message shows.
    linkPhone.remove(QLatin1Char(' '));
    // A reveal is logged as every other reveal of the detail is.
    emit watchPhone();
    auto *box = new AlertWidget;
    box->setPlainMessage();
    box->showMessage(QStringLiteral("真实号码 %1").arg(linkPhone), 2, 0);
}
