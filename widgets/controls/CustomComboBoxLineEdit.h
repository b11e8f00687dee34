#pragma once

#include <QLineEdit>

// The text field of a caption combo box: no caret, no selection, no typing;
// each click toggles the list and reports the state it asks for. A caption
// wider than the field shows its start and ends in "…", whole in its tip.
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
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Where the field draws its text.
    QRect textRoom() const;
    bool isCut() const;
    void fitTip();

    bool popupShown = false;
    QString m_ownTip;
};
