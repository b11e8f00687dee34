#pragma once

#include "core/RecordId.h"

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

    // Shows text (as plain text) and fixes the chip's width to it; id is the
    // record the chip stands for, none for a plain tag.
    void setItem(const QString &text, RecordId id = RecordId());
    void hideDeleteButton();
    void showEditButton();
    // A shrinkable chip may be narrower than its text: the text is then cut
    // with "…" and shown whole as the tooltip.
    void setShrinkable(bool on);

    QSize sizeHint() const override;

    RecordId itemId() const { return m_itemId; }
    QString text() const;

signals:
    void deleteBtnClick();
    void modifyItem();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitWidth();
    void elideText();
    int buttonsWidth() const;
    // The room a shrinkable chip asks for: six characters and its buttons.
    int askedWidth() const;
    RecordId m_itemId;
    QString m_text;
    bool m_shrinkable = false;
    std::unique_ptr<Ui::ChoosePeople_Item> ui;
};
