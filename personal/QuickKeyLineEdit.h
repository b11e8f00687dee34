#pragma once

#include <QLineEdit>
#include <QStringList>

// A line edit that records a key combination instead of taking typed text:
// while keys are held it collects their names (core/HotKeys.h), and when the
// last held key comes up it shows them joined with "+" in the order they
// were pressed ("Ctrl+Q"). Recorded keys reach neither the page nor any
// window behind it.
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
};
