#include "../estate/OneSendFamilyTest.h"

#include "widgets/rights/BaseCustomerSetWidget.h"
#include "core/NetRequestObjecet.h"

#include <QPushButton>

#include <QtTest>

// Every writing action of the customer book sends once per press, by mouse or by key,
// while its request is out.
class TestCustomerOneSend : public OneSendFamilyTest
{
    Q_OBJECT

protected:
    QStringList actionNames() const override { return {"base settings"}; }
    onesend::Action action(const QString &name) override;
};

onesend::Action TestCustomerOneSend::action(const QString &name)
{
    onesend::Action a;
    a.name = name;
    if (name == QLatin1String("base settings")) {
        a.path = QStringLiteral("app/clientbookbconfig");
        a.open = [](QWidget *host) { return new BaseCustomerSetWidget(host); };
        // Loaded once the request of its settings is gone.
        a.ready = [](QWidget *page) { return page->findChildren<NetRequestObjecet *>().isEmpty(); };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("pushButton_sure")); };
        a.tips = 0;
        a.successSignal = SIGNAL(setSuccess());
    }
    return a;
}

QTEST_MAIN(TestCustomerOneSend)
#include "tst_customeronesend.moc"
