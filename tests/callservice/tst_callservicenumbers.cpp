// Every number field of the phone-call service's pages says what it refuses and keeps its
// text; on the X server a click on the next field after a refusal puts the
// caret there (the kit of tests/support/NumberFields.h).
#include "../estate/FamilyNumbersTest.h"

#include "callservice/RingletIncomingCallListWidget.h"
#include "callservice/RingletRechargeWidget.h"
#include "callservice/RingletSafePhoneManagerWidget.h"

#include <QtTest>

class TestCallServiceNumbers : public FamilyNumbersTest
{
    Q_OBJECT

protected:
    void addForms() override;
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

void TestCallServiceNumbers::addForms()
{
    using numberfields::pageForm;
    // The pager's boxes and the number searched for.
    QTest::newRow("incoming calls") << pageForm<IncomingCalls>("来电记录", 3);
    QTest::newRow("protected numbers") << pageForm<RingletSafePhoneManagerWidget>("安全号", 1);
    QTest::newRow("recharge") << pageForm<RingletRechargeWidget>("充值", 1);
}

QTEST_MAIN(TestCallServiceNumbers)
#include "tst_callservicenumbers.moc"
