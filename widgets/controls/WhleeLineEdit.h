#pragma once

#include <QLineEdit>

// A line edit that reports turns of the mouse wheel over it (positive when
// turned away from the user) and lets the event travel on to its parent.
class WhleeLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit WhleeLineEdit(QWidget *parent = nullptr);

signals:
    void wheelScroll(int delta);

protected:
    void wheelEvent(QWheelEvent *event) override;
};
