/*
 * Edits one sale listing end to end: the served copy of a colleague's listing goes into the local
 * table, the detail window opens on it, its edit button brings up the form, and the form is saved.
 * memberAndColleaguesListing signs in and picks the agent and the listing, a second sign-in sets
 * whose rights apply, and editFromDetail then opens the form. The tests judge the result from the
 * server's record of requests and answers and from the demo company's own row, not from the form
 * alone.
 */
#include "DetailDemoFixture.h"
#include "DemoStandin.h"
#include "TestIds.h"
#include "TestWaits.h"
#include "../widgets/ScriptedAlerts.h"

#include "core/ApiPaths.h"
#include "housebook/detail/MySaleHouseDetailWidget.h"
#include "housebook/forms/AddSaleHouseToBookWidget.h"
#include "storage/HouseMessage_DataSqlTable.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/popups/AlertWidget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPushButton>
#include <QtTest>

// A listing edited from its detail window against the demo stand-in: the
// form starts from the listing as stored, keeps hidden what the rights hide,
// and what it saves is what it showed.
class TestListingEditDemo : public QObject, public DetailDemoFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }
    void init() { QVERIFY(startDemo(5, 150)); }
    void cleanup() { stopDemo(); }
    void colleaguesExclusiveListingKeepsItsContacts_data();
    void colleaguesExclusiveListingKeepsItsContacts();
    void unitPriceStoredIsTheOneShown_data();
    void unitPriceStoredIsTheOneShown();

private:
    // A member of job (not a manager) and a sale listing of a colleague in
    // that member's store, with contacts; empty when the company has none.
    QPair<QString, int> memberAndColleaguesListing(const QString &job);
    // The detail window on id, its 编辑 pressed: the form it opened.
    AddSaleHouseToBookWidget *editFromDetail(QWidget *host, int id);
    // Reads the demo company's row, so it tells what the server side holds after a save, not what
    // the local table has. A column the row lacks reads as an empty text.
    QString storedText(int id, const char *column) const
    {
        return m_company->listing(id).value(QLatin1String(column)).toString();
    }
};

namespace {

QString alertText(AlertWidget *box)
{
    return box ? box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text() : QString();
}

} // namespace

QPair<QString, int> TestListingEditDemo::memberAndColleaguesListing(const QString &job)
{
    // The staff list is a session call, so the demo account signs in first. That session stays in
    // place on return; both tests sign in again before they open a form.
    if (!signInAt(m_server->rootUrl(), m_company->demoAccount().phone, QStringLiteral("demo1234")))
        return {};
    QString phone;
    for (const QJsonValue &value : sessionCall(api::workcenter_stafflist).data.toArray()) {
        const QJsonObject staff = value.toObject();
        if (staff.value("ismanager").toInt() == 0 && staff.value("jobname").toString() == job) {
            phone = staff.value("phone").toString();
            break;
        }
    }
    if (phone.isEmpty())
        return {};
    const int store = m_company->staff(phone).storeId;
    for (int id : m_company->listingIds()) {
        const QVariantMap row = m_company->listing(id);
        const QJsonArray contacts = QJsonDocument::fromJson(row.value("contacts").toString().toUtf8()).array();
        // The contacts column is JSON text: one that does not parse gives an empty array and the
        // row is passed over. An area above 0 is asked for because a unit price is a division by
        // it. The first row that fits wins.
        if (row.value("types").toInt() == 0 && row.value("housestatus").toInt() == 1 && row.value("sf").toInt() == 0
            && row.value("storeid").toInt() == store && row.value("userphone").toString() != phone
            && !contacts.isEmpty() && row.value("builtuparea").toDouble() > 0)
            return {phone, id};
    }
    // The empty pair carries id 0, which is what the callers test with id > 0.
    return {};
}

AddSaleHouseToBookWidget *TestListingEditDemo::editFromDetail(QWidget *host, int id)
{
    // The detail is handed an id alone, so the row is put into the local table before the window
    // is pointed at it.
    if (!HouseMessage_DataSqlTable().insertHouses({asServed(m_company->listing(id), *m_server)}))
        return nullptr;
    auto *detail = new MySaleHouseDetailWidget(host);
    detail->resize(912, 692);
    detail->show();
    const RecordId listing = idOf(m_company->wireId(id));
    detail->setHouseList(0, {listing}, false);
    if (!QTest::qWaitFor([&] { return detail->currentHouseId() == listing; }, 10000))
        return nullptr;
    detail->houseEdit();
    AddSaleHouseToBookWidget *form = nullptr;
    // The search starts at the host's window because the form need not be a child of the detail.
    // If ten seconds pass without one, form stays null and the callers' QVERIFY(form) reports it.
    QTest::qWaitFor([&] { return (form = host->window()->findChild<AddSaleHouseToBookWidget *>()) != nullptr; }, 10000);
    // The estate's building table fills the building, unit and room.
    testwaits::settle(m_server.get());
    return form;
}

void TestListingEditDemo::colleaguesExclusiveListingKeepsItsContacts_data()
{
    QTest::addColumn<bool>("contactsRight");   // item 112: another's contacts shown in the form
    QTest::newRow("with the contacts right") << true;
    QTest::newRow("without the contacts right") << false;
}

// The form opened on the copy the detail masks: an exclusive listing's
// contacts came empty, and the save was refused "联系人姓名不能为空".
void TestListingEditDemo::colleaguesExclusiveListingKeepsItsContacts()
{
    QFETCH(bool, contactsRight);
    ScriptedAlerts alerts;
    const auto [phone, id] = memberAndColleaguesListing(QStringLiteral("店长"));
    QVERIFY2(id > 0, "no colleague's listing in the store of a 店长");
    QVERIFY(m_company->changeListing(id, {{"hbdujia", 1}}));
    const QString contacts = storedText(id, "contacts");
    QJsonArray rights{QJsonObject{{"id", 11}, {"selected", 1}, {"range", 1}},
                      QJsonObject{{"id", 37}, {"selected", 1}, {"range", 1}}};
    if (contactsRight)
        rights.append(QJsonObject{{"id", 112}, {"selected", 1}, {"range", 1}});
    QVERIFY(signInDemo(phone, false, &rights));
    QWidget host;
    host.resize(1000, 760);
    host.show();
    AddSaleHouseToBookWidget *form = editFromDetail(&host, id);
    QVERIFY(form);
    // What the detail keeps from the agent stays kept in the form.
    QVERIFY(!form->findChild<QWidget *>(QStringLiteral("firstLinkPeopleWidget"))->isVisible());
    // Counted before the click, so that the wait below ends on the answer to this save and not on
    // an earlier one.
    const int saves = m_server->answerCount(QStringLiteral("fd/hbInfomodify"));
    form->findChild<QPushButton *>(QStringLiteral("submitButton"))->click();
    QTRY_VERIFY2(m_server->answerCount(QStringLiteral("fd/hbInfomodify")) == saves + 1,
                 qPrintable(alertText(alerts.shown.value(0))));
    // After the answer either a box comes up or the form goes away; waiting for one of the two
    // keeps the loop below from looking before a warning had time to appear.
    QTRY_VERIFY(!alerts.shown.isEmpty() || !host.window()->findChild<AddSaleHouseToBookWidget *>());
    for (AlertWidget *box : alerts.shown)
        QVERIFY2(!alertText(box).contains(QStringLiteral("不能为空")), qPrintable(alertText(box)));
    QCOMPARE(storedText(id, "contacts"), contacts);
}

void TestListingEditDemo::unitPriceStoredIsTheOneShown_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("price");
    QTest::addColumn<bool>("fits");
    // 123456万 over 1.6762㎡ is 736523157元/㎡, past the box's six digits:
    // the box kept its last figure and the save stored another.
    QTest::newRow("unit price past its box") << "1.6762" << "123456" << false;
    // 268万 over 89.5㎡ is 2680000 / 89.5, about 29944 a metre: five digits, so the six-digit box
    // holds it.
    QTest::newRow("unit price that fits") << "89.5" << "268" << true;
}

void TestListingEditDemo::unitPriceStoredIsTheOneShown()
{
    QFETCH(QString, area);
    QFETCH(QString, price);
    QFETCH(bool, fits);
    ScriptedAlerts alerts;
    const auto [phone, id] = memberAndColleaguesListing(QStringLiteral("店长"));
    Q_UNUSED(phone)
    QVERIFY(id > 0);
    const QVariantMap before = m_company->listing(id);
    const QString manager = m_company->demoAccount().phone;
    QVERIFY(signInDemo(manager, true));
    QWidget host;
    host.resize(1000, 760);
    host.show();
    AddSaleHouseToBookWidget *form = editFromDetail(&host, id);
    QVERIFY(form);
    auto *areaEdit = form->findChild<QLineEdit *>(QStringLiteral("builtupareaLineEdit"));
    auto *priceEdit = form->findChild<QLineEdit *>(QStringLiteral("priceLineEdit"));
    auto *unitEdit = form->findChild<QLineEdit *>(QStringLiteral("unitPriceLineEdit"));
    areaEdit->setText(area);
    // The price box has to have the focus to drive the unit price. Its stored text is selected so
    // that the typed keys replace it, and real key clicks go through the field's own input rule,
    // which setText would bypass.
    priceEdit->setFocus();
    QTRY_VERIFY(priceEdit->hasFocus());
    priceEdit->selectAll();
    QTest::keyClicks(priceEdit, price);
    QCOMPARE(priceEdit->text(), price);
    const QString shown = unitEdit->text();
    const int saves = m_server->requestsTo(QStringLiteral("fd/hbInfomodify")).size();
    form->findChild<QPushButton *>(QStringLiteral("submitButton"))->click();
    if (!fits) {
        // Refused, the price named; nothing sent, nothing stored.
        AlertWidget *box = alerts.waitForBox();
        QVERIFY(box);
        QVERIFY2(alertText(box).contains(QStringLiteral("单价")), qPrintable(alertText(box)));
        // Settling first gives a request that was wrongly sent the time to show up in the count.
        QVERIFY(testwaits::settle(m_server.get()));
        QCOMPARE(m_server->requestsTo(QStringLiteral("fd/hbInfomodify")).size(), saves);
        QCOMPARE(m_company->listing(id).value("unitprice"), before.value("unitprice"));
        QCOMPARE(m_company->listing(id).value("price"), before.value("price"));
        return;
    }
    QTRY_VERIFY2(m_server->answerCount(QStringLiteral("fd/hbInfomodify")) == saves + 1,
                 qPrintable(alertText(alerts.shown.value(0))));
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(storedText(id, "unitprice"), shown);
    QCOMPARE(storedText(id, "price").toDouble(), price.toDouble());
}

QTEST_MAIN(TestListingEditDemo)
#include "tst_listingeditdemo.moc"
