// The role-record pop-up forms keep their rows where the agent expects them:
// the remark rows stay 250 high (the key form's never grows past it), the
// submit buttons stay in view under the scrolling part, and the choose
// buttons span their rows, whatever size the pop-up gives the form.

#include "DetailDemoFixture.h"

#include "housebook/roles/HouseSeperateJuBaoWidget.h"
#include "housebook/roles/HouseSeperateOperateHistoryListWidget.h"
#include "housebook/roles/HouseSeperate_EditKeyMessageWidget.h"
#include "housebook/roles/HouseSeperate_EditWeiTuoMessageWidget.h"

#include <QNetworkProxy>
#include <QTextEdit>
#include <QtTest>

#include <memory>

// The demo company and its server come from DetailDemoFixture. QtTest calls init() and cleanup()
// around each data row, not once per function, so each row below measures its form against a demo
// started and signed in for it alone.
class TestRoleForms : public QObject, public DetailDemoFixture
{
    Q_OBJECT

private slots:
    // Set for the whole application before the first demo starts, so that a proxy configured on
    // the machine does not come between the forms and the demo server.
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }
    void init() { QVERIFY(startDemo(5, 20)); QVERIFY(signInDemo(m_company->demoAccount().phone, true)); }
    void cleanup() { stopDemo(); }
    void rowsKeepTheirPlaces_data();
    void rowsKeepTheirPlaces();
};

namespace {

// Turns the form column of the data into the widget to measure. A kind other than the three tested
// for builds the history list, so a new form needs its own branch here before its rows mean
// anything.
std::unique_ptr<QWidget> makeForm(const QString &kind)
{
    if (kind == QLatin1String("report"))
        return std::make_unique<HouseSeperateJuBaoWidget>();
    if (kind == QLatin1String("key"))
        return std::make_unique<HouseSeperate_EditKeyMessageWidget>();
    if (kind == QLatin1String("entrust"))
        return std::make_unique<HouseSeperate_EditWeiTuoMessageWidget>();
    return std::make_unique<HouseSeperateOperateHistoryListWidget>(RecordId::of("1"));
}

} // namespace

// The numbers hang together: a 550 wide form less 25 at each side leaves 500 for a row, and 492
// once the scroll bar takes its 8. The 210 wide button is centred with 170 on each side and ends
// 10 above the foot: 350 + 40 + 10 = 400, and in the low pop-up 250 + 40 + 10 = 300.
void TestRoleForms::rowsKeepTheirPlaces_data()
{
    // Where object stands inside the form; -1 is any. In a pop-up too low for
    // the rows the scroll bar (8 wide) takes its part of the width.
    QTest::addColumn<QString>("form");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QRect>("place");

    QTest::newRow("report remark row") << "report" << QSize(550, 400) << "widget_2" << QRect(25, -1, 500, 250);
    QTest::newRow("report caption column") << "report" << QSize(550, 400) << "widget_3" << QRect(25, -1, 120, 250);
    QTest::newRow("report button under the rows") << "report" << QSize(550, 400) << "submitButton"
                                                  << QRect(170, 350, 210, 40);
    QTest::newRow("report remark row in a low pop-up") << "report" << QSize(550, 300) << "widget_2"
                                                       << QRect(-1, -1, 492, 250);
    QTest::newRow("report button in a low pop-up") << "report" << QSize(550, 300) << "submitButton"
                                                   << QRect(170, 250, 210, 40);
    QTest::newRow("key remark row never past 250") << "key" << QSize(550, 700) << "widget_2"
                                                   << QRect(25, -1, 500, 250);
    QTest::newRow("key caption column") << "key" << QSize(550, 420) << "widget_3" << QRect(25, -1, 90, -1);
    QTest::newRow("key number row") << "key" << QSize(550, 420) << "widget_4" << QRect(25, 15, 500, 40);
    // The button starts where the caption column ends, 25 + 90 = 115, and ends with the row, 115 +
    // 410 = 525 = 25 + 500.
    QTest::newRow("key empty store button spans its row") << "key" << QSize(550, 420) << "pushButton_choose"
                                                          << QRect(115, -1, 410, 35);
    QTest::newRow("key button at the foot") << "key" << QSize(550, 420) << "submitButton" << QRect(170, 370, 210, 40);
    QTest::newRow("entrust remark row") << "entrust" << QSize(550, 510) << "widget_2" << QRect(25, -1, 500, 250);
    QTest::newRow("entrust remark row in a low pop-up") << "entrust" << QSize(550, 380) << "widget_2"
                                                        << QRect(-1, -1, 492, 250);
    QTest::newRow("entrust button in a low pop-up") << "entrust" << QSize(550, 380) << "submitButton"
                                                    << QRect(170, 330, 210, 40);
    // The list and the pager fill the height between them: 10 of gap and 540 of list reach 550,
    // where the 50 high pager begins and ends at 600.
    QTest::newRow("history list under its gap") << "history" << QSize(550, 600) << "listWidget"
                                                << QRect(0, 10, 550, 540);
    QTest::newRow("history pager") << "history" << QSize(550, 600) << "widget_40" << QRect(0, 550, 550, 50);
}

void TestRoleForms::rowsKeepTheirPlaces()
{
    QFETCH(QString, form);
    QFETCH(QSize, size);
    QFETCH(QString, object);
    QFETCH(QRect, place);

    std::unique_ptr<QWidget> page = makeForm(form);
    // Remarks longer than the row scroll inside it.
    if (auto *remark = page->findChild<QTextEdit *>(QStringLiteral("textEdit_remark")))
        remark->setPlainText(QStringLiteral("很长的备注\n").repeated(60));
    // Sized before it is shown, so the form is first laid out at the pop-up's size.
    page->resize(size);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QVERIFY(testwaits::settle(m_server.get()));
    auto *widget = page->findChild<QWidget *>(object);
    QVERIFY2(widget, qPrintable(object));
    QVERIFY(widget->isVisibleTo(page.get()));
    // QCOMPARE below compares whole rectangles, so the sides given as -1 have to be dealt with
    // here, where the wanted place is passed in beside the widget.
    const FormPlace at = formPlace(page.get(), widget, place);
    QCOMPARE(at.shown, at.wanted);
}

QTEST_MAIN(TestRoleForms)
#include "tst_roleforms.moc"
