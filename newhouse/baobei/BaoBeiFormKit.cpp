#include "BaoBeiFormKit.h"
#include "widgets/controls/LiteralText.h"
#include "core/JsonFields.h"
#include "core/RecordId.h"

#include "core/NetRequestObjecet.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/keyboard/TileKeys.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/pickers/CustomDateChooseWidghet.h"
#include "widgets/pickers/DayWorkChooseSendPeopleWidget.h"

#include <QComboBox>
#include <QDateTime>
#include <QPointer>
#include <QPushButton>

namespace baobei {

QString chosenText(const QComboBox *box)
{
    const QString text = box->currentText();
    return text == QStringLiteral("请选择") ? QString() : text;
}

void chooseText(QComboBox *box, const QString &text)
{
    if (text.isEmpty()) {
        box->setCurrentIndex(0);
        return;
    }
    // A stored choice this list does not offer (set elsewhere, or an older
    // list) is shown as one more item, so saving the report untouched sends
    // it back as it was instead of erasing it.
    int index = box->findText(text);
    if (index < 0) {
        box->addItem(text);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

QString viewingTimeOf(const QPushButton *button)
{
    return button->text() == QStringLiteral("请选择") ? QString() : button->text();
}

void chooseViewingTime(QWidget *form, QPushButton *button, const QString &format)
{
    auto *popup = new CommonAddWidget(form, true);
    popup->resize(462, 262);
    popup->showWidget(QStringLiteral("选择日期"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *chooser = new CustomDateChooseWidghet(form);
    popup->insertContent(0, chooser);
    popup->show();
    chooser->setDateTime(QDateTime::fromString(button->text(), format));
    chooser->setFormat(format);
    QObject::connect(chooser, &CustomDateChooseWidghet::resultDate, popup, &CommonAddWidget::closeWidget);
    QObject::connect(chooser, &CustomDateChooseWidghet::resultDate, button, &QPushButton::setText);
}

QString projectIdsText(const QList<QVariantMap> &chosen)
{
    RecordIds ids;
    for (const QVariantMap &item : chosen) {
        const RecordId id = RecordId::of(item.value(QStringLiteral("id")));
        if (id.isValid())
            ids << id;
    }
    return recordids::join(ids);
}

void dropProject(QList<QVariantMap> &chosen, RecordId id)
{
    if (!id.isValid())
        return;
    for (int i = 0; i < chosen.size(); ++i) {
        if (RecordId::of(chosen.at(i).value(QStringLiteral("id"))) == id) {
            chosen.removeAt(i);
            return;
        }
    }
}

void wireProjectPicker(ImageShowLabel *caption, ApplicationItemChooseView *box, std::function<void()> open)
{
    QObject::connect(caption, &ImageShowLabel::clickLabel, box, open);
    QObject::connect(box, &ApplicationItemChooseView::click, box, open);
    pressTileByKeys(box, open);
    setKeyboardWay(caption, QStringLiteral("Space or Return on the projects' box opens the picker"), box);
}

void chooseReporter(QWidget *form, QVariantMap *reporter, QPushButton *button)
{
    auto *popup = new CommonAddWidget(form, true);
    popup->resize(362, 662);
    popup->showWidget(QStringLiteral("选择报备人"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *picker = new DayWorkChooseSendPeopleWidget(form);
    popup->insertContent(0, picker);
    popup->show();
    QObject::connect(picker, &DayWorkChooseSendPeopleWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    QPointer<QPushButton> target(button);
    QObject::connect(picker, &DayWorkChooseSendPeopleWidget::backChooseResult, form,
                     [reporter, target](QList<QVariantMap> list) {
                         if (list.isEmpty() || !target)
                             return;
                         *reporter = list.first();
                         setLiteralText(target.data(), jsonfields::text(reporter->value(QStringLiteral("name"))));
                     });
    picker->initChooseData({*reporter}, true, 0, 0);
}

QVariantMap signedInReporter()
{
    UserMessage_DataSqlTable users;
    const auto user = users.getUserMessage().userinfo;
    return QVariantMap{{"name", user.name}, {"id", user.userid.value()}};
}

void postReportForm(QWidget *form, const QString &path, const QByteArray &body, const QString &tip,
                    std::function<void()> done)
{
    auto *request = FormSender(form).once().post(path, body);
    if (!request)
        return;
    QObject::connect(request, &NetRequestObjecet::loadSuccess, form, [tip, done] {
        showTip(tip);
        if (done)
            done();
    });
}

} // namespace baobei
