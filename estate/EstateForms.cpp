/*
 * Puts the archive form, the detail window and the settings each into a CommonAddWidget pop-up
 * over the caller's widget. The content reports its end by signal; the pop-up closes on it, and
 * only then does the caller's callback run, so whatever the callback opens or reloads comes after
 * the closing call. The settings pop-up takes no callback.
 */
#include "estate/EstateForms.h"

#include "estate/AddXiaoQuMessage.h"
#include "estate/CommunityBaseSetWidget.h"
#include "estate/CommunityMessageDetailStackWidget.h"

#include "widgets/popups/CommonAddWidget.h"

namespace estateforms {

QWidget *openArchiveForm(QWidget *parent, const QVariantMap &record, bool asNewEstate, std::function<void()> onSuccess)
{
    // An empty record means adding even when asNewEstate is false, so the title follows both: a
    // filled record with false edits, every other pair adds.
    const bool edit = !record.isEmpty() && !asNewEstate;
    auto *popup = new CommonAddWidget(parent, true);
    popup->resize(862, 632);
    popup->showWidget(edit ? QStringLiteral("修改小区档案") : QStringLiteral("添加小区档案"), nullptr,
                      QColor(0, 0, 0, 30), 1, true);
    auto *form = new AddXiaoQuMessage(popup);
    popup->insertContent(0, form);
    if (!record.isEmpty())
        form->setEditData(record, asNewEstate);
    popup->show();
    // The pop-up is the context object, so the callback can't run once the pop-up is destroyed. An
    // empty onSuccess is allowed.
    QObject::connect(form, &AddXiaoQuMessage::operateSuccess, popup, [popup, onSuccess] {
        popup->closeWidget();
        if (onSuccess)
            onSuccess();
    });
    return popup;
}

QWidget *openEstateDetail(QWidget *parent, RecordId estateId, std::function<void()> onDeleted)
{
    auto *popup = new CommonAddWidget(parent, true);
    popup->resize(850, 680);
    // Without the pop-up's own head, the window inside has to ask for closing, which is why its
    // closeWidget signal is connected below.
    popup->hideHeadWidget();
    popup->showWidget(QString(), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *window = new CommunityMessageDetailStackWidget(estateId, popup);
    popup->insertContent(0, window);
    popup->show();
    QObject::connect(window, &CommunityMessageDetailStackWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    QObject::connect(window, &CommunityMessageDetailStackWidget::deleteSuccess, popup, [popup, onDeleted] {
        popup->closeWidget();
        if (onDeleted)
            onDeleted();
    });
    return popup;
}

QWidget *openEstateSettings(QWidget *parent)
{
    auto *popup = new CommonAddWidget(parent, true);
    popup->resize(750, 650);
    popup->showWidget(QStringLiteral("小区设置"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *stack = new CommunitySetStackWidget(popup);
    popup->insertContent(0, stack);
    popup->show();
    QObject::connect(stack, &CommunitySetStackWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    return popup;
}

} // namespace estateforms
