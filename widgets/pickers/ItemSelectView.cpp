#include "ItemSelectView.h"
#include "ui_ItemSelectView.h"

#include "ItemSelectSonView.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/keyboard/TabChain.h"

#include <QApplication>
#include <QKeyEvent>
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
            chainCurrentRow();
            emit select(i);
            emit select(i, texts.at(i));
        });
    }
    // Rows made after the page's form would follow all of it in the Tab
    // chain: they go where the view stands. Qt chains only after a widget
    // that takes focus, so the view does while they are placed.
    const Qt::FocusPolicy own = focusPolicy();
    setFocusPolicy(Qt::TabFocus);
    chainAfter(this, column);
    setFocusPolicy(own);
    chainCurrentRow();
}

void ItemSelectView::chainCurrentRow()
{
    for (ItemSelectSonView *row : qAsConst(rows)) {
        const bool current = row == currentRow;
        row->setFocusPolicy(current ? Qt::TabFocus : Qt::NoFocus);
        // The other rows are come to by the arrows from the current one.
        if (current)
            setKeyboardWay(row, QString());
        else
            setKeyboardWay(row, QStringLiteral("Down, Up"), this);
    }
}

void ItemSelectView::keyPressEvent(QKeyEvent *event)
{
    const int step = event->key() == Qt::Key_Down ? 1 : event->key() == Qt::Key_Up ? -1 : 0;
    const int at = rows.indexOf(qobject_cast<ItemSelectSonView *>(QApplication::focusWidget()));
    if (!step || at < 0 || (event->modifiers() & ~Qt::KeypadModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    rows.at(qBound(0, at + step, rows.size() - 1))->setFocus(Qt::TabFocusReason);
}
