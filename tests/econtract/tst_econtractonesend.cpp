#include "../estate/OneSendFamilyTest.h"

#include "econtract/EleContractTemplateSetWidget.h"

#include <QPushButton>

#include <QtTest>

// Every writing action of the e-contracts sends once per press, by mouse or by key,
// while its request is out.
class TestEContractOneSend : public OneSendFamilyTest
{
    Q_OBJECT

protected:
    QStringList actionNames() const override { return {"number rule"}; }
    onesend::Action action(const QString &name) override;
};

onesend::Action TestEContractOneSend::action(const QString &name)
{
    onesend::Action a;
    a.name = name;
    if (name == QLatin1String("number rule")) {
        // Told by its tip and, once, to the package list.
        a.path = QStringLiteral("itcontract/setcoderule");
        a.open = [](QWidget *host) { return new EleContractTemplateSetWidget(3, host); };
        a.ready = [](QWidget *page) {
            return page->findChild<QPushButton *>(QStringLiteral("pushButton_sure"))->isEnabled();
        };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("pushButton_sure")); };
        a.successSignal = SIGNAL(setSuccess());
    }
    return a;
}

QTEST_MAIN(TestEContractOneSend)
#include "tst_econtractonesend.moc"
