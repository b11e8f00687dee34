/*
 * Shows one app record and turns mouse and key input into either clickItem or a drag. setData
 * keeps the record that a later drag writes out through dragText. Press, move and release share
 * pressed, pressPosition and dragging: a press clears dragging, a long enough move sets it, and
 * the release reads it.
 */
#include "AppListItemView.h"
#include "ui_AppListItemView.h"

#include "core/ReplyShape.h"
#include "storage/BaseSqlObject.h"
#include "widgets/keyboard/FocusMark.h"

#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

AppListItemView::AppListItemView(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::AppListItemView>())
{
    ui->setupUi(this);
    // Tab reaches the tiles in grid order; Space or Return opens the app.
    setFocusPolicy(Qt::StrongFocus);
    markFocusOf(this);
}

AppListItemView::~AppListItemView() = default;

void AppListItemView::setData(const AppList_Model::ListData &record)
{
    app = record;
    // QLabel would otherwise guess the format, and an app name holding tags would be rendered as
    // markup.
    ui->label_title->setTextFormat(Qt::PlainText);
    ui->label_title->setText(replyshape::shown(record.name));
    ui->label_instruction->setOmitText(replyshape::shown(record.describes), QString());
    ui->headImageLabel->setBackgroundImage(record.picture, false, 0);
}

QString AppListItemView::dragText(const AppList_Model::ListData &record)
{
    QVariantMap map;
    map.insert(QStringLiteral("id"), record.id);
    map.insert(QStringLiteral("name"), record.name);
    map.insert(QStringLiteral("picture"), record.picture);
    map.insert(QStringLiteral("sort"), 0);
    return BaseSqlObject().mapToJson(map);
}

void AppListItemView::mousePressEvent(QMouseEvent *event)
{
    dragging = false;
    QWidget::mousePressEvent(event);
    pressed = event->buttons() & Qt::LeftButton;
    if (pressed)
        pressPosition = event->pos();
}

void AppListItemView::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    // A move event has no button() of its own, so the held buttons are read from buttons().
    if (!(event->buttons() & Qt::LeftButton) || !pressed || dragging)
        return;
    // A drag starts once the pointer has moved the platform's distance; a
    // smaller wobble stays a click.
    if ((event->pos() - pressPosition).manhattanLength() < QApplication::startDragDistance())
        return;
    // Set before exec, which runs its own event loop until the drop. It stays set until the next
    // press, so a release after a drag emits no clickItem.
    dragging = true;
    auto *mime = new QMimeData;
    mime->setHtml(QStringLiteral("AddAppNav"));
    mime->setText(dragText(app));
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(grab(QRect(15, 20, 45, 45)));
    drag->exec(Qt::MoveAction);
}

void AppListItemView::mouseReleaseEvent(QMouseEvent *event)
{
    pressed = false;
    if (!dragging)
        emit clickItem();
    QWidget::mouseReleaseEvent(event);
}

void AppListItemView::keyPressEvent(QKeyEvent *event)
{
    if (!isPressKey(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A held key repeats its press events; they are accepted, but only the first one emits
    // clickItem.
    if (!event->isAutoRepeat())
        emit clickItem();
    event->accept();
}
