#include "DataTongjiListView.h"

#include "widgets/kit/AlertWidget.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A figure as the server counts it, never in exponent form.
QString figureText(const QVariant &count)
{
    bool ok = false;
    const double value = count.toDouble(&ok);
    if (!ok)
        return QStringLiteral("0");
    return QString::number(value, 'f', value == qint64(value) ? 0 : 2);
}

} // namespace

DataTongjiListView::DataTongjiListView(QWidget *parent) : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_grid = new QGridLayout;
    m_grid->setSpacing(10);
    outer->addLayout(m_grid);
    outer->addStretch();
}

void DataTongjiListView::setData(const QList<QVariantMap> &items)
{
    while (QLayoutItem *old = m_grid->takeAt(0)) {
        delete old->widget();
        delete old;
    }
    m_items = items;
    for (int i = 0; i < items.size(); ++i) {
        const QVariantMap item = items.at(i);
        auto *tile = new QPushButton(this);
        tile->setObjectName(QStringLiteral("tile_%1").arg(i));
        tile->setFixedSize(130, 130);
        const bool opens = item.value(QStringLiteral("type")).toInt() != 0;
        tile->setCursor(opens ? Qt::PointingHandCursor : Qt::ArrowCursor);
        tile->setStyleSheet(QStringLiteral("QPushButton{background:white;border:1px solid rgb(230, 230, 230);"
                                           "border-radius:4px;}QPushButton:hover{border-color:rgb(12, 145, 235);}"));
        auto *layout = new QVBoxLayout(tile);
        // Plain text: the server's words are shown as they are, never as markup.
        auto *figure = new QLabel(tile);
        figure->setObjectName(QStringLiteral("count"));
        figure->setTextFormat(Qt::PlainText);
        figure->setAlignment(Qt::AlignCenter);
        figure->setStyleSheet(QStringLiteral("color:rgb(12, 145, 235);font:bold 22px \"微软雅黑\";border:none;"));
        figure->setText(figureText(item.value(QStringLiteral("count"))) + item.value(QStringLiteral("unit")).toString());
        auto *caption = new QLabel(tile);
        caption->setObjectName(QStringLiteral("title"));
        caption->setTextFormat(Qt::PlainText);
        caption->setAlignment(Qt::AlignCenter);
        caption->setWordWrap(true);
        caption->setStyleSheet(QStringLiteral("color:rgb(80, 80, 80);font:13px \"微软雅黑\";border:none;"));
        caption->setText(item.value(QStringLiteral("title")).toString());
        layout->addWidget(figure);
        layout->addWidget(caption);
        tile->setToolTip(caption->text());
        m_grid->addWidget(tile, i / kColumns, i % kColumns);
        connect(tile, &QPushButton::clicked, this, [this, item] { openItem(item); });
    }
    if (!items.isEmpty())
        m_grid->setColumnStretch(kColumns, 1);
}

void DataTongjiListView::openItem(const QVariantMap &item)
{
    if (item.value(QStringLiteral("type")).toInt() == 0)
        return;
    emit tileClicked(item);
}
