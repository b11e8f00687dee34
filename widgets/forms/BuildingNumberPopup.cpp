#include "BuildingNumberPopup.h"

#include "widgets/popups/CommonAddWidget.h"
#include "widgets/tags/AddNewTagWidget.h"

#include <QColor>
#include <QLayout>
#include <QPointer>

#include <memory>

CommonAddWidget *askForBuildingNumber(QWidget *form, const std::function<bool(const QString &)> &accepted,
                                      const std::function<void()> &cancelled)
{
    auto *popup = new CommonAddWidget(form);
    popup->showWidget(QStringLiteral("添加楼栋号"), nullptr, QColor(0, 0, 0, 60), 1, true);
    auto *input = new AddNewTagWidget(popup);
    input->setPlaceholderText(QStringLiteral("请输入要添加的楼栋号(栋)"));
    input->setUnitText(QStringLiteral("栋"));
    // The buttons sat flush on the frame's bottom edge, which cut them: a
    // strip below them, and room for it.
    constexpr int strip = 10;
    if (QLayout *layout = input->layout())
        layout->setContentsMargins(0, 0, 0, strip);
    popup->insertContent(0, input);
    popup->resize(240, qMax(130 + strip, popup->minimumSizeHint().height()));
    popup->show();
    auto taken = std::make_shared<bool>(false);
    QObject::connect(input, &AddNewTagWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    QObject::connect(popup, &CommonAddWidget::hasClose, popup, [taken, cancelled] {
        if (!*taken && cancelled)
            cancelled();
    });
    QObject::connect(input, &AddNewTagWidget::sureClick, popup, [popup, input, taken, accepted] {
        if (*taken || !accepted || !accepted(input->getText()))
            return;
        *taken = true;
        popup->closeWidget();
    });
    return popup;
}
