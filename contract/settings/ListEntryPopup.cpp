#include "contract/settings/ListEntryPopup.h"

#include "widgets/tags/AddNewTagWidget.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "core/JoinedList.h"

void askForListEntry(QWidget *page, const QString &title, const QString &placeholder, const QString &commaWarning,
                     const std::function<void(const QString &)> &accepted)
{
    auto *popup = new CommonAddWidget(page, true);
    popup->resize(240, 130);
    popup->showWidget(title, nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *input = new AddNewTagWidget(page);
    popup->insertContent(0, input);
    input->setPlaceholderText(placeholder);
    popup->show();
    QObject::connect(input, &AddNewTagWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    QObject::connect(input, &AddNewTagWidget::sureClick, page, [input, commaWarning, accepted] {
        // An entry of blanks would be listed with no name.
        const QString text = input->getText().trimmed();
        if (text.isEmpty())
            return;
        if (joinedlist::holdsSeparator(text)) {
            warnAt(input, commaWarning);
            return;
        }
        emit input->closeWidget();
        accepted(text);
    });
}
