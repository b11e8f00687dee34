#include "MainWindow.h"

#include "PersonalCenterTip.h"

#include "ui_MainWindow.h"
#include "widgets/keyboard/TileKeys.h"

void MainWindow::personalCenterTipUI()
{
    PersonalCenterTip::Actions actions;
    actions.quit = [this] { quitexe(); };
    actions.switchAccount = [this] { againLogin(); };
    actions.lock = [this] { lock(); };
    actions.personalInfo = [this] { moreWidget_Distribute(QStringLiteral("个人信息")); };
    // Below the head photo when Space opened it there, else at the pointer.
    PersonalCenterTip::popUp(this, menuPointFor(ui->label_headPhoto), actions);
}
