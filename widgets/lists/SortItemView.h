#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QMimeData;

namespace Ui {
class SortItemView;
}

// One cell of the option grid (SortWidget): a check box with the option's
// title, optionally a "设置>" button. Dragging the check box onto another
// cell of the same grid asks the grid to move the option there.
class SortItemView : public QWidget
{
    Q_OBJECT

public:
    explicit SortItemView(QWidget *parent = nullptr);
    ~SortItemView() override;

    void setItem(int row, int column, const QString &title, bool choose, bool showButton);
    // The grid this cell belongs to, as it marks its drags; a drop whose mark
    // differs comes from another grid (even one of the same object name).
    void setGridToken(const QByteArray &token) { gridToken = token; }

    int rowValue() const { return row; }
    int columnValue() const { return column; }
    bool isChosen() const;
    // Gives the keyboard to the cell's tick, framed as after Tab.
    void takeKeyboard();

    // What a drag of this cell carries: the grid's object name as the HTML
    // part, "row,column" as the plain text and the grid's mark.
    QMimeData *dragPayload() const;
    static const char *gridTokenFormat();

    // Replaces running the drag (a nested event loop) for tests; an empty
    // function restores it. The payload belongs to the callee.
    using DragRunner = std::function<void(SortItemView *source, QMimeData *payload)>;
    static void setDragRunner(DragRunner runner);

signals:
    void statechange(bool choose);
    void changeTo(int fromRow, int fromColum, int toRow, int toColum);
    // Ctrl+Up or Ctrl+Down on the tick: the option one place back or on.
    void moveByKeys(int step);
    void btnClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool fromThisGrid(const QMimeData *payload) const;
    void applyStyle(bool highlighted);
    void startDrag();

    std::unique_ptr<Ui::SortItemView> ui;
    QPoint pressPoint;
    // One drag per press: set by the press, spent by the first drag.
    bool dragArmed = false;
    int row = 0;
    int column = 0;
    QByteArray gridToken;
};
