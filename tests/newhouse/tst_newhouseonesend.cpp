#include "../estate/OneSendFamilyTest.h"

#include "newhouse/NewHouseSetWidget.h"
#include "core/NetRequestObjecet.h"

#include <QPushButton>

#include <QtTest>

// Every writing action of the new houses sends once per press, by mouse or by key,
// while its request is out.
class TestNewHouseOneSend : public OneSendFamilyTest
{
    Q_OBJECT

protected:
    QStringList actionNames() const override { return {"tag settings"}; }
    onesend::Action action(const QString &name) override;
};

onesend::Action TestNewHouseOneSend::action(const QString &name)
{
    onesend::Action a;
    a.name = name;
    if (name == QLatin1String("tag settings")) {
        a.path = QStringLiteral("nhouse/newhouseconfig");
        a.open = [](QWidget *host) { return new NewHouseSetWidget(host); };
        // Loaded once the request of its settings is gone.
        a.ready = [](QWidget *page) { return page->findChildren<NetRequestObjecet *>().isEmpty(); };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("surePushButton")); };
        a.tips = 0;
        a.successSignal = SIGNAL(setSuccess());
    }
    return a;
}

QTEST_MAIN(TestNewHouseOneSend)
#include "tst_newhouseonesend.moc"
