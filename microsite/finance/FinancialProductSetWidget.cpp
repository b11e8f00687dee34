/*
 * Shows two editable chip lists fetched from the server and saves them back together. Construction
 * requests the stored lists at once; the reply passes through the gate and then fills both chip
 * widgets. Those widgets hold the only copy of the entries, so the getters and the save read them
 * back from there. New entries go through addEntry(), which checks the text before it becomes a
 * chip. A save needs an open gate, no send in progress and at least one entry in each list.
 */
#include "microsite/finance/FinancialProductSetWidget.h"

#include "ui_FinancialProductSetWidget.h"

#include "microsite/MicroSiteKit.h"
#include "microsite/finance/FinancialModels.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/LoadGate.h"
#include "widgets/tags/AddNewTagWidget.h"
#include "core/FieldRules.h"
#include "core/JoinedList.h"

#include <QVBoxLayout>

namespace {

// Keeps length and order: a map without a title gives an empty string instead of being skipped.
QStringList titlesOf(const QList<QVariantMap> &list)
{
    QStringList titles;
    for (const QVariantMap &map : list)
        titles.append(map.value(QStringLiteral("title")).toString());
    return titles;
}

// The reverse of titlesOf(). The key written here, the one read there and the one used in
// addEntry() must stay the same, or entries come out empty when saved.
QList<QVariantMap> mapsOf(const QStringList &texts)
{
    QList<QVariantMap> list;
    for (const QString &text : texts)
        list.append(QVariantMap{{QStringLiteral("title"), text}});
    return list;
}

} // namespace

FinancialProductSetWidget::FinancialProductSetWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::FinancialProductSetWidget)
{
    ui->setupUi(this);
    // A long entry is cut on its chip: the page keeps the settings' width.
    ui->loanTypeWidget->setChipsShrink(true);
    ui->backWayWidget->setChipsShrink(true);
    // The wide spacer beside each row takes only the room its chips leave.
    for (QWidget *chips : {static_cast<QWidget *>(ui->loanTypeWidget), static_cast<QWidget *>(ui->backWayWidget)})
        chips->setSizePolicy(QSizePolicy::Minimum, chips->sizePolicy().verticalPolicy());
    // The index passed on is the one addEntry() takes: 1 picks the ways, any other value the loan
    // types.
    connect(ui->pushButton_addWay, &QToolButton::clicked, this, [this] { deal_addTag(1); });
    connect(ui->pushButton_loanType, &QToolButton::clicked, this, [this] { deal_addTag(2); });
    connect(ui->pushButton_cancle, &QPushButton::clicked, this, &FinancialProductSetWidget::closeWidget);
    connect(ui->pushButton_sure, &QPushButton::clicked, this, &FinancialProductSetWidget::submitData);
    // "应用" replaces both stored lists: it waits for them.
    gate = new LoadGate(this, {ui->pushButton_sure});
    // Must come after the gate is created, because downloadSet() hands its request to the gate.
    downloadSet();
}

FinancialProductSetWidget::~FinancialProductSetWidget() = default;

QStringList FinancialProductSetWidget::ways() const
{
    return titlesOf(ui->backWayWidget->getItemList());
}

QStringList FinancialProductSetWidget::loanTypes() const
{
    return titlesOf(ui->loanTypeWidget->getItemList());
}

// Turns the chips into the one text a form field carries, in chip order: entries "A" and "B"
// become "A,B".
QString FinancialProductSetWidget::getTagString(QList<QVariantMap> list)
{
    return joinedlist::join(titlesOf(list));
}

void FinancialProductSetWidget::downloadSet()
{
    auto *request = new LatestRequest(this);
    connect(request, &LatestRequest::succeeded, this, &FinancialProductSetWidget::deal_setData);
    gate->watch(request);
    // Sent last, once the slot is connected and the gate is watching.
    request->post(api::apptwo_figetconfig, QByteArray());
}

void FinancialProductSetWidget::deal_setData(QJsonValue value)
{
    // financeChoices() fills both lists through the pointers and its result goes to the gate with
    // the failure text. When the gate refuses, the slot returns before touching the chips, so
    // neither list is half replaced.
    QStringList types, ways;
    if (!gate->take(financeChoices(value, &types, &ways), QStringLiteral("贷款设置读取失败，请稍后重试！")))
        return;
    ui->loanTypeWidget->setHouseBookItem(mapsOf(types), 4);
    ui->backWayWidget->setHouseBookItem(mapsOf(ways), 4);
}

// An accepted text only becomes a chip; it reaches the server with the next submitData().
bool FinancialProductSetWidget::addEntry(int index, const QString &text, QWidget *field)
{
    if (fieldrules::isBlank(text)) {
        warnAt(field, QStringLiteral("请填写内容"));
        return false;
    }
    // The lists travel joined with ",": an entry holding one would come back
    // as two.
    if (joinedlist::holdsSeparator(text)) {
        warnAt(field, QStringLiteral("选项中不能包含英文逗号“,”"));
        return false;
    }
    (index == 1 ? ui->backWayWidget : ui->loanTypeWidget)
        ->insertHouseBookItemMap(QVariantMap{{QStringLiteral("title"), text}});
    return true;
}

void FinancialProductSetWidget::deal_addTag(int index)
{
    CommonAddWidget *popup = microsite::openPopup(
        this, QSize(240, 130), index == 1 ? QStringLiteral("添加偿还方式选项") : QStringLiteral("添加贷款类型选项"));
    auto *input = new AddNewTagWidget(this);
    popup->insertContent(0, input);
    popup->show();
    // The pop-up closes only when addEntry() accepts the text; after a refusal it stays open for
    // another try. The input is passed as the field so that the warning appears at it.
    connect(input, &AddNewTagWidget::sureClick, this, [this, input, index, popup] {
        if (addEntry(index, input->getText(), input))
            popup->closeWidget();
    });
}

void FinancialProductSetWidget::submitData()
{
    // m_sending is lent to FormSender below by address. The gate is tested here as well as on the
    // button, since this is a public slot and can be called without a click.
    if (m_sending || !gate->isOpen())
        return;
    const QList<QVariantMap> ways = ui->backWayWidget->getItemList();
    const QList<QVariantMap> types = ui->loanTypeWidget->getItemList();
    if (ways.isEmpty()) {
        showWarning(QStringLiteral("至少添加一个偿还方式选项"));
        return;
    }
    if (types.isEmpty()) {
        showWarning(QStringLiteral("至少添加一个贷款类型选项"));
        return;
    }
    FormBody body;
    body.add(QStringLiteral("dyleixing"), getTagString(types)).add(QStringLiteral("changhuanway"), getTagString(ways));
    // The signals are connected only if post() hands back a request; with null nothing is emitted
    // and the page stays open.
    if (auto *sent = FormSender(this, &m_sending).post(api::apptwo_ficonfig, body)) {
        connect(sent, &NetRequestObjecet::loadSuccess, this, [this] {
            emit closeWidget();
            emit setSuccess();
        });
    }
}
