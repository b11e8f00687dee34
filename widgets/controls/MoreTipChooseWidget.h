#pragma once

#include <QStringList>
#include <QWidget>

#include <memory>

namespace Ui {
class MoreTipChooseWidget;
}

// The content of the small pop-up menus: a white column of text rows, one per
// choice, that reports the row clicked. Each call replaces every row. The
// keyboard works it too: Up and Down mark a row as the mouse does, Return or
// Space chooses it.
class MoreTipChooseWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MoreTipChooseWidget(QWidget *parent = nullptr);
    ~MoreTipChooseWidget() override;

public slots:
    // Plain action rows.
    void setItems(const QStringList &items);
    // Status rows; every row whose text equals choose gets the check mark.
    void setAllChooseList(const QStringList &items, const QString &choose);

signals:
    // One click emits all three, in this order.
    void clickItem(int index, QString txt);
    void clickItemText(QString txt);
    void clickIndex(int index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void removeRows();
    void reportClick(int index, const QString &txt);
    void markKeyRow(int row);

    QStringList shownItems;
    int keyRow = -1;
    // The row shown chosen (setAllChooseList's choose), or -1.
    int chosenRow = -1;
    static const QString kRowWay;

    std::unique_ptr<Ui::MoreTipChooseWidget> ui;
};
