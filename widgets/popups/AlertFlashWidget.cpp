/*
 * Fills the label and starts a single-shot timer whose timeout calls close(), which deletes the
 * widget, and the timer with it, through WA_DeleteOnClose.
 */
#include "AlertFlashWidget.h"
#include "ui_AlertFlashWidget.h"

#include <QTimer>

AlertFlashWidget::AlertFlashWidget(const QString &text, int msec, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::AlertFlashWidget)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    ui->label->setText(text);

    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &QWidget::close);
    timer->start(msec > 0 ? msec : 2000);
}

// Defined here, where the Ui class is complete, as unique_ptr needs to delete it.
AlertFlashWidget::~AlertFlashWidget() = default;
