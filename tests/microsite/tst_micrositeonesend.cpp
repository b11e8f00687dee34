#include "../estate/OneSendFamilyTest.h"

#include "microsite/settings/MircroWebSiteSetWidget.h"
#include "widgets/lists/SortWidget.h"

#include <QPushButton>

#include <QtTest>

// Every writing action of the micro website sends once per press, by mouse or by key,
// while its request is out.
class TestMicroSiteOneSend : public OneSendFamilyTest
{
    Q_OBJECT

protected:
    QStringList actionNames() const override { return {"site settings"}; }
    onesend::Action action(const QString &name) override;
    bool prepare() override;
};

bool TestMicroSiteOneSend::prepare()
{
    fixture().setUser(fixture().demoPhone(), true, {});
    return true;
}

onesend::Action TestMicroSiteOneSend::action(const QString &name)
{
    onesend::Action a;
    a.name = name;
    if (name == QLatin1String("site settings")) {
        a.path = QStringLiteral("mtore/mstoreconfig");
        a.open = [](QWidget *host) { return new MircroWebSiteSetWidget(host); };
        a.ready = [](QWidget *page) {
            return !static_cast<MircroWebSiteSetWidget *>(page)->appGrid()->storedItems().isEmpty();
        };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("pushButton_sure")); };
    }
    return a;
}

QTEST_MAIN(TestMicroSiteOneSend)
#include "tst_micrositeonesend.moc"
