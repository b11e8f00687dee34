#include "../estate/OneSendFamilyTest.h"

#include "estate/CommunityBaseSetWidget.h"

#include <QPushButton>

#include <QtTest>

// Every writing action of the estates sends once per press, by mouse or by key,
// while its request is out.
class TestEstateOneSend : public OneSendFamilyTest
{
    Q_OBJECT

protected:
    QStringList actionNames() const override { return {"floor-plan tags"}; }
    onesend::Action action(const QString &name) override;
};

onesend::Action TestEstateOneSend::action(const QString &name)
{
    onesend::Action a;
    a.name = name;
    if (name == QLatin1String("floor-plan tags")) {
        a.path = QStringLiteral("app/xiaoquconfig");
        a.open = [](QWidget *host) { return new CommunityBaseSetWidget(host); };
        a.ready = [](QWidget *page) { return !static_cast<CommunityBaseSetWidget *>(page)->tagTitles().isEmpty(); };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("surePushButton")); };
    }
    return a;
}

QTEST_MAIN(TestEstateOneSend)
#include "tst_estateonesend.moc"
