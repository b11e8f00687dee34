#pragma once

#include <QLineEdit>

// The input of the people chooser: Backspace and Left at the very start of
// the text reach the chooser instead of the line.
class ChoosePeople_LineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit ChoosePeople_LineEdit(QWidget *parent = nullptr);

signals:
    void deleteLast();
    void startScroll();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
