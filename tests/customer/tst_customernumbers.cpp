// Every number field of the customer book's forms says what it refuses and
// keeps its text; on the X server a click on the next field after a refusal
// puts the caret there (总价 "3a", a click on the upper box, 5: the 5 went
// into the lower box). The kit of tests/support/NumberFields.h.
#include "../estate/FamilyNumbersTest.h"

#include "core/RecordId.h"
#include "customer/CustomerForms.h"
#include "customer/SaleCustomer_AddWidaget_AddPhoneView.h"
#include "customer/SaleCustomer_AddWidget.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/popups/CommonAddWidget.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

class TestCustomerNumbers : public FamilyNumbersTest
{
    Q_OBJECT

protected:
    void addForms() override;

private slots:
    void refusedPhoneCoversNothingElse_data();
    void refusedPhoneCoversNothingElse();
};

namespace {

// The entry form of a buying (0) or renting (1) customer.
template <int Type>
class CustomerForm : public SaleCustomer_AddWidget
{
public:
    explicit CustomerForm(QWidget *parent)
        : SaleCustomer_AddWidget(Type, parent)
    {
    }
};

} // namespace

void TestCustomerNumbers::addForms()
{
    using numberfields::pageForm;
    // The ranges (price, area, floors, rooms) and the phone.
    QTest::newRow("buying customer") << pageForm<CustomerForm<0>>("求购客户", 6);
    QTest::newRow("renting customer") << pageForm<CustomerForm<1>>("求租客户", 6);
}

void TestCustomerNumbers::refusedPhoneCoversNothingElse_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("secondContact");
    QTest::addColumn<bool>("firstPhone");   // the refused phone is the first row's even with a second
    QTest::newRow("添加出租客户") << 1 << "添加出租客户" << false << true;
    QTest::newRow("添加二手房客户") << 0 << "添加二手房客户" << false << true;
    QTest::newRow("添加出租客户, its second contact's phone") << 1 << "添加出租客户" << true << false;
    QTest::newRow("添加出租客户, the first phone above a second contact") << 1 << "添加出租客户" << true << true;
}

// A letter typed into the last phone of 添加客户, in its pop-up over the main
// window, is refused in a tip within the pop-up that covers none of its
// fields, buttons or captions: it stood over the name field, whose row leaves
// no place beside the phone (先生, 女士, +) and whose heading stood right below.
void TestCustomerNumbers::refusedPhoneCoversNothingElse()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(bool, secondContact);
    QFETCH(bool, firstPhone);
    QWidget host;
    host.resize(1600, 1000);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    CommonAddWidget *popup = openCustomerEntryForm(&host, kind, nullptr, false, {}, 0, RecordId(), title);
    auto *form = popup->findChild<SaleCustomer_AddWidget *>();
    QVERIFY(form);
    QLineEdit *phone = form->phone_lineEdit;
    if (secondContact) {
        form->addPhoneButton->click();
        auto *row = form->findChild<SaleCustomer_AddWidaget_AddPhoneView *>();
        QVERIFY(row);
        if (!firstPhone)
            phone = row->phoneLineEdit;
    }
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    QTRY_VERIFY(phone->isVisible());
    // The new row takes its place once the layouts have been asked again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    phone->setFocus();
    QTRY_VERIFY(phone->hasFocus());
    QTest::keyClicks(phone, QStringLiteral("a"));
    QWidget *tip = shownRefusalTip();
    QVERIFY(tip);
    const QRect tipRect(tip->pos(), tip->size());
    QVERIFY2(QRect(popup->mapToGlobal(QPoint()), popup->size()).contains(tipRect), "the tip stands outside the pop-up");
    for (QWidget *widget : popup->findChildren<QWidget *>()) {
        if (widget == phone || widget->isWindow() || !widget->isVisible())
            continue;
        const auto *label = qobject_cast<QLabel *>(widget);
        const bool control = qobject_cast<QLineEdit *>(widget) || qobject_cast<QAbstractButton *>(widget)
                             || qobject_cast<QComboBox *>(widget) || qobject_cast<QTextEdit *>(widget);
        if (!control && !(label && !label->text().isEmpty()))
            continue;
        const QRect seen = widget->visibleRegion().boundingRect();
        if (seen.isEmpty())
            continue;
        const QRect shown(widget->mapToGlobal(seen.topLeft()), seen.size());
        QVERIFY2(!shown.intersects(tipRect),
                 qPrintable(QStringLiteral("the tip stands over %1 %2").arg(widget->objectName(), label ? label->text() : QString())));
    }
    hideRefusal();
}

QTEST_MAIN(TestCustomerNumbers)
#include "tst_customernumbers.moc"
