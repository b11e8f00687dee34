#include "MainWindow.h"

#include "PersonalCenterTip.h"

#include <QCursor>

void MainWindow::personalCenterTipUI()
{
    PersonalCenterTip::Actions actions;
    actions.quit = [this] { quitexe(); };
    actions.switchAccount = [this] { againLogin(); };
    actions.lock = [this] { lock(); };
    actions.personalInfo = [this] { moreWidget_Distribute(QStringLiteral("个人信息")); };
    PersonalCenterTip::popUp(this, QCursor::pos(), actions);
}
