#include "XiaoKongAddUnitWidget.h"

#include "core/ApiPaths.h"

#include <QLineEdit>

XiaoKongAddUnitWidget::XiaoKongAddUnitWidget(QWidget *parent, int mode)
    : BuildingAddUnitWidget(api::nhxiaokong_addunitInfo, parent, mode)
{
    // The shared form is named after the shared class; the dialog goes by its own.
    setObjectName(QStringLiteral("XiaoKongAddUnitWidget"));
    // The shared form carries the estate's wording; the sales control asks
    // for the underground rooms the way its above-ground row does.
    if (auto *rooms = findChild<QLineEdit *>(QStringLiteral("lineEdit_underground_room_count")))
        rooms->setPlaceholderText(QStringLiteral("请输入地下楼层每单元一层几户"));
}
