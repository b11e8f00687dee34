// Every number field of the phone-call service's pages says what it refuses and keeps its
// text; on the X server a click on the next field after a refusal puts the
// caret there (the kit of tests/support/NumberFields.h).
#include "../estate/EstateFixture.h"
#include "../widgets/ScriptedAlerts.h"
#include "NumberFields.h"

#include "callservice/RingletIncomingCallListWidget.h"

#include <QtTest>

#include <memory>

class TestCallServiceNumbers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyNumberField_data();
    void everyNumberField();

private:
    std::unique_ptr<EstateFixture> fixture;
};

namespace {

// The list of incoming calls; its pager's boxes are the number fields.
class IncomingCalls : public RingletIncomingCallListWidget
{
public:
    explicit IncomingCalls(QWidget *parent)
        : RingletIncomingCallListWidget(0, parent)
    {
    }
};

} // namespace

void TestCallServiceNumbers::initTestCase()
{
    fixture = std::make_unique<EstateFixture>();
    QVERIFY(fixture->start());
}

void TestCallServiceNumbers::cleanupTestCase()
{
    fixture.reset();
}

void TestCallServiceNumbers::everyNumberField_data()
{
    using numberfields::pageForm;
    QTest::addColumn<numberfields::Form>("form");
    QTest::newRow("incoming calls") << pageForm<IncomingCalls>("来电记录", 2);
}

void TestCallServiceNumbers::everyNumberField()
{
    QFETCH(numberfields::Form, form);
    ScriptedAlerts alerts;
    numberfields::hold(form);
}

QTEST_MAIN(TestCallServiceNumbers)
#include "tst_callservicenumbers.moc"
