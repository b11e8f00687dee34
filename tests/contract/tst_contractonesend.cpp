#include "../estate/OneSendFamilyTest.h"

#include "contract/steps/AddAppointAddressWidget.h"

#include <QLineEdit>
#include <QToolButton>

#include <QtTest>

// Every writing action of the contracts sends once per press, by mouse or by key,
// while its request is out.
class TestContractOneSend : public OneSendFamilyTest
{
    Q_OBJECT

protected:
    QStringList actionNames() const override { return {"appointment address"}; }
    onesend::Action action(const QString &name) override;
};

onesend::Action TestContractOneSend::action(const QString &name)
{
    onesend::Action a;
    a.name = name;
    if (name == QLatin1String("appointment address")) {
        a.path = QStringLiteral("app/scontractaddressadd");
        a.open = [](QWidget *host) {
            auto *page = new AddAppointAddressWidget(host);
            page->findChild<QLineEdit *>(QStringLiteral("nameLineEdit"))->setText(QStringLiteral("签约中心 & 一号"));
            page->findChild<QLineEdit *>(QStringLiteral("addressLineEdit"))->setText(QStringLiteral("长江路 1 号"));
            return page;
        };
        a.button = [](QWidget *page) { return page->findChild<QToolButton *>(QStringLiteral("sureToolButton")); };
        a.tips = 0;
        a.successSignal = SIGNAL(addSuccess());
    }
    return a;
}

QTEST_MAIN(TestContractOneSend)
#include "tst_contractonesend.moc"
