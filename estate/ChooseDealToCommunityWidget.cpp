/*
 * Walks one merge through a chain of steps, each started by the signal of the one before. Text
 * changes and the search button read the local table into m_results, and showList() turns that
 * into rows and m_shown. A pick by mouse or keyboard ends in clickItem(), which asks the server
 * for the listings both estates share, and checkRepeatResult() goes on to deleteCommunity()
 * directly or through a confirmation. The owner has to call setBeforeId() first: without a valid
 * id a pick sends nothing.
 */
#include "ChooseDealToCommunityWidget.h"
#include "ui_ChooseDealToCommunityWidget.h"

#include "ChooseXiaoQuWidget.h"

#include "core/ReplyShape.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/JsonFields.h"
#include "storage/CommunityMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/keyboard/RowKeys.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/keyboard/ReturnPresses.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

ChooseDealToCommunityWidget::ChooseDealToCommunityWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ChooseDealToCommunityWidget)
{
    ui->setupUi(this);
    m_edit = ui->lineEdit;
    m_button = ui->toolButton;
    m_list = ui->resultListWidget;

    connect(m_edit, &QLineEdit::textChanged, this, &ChooseDealToCommunityWidget::searchCommunity);
    connect(m_button, &QToolButton::clicked, this, &ChooseDealToCommunityWidget::searchCommunity);
    pressOnReturn(m_edit, m_button);
    // Down and Up mark an estate, Return on it takes over as a click does.
    chooseRowsByKeys(m_edit, m_list, [this](int row) {
        // The row number counts listed rows, so it indexes m_shown and not m_results, which still
        // holds the estate being deleted. A number outside the present list does nothing.
        if (row >= 0 && row < m_shown.size())
            clickItem(m_shown.at(row));
    });
    // The first search waits for the event loop, so an owner that calls setBeforeId() right after
    // construction has its estate left out of the first list. setBeforeId() does not rebuild the
    // list itself.
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &ChooseDealToCommunityWidget::searchCommunity);
    timer->start(50);
}

// Defined here, where the generated ui header is included: the unique_ptr needs the complete Ui
// type to delete it.
ChooseDealToCommunityWidget::~ChooseDealToCommunityWidget() = default;

void ChooseDealToCommunityWidget::setBeforeId(RecordId id)
{
    m_beforeId = id;
}

void ChooseDealToCommunityWidget::searchCommunity()
{
    CommunitySearchParam param;
    param.fuzzyText = m_edit->text();
    auto *table = new CommunityMessage_DataSqlTable(this);
    // Only these columns are asked for, so a field that a row or clickItem() comes to need has to
    // be added here. "id" serves both the exclusion in showList() and the pick.
    m_results = table->getCommunityList(param, 1, 20,
                                        {"id", "name", "districtname", "areaname", "othrename", "address", "complete"});
    table->deleteLater();
    showList();
}

// Rebuilds the rows and m_shown in step, so that a row's position is also its index in m_shown.
// With results A, B, C and B being deleted, A gets position 0 and C position 1, and m_shown is A,
// C. position therefore grows only for rows that are really added.
void ChooseDealToCommunityWidget::showList()
{
    m_list->clearItems();
    m_shown.clear();
    int position = 0;
    for (QVariantMap record : qAsConst(m_results)) {
        if (RecordId::of(record.value(QStringLiteral("id"))) == m_beforeId)
            continue;   // the estate being deleted never takes over its own listings
        auto *row = new ChooseXiaoQuItemView(this);
        m_list->addItem(position++, row);
        connect(row, &ChooseXiaoQuItemView::clickItem, this, &ChooseDealToCommunityWidget::clickItem);
        // The column is spelled "othrename" in the query, so its value is offered under
        // "othername" as well before the row reads the record. record is a copy made by the loop,
        // which leaves m_results as it was read.
        record.insert(QStringLiteral("othername"), record.value(QStringLiteral("othrename")));
        row->setItemData(record);
        m_shown.append(record);
    }
}

void ChooseDealToCommunityWidget::clickItem(QVariantMap map)
{
    m_afterId = RecordId::of(map.value(QStringLiteral("id")));
    // Both ids must be valid and different before anything is sent. The comparison repeats the
    // exclusion of showList(), because a list built before setBeforeId() may still show the estate
    // itself.
    if (!m_beforeId.isValid() || !m_afterId.isValid() || m_afterId == m_beforeId)
        return;
    auto *request = FormSender(this, &m_busy)
                        .post(api::app_communityHousecount2, FormBody()
                                                                 .add(QStringLiteral("communityid"), m_beforeId)
                                                                 .add(QStringLiteral("newcommunityid"), m_afterId));
    if (request)
        connect(request, &NetRequestObjecet::loadSuccess, this, &ChooseDealToCommunityWidget::checkRepeatResult);
}

void ChooseDealToCommunityWidget::checkRepeatResult(QJsonValue value)
{
    // A count the server leaves out means no shared listings of that kind;
    // one that is there but no count is a wrong reply.
    const auto shared = [&value](const QString &key, int *count) {
        // A missing key counts as success and leaves *count at the 0 it was initialised with;
        // countOf() judges only a key that is present.
        return !value.toObject().contains(key) || replyshape::countOf(value, key, count);
    };
    int sale = 0;
    int rent = 0;
    if (!value.isObject() || !shared(QStringLiteral("repsellcount"), &sale)
        || !shared(QStringLiteral("reprentcount"), &rent)) {
        showWarning(replyshape::wrongShapeText());
        return;
    }
    // An empty object gives 0 and 0 and merges without a question. With "repsellcount" 2 and no
    // "reprentcount" the counts are 2 and 0, and the user is asked first.
    if (sale == 0 && rent == 0) {
        deleteCommunity(m_beforeId, m_afterId);
        return;
    }
    auto *alert = new AlertWidget(this);
    alert->setSureText(QStringLiteral("继续处理"));
    connect(alert, &AlertWidget::sureClick, this, [this] { deleteCommunity(m_beforeId, m_afterId); });
    alert->showMessage(
        QStringLiteral("<html><head/><body><p><span style=\" font-size:14px; color:#000000;\">选择的小区与要删除的小区存在重复出售%1套、"
                       "出租%2套，是否继续处理？</span><span style=\" font-size:14px; font-weight:600; color:#ff0000;\">"
                       "(注:继续处理重复房源会转变成待处理房源，需要房源发布者重新手动操作提交)</span></p></body></html>")
            .arg(QString::number(sale), QString::number(rent)),
        2, 1);
}

// Takes both ids as arguments and does not check them again; clickItem() has done so on the normal
// path.
void ChooseDealToCommunityWidget::deleteCommunity(RecordId before, RecordId after)
{
    // The dimmed overlay blocks the dialog until the merge has answered.
    // "继续处理" pressed twice sends one merge.
    auto *request = FormSender(this).once().post(api::app_communitydelete,
                                                 FormBody()
                                                     .add(QStringLiteral("id"), before)
                                                     .add(QStringLiteral("type"), 0)
                                                     .add(QStringLiteral("newcommunityid"), after));
    if (!request)
        return;
    // The local row goes only after the server has accepted the merge, so a failed request leaves
    // the estate searchable. The signal comes last, so that a listener reading the table no longer
    // finds the estate. before is captured by value and stays the merged one even if setBeforeId()
    // is called meanwhile.
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, before] {
        auto *table = new CommunityMessage_DataSqlTable(this);
        table->deleteCommunity(before);
        table->deleteLater();
        emit deleteAndDealSuccess();
    });
}
