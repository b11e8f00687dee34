#include "microsite/leads/SiteLeadTablePage.h"
#include "core/JsonFields.h"

#include "microsite/MicroSiteKit.h"
#include "core/ReplyShape.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/kit/StayTunedWidget.h"
#include "widgets/lists/HouseListTableHeadView.h"
#include "widgets/lists/HoverTableWidget.h"
#include "widgets/lists/ListPager.h"

#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QVector>

namespace {

const char kTableStyle[] =
    "QTableWidget{border:0px;font: 14px \"微软雅黑\";"
    // A chosen row stays light, as the other list tables do: the blue
    // buttons of its operation cell would vanish on the system's blue.
    "selection-background-color:rgb(245,245,245);selection-color:rgb(60,60,60);}"
    "QHeaderView::section{background-color:#f5f5f5;color:black;font: bold 15px \"微软雅黑\";border:1px solid #dddddd;}"
    "QScrollBar:vertical{width:4px;background:white;border:0px;}"
    "QScrollBar::handle:vertical{background:rgb(181,181,181);min-height:20px;border-radius:2px;}"
    "QScrollBar:horizontal{height:10px;background:white;border:0px;}"
    "QScrollBar::handle:horizontal{background:rgb(181,181,181);min-width:10px;border-radius:2px;}";

} // namespace

SiteLeadTablePage::SiteLeadTablePage(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(10, 5, 10, 10);
    layout->setSpacing(0);
    auto *table = new HoverTableWidget(this);
    table->setObjectName(QStringLiteral("tableWidget"));
    layout->addWidget(table, 1);
    layout->addSpacing(10);
    auto *pager = new ListPager(this);
    layout->addWidget(pager);
    useForm(layout, table, pager);
}

SiteLeadTablePage::SiteLeadTablePage(QWidget *parent, OnForm)
    : QWidget(parent)
{
}

void SiteLeadTablePage::useForm(QVBoxLayout *layout, HoverTableWidget *table, ListPager *pager)
{
    m_layout = layout;
    m_table = table;
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setSortingEnabled(false);
    m_table->setWordWrap(false);
    m_table->setStyleSheet(QLatin1String(kTableStyle));
    m_table->verticalHeader()->setMinimumSectionSize(0);
    auto *head = new HouseListTableHeadView(Qt::Horizontal, this);
    head->setSortColumns(0, {});
    head->setMinimumSectionSize(1);
    m_table->setHorizontalHeader(head);
    // The vertical scroll bar comes and goes with the rows: the columns
    // follow the width it leaves.
    m_table->viewport()->installEventFilter(this);
    m_pager = pager;
    m_pager->setPageSize(kPageSize);
    connect(m_pager, &ListPager::pageChosen, this, &SiteLeadTablePage::load);
    connect(m_table, &HoverTableWidget::clickRowIndex, this, [this](int row) {
        if (row >= 0 && row < rowCount())
            rowClicked(row);
    });

    m_request = new LatestRequest(this);
    connect(m_request, &LatestRequest::succeeded, this, &SiteLeadTablePage::dealData);
    connect(m_request, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    connect(m_request, &LatestRequest::finished, this, [this] {
        if (m_busy)
            m_busy->stopAnimation();
    });
}

SiteLeadTablePage::~SiteLeadTablePage() = default;

QWidget *SiteLeadTablePage::emptyView() const
{
    return m_empty;
}

QPushButton *SiteLeadTablePage::oneClickSaveButton(QWidget *parent)
{
    auto *button = new QPushButton(QIcon(QStringLiteral(":/res/yjbc.png")), QStringLiteral("一键保存"), parent);
    button->setObjectName(QStringLiteral("editPushButton"));
    button->setIconSize(QSize(13, 13));
    button->setMinimumSize(50, 25);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("color: rgb(12, 145, 235);font: 14px \"微软雅黑\";border:0px;"));
    return button;
}

QList<QVariantMap> SiteLeadTablePage::columnsOf(const char *json)
{
    QList<QVariantMap> columns;
    for (const QJsonValue &item : QJsonDocument::fromJson(QByteArray(json)).array())
        columns << item.toObject().toVariantMap();
    return columns;
}

void SiteLeadTablePage::setTypeAndLoad(int kind)
{
    m_kind = kind;
    downloadData();
}

void SiteLeadTablePage::reloadFirstPage()
{
    load(1);
}

void SiteLeadTablePage::downloadData()
{
    load(m_pager->pageIndex());
}

QWidget *SiteLeadTablePage::cellWidget(int, const QString &)
{
    return nullptr;
}

void SiteLeadTablePage::load(int page)
{
    m_pager->setNextPage(page);
    FormBody body;
    body.add(QStringLiteral("type"), m_kind == 0 ? 0 : 1)
        .add(QStringLiteral("pagesize"), kPageSize)
        .add(QStringLiteral("pageindex"), m_pager->askPage());
    addFilter(body);
    if (!m_busy)
        m_busy = QProgressIndicator::showWaitOverlay(m_table, false, QString());
    m_request->post(listPath(), body);
}

void SiteLeadTablePage::dealData(const QJsonValue &reply)
{
    const QJsonValue value = replyshape::withEmptyRows(reply);
    // A page of the wrong shape is told and leaves the rows on show.
    if (!replyshape::isPagedList(value, 2 * kPageSize, numberKeys())) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    m_pager->setTotal(takeReply(value));
    fillTable();
}

void SiteLeadTablePage::fillTable()
{
    const QList<QVariantMap> columns = columnItems();
    m_table->clearContents();
    m_table->setRowCount(rowCount());
    m_table->setColumnCount(columns.size());
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QStringList labels;
    for (const QVariantMap &column : columns)
        labels << QStringLiteral("  %1").arg(column.value(QStringLiteral("title")).toString());
    m_table->setHorizontalHeaderLabels(labels);
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columns.size(); ++c) {
            const QString key = columns.at(c).value(QStringLiteral("key")).toString();
            if (QWidget *widget = cellWidget(r, key)) {
                m_table->setItemCellWidget(r, c, widget);
                continue;
            }
            // Plain items: what visitors typed never reads as markup.
            m_table->setItem(r, c, new QTableWidgetItem(QLatin1Char(' ') + cellText(r, key)));
        }
    }
    tableFilled();
    resizeTableColumns();
    const bool empty = rowCount() == 0;
    if (!empty) {
        if (m_empty)
            m_empty->hide();
        return;
    }
    if (!m_empty) {
        m_empty = new StayTunedWidget(m_table);
        m_empty->setClosedStyle();
    }
    m_empty->move(0, 40);
    m_empty->resize(m_table->width(), qMax(0, m_table->height() - 40));
    m_empty->show();
    m_empty->raise();
}

void SiteLeadTablePage::resizeTableColumns()
{
    // New row heights can bring the vertical scroll bar in at once, and the
    // narrower view asks for the columns again from inside: size them once
    // more for the width it left.
    if (m_sizing) {
        m_sizeAgain = true;
        return;
    }
    m_sizing = true;
    for (int pass = 0; pass < 3; ++pass) {
        m_sizeAgain = false;
        sizeColumns();
        if (!m_sizeAgain)
            break;
    }
    m_sizing = false;
}

void SiteLeadTablePage::sizeColumns()
{
    const int n = m_table->columnCount();
    if (n < 1)
        return;
    // The columns share what the table shows, so the last one ends at the
    // vertical scroll bar rather than under it.
    const int width = m_table->viewport()->width();
    m_table->horizontalHeader()->setDefaultSectionSize(width / n);
    const int rowHeight = (m_table->height() - 40) / kPageSize;
    if (rowHeight <= 0)
        return;
    m_table->horizontalHeader()->setFixedHeight(40);
    m_table->verticalHeader()->setDefaultSectionSize(qBound(35, rowHeight, 45));
    const QList<QVariantMap> columns = columnItems();
    const int count = qMin(n, int(columns.size()));
    QVector<int> rates(count);
    int rateSum = 0;
    for (int i = 0; i < count; ++i)
        rateSum += rates[i] = jsonfields::number(columns.at(i).value(QStringLiteral("rate")));
    if (rateSum <= 0)
        return;
    // A column of buttons is never narrower than its widest row's buttons:
    // when its share is less, it takes what they need and the other columns
    // share the rest by their rates.
    QVector<int> fixed(count, 0);
    int fixedSum = 0;
    int freeRates = rateSum;
    for (int c = 0; c < count; ++c) {
        int need = 0;
        for (int r = 0; r < m_table->rowCount(); ++r) {
            if (QWidget *cell = m_table->cellWidget(r, c))
                need = qMax(need, cell->sizeHint().width());
        }
        if (need > int(double(width) / rateSum * rates[c])) {
            fixed[c] = qMin(need, width);
            fixedSum += fixed[c];
            freeRates -= rates[c];
        }
    }
    const double unit = freeRates > 0 ? double(qMax(0, width - fixedSum)) / freeRates : 0;
    for (int i = 0; i < count; ++i)
        m_table->setColumnWidth(i, fixed[i] ? fixed[i] : int(unit * rates[i]));
}

bool SiteLeadTablePage::eventFilter(QObject *watched, QEvent *event)
{
    if (m_table && watched == m_table->viewport() && event->type() == QEvent::Resize) {
        const auto *resize = static_cast<QResizeEvent *>(event);
        if (resize->size().width() != resize->oldSize().width())
            resizeTableColumns();
    }
    return QWidget::eventFilter(watched, event);
}

void SiteLeadTablePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_table)
        return;
    if (m_table->window()->isActiveWindow())
        resizeTableColumns();
    if (m_empty && m_empty->isVisible())
        m_empty->resize(m_table->width(), qMax(0, m_table->height() - 40));
}
