/*
 * Drives the house loan and tax calculators through their widgets and checks the figures shown,
 * the records stored and the history lists. A test finds fields by object name, fills them through
 * the type and choose helpers, clicks calcucateBtn, reads the result_N labels and then counts rows
 * in the loan or tax table. The tests share the userKey global and the UserDB connection, which
 * init sets up and cleanup closes, so the expected row counts start from an empty table and no
 * test may lean on another's records.
 */
#include "TestSupport.h"
#include "KeyboardKit.h"
#include "../widgets/ScriptedAlerts.h"

#include "apphost/AppNames.h"
#include "apphost/AppPages.h"
#include "core/AppGlobals.h"
#include "personal/PersonalApp.h"
#include "personal/calculators/Alone_HouseLoan_CalculateWidget.h"
#include "personal/calculators/Calculation_HouseLoanWidget.h"
#include "personal/calculators/Calculation_TaxWidget.h"
#include "personal/calculators/Combinate_houseLoan_CalculateWidget.h"
#include "personal/calculators/ExactAmount.h"
#include "personal/calculators/GongJiJingLoan_CalculateWidget.h"
#include "personal/calculators/HistoryPagedList.h"
#include "personal/calculators/CalculatorKit.h"
#include "personal/calculators/HistoryRowWidget.h"
#include "personal/calculators/HouseLoan_HistoryWidget.h"
#include "personal/calculators/HouseLoan_mainWidget.h"
#include "personal/calculators/Houseloan_History_ForLoanWidget.h"
#include "personal/calculators/Houseloan_History_ForSizeWidget.h"
#include "personal/calculators/TaxFigures.h"
#include "personal/calculators/Tax_HistoryWidget.h"
#include "personal/calculators/Tax_mainWidget.h"
#include "storage/LoanMessage_DataSqlTable.h"
#include "storage/TaxMessage_DataSqlTable.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/NumberInput.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QApplication>
#include <QtTest>

#include <memory>

namespace {

// Labels are numbered from 1 and the list from 0, so at(2) in the tests below is the label
// result_3.
QStringList resultsOf(QWidget *page, int count)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << page->findChild<QLabel *>(QStringLiteral("result_%1").arg(i))->text();
    return out;
}

// The calculators and their area panel use the same object names: a field
// of the calculator itself is one outside the panel, a panel field is named
// "CalculateForSizeWidget/lineEdit_1".
template <class T>
T *field(QWidget *in, const char *path)
{
    // A path without a slash leaves panel empty and own the whole name.
    // "CalculateForSizeWidget/lineEdit_1" gives a non-empty panel and own "lineEdit_1". Only
    // whether panel is empty matters later; the panel searched for is fixed in the loop.
    const QString name = QString::fromLatin1(path);
    const QString panel = name.contains('/') ? name.section('/', 0, 0) : QString();
    const QString own = name.section('/', -1);
    for (T *candidate : in->findChildren<T *>(own)) {
        bool inPanel = false;
        // The climb stops before the widget searched in, so a panel counts only when it lies
        // between that widget and the candidate.
        for (QWidget *up = candidate->parentWidget(); up && up != in; up = up->parentWidget()) {
            if (up->objectName() == QLatin1String("CalculateForSizeWidget"))
                inPanel = true;
        }
        // A candidate fits when being inside the panel agrees with the path: inside for a path
        // with a slash, outside for one without. Matching by name alone could return the area
        // panel's lineEdit_1 for the calculator's own.
        if (inPanel == !panel.isEmpty())
            return candidate;
    }
    return nullptr;
}

// setText puts the text in without the validator refusing it, which is how the tests get "-3" into
// a number field; tests of the validator send key clicks instead. A failed check returns from this
// helper only, and the calling test runs on with the failure recorded.
void type(QWidget *in, const char *edit, const QString &text)
{
    auto *line = field<QLineEdit>(in, edit);
    QVERIFY2(line, edit);
    line->setText(text);
}

// Selects by the visible text, so the tests do not depend on the order of the entries. An entry
// that is missing fails with its text in the message before index -1 could clear the selection.
void choose(QWidget *in, const char *box, const QString &entry)
{
    auto *combo = field<CustomComboBox>(in, box);
    QVERIFY2(combo, box);
    const int at = combo->findText(entry);
    QVERIFY2(at >= 0, qPrintable(entry));
    combo->setCurrentIndex(at);
}

QLabel *labelIn(QWidget *row, const char *name)
{
    return row->findChild<QLabel *>(QLatin1String(name));
}

// Values stand in the column order the loan table stores: method, kind, commercial sum, fund sum,
// unit price, area, home, down payment share, months, the two rates, time. Sums are in yuan, terms
// in months and rates are fractions, so "360" with "0.049" reads as 30 years at 4.9%.
QStringList loanRecord(const QString &calculate, const QString &type, const QString &sy, const QString &gjj,
                       const QString &year, const QString &syrate, const QString &gjjrate)
{
    return {calculate, type, sy, gjj, "0", "0", "首套房", "0.2", year, syrate, gjjrate, "1700000000"};
}

} // namespace

// QtTest runs the private slots as tests, and pairs a slot ending in _data with the test of the
// same name, once for each row. Renaming one of a pair without the other leaves the test without
// its rows.
class TestCalculators : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void exactAmounts_data();
    void exactAmounts();
    void loanFigures_data();
    void loanFigures();
    void loanRecordKeepsInputsAsTyped();
    void refillGivesTheSameFiguresWithoutARecord();
    void olderRecordsStillRead();
    void negativeInputsAreRefused_data();
    void negativeInputsAreRefused();
    void digitsPastTheFieldAreToldNotDropped();
    void loanKindBoxesActAsOneChoice();
    void resultsBelongToTheLoanKindShown();
    void rateChoicesAndRefillMatchTheirEntry();
    void loanFieldsTabInReadingOrder_data();
    void loanFieldsTabInReadingOrder();
    void loanPageTabsTheCalculatorAfterItsKind();
    void returnInALoanFieldComputes_data();
    void returnInALoanFieldComputes();
    void taxFigures_data();
    void taxFigures();
    void taxInputsAreChecked();
    void returnInATaxFieldComputes();
    void taxRecordsAndRefill();
    void historyPagesSeventeenRows();
    void loanHistorySplitsByMethodAndShowsRows();
    void failedDeleteKeepsTheRow_data();
    void failedDeleteKeepsTheRow();
    void refusedSaveIsTold_data();
    void refusedSaveIsTold();
    void pagesRefillFromTheirHistory();
    void appsOpenTheCalculators();

private:
    // Held as a member because it must outlive the test body; cleanup releases it after the
    // database is closed.
    std::unique_ptr<TempAppRoot> m_root;
};

// Runs before each test and each data row. The root and the user key are in place before the
// database is created, and a failure here makes QtTest skip the test function.
void TestCalculators::init()
{
    m_root = std::make_unique<TempAppRoot>();
    userKey = QStringLiteral("13800000000");
    QVERIFY(BaseSqlObject().createDB(UserDB));
}

void TestCalculators::cleanup()
{
    // Widgets handed to deleteLater wait for an event loop that a test may not return to. They are
    // destroyed here while the database and the root still exist, and do not linger into the next
    // test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    BaseSqlObject().closeDB(UserDB);
    m_root.reset();
}

// Each row gives an input, its text rounded to two decimals and its plain text without padding.
// 0.005 rounds up to 0.01 while 0.00499 falls to 0.00, and -2.345 becomes -2.35, away from zero.
// The plain form of 1/3 stops at ten decimals.
void TestCalculators::exactAmounts_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QString>("plain");
    QTest::newRow("half up at the fen") << "0.005" << "0.01" << "0.005";
    QTest::newRow("just under half") << "0.00499" << "0.00" << "0.00499";
    QTest::newRow("no exponent for millions") << "1595550" << "1595550.00" << "1595550";
    QTest::newRow("binary-unfriendly tenths") << "0.1 + 0.2" << "0.30" << "0.3";
    QTest::newRow("a third") << "1/3" << "0.33" << "0.3333333333";
    QTest::newRow("stored exponent form") << "1.23457e+06" << "1234570.00" << "1234570";
    QTest::newRow("negative rounds away") << "-2.345" << "-2.35" << "-2.345";
}

void TestCalculators::exactAmounts()
{
    QFETCH(QString, expression);
    ExactAmount value;
    // The separator includes its spaces on purpose: the stored form "1.23457e+06" also holds a
    // plus sign, and splitting at a bare one would cut it into two values.
    if (expression.contains(" + ")) {
        const QStringList parts = expression.split(" + ");
        value = ExactAmount::fromStored(parts.at(0)) + ExactAmount::fromStored(parts.at(1));
    } else if (expression.contains('/')) {
        const QStringList parts = expression.split('/');
        value = ExactAmount::fromStored(parts.at(0)) / ExactAmount::fromStored(parts.at(1));
    } else {
        // A single value goes through parseStored so that the parser's verdict is checked too, not
        // just the number it yields.
        QVERIFY(ExactAmount::parseStored(expression, &value));
    }
    QTEST(value.fenText(), "fen");
    QTEST(value.plainText(), "plain");

    // Typed inputs never take letters or exponents; stored ones may carry
    // the short exponent form of older records.
    for (const char *bad : {"", "-", ".", "1e5", "abc", "1.2.3", "12a"})
        QVERIFY2(!ExactAmount::parseTyped(QLatin1String(bad), nullptr), bad);
    // Passing null asks for the verdict alone. Four decimals are accepted, the most that the
    // fields let a user type.
    QVERIFY(ExactAmount::parseTyped(QStringLiteral("123456.7891"), nullptr));
}

// Figures one to five are for equal payments: sum, months, monthly payment, interest, total. Six
// to eleven are for equal principal: sum, months, first payment, monthly decrease, interest,
// total. For 100万 at 4.9% over 360 months the first payment is 1000000/360 + 1000000 × 0.049/12 =
// 2777.78 + 4083.33 = 6861.11, and the interest is 4083.33… × 361/2 = 737041.67.
void TestCalculators::loanFigures_data()
{
    QTest::addColumn<int>("kind");          // 0 commercial, 1 provident fund, 2 combined
    QTest::addColumn<QStringList>("typed"); // by kind: amount, rate / fund amount, fund rate, amount, rate
    QTest::addColumn<QString>("term");
    QTest::addColumn<QStringList>("expected");
    // The total 1910616.19 comes from the unrounded payment. Multiplying the shown 5307.27 by 360
    // would give 1910617.20, so rounding must wait until a figure is turned into text.
    QTest::newRow("commercial 100万 4.9% 30y")
        << 0 << QStringList{"100", "4.9"} << "30年"
        << QStringList{"1000000.00", "360", "5307.27", "910616.19", "1910616.19", "1000000.00", "360", "6861.11",
                       "11.34", "737041.67", "1737041.67"};
    QTest::newRow("provident fund 50万 3.25% 30y")
        << 1 << QStringList{"50", "3.25"} << "30年"
        << QStringList{"500000.00", "360", "2176.03", "283371.37", "783371.37", "500000.00", "360", "2743.06",
                       "3.76", "244427.08", "744427.08"};
    // Each loan is worked out at its own rate and the results are added. First payments are 833.33
    // + 812.50 for the fund part and 1666.67 + 2450.00 for the commercial part, together 5762.50.
    // One blended rate would not repay the same way.
    QTest::newRow("combined 30万 3.25% + 60万 4.9% 30y")
        << 2 << QStringList{"30", "3.25", "60", "4.9"} << "30年"
        << QStringList{"900000.00", "360", "4489.98", "716392.54", "1616392.54", "900000.00", "360", "5762.50",
                       "9.06", "588881.25", "1488881.25"};
    // At rate zero the equal payment formula divides by (1 + r)^n - 1, which is 0, so this case
    // needs its own path: 120000 / 60 = 2000.00 a month with no interest.
    QTest::newRow("zero rate repays P over n")
        << 0 << QStringList{"12", "0"} << "5年"
        << QStringList{"120000.00", "60", "2000.00", "0.00", "120000.00", "120000.00", "60", "2000.00", "0.00", "0.00",
                       "120000.00"};
    // An empty amount counts as zero and is not refused: the months still show, the money figures
    // are 0.00, and the test expects a record to be saved as for any other row.
    QTest::newRow("empty amount")
        << 1 << QStringList{"", "3.25"} << "5年"
        << QStringList{"0.00", "60", "0.00", "0.00", "0.00", "0.00", "60", "0.00", "0.00", "0.00", "0.00"};
    // Guards both size and precision. The interest 2999989999400001.00 has sixteen digits before
    // the point, and near 3 × 10^15 neighbouring doubles lie half a yuan apart, so binary floating
    // point could not hold these figures to two decimals.
    QTest::newRow("largest typed amount and rate")
        << 0 << QStringList{"999999.9999", "999999.9999"} << "30年"
        << QStringList{"9999999999.00", "360", "8333333331666.67", "2999989999400001.00", "2999999999400000.00",
                       "9999999999.00", "360", "8333361109444.44", "23148148143.52", "1504166666365833.33",
                       "1504176666365832.33"};
}

void TestCalculators::loanFigures()
{
    QFETCH(int, kind);
    QFETCH(QStringList, typed);
    QFETCH(QString, term);
    HouseLoan_mainWidget page;
    // The spy has to exist before the click below, since it counts only what is emitted after it
    // is attached.
    QSignalSpy refreshed(&page, &HouseLoan_mainWidget::refreshHistory);
    // kind counts from 0 and the boxes from 1. The calculator is fetched after this click because
    // currentCalculator follows the chosen kind.
    page.findChild<QCheckBox *>(QStringLiteral("checkBox_%1").arg(kind + 1))->click();
    QWidget *calculator = page.currentCalculator();
    if (kind < 2) {
        type(calculator, "lineEdit_1", typed.at(0));
        type(calculator, "rateEdit", typed.at(1));
        choose(calculator, "comboBox_2", term);
    } else {
        // The combined form is laid out differently: the fund's amount and rate come first, then
        // the commercial ones, and the term sits in comboBox_1 instead of comboBox_2.
        type(calculator, "lineEdit_1", typed.at(0));
        type(calculator, "lineEdit_2", typed.at(1));
        type(calculator, "lineEdit_3", typed.at(2));
        type(calculator, "rateEdit", typed.at(3));
        choose(calculator, "comboBox_1", term);
    }
    calculator->findChild<QPushButton *>(QStringLiteral("calcucateBtn"))->click();
    QTEST(resultsOf(&page, 11), "expected");
    // One press means one refresh signal and one stored record; a second signal or row would show
    // a calculation run twice.
    QCOMPARE(refreshed.count(), 1);
    QCOMPARE(LoanMessage_DataSqlTable().getLoanList().size(), 1);
}

// Checks that a record holds exact values and not shortened ones: 123456.7891万 is stored as
// 1234567891 yuan, 4.0675% as 0.040675 and 30年 as 360. A number written with six significant
// digits would lose the tail of the first.
void TestCalculators::loanRecordKeepsInputsAsTyped()
{
    HouseLoan_mainWidget page;
    QWidget *commercial = page.currentCalculator();
    type(commercial, "lineEdit_1", "123456.7891");
    type(commercial, "rateEdit", "4.0675");
    choose(commercial, "comboBox_2", "30年");
    commercial->findChild<QPushButton *>("calcucateBtn")->click();

    // By area: 20000 × 100 m² with 3成 down is 1 400 000 lent.
    choose(commercial, "comboBox_1", "按面积计算");
    type(commercial, "CalculateForSizeWidget/lineEdit_1", "20000");
    type(commercial, "CalculateForSizeWidget/lineEdit_2", "100");
    choose(commercial, "CalculateForSizeWidget/comboBox_1", "非首套房");
    choose(commercial, "CalculateForSizeWidget/comboBox_2", "3成");
    // The rate lies outside the area panel, so it is named without the panel prefix although the
    // calculation now goes by area. 1400000 at 4.9% over the 30 years chosen earlier gives 7430.17
    // a month.
    type(commercial, "rateEdit", "4.9");
    commercial->findChild<QPushButton *>("calcucateBtn")->click();
    QCOMPARE(resultsOf(&page, 3).at(2), QStringLiteral("7430.17"));
    QCOMPARE(resultsOf(&page, 1).at(0), QStringLiteral("1400000.00"));

    // The table returns the oldest record first, while the history lists show the newest first;
    // at(0) here is therefore the calculation by amount.
    const QList<QVariantMap> rows = LoanMessage_DataSqlTable().getLoanList();
    QCOMPARE(rows.size(), 2);
    QVariantMap first = rows.at(0);
    // The id and the time vary from run to run. Once they are taken out the whole map can be
    // compared, so an added, missing or renamed column fails as well as a wrong value.
    first.remove("id");
    first.remove("time");
    const QVariantMap expected{{"calculate", "1"}, {"loantype", "商业贷款"}, {"symoney", "1234567891"},
                               {"gjjmoney", ""},   {"eachprice", "0"},     {"size", "0"},
                               {"buy", "首套房"},   {"fisrtpay", "0.2"},    {"year", "360"},
                               {"syrate", "0.040675"}, {"gjjrate", ""}};
    QCOMPARE(first, expected);
    const QVariantMap second = rows.at(1);
    QCOMPARE(second.value("calculate").toString(), QStringLiteral("2"));
    QCOMPARE(second.value("eachprice").toString(), QStringLiteral("20000"));
    QCOMPARE(second.value("size").toString(), QStringLiteral("100"));
    QCOMPARE(second.value("buy").toString(), QStringLiteral("非首套房"));
    QCOMPARE(second.value("fisrtpay").toString(), QStringLiteral("0.3"));
    QCOMPARE(second.value("symoney").toString(), QStringLiteral("1234567891"));   // the amount panel, as it stands
    bool ok = false;
    // The time is stored as text in seconds since the epoch. The minute allowed covers a slow run,
    // and text that is not a number converts to 0, far outside it.
    QVERIFY(qAbs(second.value("time").toString().toLongLong(&ok) - QDateTime::currentSecsSinceEpoch()) < 60);
    QVERIFY(ok);
}

void TestCalculators::refillGivesTheSameFiguresWithoutARecord()
{
    Calculation_HouseLoanWidget app;
    HouseLoan_mainWidget *page = app.calculator();
    QWidget *commercial = page->currentCalculator();
    type(commercial, "lineEdit_1", "123456.7891");
    choose(commercial, "comboBox_2", "20年");
    commercial->findChild<QPushButton *>("calcucateBtn")->click();
    const QStringList figures = resultsOf(page, 11);
    QCOMPARE(figures.at(0), QStringLiteral("1234567891.00"));

    // The inputs are changed before the refill. If they were left alone, the old figures would
    // still be standing there and the test would pass even when the row click did nothing.
    type(commercial, "lineEdit_1", "1");
    choose(commercial, "comboBox_2", "5年");
    app.showPage(2);
    // value(0) gives a null pointer on an empty list, which the next check reports; at(0) would
    // stop the whole program instead.
    HistoryRowWidget *row = app.history()->loanList()->rows().value(0);
    QVERIFY(row);
    QTest::mouseClick(row, Qt::LeftButton);
    QCOMPARE(app.currentPage(), 1);
    QCOMPARE(resultsOf(page, 11), figures);
    QCOMPARE(field<QLineEdit>(commercial, "lineEdit_1")->text(), QStringLiteral("123456.7891"));
    QCOMPARE(field<CustomComboBox>(commercial, "comboBox_2")->currentText(), QStringLiteral("20年"));
    // The refill has computed again to show the figures, but the count stays at one: only a
    // calculation the user starts is kept.
    QCOMPARE(LoanMessage_DataSqlTable().getLoanList().size(), 1);

    // Pressing start again after a refill saves one record more, every time.
    commercial->findChild<QPushButton *>("calcucateBtn")->click();
    // Two presses on unchanged inputs give 1 + 2 = 3 records, so equal calculations are not
    // merged.
    commercial->findChild<QPushButton *>("calcucateBtn")->click();
    QCOMPARE(LoanMessage_DataSqlTable().getLoanList().size(), 3);
}

// Stored text such as "1000000.0" must read as 100万 without a stray decimal. The first two records
// go by amount and the third by area, which decides the list each appears in.
void TestCalculators::olderRecordsStillRead()
{
    // Records written with one decimal and short rates, as saved before.
    LoanMessage_DataSqlTable table;
    QVERIFY(table.insertLoan(loanRecord("1", "商业贷款", "1000000.0", "", "360", "0.049", "")));
    QVERIFY(table.insertLoan(loanRecord("1", "组合贷款", "600000.0", "300000.0", "360", "0.049", "0.0325")));
    QVERIFY(table.insertLoan({"2", "公积金贷款", "0.0", "", "8000", "90", "非首套房", "0.35", "240", "", "0.0325",
                              "0"}));
    Calculation_HouseLoanWidget app;
    // The newest record comes first, so at(0) is the combined loan inserted second. Its labels put
    // the commercial part before the fund: 600000.0 and 300000.0 yuan become "60+30万".
    const QList<HistoryRowWidget *> rows = app.history()->loanList()->rows();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(labelIn(rows.at(0), "moneyLabel")->text(), QStringLiteral("60+30万"));
    QCOMPARE(labelIn(rows.at(0), "rateLabel")->text(), QStringLiteral("4.9+3.25%"));
    QCOMPARE(labelIn(rows.at(0), "yearsLabel")->text(), QStringLiteral("30年"));
    QCOMPARE(labelIn(rows.at(1), "moneyLabel")->text(), QStringLiteral("100万"));
    QCOMPARE(labelIn(rows.at(1), "rateLabel")->text(), QStringLiteral("4.9%"));
    const QList<HistoryRowWidget *> areaRows = app.history()->sizeList()->rows();
    QCOMPARE(areaRows.size(), 1);
    // The down payment share 0.35 is shown in tenths, and the half tenth must survive: 3.5成, not 3
    // or 4.
    QCOMPARE(labelIn(areaRows.at(0), "firstPayPercentLabel")->text(), QStringLiteral("3.5成"));
    QCOMPARE(labelIn(areaRows.at(0), "eachPriceLabel")->text(), QStringLiteral("8000元"));
    QCOMPARE(labelIn(areaRows.at(0), "sizeLabel")->text(), QStringLiteral("90m²"));
    QCOMPARE(labelIn(areaRows.at(0), "rateLabel")->text(), QStringLiteral("3.25%"));

    // The expected figures are those of the matching rows in loanFigures_data, 5307.27 for the
    // single loan and 716392.54 interest for the combined one, so an old record computes just as
    // fresh input does.
    QTest::mouseClick(rows.at(1), Qt::LeftButton);
    QCOMPARE(resultsOf(app.calculator(), 3).at(2), QStringLiteral("5307.27"));
    QTest::mouseClick(rows.at(0), Qt::LeftButton);
    QCOMPARE(app.calculator()->loanKind(), 2);
    QVERIFY(app.findChild<QCheckBox *>("checkBox_3")->isChecked());
    QVERIFY(!app.findChild<QCheckBox *>("checkBox_1")->isChecked());
    QCOMPARE(resultsOf(app.calculator(), 11).at(3), QStringLiteral("716392.54"));
    // Still the three records inserted above; the two row clicks added none.
    QCOMPARE(LoanMessage_DataSqlTable().getLoanList().size(), 3);
}

void TestCalculators::negativeInputsAreRefused_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");
    QTest::newRow("commercial amount") << 0 << "lineEdit_1" << "-3";
    QTest::newRow("commercial rate") << 0 << "rateEdit" << "-0.5";
    // The fund form computes by amount unless told otherwise, so this row shows that a negative
    // value in the area panel is refused even while the area is not the chosen method.
    QTest::newRow("fund area") << 1 << "CalculateForSizeWidget/lineEdit_2" << "-90";
    QTest::newRow("combined fund rate") << 2 << "lineEdit_2" << "-3.25";
    QTest::newRow("combined amount") << 2 << "lineEdit_3" << "-60";
}

void TestCalculators::negativeInputsAreRefused()
{
    QFETCH(int, kind);
    QFETCH(QString, edit);
    QFETCH(QString, text);
    ScriptedAlerts alerts;
    HouseLoan_mainWidget page;
    page.findChild<QCheckBox *>(QStringLiteral("checkBox_%1").arg(kind + 1))->click();
    QWidget *calculator = page.currentCalculator();
    // A valid amount goes in first so that the negative field is the only reason to refuse. Where
    // the row names lineEdit_1 itself, the next line overwrites the 10.
    type(calculator, "lineEdit_1", "10");
    type(calculator, qPrintable(edit), text);
    calculator->findChild<QPushButton *>("calcucateBtn")->click();
    QVERIFY(alerts.boxWith(QStringLiteral("输入的数值不能为负数，请重新输入！")));
    QVERIFY(LoanMessage_DataSqlTable().getLoanList().isEmpty());
    // A refused calculation leaves the eleven labels at their starting "0" and stores nothing, so
    // the figures cannot be taken for a result.
    QCOMPARE(resultsOf(&page, 11), QStringList(QVector<QString>(11, "0").toList()));
}

void TestCalculators::digitsPastTheFieldAreToldNotDropped()
{
    HouseLoan_mainWidget page;
    page.show();
    auto *amount = field<QLineEdit>(page.currentCalculator(), "lineEdit_1");
    QVERIFY(amount);
    amount->setFocus();
    QSignalSpy refused(amount, &QLineEdit::inputRejected);
    // Key clicks pass through the field's validator, as setText does not. Of eleven nines the
    // first six are taken and the other five each raise inputRejected, and the hint names all five
    // together.
    QTest::keyClicks(amount, QStringLiteral("99999999999"));
    QCOMPARE(amount->text(), QStringLiteral("999999"));
    QCOMPARE(refused.size(), 5);
    QCOMPARE(shownRefusal(), refusedTextHint("99999", decimalHint()));
}

void TestCalculators::loanKindBoxesActAsOneChoice()
{
    HouseLoan_mainWidget page;
    auto *box1 = page.findChild<QCheckBox *>("checkBox_1");
    auto *box2 = page.findChild<QCheckBox *>("checkBox_2");
    auto *box3 = page.findChild<QCheckBox *>("checkBox_3");
    // A new page starts on the commercial kind, so this click lands on the box already chosen. A
    // plain check box would switch off; here it has to stay on so that one kind is always
    // selected.
    box1->click();
    QVERIFY(box1->isChecked());
    QVERIFY(qobject_cast<Alone_HouseLoan_CalculateWidget *>(page.currentCalculator()));
    box2->click();
    QVERIFY(box2->isChecked() && !box1->isChecked() && !box3->isChecked());
    QVERIFY(qobject_cast<GongJiJingLoan_CalculateWidget *>(page.currentCalculator()));
    box2->click();
    QVERIFY(box2->isChecked());
    // loanKind counts from 0, so checkBox_2 is kind 1.
    QCOMPARE(page.loanKind(), 1);

    // A result list shorter than eleven leaves "0" in the rest.
    page.showResult({"1", "2"});
    QCOMPARE(resultsOf(&page, 3), QStringList({"1", "2", "0"}));
    // A record of an unknown kind changes nothing.
    page.setCalculateMap({{"loantype", "商业贷款 "}});
    QCOMPARE(page.loanKind(), 1);
    QVERIFY(box2->isChecked());
}

// The figures on the right are those of the calculator shown: a commercial
// result never stands beside the provident-fund calculator.
void TestCalculators::resultsBelongToTheLoanKindShown()
{
    HouseLoan_mainWidget page;
    QWidget *commercial = page.currentCalculator();
    type(commercial, "lineEdit_1", "100");
    type(commercial, "rateEdit", "4.9");
    choose(commercial, "comboBox_2", "30年");
    commercial->findChild<QPushButton *>(QStringLiteral("calcucateBtn"))->click();
    const QStringList result = resultsOf(&page, 11);
    QCOMPARE(result.first(), QStringLiteral("1000000.00"));
    // The fund calculator has not computed anything yet, so its side shows eleven zeros. Going
    // back must bring the commercial figures again without a new calculation, which means the
    // result is kept for each kind.
    page.findChild<QCheckBox *>("checkBox_2")->click();
    QCOMPARE(resultsOf(&page, 11), QStringList(QVector<QString>(11, QStringLiteral("0")).toList()));
    page.findChild<QCheckBox *>("checkBox_1")->click();
    QCOMPARE(resultsOf(&page, 11), result);
}

// Both forms are tried with both methods, because the method decides which panel stands between
// comboBox_1 and the term.
void TestCalculators::loanFieldsTabInReadingOrder_data()
{
    QTest::addColumn<bool>("provident");
    QTest::addColumn<bool>("byArea");
    QTest::newRow("commercial, by amount") << false << false;
    QTest::newRow("commercial, by area") << false << true;
    QTest::newRow("provident fund, by amount") << true << false;
    QTest::newRow("provident fund, by area") << true << true;
}

// The panels of the amount and the area are made after 开始计算: Tab still
// runs the fields from 计算方式 down, the panel shown in its place, and then
// 开始计算.
void TestCalculators::loanFieldsTabInReadingOrder()
{
    QFETCH(bool, provident);
    QFETCH(bool, byArea);
    // The calculator has no parent, so the pointer owns it. The cast gives both branches one type.
    std::unique_ptr<QWidget> calculator(provident ? static_cast<QWidget *>(new GongJiJingLoan_CalculateWidget)
                                                  : new Alone_HouseLoan_CalculateWidget);
    // The method is chosen before the chain is collected: by area, the single amount field gives
    // way to the four fields of the panel.
    if (byArea)
        choose(calculator.get(), "comboBox_1", "按面积计算");
    QList<QWidget *> chain;
    if (byArea) {
        chain << field<QLineEdit>(calculator.get(), "CalculateForSizeWidget/lineEdit_1")
              << field<QLineEdit>(calculator.get(), "CalculateForSizeWidget/lineEdit_2")
              << field<CustomComboBox>(calculator.get(), "CalculateForSizeWidget/comboBox_1")
              << field<CustomComboBox>(calculator.get(), "CalculateForSizeWidget/comboBox_2");
    } else {
        chain << field<QLineEdit>(calculator.get(), "lineEdit_1");
    }
    chain << field<CustomComboBox>(calculator.get(), "comboBox_2") << field<CustomComboBox>(calculator.get(), "comboBox_3")
          << field<QLineEdit>(calculator.get(), "rateEdit") << calculator->findChild<QPushButton *>("calcucateBtn");
    // field returns null for a name it cannot find. Checking the list first reports a renamed
    // widget as such, not as a wrong Tab order.
    QVERIFY(!chain.contains(nullptr));
    // The chain lists the stops after the starting widget, so comboBox_1 is handed over apart and
    // does not appear in it.
    KEYBOARD_VERIFY(keyboard::tabChainIs(field<CustomComboBox>(calculator.get(), "comboBox_1"), chain));
}

// On the page the calculator shown follows the loan kinds, before the
// figures' question marks on the right.
void TestCalculators::loanPageTabsTheCalculatorAfterItsKind()
{
    HouseLoan_mainWidget page;
    QWidget *commercial = page.currentCalculator();
    // The order is that of the screen, not of the object names: questionPushButton_2 comes before
    // questionPushButton_1.
    const QList<QWidget *> chain{page.findChild<QCheckBox *>("checkBox_2"),
                                 page.findChild<QCheckBox *>("checkBox_3"),
                                 field<CustomComboBox>(commercial, "comboBox_1"),
                                 field<QLineEdit>(commercial, "lineEdit_1"),
                                 field<CustomComboBox>(commercial, "comboBox_2"),
                                 field<CustomComboBox>(commercial, "comboBox_3"),
                                 field<QLineEdit>(commercial, "rateEdit"),
                                 commercial->findChild<QPushButton *>("calcucateBtn"),
                                 page.findChild<QPushButton *>("questionPushButton_2"),
                                 page.findChild<QPushButton *>("questionPushButton_1")};
    QVERIFY(!chain.contains(nullptr));
    KEYBOARD_VERIFY(keyboard::tabChainIs(page.findChild<QCheckBox *>("checkBox_1"), chain));
}

// Here kind is the number in the check box name, from 1 to 3, unlike the loanFigures rows, which
// count from 0. Every row is built to lend 1000000.00 in all, the combined ones as 50万 + 50万.
void TestCalculators::returnInALoanFieldComputes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("first");
    QTest::newRow("commercial amount") << 1 << "lineEdit_1" << "1000000.00";
    QTest::newRow("commercial rate") << 1 << "rateEdit" << "1000000.00";
    QTest::newRow("provident amount") << 2 << "lineEdit_1" << "1000000.00";
    QTest::newRow("combined fund") << 3 << "lineEdit_1" << "1000000.00";
    QTest::newRow("combined commercial") << 3 << "lineEdit_3" << "1000000.00";
}

// Return in a field computes as 开始计算 does, once for a held key: the
// figures show and one calculation is kept.
void TestCalculators::returnInALoanFieldComputes()
{
    QFETCH(int, kind);
    QFETCH(QString, edit);
    QFETCH(QString, first);
    HouseLoan_mainWidget page;
    page.findChild<QCheckBox *>(QStringLiteral("checkBox_%1").arg(kind))->click();
    QWidget *calculator = page.currentCalculator();
    auto *line = field<QLineEdit>(calculator, qPrintable(edit));
    QVERIFY(line);
    // The combined form needs both amounts filled for the sum to reach 1000000.00, whichever of
    // the two fields receives the key.
    if (kind == 3) {
        type(calculator, "lineEdit_1", "50");
        type(calculator, "lineEdit_3", "50");
    } else {
        type(calculator, "lineEdit_1", "100");
    }
    page.show();
    // Keyboard focus needs a window on screen, so the test waits for it before giving the field
    // the focus.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    line->setFocus(Qt::TabFocusReason);
    // A held key repeats its press. Without a guard against repeats each would compute and store
    // again, and the count below would exceed one.
    keyboard::holdReturn(line);
    QCOMPARE(resultsOf(&page, 1).at(0), first);
    QCOMPARE(LoanMessage_DataSqlTable().getLoanList().size(), 1);
}

void TestCalculators::rateChoicesAndRefillMatchTheirEntry()
{
    Alone_HouseLoan_CalculateWidget commercial;
    auto *rate = commercial.findChild<QLineEdit *>("rateEdit");
    auto *choice = commercial.findChild<CustomComboBox *>("comboBox_3");
    QCOMPARE(rate->text(), QStringLiteral("4.9"));
    QCOMPARE(choice->currentText(), QStringLiteral("最新基准利率"));
    const QStringList names = {"最新基准利率7折", "最新基准利率8.3折", "最新基准利率8.8折", "最新基准利率1.05倍",
                               "最新基准利率1.3倍"};
    // Each text is the base rate 4.9 times the factor in the entry: 0.7 gives 3.43, 0.83 gives
    // 4.067, 0.88 gives 4.312, 1.05 gives 5.145 and 1.3 gives 6.37. The products are exact, with
    // no rounding to two decimals.
    const QStringList texts = {"3.43", "4.067", "4.312", "5.145", "6.37"};
    for (int i = 0; i < names.size(); ++i) {
        choose(&commercial, "comboBox_3", names.at(i));
        QCOMPARE(rate->text(), texts.at(i));
    }
    // The stored 0.04067 is 4.067%, which is 4.9 × 0.83, so the refill finds the entry that
    // belongs to it.
    commercial.setHistoryData({{"calculate", "1"}, {"symoney", "500000"}, {"year", "360"}, {"syrate", "0.04067"}});
    QCOMPARE(choice->currentText(), QStringLiteral("最新基准利率8.3折"));
    // 5.5% belongs to no entry. The rate field takes it, while the box keeps the entry it showed
    // before.
    commercial.setHistoryData({{"calculate", "1"}, {"symoney", "500000"}, {"year", "360"}, {"syrate", "0.055"}});
    QCOMPARE(rate->text(), QStringLiteral("5.5"));
    QCOMPARE(choice->currentText(), QStringLiteral("最新基准利率8.3折"));

    GongJiJingLoan_CalculateWidget fund;
    QCOMPARE(fund.findChild<QLineEdit *>("rateEdit")->text(), QStringLiteral("3.25"));
    choose(&fund, "comboBox_3", "公积金基准利率1.1倍");
    QCOMPARE(fund.findChild<QLineEdit *>("rateEdit")->text(), QStringLiteral("3.575"));

    // A by-area record shows the area panel and recalculates by area.
    QSignalSpy results(&fund, &GongJiJingLoan_CalculateWidget::backResult);
    // The fund calculator takes its rate from gjjrate, not syrate. 20000 × 100 less the 0.3 down
    // payment lends 1400000, and 4.9% over 360 months gives 7430.17. The spy also shows that
    // filling several fields emits one result and not one for each field.
    fund.setHistoryData({{"calculate", "2"}, {"eachprice", "20000"}, {"size", "100"}, {"buy", "非首套房"},
                         {"fisrtpay", "0.3"}, {"year", "360"}, {"gjjrate", "0.049"}});
    QCOMPARE(field<CustomComboBox>(&fund, "comboBox_1")->currentText(), QStringLiteral("按面积计算"));
    QCOMPARE(results.count(), 1);
    QCOMPARE(results.at(0).at(0).toStringList().at(2), QStringLiteral("7430.17"));

    Combinate_houseLoan_CalculateWidget combined;
    QCOMPARE(combined.findChild<QLineEdit *>("lineEdit_2")->text(), QStringLiteral("3.25"));
    // In the combined form this box governs the commercial rate alone: 4.9 × 1.2 = 5.88, while the
    // fund's 3.25 must stay.
    choose(&combined, "comboBox_2", "最新基准利率1.2倍");
    QCOMPARE(combined.findChild<QLineEdit *>("rateEdit")->text(), QStringLiteral("5.88"));
    QCOMPARE(combined.findChild<QLineEdit *>("lineEdit_2")->text(), QStringLiteral("3.25"));
}

void TestCalculators::taxFigures_data()
{
    QTest::addColumn<int>("houseType");
    QTest::addColumn<QString>("price");   // 万
    QTest::addColumn<QString>("area");
    QTest::addColumn<int>("yearType");
    QTest::addColumn<int>("buyType");
    QTest::addColumn<int>("sellType");
    QTest::addColumn<QStringList>("expected");   // eight items and the total
    // The price is first divided by 1.05: 1000000 / 1.05 × 1% = 9523.81 and × 5.6% = 53333.33. The
    // sixth item is 3 yuan for each square metre, 270.00 here. Exactly 90 m² still has the lowest
    // rate for the first item; the next row shows 1.5%, 14285.71, from 90.5 m².
    QTest::newRow("residential first home 90 m² under 2 years")
        << 1 << "100" << "90" << 1 << 1 << 1
        << QStringList{"9523.81", "9523.81", "0.00", "53333.33", "0.00", "270.00", "50.00", "5.00", "72705.95"};
    QTest::newRow("residential first home 90.5 m²")
        << 1 << "100" << "90.5" << 2 << 1 << 1
        << QStringList{"14285.71", "9523.81", "0.00", "0.00", "0.00", "271.50", "50.00", "5.00", "24136.02"};
    QTest::newRow("residential second home over 90 m², 5 years")
        << 1 << "100" << "120" << 3 << 2 << 2
        << QStringList{"19047.62", "0.00", "0.00", "0.00", "0.00", "360.00", "50.00", "5.00", "19462.62"};
    // The 4% is taken from the full price, 1000000 × 4% = 40000.00. Dividing by 1.05 first, as for
    // the lower rates, would give 38095.24.
    QTest::newRow("third home 4% at any area")
        << 1 << "100" << "60" << 1 << 3 << 1
        << QStringList{"40000.00", "9523.81", "0.00", "53333.33", "0.00", "180.00", "50.00", "5.00", "103092.14"};
    // This row and the next differ only in sellType. As the only home it adds 1% of the price,
    // 10000.00, as the fifth item; otherwise that item is zero.
    QTest::newRow("reformed only home pays land revenue")
        << 3 << "100" << "80" << 3 << 1 << 1
        << QStringList{"9523.81", "0.00", "0.00", "0.00", "10000.00", "240.00", "50.00", "5.00", "19818.81"};
    QTest::newRow("reformed not the only home")
        << 3 << "100" << "80" << 3 << 1 << 2
        << QStringList{"9523.81", "0.00", "0.00", "0.00", "0.00", "240.00", "50.00", "5.00", "9818.81"};
    QTest::newRow("commercial 100万")
        << 2 << "100" << "500" << 1 << 1 << 1
        << QStringList{"40000.00", "10000.00", "56000.00", "45000.00", "0.00", "8000.00", "550.00", "500.00", "160050.00"};
    // Ten times the price of the row above gives ten times each item except the fixed 550.00.
    // Area, years and buyer differ between the two rows as well, and the rates stay the same, so
    // none of these counts for a commercial property. The total must print in full, without an
    // exponent.
    QTest::newRow("commercial 1000万, total past a million")
        << 2 << "1000" << "1" << 3 << 3 << 2
        << QStringList{"400000.00", "100000.00", "560000.00", "450000.00", "0.00", "80000.00", "550.00", "5000.00", "1595550.00"};
}

void TestCalculators::taxFigures()
{
    QFETCH(int, houseType);
    QFETCH(QString, price);
    QFETCH(QString, area);
    QFETCH(int, yearType);
    QFETCH(int, buyType);
    QFETCH(int, sellType);
    QFETCH(QStringList, expected);
    Tax_mainWidget page;
    page.findChild<QCheckBox *>(QStringLiteral("checkBox_%1").arg(houseType))->click();
    type(&page, "priceEdit", price);
    type(&page, "houseSizeEdit", area);
    // The data count the choices from 1 and the combo box from 0, hence the - 1.
    page.findChild<CustomComboBox *>("comboBox_1")->setCurrentIndex(yearType - 1);
    page.findChild<CustomComboBox *>("comboBox_2")->setCurrentIndex(buyType - 1);
    page.findChild<CustomComboBox *>("comboBox_3")->setCurrentIndex(sellType - 1);
    QSignalSpy refreshed(&page, &Tax_mainWidget::refreshHistory);
    page.findChild<QPushButton *>("calcucateBtn")->click();
    QCOMPARE(resultsOf(&page, 9), expected);
    QCOMPARE(refreshed.count(), 1);
    QCOMPARE(TaxMessage_DataSqlTable().getTaxList().size(), 1);
}

void TestCalculators::taxInputsAreChecked()
{
    struct Case
    {
        const char *price, *area, *warning;
    };
    // The order of the checks shows in the first case: with both fields empty only the price is
    // asked for. A price of 0 counts as missing, while a negative one gets its own message.
    const Case cases[] = {{"", "", "请输入地税核价"},
                          {"0", "90", "请输入地税核价"},
                          {"100", "", "请输入房屋面积"},
                          {"-100", "90", "输入的数值不能为负数，请重新输入！"},
                          {"100", "-90", "输入的数值不能为负数，请重新输入！"}};
    Tax_mainWidget page;
    for (const Case &c : cases) {
        // A new recorder for each case keeps the count below to the alerts of this click, so a
        // refusal that warned twice would be caught.
        ScriptedAlerts alerts;
        type(&page, "priceEdit", c.price);
        type(&page, "houseSizeEdit", c.area);
        page.findChild<QPushButton *>("calcucateBtn")->click();
        QVERIFY2(alerts.boxWith(QString::fromUtf8(c.warning)), c.warning);
        QCOMPARE(alerts.shown.size(), 1);
    }
    // After five refused presses there is still no record, and the total keeps its starting "0".
    QVERIFY(TaxMessage_DataSqlTable().getTaxList().isEmpty());
    QCOMPARE(resultsOf(&page, 9).at(8), QStringLiteral("0"));

    // The validator refuses what cannot be a number of that form.
    auto *edit = page.findChild<QLineEdit *>("priceEdit");
    edit->clear();
    // The field takes six digits before the point and four after it: the seventh digit of 1234567
    // is refused, and so is the fifth decimal of 0.12345.
    QTest::keyClicks(edit, "1234567");
    QCOMPARE(edit->text(), QStringLiteral("123456"));
    edit->clear();
    QTest::keyClicks(edit, "0.12345");
    QCOMPARE(edit->text(), QStringLiteral("0.1234"));
    edit->clear();
    // "1e5" is no 15: the digits after the refused letter go with it.
    QTest::keyClicks(edit, "1e5abc");
    QCOMPARE(edit->text(), QStringLiteral("1"));
    QCOMPARE(shownRefusal(), refusedTextHint(QStringLiteral("e5abc"), decimalHint()));
}

// Return in the price or the area computes as 开始计算 does, once for a held key.
void TestCalculators::returnInATaxFieldComputes()
{
    for (const char *edit : {"priceEdit", "houseSizeEdit"}) {
        Calculation_TaxWidget app;
        Tax_mainWidget *page = app.calculator();
        type(page, "priceEdit", "123.4567");
        type(page, "houseSizeEdit", "89");
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        auto *line = page->findChild<QLineEdit *>(QLatin1String(edit));
        line->setFocus(Qt::TabFocusReason);
        keyboard::holdReturn(line);
        // 123.4567万 is 1234567 yuan, and 1234567 / 1.05 × 1% = 11757.78. The default choices and
        // an area below 90 m² lead to the 1% rate.
        QCOMPARE(resultsOf(page, 1).at(0), QStringLiteral("11757.78"));
        // The widget is new in each round but the table is not, so the second field finds the
        // first one's record and expects two. Comparing with a QByteArray compares the text; two
        // bare char pointers would compare addresses.
        QCOMPARE(TaxMessage_DataSqlTable().getTaxList().size(), edit == QByteArray("priceEdit") ? 1 : 2);
    }
}

void TestCalculators::taxRecordsAndRefill()
{
    Calculation_TaxWidget app;
    Tax_mainWidget *page = app.calculator();
    type(page, "priceEdit", "123.4567");
    type(page, "houseSizeEdit", "89");
    page->findChild<QPushButton *>("calcucateBtn")->click();
    const QStringList figures = resultsOf(page, 9);
    QCOMPARE(figures.at(0), QStringLiteral("11757.78"));

    const QList<QVariantMap> rows = TaxMessage_DataSqlTable().getTaxList();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).value("price").toString(), QStringLiteral("123.4567"));
    QCOMPARE(rows.at(0).value("housetype").toString(), QStringLiteral("住宅"));
    QCOMPARE(rows.at(0).value("year").toString(), QStringLiteral("2年内"));

    // Price and house type are both changed, so the refill has to bring back the 住宅 box as well as
    // the number.
    type(page, "priceEdit", "1");
    page->findChild<QCheckBox *>("checkBox_2")->click();
    app.showPage(2);
    HistoryRowWidget *row = app.history()->list()->rows().value(0);
    QVERIFY(row);
    QCOMPARE(labelIn(row, "priceLabel")->text(), QStringLiteral("123.4567万"));
    QCOMPARE(labelIn(row, "sizeLabel")->text(), QStringLiteral("89平"));
    QTest::mouseClick(row, Qt::LeftButton);
    QCOMPARE(app.currentPage(), 1);
    QCOMPARE(resultsOf(page, 9), figures);
    QVERIFY(page->findChild<QCheckBox *>("checkBox_1")->isChecked());
    QVERIFY(!page->findChild<QCheckBox *>("checkBox_2")->isChecked());
    QCOMPARE(TaxMessage_DataSqlTable().getTaxList().size(), 1);

    // An older record in the short exponent form still computes.
    page->setHistoryValue({{"housetype", "商业"}, {"price", "1e+03"}, {"size", "1"}, {"year", "5年及以上"},
                           {"buy", "首套房"}, {"sell", "唯一住房"}});
    QCOMPARE(page->findChild<QLineEdit *>("priceEdit")->text(), QStringLiteral("1000"));
    QCOMPARE(resultsOf(page, 9).at(8), QStringLiteral("1595550.00"));
}

void TestCalculators::historyPagesSeventeenRows()
{
    TaxMessage_DataSqlTable table;
    // The price carries the insertion number, so the label tells which record a row shows. A page
    // holds 17 rows, so 18 records make two pages, with record 1 alone on the second.
    for (int i = 1; i <= 18; ++i)
        QVERIFY(table.insertTax({"住宅", QString::number(i), "90", "2年内", "首套房", "唯一住房", "0"}));
    ScriptedAlerts alerts;
    Tax_HistoryWidget history;
    HistoryPagedList *list = history.list();
    QCOMPARE(list->pageCount(), 2);
    QCOMPARE(list->rows().size(), 17);
    QCOMPARE(labelIn(list->rows().at(0), "priceLabel")->text(), QStringLiteral("18万"));   // newest first
    // lastPushButton goes back a page and nextPushButton goes on. At either end the page stays
    // where it is and an alert says so.
    list->findChild<QPushButton *>("lastPushButton")->click();
    QVERIFY(alerts.boxWith(QStringLiteral("当前已是第一页无法继续向上翻页！")));
    list->findChild<QPushButton *>("nextPushButton")->click();
    QCOMPARE(list->currentPage(), 2);
    QCOMPARE(list->rows().size(), 1);
    QCOMPARE(labelIn(list->rows().at(0), "priceLabel")->text(), QStringLiteral("1万"));
    list->findChild<QPushButton *>("nextPushButton")->click();
    QVERIFY(alerts.boxWith(QStringLiteral("当前已是最后一页无法继续向下翻页！")));

    // Deleting the only row of page 2 leaves the page empty; back goes to 1.
    list->rows().at(0)->findChild<QPushButton *>("deleteBtn")->click();
    QCOMPARE(table.getTaxList().size(), 17);
    QCOMPARE(list->currentPage(), 2);
    QCOMPARE(list->pageCount(), 1);
    QCOMPARE(list->rows().size(), 0);
    list->findChild<QPushButton *>("lastPushButton")->click();
    QCOMPARE(list->rows().size(), 17);

    // A local time of the stored moment.
    QCOMPARE(labelIn(list->rows().at(0), "timeLabel")->text(),
             QDateTime::fromSecsSinceEpoch(0).toString("yyyy-MM-dd hh:mm"));
}

void TestCalculators::loanHistorySplitsByMethodAndShowsRows()
{
    LoanMessage_DataSqlTable table;
    // Only "1" counts as by amount. The other four values, empty and unknown ones included, go to
    // the area list, so each record can be found in one of the two lists.
    const QStringList methods = {"1", "2", "", "0", "x", "1"};
    for (const QString &m : methods)
        QVERIFY(table.insertLoan(loanRecord(m, "商业贷款", "100000", "", "5", "0.049", "")));
    HouseLoan_HistoryWidget history;
    QCOMPARE(history.loanList()->rows().size(), 2);
    QCOMPARE(history.sizeList()->rows().size(), 4);
    // The term is stored in months and shown in whole years: 5 / 12 rounds down to 0年.
    QCOMPARE(labelIn(history.loanList()->rows().at(0), "yearsLabel")->text(), QStringLiteral("0年"));

    // The tree switches lists; the top item keeps the one shown.
    auto *tree = history.findChild<QTreeWidget *>("treeWidget");
    auto *stack = history.findChild<QStackedWidget *>("stackedWidget");
    QTreeWidgetItem *top = tree->topLevelItem(0);
    // The signal is emitted directly in place of a mouse press on the item. Child 0 stands for the
    // amount list and child 1 for the area list; the top item has none of its own.
    emit tree->itemPressed(top->child(1), 0);
    QCOMPARE(stack->currentWidget(), history.sizeList());
    emit tree->itemPressed(top, 0);
    QCOMPARE(stack->currentWidget(), history.sizeList());
    emit tree->itemPressed(top->child(0), 0);
    QCOMPARE(stack->currentWidget(), history.loanList());
    // The keyboard switches them as the mouse does.
    QVERIFY(tree->focusPolicy() & Qt::TabFocus);
    // Moving the current item with the arrow keys raises no itemPressed, so the lists have to
    // follow the current item too.
    QTest::keyClick(tree, Qt::Key_Down);
    QCOMPARE(tree->currentItem(), top->child(1));
    QCOMPARE(stack->currentWidget(), history.sizeList());
    QTest::keyClick(tree, Qt::Key_Up);
    QCOMPARE(stack->currentWidget(), history.loanList());

    // A row press marks it and hands on the whole record; a second unmarks.
    QSignalSpy chosen(&history, &HouseLoan_HistoryWidget::calculateMap);
    HistoryRowWidget *row = history.loanList()->rows().at(0);
    QTest::mouseClick(row, Qt::LeftButton);
    QTest::mouseClick(row, Qt::LeftButton);
    // Both clicks hand on the record, the one that unmarks the row included. Id 6 is the last of
    // the six records, which stands first because the newest leads.
    QCOMPARE(chosen.count(), 2);
    QCOMPARE(chosen.at(0).at(0).toMap().value("id").toInt(), 6);
    QVERIFY(!row->findChild<QCheckBox *>("checkBox")->isChecked());

    // Deleting takes the row out of its list and the table.
    row->findChild<QPushButton *>("deleteBtn")->click();
    QCOMPARE(history.loanList()->rows().size(), 1);
    QCOMPARE(table.getLoanList().size(), 5);
}

// The table name is used for the SQL count and the trigger, and the number picks the history list.
// The amount and area rows share loan_1 and differ in the method stored.
void TestCalculators::failedDeleteKeepsTheRow_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("list");   // 0 loan amount, 1 area, 2 tax
    QTest::newRow("loan amount") << "loan_1" << 0;
    QTest::newRow("house area") << "loan_1" << 1;
    QTest::newRow("tax") << "tax_1" << 2;
}

// A list shows what its table holds: a delete the table refuses leaves the
// row, one it takes removes it.
void TestCalculators::failedDeleteKeepsTheRow()
{
    QFETCH(QString, table);
    QFETCH(int, list);
    // Both tables get two records whichever list is tested, so one pair of expected counts serves
    // all rows. Method "2" sends the loan records to the area list.
    for (int i = 0; i < 2; ++i) {
        QVERIFY(LoanMessage_DataSqlTable().insertLoan(loanRecord(list == 1 ? "2" : "1", "商业贷款", "100000", "", "360", "0.049", "")));
        QVERIFY(TaxMessage_DataSqlTable().insertTax({"住宅", "100", "90", "2年内", "首套房", "唯一住房", "0"}));
    }
    std::unique_ptr<HouseLoan_HistoryWidget> loans;
    std::unique_ptr<Tax_HistoryWidget> taxes;
    HistoryPagedList *shown = nullptr;
    // The history widget is made after the inserts, so it finds the records when it first fills
    // its list.
    if (list == 2) {
        taxes = std::make_unique<Tax_HistoryWidget>();
        shown = taxes->list();
    } else {
        loans = std::make_unique<HouseLoan_HistoryWidget>();
        shown = list == 0 ? loans->loanList() : static_cast<HistoryPagedList *>(loans->sizeList());
    }
    QCOMPARE(shown->rows().size(), 2);
    // Counts with plain SQL, apart from the table classes under test. A query that fails gives -1,
    // which cannot be mistaken for an empty table.
    const auto stored = [table] {
        QSqlQuery count(BaseSqlObject::database(UserDB));
        return count.exec(QStringLiteral("select count(*) from \"%1\"").arg(table)) && count.next() ? count.value(0).toInt()
                                                                                                    : -1;
    };

    // The table refuses every delete (a locked or damaged file does the same).
    QSqlQuery refuse(BaseSqlObject::database(UserDB));
    // raise(abort) in a before-delete trigger makes the statement fail with the row untouched, an
    // ordinary SQL error as far as the page can tell.
    QVERIFY2(refuse.exec(QStringLiteral("create trigger keep_rows before delete on \"%1\" "
                                        "begin select raise(abort, 'kept'); end")
                             .arg(table)),
             qPrintable(refuse.lastError().text()));
    ScriptedAlerts alerts;
    shown->rows().at(0)->findChild<QPushButton *>("deleteBtn")->click();
    QCOMPARE(stored(), 2);
    QCOMPARE(shown->rows().size(), 2);
    // The refusal is said: the press did not seem to do nothing.
    QVERIFY(alerts.boxWith(calc::notStoredWarning()));
    QCOMPARE(alerts.shown.size(), 1);

    QVERIFY(refuse.exec(QStringLiteral("drop trigger keep_rows")));
    // The same row, still in place after the refusal, is deleted once the trigger is gone. The
    // alert count stays at one, so a delete that succeeds says nothing.
    shown->rows().at(0)->findChild<QPushButton *>("deleteBtn")->click();
    QCOMPARE(stored(), 1);
    QCOMPARE(shown->rows().size(), 1);
    QCOMPARE(alerts.shown.size(), 1);
}

void TestCalculators::refusedSaveIsTold_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("commercial loan") << "loan_1";
    QTest::newRow("tax") << "tax_1";
}

// A calculation whose record the table refuses still shows its figures and
// says the record was not kept; one the table takes says nothing.
void TestCalculators::refusedSaveIsTold()
{
    QFETCH(QString, table);
    const bool tax = table.startsWith(QLatin1String("tax"));
    std::unique_ptr<Calculation_TaxWidget> taxApp;
    std::unique_ptr<HouseLoan_mainWidget> loanPage;
    QWidget *form = nullptr;
    if (tax) {
        taxApp = std::make_unique<Calculation_TaxWidget>();
        form = taxApp->calculator();
        type(form, "priceEdit", "123.4567");
        type(form, "houseSizeEdit", "89");
    } else {
        loanPage = std::make_unique<HouseLoan_mainWidget>();
        form = loanPage->currentCalculator();
        type(form, "lineEdit_1", "100");
        choose(form, "comboBox_2", "30年");
    }
    // For tax the form and the result labels share one widget. For the loan the form is only the
    // calculator, and the labels lie on the page around it, so they have to be read from there.
    QWidget *results = tax ? static_cast<QWidget *>(taxApp->calculator()) : loanPage.get();
    const int figures = tax ? 9 : 11;
    const auto stored = [table] {
        QSqlQuery count(BaseSqlObject::database(UserDB));
        return count.exec(QStringLiteral("select count(*) from \"%1\"").arg(table)) && count.next() ? count.value(0).toInt()
                                                                                                      : -1;
    };
    // The history table must exist before a trigger can refuse its writes.
    ScriptedAlerts alerts;
    // This first press also shows that a save the table accepts raises no alert, which gives the
    // refusal below its contrast.
    form->findChild<QPushButton *>("calcucateBtn")->click();
    QCOMPARE(stored(), 1);
    QCOMPARE(alerts.shown.size(), 0);

    QSqlQuery refuse(BaseSqlObject::database(UserDB));
    QVERIFY2(refuse.exec(QStringLiteral("create trigger keep_out before insert on \"%1\" "
                                        "begin select raise(abort, 'kept out'); end")
                             .arg(table)),
             qPrintable(refuse.lastError().text()));
    // The inputs do not change between the presses, so the figures after the refusal must equal
    // these. The later check that the first is not empty keeps blank labels from passing as equal.
    const QStringList before = resultsOf(results, figures);
    form->findChild<QPushButton *>("calcucateBtn")->click();
    QCOMPARE(stored(), 1);
    QVERIFY(alerts.boxWith(calc::notStoredWarning()));
    QCOMPARE(alerts.shown.size(), 1);
    QCOMPARE(resultsOf(results, figures), before);
    QVERIFY(!before.first().isEmpty());
    QVERIFY(refuse.exec(QStringLiteral("drop trigger keep_out")));
}

void TestCalculators::pagesRefillFromTheirHistory()
{
    Calculation_TaxWidget tax;
    QCOMPARE(tax.currentPage(), 1);
    // Inserted straight into the table, past the calculator, so no refresh signal tells the
    // history about it and only the button can bring it in.
    TaxMessage_DataSqlTable().insertTax({"住宅", "100", "90", "2年内", "首套房", "唯一住房", "0"});
    // The refresh button reloads only the history tab.
    tax.findChild<QPushButton *>("refreshPushButton")->click();
    QCOMPARE(tax.history()->list()->rows().size(), 0);
    tax.showPage(2);
    tax.findChild<QPushButton *>("refreshPushButton")->click();
    QCOMPARE(tax.history()->list()->rows().size(), 1);

    // A row brings the calculator up, and the keyboard with it from
    // 历史计算 to 税费计算器: left there, 历史计算 stood grey and marked.
    tax.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tax));
    // A widget has the focus only while its window is active, and activation may arrive late, so
    // the check below retries instead of looking once.
    QApplication::setActiveWindow(&tax);
    auto *historyTab = tax.findChild<QPushButton *>("btn_2");
    historyTab->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(historyTab->hasFocus());
    // The signal stands in for a mouse click on the row and leaves the keyboard focus alone, so a
    // focus change seen below comes from the page itself.
    emit tax.history()->list()->rows().first()->clickItem();
    QCOMPARE(tax.currentPage(), 1);
    QVERIFY(tax.findChild<QPushButton *>("btn_1")->hasFocus());

    // A calculation shows in the history without a refresh.
    Calculation_HouseLoanWidget loan;
    QWidget *commercial = loan.calculator()->currentCalculator();
    type(commercial, "lineEdit_1", "100");
    commercial->findChild<QPushButton *>("calcucateBtn")->click();
    // Here the record is saved by the calculator itself, whose refresh reaches the history list
    // although the history page was not opened.
    QCOMPARE(loan.history()->loanList()->rows().size(), 1);
}

void TestCalculators::appsOpenTheCalculators()
{
    // The pages are registered first, as the factories are looked up by app number. The casts then
    // check the class really created, so two swapped entries would fail.
    registerPersonalApp();
    QWidget host;
    QWidget *taxPage = appPageFactory(APP_CalculationTax).create(&host);
    QWidget *loanPage = appPageFactory(APP_CalculationHouseLoan).create(&host);
    QVERIFY(qobject_cast<Calculation_TaxWidget *>(taxPage));
    QVERIFY(qobject_cast<Calculation_HouseLoanWidget *>(loanPage));
    // Ties the number the server uses for this app to the local one. The cast to int gives
    // QCOMPARE the same type on both sides.
    QCOMPARE(serverIdToAppName(4), int(APP_CalculationTax));
}

// Supplies main with the application object the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestCalculators)
#include "tst_calculators.moc"
