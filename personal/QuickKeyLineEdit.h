#pragma once

#include <QLineEdit>
#include <QStringList>

// A line edit that records a key combination instead of taking typed text:
// while keys are held it collects their names (core/HotKeys.h), and when the
// last held key comes up it shows them joined with "+" in the order they
// were pressed ("Ctrl+Q"). Recorded keys reach neither the page nor any
// window behind it. Tab and Shift+Tab move the keyboard to the next field and
// record nothing: a capture the keyboard leaves (the Shift of Shift+Tab) is
// dropped, and the field keeps the key it showed.
class QuickKeyLineEdit : public QLineEdit
{
public:
    explicit QuickKeyLineEdit(QWidget *parent = nullptr);

    // Presses counted minus releases counted since the capture began; the
    // settings page sets it to 0 when editing starts, so a capture left half
    // done does not spill into the next one.
    int keyCount = 0;
    // The names pressed in the current capture, in the order of first press.
    QStringList keyList;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // Ends a capture the keyboard left unfinished: the field shows again
    // what it held before the capture began.
    void dropCapture();

    // What the field showed before the current capture blanked it.
    QString keptText;
    bool capturing = false;
};
