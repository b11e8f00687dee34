#include "../estate/OneSendFamilyTest.h"

#include "callservice/RingletBaseSetWidget.h"
#include "callservice/RingletIncomingCallListWidget.h"
#include "callservice/RingletSafePhoneManagerWidget.h"
#include "callservice/RingletSafePhoneSetListItemView.h"
#include "widgets/lists/TableButtonItemView.h"

#include <QPushButton>

#include <QtTest>

// Every writing action of the call service sends once per press, by mouse or by key,
// while its request is out.
class TestCallServiceOneSend : public OneSendFamilyTest
{
    Q_OBJECT

protected:
    QStringList actionNames() const override { return {"base settings", "hide a call record", "unbind a safe number"}; }
    onesend::Action action(const QString &name) override;
};

onesend::Action TestCallServiceOneSend::action(const QString &name)
{
    onesend::Action a;
    a.name = name;
    if (name == QLatin1String("base settings")) {
        a.path = QStringLiteral("call/setting");
        a.open = [](QWidget *host) { return new RingletBaseSetWidget(host); };
        a.ready = [](QWidget *page) { return static_cast<RingletBaseSetWidget *>(page)->isLoaded(); };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("pushButton_sure")); };
    } else if (name == QLatin1String("hide a call record")) {
        // The first record's hide button, asked first; the list reloads on the answer.
        a.path = QStringLiteral("call/recordhidden");
        a.open = [](QWidget *host) {
            auto *list = new RingletIncomingCallListWidget(0, host);
            list->resize(1150, 760);
            return list;
        };
        a.ready = [](QWidget *page) { return !static_cast<RingletIncomingCallListWidget *>(page)->records().isEmpty(); };
        a.button = [](QWidget *page) -> QAbstractButton * {
            for (auto *cell : page->findChildren<TableButtonItemView *>()) {
                if (cell->row() == 0 && !cell->buttons().isEmpty())
                    return cell->buttons().last();
            }
            return nullptr;
        };
        a.tips = 0;
        a.confirms = true;
    } else if (name == QLatin1String("unbind a safe number")) {
        a.path = QStringLiteral("call/agentbindx");
        a.open = [](QWidget *host) {
            auto *numbers = new RingletSafePhoneManagerWidget(host);
            numbers->resize(752, 603);
            return numbers;
        };
        a.ready = [](QWidget *page) { return !static_cast<RingletSafePhoneManagerWidget *>(page)->rows().isEmpty(); };
        a.button = [](QWidget *page) -> QAbstractButton * {
            for (RingletSafePhoneSetListItemView *row : static_cast<RingletSafePhoneManagerWidget *>(page)->rows()) {
                auto *button = onesend::child<QPushButton>(row, "pushButton_yin");
                if (button && button->text() == QStringLiteral("解绑"))
                    return button;
            }
            return nullptr;
        };
        a.tips = 0;
        a.confirms = true;
    }
    return a;
}

QTEST_MAIN(TestCallServiceOneSend)
#include "tst_callserviceonesend.moc"
