#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class ChoosePeople_Item;
}

// A chip: a text on light blue with a delete button and an optional edit
// button. Its width is fixed to the text, so chips line up in grids and rows.
class ChoosePeople_Item : public QWidget
{
    Q_OBJECT

public:
    explicit ChoosePeople_Item(QWidget *parent = nullptr);
    ~ChoosePeople_Item() override;

    // Shows text (as plain text) and fixes the chip's width to it.
    void setItem(const QString &text, int id);
    void hideDeleteButton();
    void showEditButton();

    int itemId() const { return m_itemId; }
    QString text() const;

signals:
    void deleteBtnClick();
    void modifyItem();

private:
    void fitWidth();
    int m_itemId = 0;
    std::unique_ptr<Ui::ChoosePeople_Item> ui;
};
