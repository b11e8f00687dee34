#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "VersionCheck.h"

void MainWindow::haveNewVersion()
{
    checkVersionSilently(this, ui->pushButton_new);
}

void MainWindow::checkVersion()
{
    checkVersionExplicitly(this);
}
