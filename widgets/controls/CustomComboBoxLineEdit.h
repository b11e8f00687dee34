#pragma once

#include <QLineEdit>

// The text field of a caption combo box: no caret, no selection, no typing;
// each click toggles the list and reports the state it asks for.
class CustomComboBoxLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CustomComboBoxLineEdit(QWidget *parent = nullptr);

    // The state the next click inverts.
    bool isPopupShown() const { return popupShown; }
    void setPopupShown(bool shown) { popupShown = shown; }

signals:
    void tapClick(bool show);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    bool popupShown = false;
};
