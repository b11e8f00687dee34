/*
 * Puts the outing pages into a pop-up and ties its closing to their signals.
 */
#include "OutingOpeners.h"

#include "GoOutStackWidget.h"

#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"

namespace outings {

void openOutings(QWidget *home, int firstPage)
{
    auto *popup = new CommonAddWidget(home, true);
    popup->resize(812, 662);
    // The title is empty because the pop-up's head is hidden next.
    popup->showWidget(QString());
    popup->hideHeadWidget();
    auto *host = new GoOutStackWidget(firstPage, home);
    popup->insertContent(0, host);
    popup->show();
    QObject::connect(host, &GoOutStackWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    // With popup as context, the connection ends with it and the lambda never uses a deleted
    // pop-up.
    QObject::connect(host, &GoOutStackWidget::addGoOutSuccess, popup, [popup] {
        popup->closeWidget();
        showTip(QStringLiteral("添加外出成功！"));
    });
}

} // namespace outings
