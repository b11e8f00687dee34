#include "DataTongjiListView.h"

#include "core/JsonFields.h"
#include "DataTongjiItemView.h"

#include "widgets/popups/AlertWidget.h"
#include "widgets/keyboard/TabChain.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

DataTongjiListView::DataTongjiListView(QWidget *parent) : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    setObjectName(QStringLiteral("DataTongjiListView"));
    setMinimumHeight(150);
    resize(846, 259);
    setStyleSheet(QStringLiteral("border:0px;"));
    // The white ground the tiles stand on, with the home pages' font.
    auto *inner = new QWidget(this);
    inner->setObjectName(QStringLiteral("widget"));
    inner->setMinimumHeight(150);
    inner->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);\nfont: 14px \"微软雅黑\";\n"));
    m_grid = new QGridLayout(inner);
    m_grid->setObjectName(QStringLiteral("gridLayout_content"));
    m_grid->setSpacing(0);
    m_grid->setContentsMargins(20, 0, 20, 0);
    for (int column = 0; column < kColumns; ++column)
        m_grid->setColumnStretch(column, 1);
    outer->addWidget(inner);
    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void DataTongjiListView::setData(const QList<QVariantMap> &items)
{
    while (QLayoutItem *old = m_grid->takeAt(0)) {
        delete old->widget();
        delete old;
    }
    m_items = items;
    for (int i = 0; i < items.size(); ++i) {
        auto *tile = new DataTongjiItemView(this);
        tile->setObjectName(QStringLiteral("tile_%1").arg(i));
        tile->setData(items.at(i));
        m_grid->addWidget(tile, i / kColumns, i % kColumns);
        connect(tile, &DataTongjiItemView::clickItem, this, &DataTongjiListView::openItem);
    }
    // A first row short of seven is padded with empty cells, so that each
    // tile keeps a seventh of the row; later rows are not padded.
    for (int column = items.size(); !items.isEmpty() && column < kColumns; ++column)
        m_grid->addWidget(new QWidget(this), 0, column);
    if (items.isEmpty()) {
        // None counted over the range: said, never the figures of another range.
        auto *none = new QLabel(noneText(), this);
        none->setObjectName(QStringLiteral("label_none"));
        none->setAlignment(Qt::AlignCenter);
        none->setMinimumHeight(150);
        none->setStyleSheet(QStringLiteral("color: rgb(140, 140, 140);font: 14px \"微软雅黑\";"));
        m_grid->addWidget(none, 0, 0, 1, kColumns);
    }
    // The tiles come with the figures, after the page's buttons are made:
    // Tab reaches them where they stand, under their book's tabs.
    chainWhereItStands(this);
}

QString DataTongjiListView::noneText()
{
    return QStringLiteral("该时间段暂无统计数据");
}

void DataTongjiListView::openItem(const QVariantMap &item)
{
    if (jsonfields::number(item.value(QStringLiteral("type"))) == 0)
        return;
    emit tileClicked(item);
}
