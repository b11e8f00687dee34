#include "../estate/OneSendFamilyTest.h"

#include "callservice/RingletBaseSetWidget.h"

#include <QPushButton>

#include <QtTest>

// Every writing action of the call service sends once per press, by mouse or by key,
// while its request is out.
class TestCallServiceOneSend : public OneSendFamilyTest
{
    Q_OBJECT

protected:
    QStringList actionNames() const override { return {"base settings"}; }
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
    }
    return a;
}

QTEST_MAIN(TestCallServiceOneSend)
#include "tst_callserviceonesend.moc"
