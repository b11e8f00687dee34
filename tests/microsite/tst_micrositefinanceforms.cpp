// The financial products' pages keep their parts where a user expects them
// at any size: the tool bar's buttons at their ends, both halves of every
// editor row on one line and equally wide, the submit button outside the
// scrolled column, and the photos tab's bar under its pictures.

#include "../estate/EstateFixture.h"

#include "microsite/MicroSiteApp.h"
#include "microsite/finance/AddFinancialProductWidget.h"
#include "microsite/finance/FinancialCommonProblemWidget.h"
#include "microsite/finance/FinancialPhotosWidget.h"
#include "microsite/finance/FinancialProductStackWidget.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

class TestMicroSiteFinanceForms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { fixture.reset(); }
    void toolBarKeepsItsEnds_data();
    void toolBarKeepsItsEnds();
    void editorRowsKeepTwoHalves_data();
    void editorRowsKeepTwoHalves();
    void editorSubmitStaysBelowTheColumn_data();
    void editorSubmitStaysBelowTheColumn();
    void photoTilesStayInTwoColumns_data();
    void photoTilesStayInTwoColumns();
    void emptyTabsShowWhatTheyShow();

private:
    std::unique_ptr<EstateFixture> fixture;
};

namespace {

QRect placeIn(const QWidget *top, const QWidget *w)
{
    return QRect(w->mapTo(top, QPoint(0, 0)), w->size());
}

template<typename T = QWidget>
T *child(const QWidget *page, const char *name)
{
    T *found = page->findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning("no %s", name);
    return found;
}

void showAt(QWidget &page, const QSize &size)
{
    page.resize(size);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTRY_COMPARE(page.size(), size);
    QCoreApplication::processEvents();
}

// Every field row of the editor with its two halves and the inputs inside.
struct EditorRow
{
    const char *row, *left, *right;
};
const EditorRow kEditorRows[] = {
    {"widget_1", "widget_2", "widget_66"},  {"widget_19", "widget_15", "widget_26"},
    {"widget_20", "widget_17", "widget_30"}, {"widget_21", "widget_22", "widget_34"},
    {"widget_24", "widget_25", "widget_36"}, {"widget_8", "widget_61", "widget_62"},
    {"firstLinkPeopleWidget", "widget_58", "widget_59"},
};

} // namespace

void TestMicroSiteFinanceForms::initTestCase()
{
    fixture = std::make_unique<EstateFixture>();
    QVERIFY(fixture->start());
    registerMicroSiteApp();
    fixture->setUser(fixture->demoPhone(), true, {});
}

void TestMicroSiteFinanceForms::toolBarKeepsItsEnds_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("form's own size") << QSize(953, 684);
    QTest::newRow("narrow") << QSize(720, 500);
    QTest::newRow("wide screen") << QSize(1580, 860);
}

// The widened bar gives its width to the gap between the groups: settings
// and add stay at the left, refresh 10 pixels in from the right.
void TestMicroSiteFinanceForms::toolBarKeepsItsEnds()
{
    QFETCH(QSize, size);
    FinancialProductStackWidget page;
    showAt(page, size);
    auto *bar = child(&page, "navWidget");
    auto *set = child<QPushButton>(&page, "pushButton_set");
    auto *add = child<QPushButton>(&page, "pushButton_add");
    auto *refresh = child<QToolButton>(&page, "pushButton_refresh");
    QVERIFY(bar && set && add && refresh);
    QVERIFY(set->isVisible() && add->isVisible() && refresh->isVisible());

    QCOMPARE(placeIn(&page, bar).width(), size.width());
    QVERIFY(bar->height() >= 44);
    QCOMPARE(placeIn(bar, set).x(), 10);
    QVERIFY(set->width() <= 70);
    QVERIFY(placeIn(bar, add).x() >= placeIn(bar, set).right());
    QVERIFY(placeIn(bar, add).right() < 160);
    QVERIFY(refresh->width() <= 40 && refresh->width() > 0);
    QCOMPARE(placeIn(bar, refresh).right() + 1, size.width() - 10);
    // The list page sits under the bar and takes the rest of the height.
    auto *stack = child(&page, "stackedWidget");
    QCOMPARE(placeIn(&page, stack).top(), bar->height());
    QCOMPARE(placeIn(&page, stack).bottom() + 1, size.height());
}

void TestMicroSiteFinanceForms::editorRowsKeepTwoHalves_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("pop-up size") << QSize(750, 650);
    QTest::newRow("wide") << QSize(1300, 650);
    QTest::newRow("tall") << QSize(750, 1400);
}

// Both halves of every row stand on one line and share its width equally,
// and the halves of all seven rows line up under each other (the contact
// row's add button takes the other rows' right margin).
void TestMicroSiteFinanceForms::editorRowsKeepTwoHalves()
{
    QFETCH(QSize, size);
    AddFinancialProductWidget page;
    showAt(page, size);
    auto *content = child(&page, "scrollAreaWidgetContents");
    QVERIFY(content);
    QRect firstLeft, firstRight;
    for (const EditorRow &r : kEditorRows) {
        auto *row = child(&page, r.row);
        auto *left = child(&page, r.left);
        auto *right = child(&page, r.right);
        QVERIFY(row && left && right);
        QVERIFY2(row->height() >= 35 && row->height() <= 40, r.row);
        const QRect l = placeIn(content, left), rr = placeIn(content, right);
        QVERIFY2(l.top() == rr.top() && l.height() == rr.height(), r.row);
        QVERIFY2(rr.left() >= l.right(), r.row);
        QVERIFY2(qAbs(l.width() - rr.width()) <= 1, r.row);
        if (firstLeft.isNull()) {
            firstLeft = l;
            firstRight = rr;
        }
        QCOMPARE(l.left(), firstLeft.left());
        QCOMPARE(l.width(), firstLeft.width());
        QCOMPARE(rr.left(), firstRight.left());
    }
    QVERIFY(firstRight.right() < content->width() - 20);
    // Captions keep 90 pixels and units their widths however wide the rows are.
    for (const char *name : {"label_1", "label_34", "label_11", "label_30", "label_31", "label_46"})
        QCOMPARE(child(&page, name)->width(), 90);
    const struct {
        const char *name;
        int width;
    } units[] = {{"label_12", 40}, {"label_14", 40}, {"label_22", 25}, {"label_26", 25}};
    for (const auto &u : units)
        QCOMPARE(child(&page, u.name)->width(), u.width);
    for (const char *name : {"widget_advantage", "widget_qualification", "widget_material"})
        QCOMPARE(child(&page, name)->height(), 80);
    // The figures are typed into the framed boxes, beside their units.
    const QRect box = placeIn(content, child(&page, "widget_16"));
    const QRect amount = placeIn(content, child(&page, "lineEdit_maxLoanMoney"));
    QVERIFY(box.contains(amount.adjusted(-1, -1, 1, 1)));
    QVERIFY(placeIn(content, child(&page, "label_12")).left() >= amount.right());
}

void TestMicroSiteFinanceForms::editorSubmitStaysBelowTheColumn_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("short") << QSize(750, 420) << true;
    QTest::newRow("very short") << QSize(600, 200) << true;
    QTest::newRow("tall") << QSize(900, 1400) << false;
}

// Only the column scrolls: the submit bar keeps its 40 pixels and the gap
// of 10 below it, and the button stays centred and at most 210 wide.
void TestMicroSiteFinanceForms::editorSubmitStaysBelowTheColumn()
{
    QFETCH(QSize, size);
    QFETCH(bool, scrolls);
    AddFinancialProductWidget page;
    showAt(page, size);
    auto *area = child<QScrollArea>(&page, "scrollArea");
    auto *submit = child<QPushButton>(&page, "submitButton");
    auto *bar = child(&page, "widget_53");
    QVERIFY(area && submit && bar);
    QVERIFY(!area->isAncestorOf(submit));
    const QRect barAt = placeIn(&page, bar);
    QCOMPARE(barAt.height(), 40);
    QCOMPARE(barAt.bottom() + 1, size.height() - 10);
    QVERIFY(placeIn(&page, area).bottom() < barAt.top());
    QCOMPARE(area->verticalScrollBar()->maximum() > 0, scrolls);
    QVERIFY(submit->width() <= 210 && submit->height() == 40);
    QVERIFY(qAbs(placeIn(bar, submit).center().x() - bar->width() / 2) <= 1);

    // Scrolled to its end, the column moves and the bar does not: the last
    // section shows whole above it.
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    QCOMPARE(placeIn(&page, bar), barAt);
    const QRect last = placeIn(area->viewport(), child(&page, "widget_material"));
    QVERIFY(last.top() >= 0 && last.bottom() < area->viewport()->height());
}

void TestMicroSiteFinanceForms::photoTilesStayInTwoColumns_data()
{
    QTest::addColumn<int>("photos");
    QTest::addColumn<int>("width");
    QTest::newRow("one, narrow") << 1 << 399;
    QTest::newRow("three") << 3 << 700;
    QTest::newRow("twelve, past the form's ten cells") << 12 << 700;
    QTest::newRow("twelve, wide") << 12 << 1500;
}

// Two tiles a row at any width; however many pictures, the add bar stays
// under them at the foot of the tab, its button at the left.
void TestMicroSiteFinanceForms::photoTilesStayInTwoColumns()
{
    QFETCH(int, photos);
    QFETCH(int, width);
    FinancialPhotosWidget page;
    QList<FinancialDetail_Model::PhotoData> list;
    for (int i = 0; i < photos; ++i)
        list.append({i + 1, QString()});
    page.setPhotoData(7, list);
    showAt(page, QSize(width, 631));
    QSet<int> columns, rows;
    auto *area = child(&page, "widget_1");
    auto *bar = child(&page, "widget_2");
    auto *rule = child(&page, "line_3");
    QVERIFY(area && bar && rule);
    for (FinancialPhotosItemView *tile : page.tiles()) {
        columns.insert(placeIn(area, tile).x());
        rows.insert(placeIn(area, tile).y());
    }
    QCOMPARE(columns.size(), qMin(photos, 2));
    QCOMPARE(rows.size(), (photos + 1) / 2);
    const QRect barAt = placeIn(&page, bar);
    QCOMPARE(barAt.height(), 45);
    QCOMPARE(barAt.bottom() + 1, 631);
    QCOMPARE(placeIn(&page, rule), QRect(0, barAt.top() - 1, page.width(), 1));
    QCOMPARE(placeIn(bar, child(&page, "toolButton_add")).x(), 10);
}

// An empty photos tab is plain white over its bar; a question list shown
// without questions has the list's empty-state picture.
void TestMicroSiteFinanceForms::emptyTabsShowWhatTheyShow()
{
    FinancialPhotosWidget photos;
    photos.setPhotoData(7, {});
    showAt(photos, QSize(399, 631));
    for (const QLabel *label : photos.findChildren<QLabel *>())
        QVERIFY2(!label->isVisible(), qPrintable(label->objectName()));
    QVERIFY(child(&photos, "toolButton_add")->isVisible());

    FinancialCommonProblemWidget questions;
    questions.showListView();
    showAt(questions, QSize(413, 640));
    auto *empty = child(&questions, "label_nodata");
    QVERIFY(empty && empty->isVisible());
}

QTEST_MAIN(TestMicroSiteFinanceForms)
#include "tst_micrositefinanceforms.moc"
