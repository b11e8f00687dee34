#include "ItemSelectView.h"
#include "ui_ItemSelectView.h"

#include "ItemSelectSonView.h"

#include <QVBoxLayout>

ItemSelectView::ItemSelectView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ItemSelectView)
{
    ui->setupUi(this);
}

ItemSelectView::~ItemSelectView() = default;

void ItemSelectView::setItems(const QStringList &texts, const QList<int> &indents)
{
    for (QWidget *page : qAsConst(rowPages)) {
        ui->gridLayout->removeWidget(page);
        page->hide();
        page->deleteLater();
    }
    // Old rows live until the event loop deletes them; none may report a click.
    for (ItemSelectSonView *row : qAsConst(rows))
        disconnect(row, nullptr, this, nullptr);
    rowPages.clear();
    rows.clear();
    currentRow = nullptr;

    auto *column = new QWidget(this);
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    ui->gridLayout->addWidget(column);
    rowPages.append(column);

    for (int i = 0; i < texts.size(); ++i) {
        auto *row = new ItemSelectSonView(this);
        row->setCursor(Qt::PointingHandCursor);
        columnLayout->addWidget(row);
        rows.append(row);
        row->setText(texts.at(i), i == 0);
        row->setIndent(i < indents.size() ? indents.at(i) : 0);
        if (i == 0)
            currentRow = row;
        connect(row, &ItemSelectSonView::itemSelect, this, [this, row, i, texts] {
            if (currentRow)
                currentRow->setSelected(false);
            row->setSelected(true);
            currentRow = row;
            emit select(i);
            emit select(i, texts.at(i));
        });
    }
}
