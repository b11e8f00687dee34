/*
 * Asks the server for one page of contracts or commissions and draws it as rows that open their
 * contract. requestPage notes the page asked for and posts; deal_data checks the answer, accepts
 * the page number and refills m_rows; showListView then rebuilds the rows from it. A row's
 * position is its index in m_rows, and clicks and keys both bring that index to showDetail.
 */
#include "HomePageSignContractListWidget.h"

#include "core/JsonFields.h"
#include "HomePageFoot.h"
#include "HomePageOpeners.h"
#include "HomePageRights.h"
#include "HomePageSignContractItemView.h"

#include "core/ApiPaths.h"
#include "core/Money.h"
#include "core/FormBody.h"
#include "core/ReplyShape.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/keyboard/RowKeys.h"

#include <QPointer>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A page holds 20 rows; ten times that is no page of this list.
constexpr int kMaxPageRows = 200;

} // namespace

HomePageSignContractListWidget::HomePageSignContractListWidget(bool commission, int type, int range, QWidget *parent)
    : QWidget(parent), m_commission(commission), m_type(type), m_range(range)
{
    // The name also goes into the style sheet's selector below, which keeps the white background
    // and the font rule to this widget instead of its children. The two must stay equal or the
    // rule matches nothing.
    const QString name = commission ? QStringLiteral("HomePageYongJiListWidget")
                                    : QStringLiteral("HomePageSignContractListWidget");
    setObjectName(name);
    resize(850, 650);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#%1{background:white;font:14px \"微软雅黑\";}").arg(name));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 0, 20, 0);
    m_list = new ScrollListWidget(this);
    m_list->setObjectName(QStringLiteral("listViewWIdget"));
    // Return opens the contract marked, as a click on its row does.
    openRowsByKeys(m_list, [this](int row) { showDetail(row); });
    layout->addWidget(m_list, 1);
    const HomePageFoot foot = HomePageFoot::make(this, 60, false, QMargins(0, 0, 5, 0));
    layout->addWidget(foot.bar);
    connect(foot.last, &QPushButton::clicked, this, &HomePageSignContractListWidget::lastGongGaoPage);
    connect(foot.next, &QPushButton::clicked, this, &HomePageSignContractListWidget::nextGongGaoPage);
    m_request = new LatestRequest(this);
    connect(m_request, &LatestRequest::succeeded, this, &HomePageSignContractListWidget::deal_data);
    connect(m_request, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    // This comes last because it posts at once: the list, the request and its handlers have to be
    // in place before an answer can be dealt with.
    downloadList();
}

void HomePageSignContractListWidget::downloadList()
{
    requestPage(m_pages.shown());
}

void HomePageSignContractListWidget::requestPage(int page)
{
    // The page number changes when its page has come: a failed request
    // leaves the rows and the number that belong together.
    m_pages.ask(page);
    // The overlay is tied to finished before the post, so the end of the request finds it
    // listening however soon it comes.
    QProgressIndicator *busy = QProgressIndicator::showWaitOverlay(this, true, QString());
    connect(m_request, &LatestRequest::finished, busy, &QProgressIndicator::stopAnimation);
    // Both kinds of list send the same three fields and differ in the address alone.
    m_request->post(m_commission ? api::account_pageshouyong : api::account_pageqiandan,
                    FormBody()
                        .add(QStringLiteral("pageindex"), page)
                        .add(QStringLiteral("type"), m_type)
                        .add(QStringLiteral("range"), m_range));
}

void HomePageSignContractListWidget::deal_data(const QJsonValue &data)
{
    // A first page answered with nothing: none yet (nothing signed in the
    // range). On a turn nothing stays a failure: a page past the last is
    // answered with an empty list.
    const bool noneYet = replyshape::isNothing(data) && m_pages.asked() == 1 && m_pages.shown() == 1;
    // showDetail needs id and type to open a contract, so they are asked for here. Returning
    // before accept() keeps the old rows with their old number: with page 3 shown and page 4
    // garbled, the next button asks for 4 again.
    if (!noneYet && !replyshape::isRowList(data, kMaxPageRows, {QStringLiteral("id"), QStringLiteral("type"), QStringLiteral("storeid")})) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    m_pages.accept();
    m_rows.clear();
    m_rows.append(jsonfields::maps(data));
    showListView();
}

// The amount goes through whole cents: "70500.00" is read as 7050000 and written back from that,
// so differently written equal amounts come out alike.
QString HomePageSignContractListWidget::feeText(const QVariantMap &row, const char *key)
{
    // Both fees to the fen, so "70500.00" never stands beside "3000"; a text
    // that is no amount is shown as it came.
    const QVariant value = row.value(QLatin1String(key));
    qint64 cents = 0;
    if (money::centsOf(QJsonValue::fromVariant(value), &cents))
        return money::centsText(cents);
    return jsonfields::text(value);
}

// Builds the rows anew from m_rows without a request; the earlier ones are cleared first, so
// calling it twice does not double them.
void HomePageSignContractListWidget::showListView()
{
    m_list->clearItems();
    auto text = [](const QVariantMap &row, const char *key) { return jsonfields::text(row.value(QLatin1String(key))); };
    for (int i = 0; i < m_rows.size(); ++i) {
        const QVariantMap &row = m_rows.at(i);
        // The same i is the place in the list, the place in m_rows and the number clickItem sends
        // back. Sorting or filtering just one of them would open the wrong contract.
        auto *item = new HomePageSignContractItemView(i, this);
        connect(item, &HomePageSignContractItemView::clickItem, this, &HomePageSignContractListWidget::showDetail);
        m_list->addItem(i, item);
        // This line is markup, so server text is escaped; a title holding "<b>" would otherwise
        // vanish as a tag. Both values go in by one arg call, which fills the places in a single
        // pass, so a "%2" inside the number stays as it is.
        const QString head = QStringLiteral("<html><head/><body><p><span style=\" font-size:15px; color:#0c93f0;\">"
                                            "合同编号：%1 (%2)</span></p></body></html>")
                                 .arg(text(row, "num").toHtmlEscaped(), text(row, "title").toHtmlEscaped());
        if (m_commission) {
            item->setData(head, QStringLiteral("签约人：%1").arg(text(row, "qianyueren")), text(row, "des"),
                          QStringLiteral("操作人：%1 %2").arg(text(row, "author"), text(row, "time")));
        } else {
            item->setData(head, text(row, "time"),
                          QStringLiteral("中介费：%1 服务费：%2").arg(feeText(row, "zhongjiefei"), feeText(row, "fuwufei")),
                          text(row, "author"));
        }
    }
}

// Turns to the page before the one shown, not to the final one. On page 1 the sum gives 0 and the
// user is warned; on page 2 it gives 1 and that page is loaded.
void HomePageSignContractListWidget::lastGongGaoPage()
{
    if (m_pages.shown() - 1 <= 0) {
        showWarning(QStringLiteral("当前已是第一页!"));
        return;
    }
    requestPage(m_pages.shown() - 1);
}

void HomePageSignContractListWidget::nextGongGaoPage()
{
    // Fewer rows than a full page of 20 means nothing follows. A final page of exactly 20 cannot
    // be told from a middle one, so the page after it is still requested.
    if (m_rows.size() < 20) {
        showWarning(QStringLiteral("当前已是最后一页!"));
        return;
    }
    requestPage(m_pages.shown() + 1);
}

void HomePageSignContractListWidget::showDetail(int index)
{
    // The index comes from outside, by click, by key or by a public call, and at() must not be
    // given one beyond the rows.
    if (index < 0 || index >= m_rows.size())
        return;
    // A copy rather than a reference, so the values stay valid if a reload refills m_rows
    // meanwhile.
    const QVariantMap row = m_rows.at(index);
    if (!authJudge(row)) {
        showWarning(QStringLiteral("您没有权限查看该合同详情，如需查看请联系公司管理员修改权限！"));
        return;
    }
    // A contract edited, marked or deleted there shows so in its row.
    QPointer<HomePageSignContractListWidget> self(this);
    // The callback may run after this list has been closed. The QPointer is null by then and the
    // reload is skipped; otherwise the page in force is loaded again.
    HomePageOpeners::openContract(this, jsonfields::number(row.value(QStringLiteral("type"))) == 0,
                                  {RecordId::of(row.value(QStringLiteral("id")))}, 0, [self] {
                                      if (self)
                                          self->downloadList();
                                  });
}

// The rights are looked up at the moment a row is opened, not when the rows were loaded.
bool HomePageSignContractListWidget::authJudge(const QVariantMap &map)
{
    return HomePageRights::current().mayOpenContract(map);
}
