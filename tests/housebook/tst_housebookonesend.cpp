#include "../estate/OneSendFamilyTest.h"

#include "housebook/HouseBookBaseSetWidget.h"
#include "storage/BaseSqlObject.h"
#include "widgets/lists/SortWidget.h"

#include <QPushButton>
#include <QSignalSpy>

#include <QtTest>

// Every writing action of the house book sends once per press, by mouse or by key,
// while its request is out.
class TestHouseBookOneSend : public OneSendFamilyTest
{
    Q_OBJECT

protected:
    QStringList actionNames() const override { return {"basic settings"}; }
    onesend::Action action(const QString &name) override;
    bool prepare() override;
};

bool TestHouseBookOneSend::prepare()
{
    // The house book's settings, as the page reads them.
    BaseSqlObject download;
    QSignalSpy done(&download, &BaseSqlObject::allLoadFinish);
    download.updataSqlData(QList<int>{5, 6});
    return done.wait(10000);
}

onesend::Action TestHouseBookOneSend::action(const QString &name)
{
    onesend::Action a;
    a.name = name;
    if (name == QLatin1String("basic settings")) {
        // Told by the page once the server's copy has come back down.
        a.path = QStringLiteral("app/housebookconfig");
        a.open = [](QWidget *host) { return new HouseBookBaseSetWidget(host); };
        a.ready = [](QWidget *page) {
            return !page->findChild<SortWidget *>(QStringLiteral("bigItemSort"))->itemViews().isEmpty();
        };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("surePushButton_basic")); };
        a.tips = 0;
        a.successSignal = SIGNAL(setSuccess());
    }
    return a;
}

QTEST_MAIN(TestHouseBookOneSend)
#include "tst_housebookonesend.moc"
