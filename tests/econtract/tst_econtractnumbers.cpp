// Every number field of the e-contract fill-in views says what it refuses
// and keeps its text; on the X server a click on the next field after a
// refusal puts the caret there (the kit of tests/support/NumberFields.h).
#include "../estate/FamilyNumbersTest.h"

#include "econtract/EleLoanAndCarViews.h"
#include "econtract/ElePartyViews.h"
#include "econtract/ElePriceView.h"

#include <QtTest>

class TestEContractNumbers : public FamilyNumbersTest
{
    Q_OBJECT

protected:
    void addForms() override;
};

namespace {

// A field of the contract's template of the given type, as the fill-in form
// hands it to its view.
QVariantMap field(int type)
{
    return {{QStringLiteral("type"), type}, {QStringLiteral("name"), QStringLiteral("字段")},
            {QStringLiteral("key"), QStringLiteral("k")}, {QStringLiteral("unit"), 1}};
}

template <typename View>
void filledWith(View *view, int type)
{
    view->setData(field(type));
}

} // namespace

void TestEContractNumbers::addForms()
{
    using numberfields::pageForm;
    QTest::newRow("loan") << pageForm<EleLoanWayWidget>("贷款方式", 2, [](EleLoanWayWidget *v) { filledWith(v, 15); });
    QTest::newRow("parking") << pageForm<EleCarRoomView>("车位", 1, [](EleCarRoomView *v) {
        filledWith(v, 16);
        v->comboboxIndex(1);
    });
    QTest::newRow("price") << pageForm<ElePriceView>("价款", 1, [](ElePriceView *v) { filledWith(v, 13); });
    QTest::newRow("owners") << pageForm<EleChanQuanPeopleView>("产权人", 1,
                                                              [](EleChanQuanPeopleView *v) { filledWith(v, 9); });
    QTest::newRow("buyers") << pageForm<EleMaiShouPeopleView>("买受人", 1,
                                                             [](EleMaiShouPeopleView *v) { filledWith(v, 10); });
}

QTEST_MAIN(TestEContractNumbers)
#include "tst_econtractnumbers.moc"
