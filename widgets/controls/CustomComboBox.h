#pragma once

#include <QComboBox>
#include <QStringList>

// The program's drop-down box. The mouse wheel never changes its value (the
// page around it scrolls instead), its items can be given one row height in
// one call, and it can become a caption box whose centred, read-only text
// field opens and closes the list on a click. A caption box is reached by
// Tab and opened by Space or Down; it takes no typing, and the arrows on the
// closed box change nothing. Every box without a text field to type in
// takes these keys, caption or not.
class CustomComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit CustomComboBox(QWidget *parent = nullptr);

    // These three touch only the items present at the call: fill first.
    void setComboItemHeight(int height);
    void makeComboEditable();
    // A caption box whose items are acts on what its page shows (a detail's
    // 操作: 修改, 作废, 删除 …), item 0 its caption: a pop-up opening passes
    // over it for its first field, as over a button, so that one Space at
    // once offers no act. Touches the items present, as makeComboEditable.
    void makeActsMenu();
    // Item 0 stays selectable in the box but takes no room in the list.
    void hideFirstPopupItem();

    QStringList allItemTexts() const;
    // Shows a stored value: the item of that text becomes the current one, so
    // that a refill or a new layout of the items, which shows the current
    // item again, keeps it; a value the list lacks is shown alone.
    void showValue(const QString &text);

    void hidePopup() override;

public slots:
    void clickItem();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    bool takesCaptionKeys() const;
    void focusNextField();
    void followCaption(const QString &text);

    bool customLineEdit = false;
    bool followingCaption = false;
};

// The caption box's keys, for any box whose value is chosen in its list (a
// caption box, a multi-choice box): Space, Down or F4 opens the list; the
// plain keys that would type into it or step it are held, so that its value
// changes only through its list; every other key goes on to the window
// (Return and Escape to the form, F6 to the app bar, the hot keys).
void takeCaptionKey(QComboBox *box, QKeyEvent *event);
