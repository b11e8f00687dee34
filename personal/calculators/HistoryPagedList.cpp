#include "HistoryPagedList.h"

#include "HistoryRowWidget.h"

#include "widgets/kit/AlertWidget.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

HistoryPagedList::HistoryPagedList(const QStringList &captions, RowMaker makeRow, QWidget *parent)
    : QWidget(parent), m_makeRow(std::move(makeRow))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("headerWidget"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setMinimumHeight(30);
    header->setMaximumHeight(45);
    header->setStyleSheet(QStringLiteral("QWidget#headerWidget{background:rgb(244, 246, 248);}"
                                         "QLabel{font:bold 14px \"微软雅黑\";border-left:1px solid black;}"));
    auto *titles = new QHBoxLayout(header);
    titles->setContentsMargins(10, 0, 10, 0);
    auto *all = new QCheckBox(header);
    all->setObjectName(QStringLiteral("checkAllBox"));
    titles->addWidget(all);
    for (const QString &caption : captions) {
        auto *label = new QLabel(caption, header);
        label->setAlignment(Qt::AlignCenter);
        titles->addWidget(label, 1);
    }
    column->addWidget(header);
    m_list = new ScrollListWidget(this);
    m_list->setObjectName(QStringLiteral("customListWidget"));
    m_list->setMoreButtonVisible(false);
    column->addWidget(m_list, 1);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(10, 8, 10, 8);
    bar->addStretch();
    const QString style = QStringLiteral("QPushButton{border:1px solid rgb(221, 221, 221);color:rgb(58, 59, 51);"
                                         "border-radius:3px;font:13px;}");
    auto *last = new QPushButton(QStringLiteral("上一页"), this);
    last->setObjectName(QStringLiteral("lastPushButton"));
    auto *next = new QPushButton(QStringLiteral("下一页"), this);
    next->setObjectName(QStringLiteral("nextPushButton"));
    for (QPushButton *button : {last, next}) {
        button->setMinimumWidth(65);
        button->setMaximumHeight(30);
        button->setMinimumHeight(28);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(style);
        bar->addWidget(button);
    }
    column->addLayout(bar);
    connect(last, &QPushButton::clicked, this, &HistoryPagedList::previousPage);
    connect(next, &QPushButton::clicked, this, &HistoryPagedList::nextPage);
}

void HistoryPagedList::setHistoryList(const QList<QVariantMap> &records)
{
    m_records = records;
    recount();
    showPage();
}

void HistoryPagedList::recount()
{
    m_pageCount = (m_records.size() + kPageSize - 1) / kPageSize;
}

QList<HistoryRowWidget *> HistoryPagedList::rows() const
{
    QList<HistoryRowWidget *> out;
    for (const QPointer<HistoryRowWidget> &row : m_rows) {
        if (row)
            out << row.data();
    }
    return out;
}

void HistoryPagedList::showPage()
{
    for (const QPointer<HistoryRowWidget> &row : qAsConst(m_rows)) {
        if (row)
            m_list->removeItem(row);
    }
    m_rows.clear();
    const int first = (m_currentPage - 1) * kPageSize;
    for (int k = 0; k < kPageSize && first + k < m_records.size(); ++k) {
        const QVariantMap record = m_records.at(first + k);
        HistoryRowWidget *row = m_makeRow(record, this);
        m_list->addItem(k, row);
        m_rows << row;
        connect(row, &HistoryRowWidget::deleteSuccess, this, [this, record] {
            if (m_reload)
                m_reload();
            else
                removeRecord(record);
        });
        connect(row, &HistoryRowWidget::clickItem, this, [this, record] { emit chooseItemMap(record); });
    }
}

void HistoryPagedList::removeRecord(const QVariantMap &record)
{
    const int at = m_records.indexOf(record);
    if (at >= 0)
        m_records.removeAt(at);
    recount();
    showPage();
}

void HistoryPagedList::previousPage()
{
    if (m_currentPage <= 1) {
        showWarning(QStringLiteral("当前已是第一页无法继续向上翻页！"));
        return;
    }
    --m_currentPage;
    showPage();
}

void HistoryPagedList::nextPage()
{
    if (m_currentPage < m_pageCount) {
        ++m_currentPage;
        showPage();
        return;
    }
    showWarning(QStringLiteral("当前已是最后一页无法继续向下翻页！"));
}
