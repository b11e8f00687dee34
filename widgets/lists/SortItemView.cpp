/*
 * Shows one tick of a grid and turns mouse drags, drops and move keys on it into signals; it never
 * moves an option itself. The filter on the check box arms a drag at the press and starts it once
 * the pointer has gone far enough, with a payload naming the cell's position and its grid. The
 * cell under the pointer checks that payload on entry and again at the drop, then reports both
 * positions through changeTo. A cell needs its grid token before it takes drops, and its position
 * from setItem before it reports useful ones.
 */
#include "SortItemView.h"
#include "ui_SortItemView.h"

#include "widgets/controls/LiteralText.h"
#include "widgets/keyboard/RowKeys.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>

namespace {

const QString kIndicators = QStringLiteral(
    "QCheckBox{spacing:5px;}"
    "QCheckBox::indicator{width:14px;height:14px;}"
    "QCheckBox::indicator:unchecked{image:url(:/res/uncheck.png);}"
    "QCheckBox::indicator:unchecked:hover{image:url(:/res/check_hover.png);}"
    "QCheckBox::indicator:checked{image:url(:/res/check.png);}"
    "QCheckBox::indicator:unchecked:disabled{image:url(:/res/uncheck_disabled.png);}"
    "QCheckBox::indicator:checked:disabled{image:url(:/res/check_disabled.png);}");
// A grid the user may not change: the ticks as well as their captions grey.
const QString kDisabledCaption = QStringLiteral("QCheckBox:disabled{color:rgb(187,187,187);}");

// These sheets are built from kIndicators when the program starts, in the order they stand in the
// file, so it must stay above them.
const QString kPlainUnticked = kIndicators + QStringLiteral("QCheckBox{color:rgb(120,120,120);margin-left:0px;}");
const QString kPlainTicked = kIndicators + QStringLiteral("QCheckBox{margin-left:0px;}");
const QString kDropUnticked = kIndicators
                              + QStringLiteral("#widget{background-color:rgb(235,235,235);"
                                               "border-left:3px solid rgb(12,147,235);}"
                                               "QCheckBox{color:rgb(120,120,120);margin-left:10px;}");
const QString kDropTicked = kIndicators
                            + QStringLiteral("#widget{background-color:rgb(235,235,235);"
                                             "border-left:3px solid rgb(12,147,235);}"
                                             "QCheckBox{margin-left:10px;}");

SortItemView::DragRunner &dragRunner()
{
    // One runner serves every cell of the program. While it is empty it tests false, and startDrag
    // runs a real drag.
    static SortItemView::DragRunner runner;
    return runner;
}

// "row,column" in decimal; false for anything else.
bool parsePosition(const QString &text, int *row, int *column)
{
    // "2,1" gives row 2 and column 1; "2", "2,1,0", "a,1" and "-1,0" are refused. The outputs may
    // have been written even when the answer is false.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return false;
    bool rowOk = false;
    bool columnOk = false;
    *row = parts.at(0).toInt(&rowOk, 10);
    *column = parts.at(1).toInt(&columnOk, 10);
    return rowOk && columnOk && *row >= 0 && *column >= 0;
}

} // namespace

SortItemView::SortItemView(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::SortItemView>())
{
    ui->setupUi(this);
    setAcceptDrops(true);
    // The check box gets the mouse and the keys before the cell would, so the cell watches them
    // through a filter.
    ui->checkBox->installEventFilter(this);
    ui->pushButton->hide();
    applyStyle(false);
    connect(ui->checkBox, &QCheckBox::stateChanged, this, [this](int state) {
        applyStyle(false);
        emit statechange(state == Qt::Checked);
    });
    connect(ui->pushButton, &QPushButton::clicked, this, &SortItemView::btnClick);
    // Unpolished, the tick kept the looks it first read from the form's
    // sheet whatever applyStyle set later (a disabled tick drawn live);
    // polished, every sheet set is read again.
    ensurePolished();
}

SortItemView::~SortItemView() = default;

const char *SortItemView::gridTokenFormat()
{
    return "application/x-domora-sort-grid";
}

void SortItemView::setDragRunner(DragRunner runner)
{
    dragRunner() = std::move(runner);
}

void SortItemView::setItem(int row, int column, const QString &title, bool choose, bool showButton)
{
    this->row = row;
    this->column = column;
    // Option titles come from the server: an "&" shows as itself.
    setLiteralText(ui->checkBox, title);
    // Filling a cell must not look like a tick by the user. The blocked signal also skips the
    // restyling connected to it, hence the call to applyStyle below.
    ui->checkBox->blockSignals(true);
    ui->checkBox->setChecked(choose);
    ui->checkBox->blockSignals(false);
    applyStyle(false);
    ui->pushButton->setVisible(showButton);
}

bool SortItemView::isChosen() const
{
    return ui->checkBox->isChecked();
}

void SortItemView::takeKeyboard()
{
    ui->checkBox->setFocus(Qt::OtherFocusReason);
}

void SortItemView::applyStyle(bool highlighted)
{
    const bool ticked = ui->checkBox->isChecked();
    setStyleSheet(highlighted ? (ticked ? kDropTicked : kDropUnticked) : (ticked ? kPlainTicked : kPlainUnticked));
    // The grey of an unticked item is the check box's own as well: a cell
    // made unticked before it was shown kept the black of the page else.
    ui->checkBox->setStyleSheet((ticked ? QString() : QStringLiteral("QCheckBox{color:rgb(120,120,120);}"))
                                + kDisabledCaption);
}

QMimeData *SortItemView::dragPayload() const
{
    // The payload has no owner yet: startDrag hands it to the runner or to the QDrag, which takes
    // it over.
    auto *payload = new QMimeData;
    payload->setHtml(parentWidget() ? parentWidget()->objectName() : QString());
    payload->setText(QStringLiteral("%1,%2").arg(row).arg(column));
    payload->setData(QLatin1String(gridTokenFormat()), gridToken);
    return payload;
}

bool SortItemView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->checkBox) {
        if (event->type() == QEvent::KeyPress) {
            // The keys do what a drag onto the neighbour does.
            if (const int step = moveStepOf(static_cast<QKeyEvent *>(event))) {
                // A step of 0 is no move key and goes on to the check box; a move key ends here.
                emit moveByKeys(step);
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->buttons() == Qt::LeftButton) {
                pressPoint = mouse->pos();
                dragArmed = true;
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            dragArmed = false;
        } else if (event->type() == QEvent::MouseMove) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // A drag starts once the pointer has gone the platform's distance,
            // and only once per press: small jitters stay clicks.
            if (dragArmed && mouse->buttons() == Qt::LeftButton
                && (mouse->pos() - pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
                // Spent before the drag starts, because the drag runs an event loop in which more
                // moves may reach this filter. With a platform distance of 10, a move of 6 across
                // and 4 down is enough.
                dragArmed = false;
                startDrag();
            }
        }
    }
    // Mouse events pass on to the check box, so a press and release without a drag still toggles
    // it.
    return QWidget::eventFilter(watched, event);
}

void SortItemView::startDrag()
{
    QMimeData *payload = dragPayload();
    if (dragRunner()) {
        dragRunner()(this, payload);
        return;
    }
    auto *drag = new QDrag(this);
    drag->setMimeData(payload);
    drag->setPixmap(grab(QRect(QPoint(0, 0), ui->checkBox->size())));
    drag->exec(Qt::MoveAction);
    drag->deleteLater();
}

bool SortItemView::fromThisGrid(const QMimeData *payload) const
{
    // A payload without the token format yields an empty array, which would equal the token of a
    // cell that was given none; the last test refuses that match.
    return payload && parentWidget() && payload->html() == parentWidget()->objectName()
           && payload->data(QLatin1String(gridTokenFormat())) == gridToken && !gridToken.isEmpty();
}

void SortItemView::dragEnterEvent(QDragEnterEvent *event)
{
    if (!fromThisGrid(event->mimeData())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    applyStyle(true);
}

void SortItemView::dragLeaveEvent(QDragLeaveEvent *event)
{
    applyStyle(false);
    QWidget::dragLeaveEvent(event);
}

void SortItemView::dropEvent(QDropEvent *event)
{
    int fromRow = 0;
    int fromColumn = 0;
    // The position is read only once the payload is known to be this grid's.
    if (!fromThisGrid(event->mimeData()) || !parsePosition(event->mimeData()->text(), &fromRow, &fromColumn)) {
        applyStyle(false);
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    // Cell 0,2 dropped on cell 1,0 emits changeTo(0, 2, 1, 0). A drop on the cell the drag began
    // at is reported too, with both positions equal.
    emit changeTo(fromRow, fromColumn, row, column);
}
