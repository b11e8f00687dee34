/*
 * Lists the receipts of one contract in two columns, one per party, and lets the user record
 * another. setContract stores the id and kind and asks the server; the reply is checked, cut down
 * to groups and counts, and drawn by showList, which throws away the former labels and builds new
 * ones. A reply of the wrong shape changes nothing on the page. The add button opens a form that
 * needs the detail map handed in through setContractDetail, and its success leads back into the
 * same download.
 */
#include "contract/detail/ContractGetMoneyHistoryWidget.h"

#include "contract/detail/AddContractGetMoneyWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "core/JsonFields.h"
#include "core/ReplyShape.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Most receipt groups a party's column shows, and most lines of a group: a
// contract has a few dozen receipts at most, and what lies past these is
// counted on the page in place of its labels.
constexpr int kShownGroups = 200;
constexpr int kShownLines = 500;

// The groups of one party, cut to what the column shows; *leftOut counts
// the groups and lines cut away.
QList<ContractGetMoneyHistoryWidget::Group> receiptGroups(const QJsonObject &reply, const char *key, int *leftOut)
{
    QList<ContractGetMoneyHistoryWidget::Group> groups;
    *leftOut = 0;
    // Entries that are not objects are passed over without being counted. With 203 object entries
    // the first 200 become groups and *leftOut gets 3, one for each group dropped whatever its
    // number of lines; a kept group of 520 lines shows 500 and adds 20 more.
    for (const QJsonValue &entry : jsonfields::list(reply.value(QLatin1String(key)))) {
        if (!entry.isObject())
            continue;
        // The loop goes on past the limit instead of stopping, because the groups beyond it still
        // have to be counted.
        if (groups.size() == kShownGroups) {
            ++*leftOut;
            continue;
        }
        const QJsonObject object = entry.toObject();
        ContractGetMoneyHistoryWidget::Group group;
        group.title = jsonfields::text(object.value(QLatin1String("title")));
        const QJsonArray lines = jsonfields::list(object.value(QLatin1String("content")));
        for (const QJsonValue &line : lines) {
            // Stopping early is enough here: the size difference below gives the number of lines
            // cut.
            if (group.lines.size() == kShownLines)
                break;
            group.lines << jsonfields::text(line);
        }
        *leftOut += lines.size() - group.lines.size();
        groups.append(group);
    }
    return groups;
}

// Server texts, shown as they came: never read as markup.
QLabel *receiptLabel(const QString &text, const QString &style, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // The format is set before the text, so Qt does not get to guess rich text from a string that
    // looks like markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(text);
    label->setStyleSheet(style);
    return label;
}

QLabel *partyHeading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: rgb(60, 60, 60);font: 15px \"微软雅黑\";"));
    return label;
}

} // namespace

ContractGetMoneyHistoryWidget::ContractGetMoneyHistoryWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ContractGetMoneyHistoryWidget"));
    // A plain QWidget subclass needs this attribute to paint the background given in its style
    // sheet.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#ContractGetMoneyHistoryWidget{background:white;}*{font:13px \"微软雅黑\";}"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    // With a resizable widget the contents follow the viewport's width, so word-wrapped labels
    // wrap instead of being cut off at the side.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->verticalScrollBar()->setStyleSheet(QStringLiteral("QScrollBar:vertical{width:4px;}"));
    auto *contents = new QWidget(scroll);
    contents->setStyleSheet(QStringLiteral("background:white;"));
    auto *stack = new QVBoxLayout(contents);
    stack->setContentsMargins(0, 10, 0, 10);
    stack->setSpacing(5);
    // Both party layouts are created without a parent and get one when stack takes them in;
    // showList relies on that to find the widget for its new labels.
    verticalLayout_partyA = new QVBoxLayout;
    verticalLayout_partyA->setObjectName(QStringLiteral("verticalLayout_partyA"));
    verticalLayout_partyB = new QVBoxLayout;
    verticalLayout_partyB->setObjectName(QStringLiteral("verticalLayout_partyB"));
    for (QVBoxLayout *party : {verticalLayout_partyA, verticalLayout_partyB}) {
        party->setSpacing(5);
        party->setContentsMargins(10, 0, 10, 0);
    }
    // The headings are kept out of labelsA and labelsB, so showList leaves them in place when it
    // clears the receipts.
    verticalLayout_partyA->addWidget(partyHeading(QStringLiteral("甲方（房主）"), contents));
    verticalLayout_partyB->addWidget(partyHeading(QStringLiteral("乙方（客户）"), contents));
    stack->addLayout(verticalLayout_partyA);
    auto *divider = new QFrame(contents);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: rgb(180, 180, 180);border:0px;"));
    stack->addWidget(divider);
    stack->addLayout(verticalLayout_partyB);
    stack->addStretch(1);
    scroll->setWidget(contents);
    column->addWidget(scroll, 1);

    auto *line = new QFrame(this);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: rgb(200, 200, 200);border:0px;"));
    column->addWidget(line);
    auto *bar = new QWidget(this);
    bar->setFixedHeight(50);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(10, 0, 10, 0);
    toolButton_money = new QToolButton(bar);
    toolButton_money->setObjectName(QStringLiteral("toolButton_money"));
    toolButton_money->setText(QStringLiteral("  点击收款  "));
    toolButton_money->setMaximumHeight(25);
    toolButton_money->setCursor(Qt::PointingHandCursor);
    toolButton_money->setStyleSheet(QStringLiteral(
        "color: white;background-color: rgb(14, 145, 235);border-radius: 3px;border: 0px;"));
    barRow->addWidget(toolButton_money);
    barRow->addStretch(1);
    column->addWidget(bar);

    connect(toolButton_money, &QToolButton::clicked, this, &ContractGetMoneyHistoryWidget::addGetMoneyHistory);
}

void ContractGetMoneyHistoryWidget::setAddButtonShown(bool shown)
{
    toolButton_money->setVisible(shown);
}

void ContractGetMoneyHistoryWidget::setContract(RecordId id, int kindNumber)
{
    // Both values have to be stored before the download, which reads them for its request;
    // addGetMoneyHistory uses them later for the new receipt.
    contractId = id;
    type = kindNumber;
    downloadHistory();
}

void ContractGetMoneyHistoryWidget::setContractDetail(const QVariantMap &detail)
{
    // Kept for the add form; the list does not depend on it and is not reloaded. Until a filled
    // map arrives, the add button does nothing.
    contractDetail = detail;
}

void ContractGetMoneyHistoryWidget::downloadHistory()
{
    // Only the newest contract's receipts may land here.
    if (!request) {
        // Created on first use and then reused, so the two connections exist once. Making them on
        // each call would handle one reply several times over.
        request = new LatestRequest(this);
        connect(request, &LatestRequest::succeeded, this, &ContractGetMoneyHistoryWidget::deal_HistoryData);
        connect(request, &LatestRequest::failed, this, [](int, const QString &reason) {
            if (!reason.isEmpty())
                showWarning(reason);
        });
    }
    request->post(api::app_scontractfinanceposts,
                  FormBody().add(QStringLiteral("contractid"), contractId).add(QStringLiteral("type"), type));
}

void ContractGetMoneyHistoryWidget::deal_HistoryData(QJsonValue resultValue)
{
    // A reply that is no object of two lists of receipt groups, each with
    // its list of lines (either list as itself or its JSON text), is a
    // failure: the receipts shown stay. The bound only keeps a reply that
    // would swamp the page away; what it shows is cut further, with a
    // notice (receiptGroups). An answer of nothing is a contract without
    // receipts yet: both columns show their headings alone.
    constexpr int maxEntries = 100000;
    bool fits = replyshape::isNothing(resultValue)
                || (replyshape::isRecord(resultValue)
                    && replyshape::hasParts(resultValue, {QStringLiteral("clientj"), QStringLiteral("clienty")}, maxEntries));
    for (const char *side : {"clientj", "clienty"}) {
        // Each group is checked for its content list as well; one bad group on either side makes
        // the whole reply unfit, so a half-usable answer is not drawn.
        for (const QJsonValue &group : jsonfields::list(resultValue.toObject().value(QLatin1String(side))))
            fits = fits && replyshape::hasParts(group, {QStringLiteral("content")}, maxEntries);
    }
    if (!fits) {
        showWarning(QStringLiteral("收款记录获取失败，请稍后再试！"));
        return;
    }
    // For an answer of nothing toObject() gives an empty object, from which both calls below get
    // an empty list and a left-out count of 0.
    const QJsonObject reply = resultValue.toObject();
    groupsA = receiptGroups(reply, "clientj", &leftOutA);
    groupsB = receiptGroups(reply, "clienty", &leftOutB);
    showList();
}

void ContractGetMoneyHistoryWidget::showList()
{
    for (QLabel *label : qAsConst(labelsA)) {
        // deleteLater() leaves the label alive until the event loop runs, so it is taken out of
        // the layout first and no longer holds a place among the new ones.
        verticalLayout_partyA->removeWidget(label);
        label->deleteLater();
    }
    for (QLabel *label : qAsConst(labelsB)) {
        verticalLayout_partyB->removeWidget(label);
        label->deleteLater();
    }
    labelsA.clear();
    labelsB.clear();
    // Each title and line label is appended to labels as it is placed; one missing there would
    // survive the next rebuild and stay beside the new ones.
    const auto fill = [this](const QList<Group> &groups, QVBoxLayout *party, QList<QLabel *> &labels) {
        // The layout sits inside another layout, and parentWidget() climbs up to the widget that
        // holds them, here the scroll contents.
        QWidget *host = party->parentWidget();
        for (const Group &group : groups) {
            const QString colour = group.title.contains(QStringLiteral("未收齐")) ? QStringLiteral("rgb(255,0,0)")
                                                                                    : QStringLiteral("rgb(24, 137, 240)");
            QLabel *title = receiptLabel(group.title, QStringLiteral("color: %1;font: 14px \"微软雅黑\";").arg(colour), host);
            party->addWidget(title);
            labels.append(title);
            for (const QString &text : group.lines) {
                QLabel *line = receiptLabel(text, QStringLiteral("color: rgb(249, 147, 63);font: 13px \"微软雅黑\";"), host);
                party->addWidget(line);
                labels.append(line);
            }
        }
    };
    fill(groupsA, verticalLayout_partyA, labelsA);
    fill(groupsB, verticalLayout_partyB, labelsB);
    // Called after fill so that the count stands below the receipts. Its label joins the list too,
    // so the next showList removes it.
    const auto notice = [](int leftOut, QVBoxLayout *party, QList<QLabel *> &labels) {
        if (leftOut <= 0)
            return;
        QLabel *label = receiptLabel(QStringLiteral("另有%1条未显示").arg(leftOut),
                                     QStringLiteral("color: rgb(140, 140, 140);font: 13px \"微软雅黑\";"), party->parentWidget());
        label->setObjectName(QStringLiteral("label_leftOut"));
        party->addWidget(label);
        labels.append(label);
    };
    notice(leftOutA, verticalLayout_partyA, labelsA);
    notice(leftOutB, verticalLayout_partyB, labelsB);
}

void ContractGetMoneyHistoryWidget::addGetMoneyHistory()
{
    if (contractDetail.isEmpty())
        return;
    const QString title =
        QStringLiteral("收款录入：%1").arg(jsonfields::text(contractDetail.value(QStringLiteral("houseaddress"))));
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(515, 425);
    popup->showWidget(title, nullptr, QColor(0, 0, 0, 30), 1, true);
    popup->show();
    auto *form = new AddContractGetMoneyWidget(this);
    popup->insertContent(0, form);
    // The receipt belongs to the contract whose receipts this tab lists.
    QVariantMap detail = contractDetail;
    detail.insert(QStringLiteral("id"), contractId.toVariant());
    form->setContract(type, detail);
    // Recording a receipt does not add it locally: the list is fetched again, so the new entry
    // appears with the texts the server composes for it.
    connect(form, &AddContractGetMoneyWidget::addGetMoneySuccess, this, [this, popup] {
        popup->closeWidget();
        downloadHistory();
        showTip(QStringLiteral("收款录入成功！"));
        emit receiptAdded();
    });
}
