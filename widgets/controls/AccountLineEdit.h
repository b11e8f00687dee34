#pragma once

#include <QLineEdit>

// The phone-number field of the login page, completed from remembered
// numbers. Backspace and Delete always cut the end of the text, or the
// selected completion; Return is passed on at once. It reports the cursor
// moves that call for a completion and every deletion.
class AccountLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit AccountLineEdit(QWidget *parent = nullptr);

    // What Backspace and Delete do, wherever the cursor is.
    void deleteTail();

signals:
    void cursorPositionChange(int oldPos, int newPos);
    void contentDeleted();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void onCursorMoved(int oldPos, int newPos);

    bool justDeleted = false;
};
