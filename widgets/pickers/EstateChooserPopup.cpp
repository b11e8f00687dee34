#include "EstateChooserPopup.h"

#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"

#include <QColor>
#include <QPointer>

CommonAddWidget *openEstateChooserPopup(QWidget *form, const EstateChooserContent &content, const QString &text,
                                        bool showManualAdd, std::function<void(const QVariantMap &)> chosen)
{
    if (!content) {
        showWarning(QStringLiteral("小区选择暂不可用"));
        return nullptr;
    }
    auto *popup = new CommonAddWidget(form);
    popup->resize(400, 600);
    popup->showWidget(QStringLiteral("选择小区"), nullptr, QColor(0, 0, 0, 30), 1, true);
    const QPointer<CommonAddWidget> guard(popup);
    QWidget *chooser = content(popup, text, showManualAdd, [guard, chosen](const QVariantMap &estate) {
        if (guard)
            guard->closeWidget();
        if (chosen)
            chosen(estate);
    });
    if (chooser)
        popup->insertContent(0, chooser);
    popup->show();
    return popup;
}
