// The title bar's × of the program's forms, pressed by the mouse over what
// was typed, asks as Escape does before it drops it; 取消 keeps the form
// and the text, and a form with nothing typed closes at once. Each form
// opens as its family opens it.
#include "../estate/EstateFixture.h"
#include "../widgets/ScriptedAlerts.h"

#include "apphost/ListingForms.h"
#include "company/CompanyKit.h"
#include "company/admin/PersonManager_AddPeopleWidget.h"
#include "core/RecordId.h"
#include "customer/CustomerForms.h"
#include "customer/SaleCustomer_AddWidget.h"
#include "housebook/forms/ListingFormOpeners.h"
#include "newhouse/sales/NewHouseSalesPolicy.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/popups/PopupHosts.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Kept as UTF-8 bytes and turned into a QString with fromUtf8 where it is looked up; fromLatin1
// would garble the Chinese and no box would match.
const char unsavedQuestion[] = "内容尚未保存，确定要关闭吗？";

// A form shown over host in its pop-up, and the field typed into.
struct OpenForm
{
    // Both pointers stay null when a form did not come up, so an opener reports failure through
    // them and the test's QVERIFY stops before anything is pressed. The struct owns neither
    // widget.
    CommonAddWidget *popup = nullptr;
    QLineEdit *field = nullptr;
};
using FormOpener = std::function<OpenForm(QWidget *host)>;

// A null within gives a null field instead of a crash, so an opener can pass on a form it failed
// to find.
QLineEdit *named(QWidget *within, const char *name)
{
    return within ? within->findChild<QLineEdit *>(QString::fromLatin1(name)) : nullptr;
}

OpenForm rentCustomer(QWidget *host)
{
    CommonAddWidget *popup = openCustomerEntryForm(host, 1, nullptr, false, {}, 0, RecordId(), QStringLiteral("添加出租客户"));
    auto *form = popup ? popup->findChild<SaleCustomer_AddWidget *>() : nullptr;
    return {popup, form ? form->name_lineEdit : nullptr};
}

// The page itself is not shown; salePolicySet() makes the editor, and the pop-up is found by
// climbing from the editor to its window. A window of another class casts to null and fails the
// row.
OpenForm salesPolicy(QWidget *host)
{
    auto *page = new NewHouseProductSalePolicyWidget(host);
    page->salePolicySet();
    auto *editor = page->findChild<NewHouseSalesPolicySetWidget *>();
    return {editor ? qobject_cast<CommonAddWidget *>(editor->window()) : nullptr, named(editor, "lineEdit_telbefore")};
}

OpenForm addStaff(QWidget *host)
{
    // As 员工管理 frames it once its stores and jobs are in.
    CommonAddWidget *popup = company::openPopup(host, QSize(545, 445), QStringLiteral("添加员工"));
    auto *add = new PersonManager_AddPeopleWidget(host);
    popup->insertContent(0, add);
    // This opener shows its pop-up itself, after the content is in, so the pop-up first appears
    // with the form inside.
    popup->show();
    return {popup, named(add, "nameLineEdit")};
}

OpenForm saleListing(QWidget *host)
{
    listingforms::installOpener();
    ListingFormRequest request;
    // The request is left at its defaults, which opens a new listing, and the callback drops the
    // id because this test saves nothing.
    QWidget *popup = openListingForm(host, request, [](RecordId) {});
    auto *form = popup ? popup->findChild<ListingFormCore *>() : nullptr;
    if (!form)
        return {};
    // The estate chooser a new listing opens with goes first.
    for (CommonAddWidget *chooser : form->findChildren<CommonAddWidget *>())
        chooser->closeWidget();
    return {qobject_cast<CommonAddWidget *>(popup), form->findChild<QLineEdit *>(QStringLiteral("priceLineEdit"))};
}

} // namespace

// QFETCH and addColumn carry the opener through QVariant, which needs the type declared; the macro
// has to stand outside the unnamed namespace, at global scope.
Q_DECLARE_METATYPE(FormOpener)

class TestFormTitleBarClose : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void titleBarCloseAsksOverTypedWork_data();
    void titleBarCloseAsksOverTypedWork();

private:
    // One fixture serves all rows: started before the first, dropped after the last.
    std::unique_ptr<EstateFixture> m_fixture;
};

void TestFormTitleBarClose::initTestCase()
{
    m_fixture = std::make_unique<EstateFixture>();
    QVERIFY(m_fixture->start());
}

void TestFormTitleBarClose::cleanupTestCase()
{
    m_fixture.reset();
}

void TestFormTitleBarClose::titleBarCloseAsksOverTypedWork_data()
{
    // The functions are wrapped in FormOpener on each row because a row's value must have exactly
    // the column's type; a bare function pointer would be refused.
    QTest::addColumn<FormOpener>("open");
    QTest::newRow("添加出租客户") << FormOpener(rentCustomer);
    QTest::newRow("销售政策") << FormOpener(salesPolicy);
    QTest::newRow("添加员工") << FormOpener(addStaff);
    QTest::newRow("出售房源") << FormOpener(saleListing);
}

void TestFormTitleBarClose::titleBarCloseAsksOverTypedWork()
{
    QFETCH(FormOpener, open);
    // Each pass builds its own alerts, host and form. The host is declared after the alerts, so it
    // is destroyed first, with the forms still under it, while the alerts are there.
    for (const bool typed : {false, true}) {
        ScriptedAlerts alerts;
        QWidget host;
        host.resize(1400, 900);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // Assigning replaces the whole list, so the host of the pass before, already destroyed, is
        // no longer in it when the form looks for its frame.
        openPopupFrames() = {&host};
        const OpenForm form = open(&host);
        QVERIFY(form.popup && form.field);
        // Closing may delete the pop-up, so it is watched through a QPointer, which turns null
        // then; form.popup would be left dangling.
        QPointer<CommonAddWidget> alive(form.popup);
        QVERIFY(QTest::qWaitForWindowExposed(form.popup));
        QAbstractButton *x = form.popup->closeButton();
        QVERIFY2(x, "no × in sight");
        QTRY_VERIFY(form.field->isVisible() && form.field->isEnabled());
        if (typed) {
            form.field->setFocus();
            QTest::keyClicks(form.field, QStringLiteral("12"));
            // Proves the keys reached the field; without it a form that ignored them would be
            // judged on work never typed.
            QCOMPARE(form.field->text(), QStringLiteral("12"));
        }
        // Opening a form may itself bring up boxes, so the untyped pass compares with this count
        // and not with zero.
        const int boxesBefore = alerts.shown.size();
        QTest::mouseClick(x, Qt::LeftButton);
        if (!typed) {
            // Hidden and deleted both count as closed.
            QTRY_VERIFY(!alive || !alive->isVisible());
            QCOMPARE(alerts.shown.size(), boxesBefore);
            continue;
        }
        AlertWidget *box = alerts.boxWith(QString::fromUtf8(unsavedQuestion));
        QVERIFY2(box, "the × dropped typed work without asking");
        // The button is found by its object name, which has to be spelled as the form spells it.
        QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("cancleBtn")), Qt::LeftButton);
        QTRY_VERIFY(!box->isVisible());
        QVERIFY(alive && alive->isVisible());
        QCOMPARE(form.field->text(), QStringLiteral("12"));
        // Closes the kept form from code, so that none stays open when the host of this pass goes.
        alive->closeWidget();
    }
}

QTEST_MAIN(TestFormTitleBarClose)

#include "tst_formtitlebarclose.moc"
