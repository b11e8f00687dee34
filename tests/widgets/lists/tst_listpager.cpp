#include "../ScriptedAlerts.h"

#include "widgets/lists/ListPager.h"
#include "StyleSheetCheck.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// The paging bar of the server-paged lists: which steps it takes, which it
// refuses with which warning, and what it shows.
class TestListPager : public QObject
{
    Q_OBJECT

private slots:
    void steps_data();
    void steps();
    void emptyListRefusesEveryStepButBackTen();
    void failedTurnKeepsThePage();
    void describesTotalAndPageSize();
    void countsTotalsPastAnInt_data();
    void countsTotalsPastAnInt();
    void staysGreyUnderAWhiteHost();
    void barFontReachesEveryPart();
    void partsKeepTheirEnds_data();
    void partsKeepTheirEnds();
    void returnInThePageBoxJumps();
};

namespace {
const QString kFirst = QStringLiteral("亲，当前已是第一页无法再翻到上一页了！");
const QString kLast = QStringLiteral("亲，当前已是最后一页无法再翻到下一页了！");
const QString kNoTen = QStringLiteral("后面没有十页内容了！");
const QString kBadPage = QStringLiteral("请选择有效的页数！");

QString warningOf(AlertWidget *box)
{
    return box ? box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text() : QString();
}
} // namespace

void TestListPager::steps_data()
{
    QTest::addColumn<int>("total");     // 20 a page
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("step");  // "<<", "<", ">", ">>" or the typed page
    QTest::addColumn<int>("to");        // 0: refused
    QTest::addColumn<QString>("warning");

    QTest::newRow("back one") << 45 << 2 << "<" << 1 << QString();
    QTest::newRow("back one on the first page") << 45 << 1 << "<" << 0 << kFirst;
    QTest::newRow("forward one") << 45 << 2 << ">" << 3 << QString();
    QTest::newRow("forward one on the last page") << 45 << 3 << ">" << 0 << kLast;
    QTest::newRow("back ten stops at the first") << 500 << 7 << "<<" << 1 << QString();
    QTest::newRow("back ten") << 500 << 12 << "<<" << 2 << QString();
    QTest::newRow("forward ten to the last page") << 500 << 15 << ">>" << 25 << QString();
    QTest::newRow("forward ten past the last page") << 500 << 16 << ">>" << 0 << kNoTen;
    QTest::newRow("jump to the last page") << 45 << 1 << "3" << 3 << QString();
    QTest::newRow("jump past the last page") << 45 << 1 << "4" << 0 << kBadPage;
    QTest::newRow("jump to page 0") << 45 << 2 << "0" << 0 << kBadPage;
    QTest::newRow("jump to a negative page") << 45 << 2 << "-1" << 0 << kBadPage;
    QTest::newRow("jump to no number") << 45 << 2 << "2x" << 0 << kBadPage;
    QTest::newRow("jump to nothing") << 45 << 2 << "" << 0 << kBadPage;
}

void TestListPager::steps()
{
    QFETCH(int, total);
    QFETCH(int, from);
    QFETCH(QString, step);
    QFETCH(int, to);
    QFETCH(QString, warning);
    ScriptedAlerts alerts;
    ListPager pager;
    pager.setPageSize(20);
    pager.setTotal(total);
    pager.setPageIndex(from);
    QSignalSpy chosen(&pager, &ListPager::pageChosen);
    if (step == QLatin1String("<<"))
        pager.lastTenPage();
    else if (step == QLatin1String("<"))
        pager.lastPage();
    else if (step == QLatin1String(">"))
        pager.nextPage();
    else if (step == QLatin1String(">>"))
        pager.nextTenPage();
    else {
        pager.pageIndexEdit()->setText(step);
        pager.jumpPage();
    }
    if (to > 0) {
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().first().toInt(), to);
        // The page shows with its reply's rows, not before.
        QCOMPARE(pager.pageIndex(), from);
        QCOMPARE(pager.askPage(), to);
        pager.setTotal(total);
        QCOMPARE(pager.pageIndex(), to);
        QCOMPARE(pager.pageIndexEdit()->text(), QString::number(to));
        QVERIFY(alerts.shown.isEmpty());
    } else {
        QCOMPARE(warningOf(alerts.waitForBox(0)), warning);
        QVERIFY(chosen.isEmpty());
        QCOMPARE(pager.pageIndex(), from);
        // The box names the page on show, not the page refused.
        QCOMPARE(pager.pageIndexEdit()->text(), QString::number(from));
    }
}

void TestListPager::emptyListRefusesEveryStepButBackTen()
{
    ScriptedAlerts alerts;
    ListPager pager;
    pager.setTotal(0);
    QCOMPARE(pager.pageCount(), 0);
    QSignalSpy chosen(&pager, &ListPager::pageChosen);
    pager.lastPage();
    pager.nextPage();
    pager.nextTenPage();
    pager.pageIndexEdit()->setText(QStringLiteral("1"));
    pager.jumpPage();
    QVERIFY(alerts.waitForBox(3));
    QCOMPARE(warningOf(alerts.shown.at(0)), kFirst);
    QCOMPARE(warningOf(alerts.shown.at(1)), kLast);
    QCOMPARE(warningOf(alerts.shown.at(2)), kNoTen);
    QCOMPARE(warningOf(alerts.shown.at(3)), kBadPage);
    QVERIFY(chosen.isEmpty());
    // Back ten reloads the first page, as a refresh would.
    pager.lastTenPage();
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(pager.pageIndex(), 1);
}

void TestListPager::failedTurnKeepsThePage()
{
    ListPager pager;
    pager.setPageSize(20);
    pager.setTotal(100);
    QSignalSpy chosen(&pager, &ListPager::pageChosen);
    const QString description = pager.description()->text();
    pager.nextPage();
    QCOMPARE(pager.askPage(), 2);
    // Its reply failed: no total came. A new size counts the pages again but
    // shows no other page.
    pager.setPageSize(10);
    QCOMPARE(pager.pageIndex(), 1);
    QCOMPARE(pager.pageIndexEdit()->text(), QStringLiteral("1"));
    pager.setPageSize(20);
    QCOMPARE(pager.description()->text(), description);
    // The next turn starts again from the page on show; a reload asks for
    // the page on show, not for the one that failed.
    pager.nextPage();
    QCOMPARE(chosen.size(), 2);
    QCOMPARE(chosen.last().first().toInt(), 2);
    QCOMPARE(pager.askPage(), 2);
    QCOMPARE(pager.askPage(), 1);
    pager.lastTenPage();
    QCOMPARE(pager.askPage(), 1);
    pager.setTotal(100);
    QCOMPARE(pager.pageIndex(), 1);
    pager.pageIndexEdit()->setText(QStringLiteral("4"));
    pager.jumpPage();
    QCOMPARE(pager.askPage(), 4);
    // Until its reply has come the box names the page on show: a failed
    // reply leaves no typed page beside the rows of page 1.
    QCOMPARE(pager.pageIndexEdit()->text(), QStringLiteral("1"));
    pager.setTotal(100);
    QCOMPARE(pager.pageIndex(), 4);
    // A new search's first page is shown with its reply.
    pager.setNextPage(1);
    QCOMPARE(pager.pageIndex(), 4);
    QCOMPARE(pager.askPage(), 1);
    pager.setTotal(30);
    QCOMPARE(pager.pageIndex(), 1);
    QCOMPARE(pager.description()->text(), QStringLiteral(" 条，共2页，共计30条，当前第 "));
}

void TestListPager::describesTotalAndPageSize()
{
    ListPager pager;
    pager.setPageSize(0);   // never below one a page
    QCOMPARE(pager.pageSize(), 1);
    pager.setPageSize(20);
    pager.setTotal(41);
    QCOMPARE(pager.pageCount(), 3);
    QCOMPARE(pager.description()->text(), QStringLiteral(" 条，共3页，共计41条，当前第 "));
    QCOMPARE(pager.pageSizeEdit()->text(), QStringLiteral("20"));
    pager.setPageIndex(3);
    QCOMPARE(pager.pageIndexEdit()->text(), QStringLiteral("3"));
    pager.setTotal(40);
    QCOMPARE(pager.pageCount(), 2);
    QLabel *sums = pager.addMiddleLabel(QStringLiteral("label_des"));
    QCOMPARE(pager.addMiddleLabel(QStringLiteral("other")), sums);
    QCOMPARE(pager.findChild<QLabel *>(QStringLiteral("label_des")), sums);
}

// "共-107374181页" stood for a total near what an int holds: the count
// overflowed on its way up.
void TestListPager::countsTotalsPastAnInt_data()
{
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("size");
    QTest::addColumn<qint64>("pages");
    QTest::newRow("near the int limit") << qint64(2147483600) << 20 << qint64(107374180);
    QTest::newRow("the int limit") << qint64(2147483647) << 20 << qint64(107374183);
    QTest::newRow("the int limit, one a page") << qint64(2147483647) << 1 << qint64(2147483647);
    QTest::newRow("past an int") << qint64(5000000001) << 20 << qint64(250000001);
}

void TestListPager::countsTotalsPastAnInt()
{
    QFETCH(qint64, total);
    QFETCH(int, size);
    QFETCH(qint64, pages);
    ScriptedAlerts alerts;
    ListPager pager;
    pager.setPageSize(size);
    pager.setTotal(total);
    QCOMPARE(pager.totalCount(), total);
    QCOMPARE(pager.pageCount(), pages);
    QCOMPARE(pager.description()->text(),
             QStringLiteral(" 条，共%1页，共计%2条，当前第 ").arg(pages).arg(total));
    // The far pages are there to step to.
    QSignalSpy chosen(&pager, &ListPager::pageChosen);
    pager.nextTenPage();
    QCOMPARE(chosen.size(), 1);
    QVERIFY(alerts.shown.isEmpty());
}

void TestListPager::staysGreyUnderAWhiteHost()
{
    // The workbench hosts app pages under a style sheet that gives every
    // widget a white background; the bar's labels must not show it.
    QWidget host;
    host.setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    auto *pager = new ListPager(&host);
    pager->setTotal(100);
    host.resize(900, 60);
    pager->setGeometry(0, 0, 900, 50);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    const QImage image = pager->grab().toImage();
    const QList<QLabel *> labels = pager->findChildren<QLabel *>();
    QVERIFY(!labels.isEmpty());
    for (QLabel *label : labels) {
        if (!label->isVisible() || label->width() < 4)
            continue;
        // A corner of the label shows the bar's grey, not white.
        const QPoint corner = label->mapTo(pager, QPoint(1, 1));
        QCOMPARE(QColor(image.pixel(corner)).name(), QColor(245, 245, 245).name());
    }
}

// The bar's 13px reaches its boxes and 跳转 as well as its labels.
void TestListPager::barFontReachesEveryPart()
{
    QWidget host;
    auto *pager = new ListPager(&host);
    pager->setTotal(100);
    host.resize(900, 60);
    pager->setGeometry(0, 0, 900, 50);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    const QStringList faults = panelFontFaults(pager, 13);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void TestListPager::partsKeepTheirEnds_data()
{
    // A sums label's place: -2 none, -1 centred between the jump and the
    // steps, else that many pixels after the jump.
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("width");
    QTest::newRow("plain bar") << -2 << 900;
    QTest::newRow("plain bar, wide") << -2 << 1600;
    QTest::newRow("sums in the middle") << -1 << 1200;
    QTest::newRow("sums after the jump") << 10 << 1200;
    QTest::newRow("sums after the jump, wide") << 10 << 1800;
}

void TestListPager::partsKeepTheirEnds()
{
    QFETCH(int, place);
    QFETCH(int, width);
    QWidget host;
    auto *pager = new ListPager(&host);
    QLabel *sums = place >= -1 ? pager->addMiddleLabel(QStringLiteral("label_des"), place) : nullptr;
    if (sums)
        sums->setText(QStringLiteral("通话时长：12 通话费：3.50"));
    pager->setTotal(1000);
    host.resize(width, 60);
    pager->setGeometry(0, 0, width, 50);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto *jump = pager->findChild<QPushButton *>(QStringLiteral("jumpBtn"));
    QVERIFY(jump->width() >= 65 && jump->width() <= 70);
    // The sentence and its jump stay at the left whatever the width.
    QVERIFY(pager->pageSizeEdit()->x() < pager->description()->x());
    QVERIFY(pager->description()->geometry().right() < pager->pageIndexEdit()->x());
    QVERIFY(pager->pageIndexEdit()->geometry().right() < jump->x());
    QVERIFY(jump->x() < 600);
    QCOMPARE(pager->pageSizeEdit()->width(), 35);
    QCOMPARE(pager->pageIndexEdit()->width(), 35);
    // The four steps join into one strip 50 px from the right end.
    QStringList steps{"lastTenPushButton", "lastPage", "nextPage", "nextTenPushButton"};
    int x = -1;
    for (const QString &name : steps) {
        auto *step = pager->findChild<QPushButton *>(name);
        if (x >= 0)
            QCOMPARE(step->x(), x);
        x = step->geometry().right() + 1;
    }
    QCOMPARE(x, width - 50);
    if (!sums)
        return;
    if (place >= 0) {
        QCOMPARE(sums->x(), jump->geometry().right() + 1 + place);
    } else {
        // As far from the jump as from the steps.
        const int before = sums->x() - (jump->geometry().right() + 1);
        const int after = pager->findChild<QPushButton *>(steps.first())->x() - (sums->geometry().right() + 1);
        QVERIFY2(qAbs(before - after) <= 2, qPrintable(QStringLiteral("%1 / %2").arg(before).arg(after)));
    }
}

QTEST_MAIN(TestListPager)
#include "tst_listpager.moc"

// 跳转 takes no keyboard focus: a page typed and Return is the keyboard's
// jump, refused pages warned of as a click's are.
void TestListPager::returnInThePageBoxJumps()
{
    ScriptedAlerts alerts;
    QWidget host;
    auto *pager = new ListPager(&host);
    pager->setPageSize(20);
    pager->setTotal(45);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QSignalSpy chosen(pager, &ListPager::pageChosen);
    pager->pageIndexEdit()->setFocus();
    pager->pageIndexEdit()->setText(QStringLiteral("3"));
    QTest::keyClick(pager->pageIndexEdit(), Qt::Key_Return);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first().first().toInt(), 3);
    pager->pageIndexEdit()->setText(QStringLiteral("9"));
    QTest::keyClick(pager->pageIndexEdit(), Qt::Key_Enter);
    QCOMPARE(warningOf(alerts.waitForBox(0)), kBadPage);
    QCOMPARE(chosen.size(), 1);
}
