#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// The presses of a list whose rows write. A row's write reloads the list,
// and while the old rows go and the new ones are laid out a press meant for
// one row lands on another: a quick double click on "点击完成" would complete
// the next step as well. So from the moment a row's write is sent until the
// rows rebuilt from its answer have been painted, presses on the rows are
// dropped, and the second press of a double click is never a press of its
// own (it would undo a like, or press whatever row has moved under it).
//
//   hold = new RowPressHold(this);
//   for (each row) { ...make row...; hold->watch(row); }
//   void Page::rowPressed() { if (hold->isHeld()) return; if (auto *r = send()) { hold->hold(); ... } }
//   a failed write: hold->release(); the reload's rows shown: hold->releaseWhenShown();
class RowPressHold : public QObject
{
    Q_OBJECT

public:
    explicit RowPressHold(QObject *parent = nullptr);

    // Presses on widget and every widget inside it pass through the hold.
    void watch(QWidget *widget);
    // A row's write is out: presses on the rows are dropped.
    void hold();
    // Nothing was rebuilt (the write or its reload failed): presses count again.
    void release();
    // The rows rebuilt from the write's answer are in the list: presses count
    // again once one of them has been painted (at once when none was made
    // or the list is not on screen).
    void releaseWhenShown();
    bool isHeld() const { return m_held; }

signals:
    void released();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchOne(QWidget *widget);
    // Releases after afterMs unless the hold has changed since.
    void releaseLater(int afterMs);

    bool m_held = false;
    bool m_waitingForPaint = false;
    int m_generation = 0;
    // Rows watched since the hold began: the rebuilt ones.
    QList<QPointer<QWidget>> m_rebuilt;
};
