/*
 * Builds the frame round a page, registers its panel among the open pop-ups and takes it out again
 * when the dialog ends. The close button runs closeWidget(), while Escape asks about typed work
 * and then runs reject(); both end in done(), which unregisters the panel and schedules deletion.
 * The mouse handlers share dragging and pressOffset to move the window, which has no system title
 * bar.
 */
#include "BaseBackgroundDialog.h"
#include "WindowDrag.h"
#include "ui_BaseBackgroundDialog.h"

#include "PopupHosts.h"
#include "Translucency.h"
#include "widgets/keyboard/TypedWork.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

const int titleBarHeight = 40;

} // namespace

BaseBackgroundDialog::BaseBackgroundDialog(QWidget *parent, const QString &title, bool translucent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::BaseBackgroundDialog>())
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    ui->setupUi(this);
    if (translucent)
        applyTranslucentFrame(this, ui->widget);
    ui->titleLabel->setText(title);

    auto *shadow = new QGraphicsDropShadowEffect(ui->widget);
    shadow->setColor(QColor(120, 120, 120, 255));
    shadow->setBlurRadius(6);
    shadow->setOffset(0, 0);
    ui->widget->setGraphicsEffect(shadow);

    connect(ui->closeBtn, &QPushButton::clicked, this, &BaseBackgroundDialog::closeWidget);
    askBeforeClosingByButton(this);
}

BaseBackgroundDialog::~BaseBackgroundDialog()
{
    // Covers a dialog deleted without done(), as when its parent goes first; the list must not
    // keep its panel.
    removePopupFrame(ui->widget);
}

void BaseBackgroundDialog::insertContentWidget(int index, QWidget *page)
{
    if (!page)
        return;
    // An index out of range appends: with 2 items in the layout, -1 and 5 both become 2.
    const int count = ui->contentVerticalLayout->count();
    ui->contentVerticalLayout->insertWidget(index < 0 || index > count ? count : index, page);
    openPopupFrames().append(ui->widget);
}

void BaseBackgroundDialog::closeWidget()
{
    // Taken out before hasClose(), so that a pop-up opened by a connected slot doesn't find this
    // closing panel in the list.
    removePopupFrame(ui->widget);
    emit hasClose();
    done(QDialog::Accepted);
}

void BaseBackgroundDialog::done(int result)
{
    // Repeated here because accept() and reject() come to done() without passing closeWidget().
    removePopupFrame(ui->widget);
    QDialog::done(result);
    // exec() deletes a delete-on-close dialog itself; one that was only shown
    // would otherwise linger hidden.
    if (testAttribute(Qt::WA_DeleteOnClose))
        deleteLater();
}

void BaseBackgroundDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape drops the dialog's typed work only when the user says so, as in
    // the kit's pop-up frames.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Taken even when held: passed on, a repeated Escape would reach QDialog, which rejects at
        // once without asking.
        event->accept();
        if (!event->isAutoRepeat())
            dropTypedWorkAfterAsking(this, [this] { reject(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

void BaseBackgroundDialog::mousePressEvent(QMouseEvent *event)
{
    // Measured from the dialog's top edge, so a press at y 40 still starts a drag and one at 41
    // doesn't.
    if (event->pos().y() <= titleBarHeight) {
        setCursor(Qt::ClosedHandCursor);
        dragging = true;
        pressOffset = WindowDrag::grabOffset(this, event);
    }
    QDialog::mousePressEvent(event);
}

void BaseBackgroundDialog::mouseMoveEvent(QMouseEvent *event)
{
    // Checks the buttons too: if the release went elsewhere, dragging is still true, and the
    // window must not follow a pointer with no button down.
    if (dragging && event->buttons() != Qt::NoButton) {
        const QPoint target = event->globalPos() - pressOffset;
        if (target.manhattanLength() > QApplication::startDragDistance()) {
            move(target);
            pressOffset = event->globalPos() - pos();
        }
    }
    QDialog::mouseMoveEvent(event);
}

void BaseBackgroundDialog::mouseReleaseEvent(QMouseEvent *event)
{
    setCursor(Qt::ArrowCursor);
    dragging = false;
    QDialog::mouseReleaseEvent(event);
}
