/*
 * Fills a small form with the program's version and wires its two buttons: one click is passed on
 * as openMainWindow(), leaving the action to whoever created the window, the other ends the event
 * loop.
 */
#include "shell/StartPlaceholder.h"
#include "ui_StartPlaceholder.h"

#include "core/AppGlobals.h"

#include <QCoreApplication>

StartPlaceholder::StartPlaceholder(int mode, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::StartPlaceholder)
{
    ui->setupUi(this);
    // Closing also destroys the widget, so a creator must not use its pointer once the window is
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);
    ui->label_version->setText(QStringLiteral("Domora %1").arg(programVersion));
    if (mode == 1)
        ui->label_text->setText(ui->label_text->text() + QStringLiteral("\n（重新登录）"));
    connect(ui->pushButton_open, &QPushButton::clicked, this, &StartPlaceholder::openMainWindow);
    connect(ui->pushButton_quit, &QPushButton::clicked, this, []() { QCoreApplication::quit(); });
}

StartPlaceholder::~StartPlaceholder()
{
    delete ui;
}
