#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

#include <memory>

class ItemSelectSonView;

namespace Ui {
class ItemSelectView;
}

// A column of text rows, exactly one of them current (arrow and blue title).
// A click on another row makes it current and reports it. By keyboard the
// column is one stop of Tab, on the current row; Down and Up take the
// keyboard to a neighbouring row and Space or Return chooses it.
//
//   view->setItems({"全部记录", "购买记录", "充值记录"}, {0, 15, 15});
//   connect(view, QOverload<int, QString>::of(&ItemSelectView::select), ...);
class ItemSelectView : public QWidget
{
    Q_OBJECT

public:
    explicit ItemSelectView(QWidget *parent = nullptr);
    ~ItemSelectView() override;

    // Replaces every row; the first becomes current without a signal. Rows
    // past the end of indents get indent 0.
    void setItems(const QStringList &texts, const QList<int> &indents = QList<int>());

    int currentIndex() const { return rows.indexOf(currentRow); }
    QList<ItemSelectSonView *> rowViews() const { return rows; }

signals:
    void select(int index);
    void select(int index, QString text);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Only the current row is a stop of Tab.
    void chainCurrentRow();

    std::unique_ptr<Ui::ItemSelectView> ui;
    ItemSelectSonView *currentRow = nullptr;
    QList<QWidget *> rowPages;
    QList<ItemSelectSonView *> rows;
};
