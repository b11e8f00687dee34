// The financial products' pages keep their parts where a user expects them
// at any size: the tool bar's buttons at their ends, both halves of every
// editor row on one line and equally wide, the submit button outside the
// scrolled column, and the photos tab's bar under its pictures.

#include "../estate/EstateFixture.h"

#include "microsite/MicroSiteApp.h"
#include "microsite/finance/AddFinancialProductWidget.h"
#include "microsite/finance/FinancialCommonProblemWidget.h"
#include "microsite/finance/FinancialPhotosWidget.h"
#include "microsite/finance/FinancialProductDetailWidget.h"
#include "microsite/finance/FinancialProductListItemView.h"
#include "microsite/finance/FinancialProductListWidget.h"
#include "microsite/finance/FinancialProductSetWidget.h"
#include "microsite/finance/FinancialProductStackWidget.h"
#include "widgets/controls/OmitLabel.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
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
    void listBarsKeepTheirHeight_data();
    void listBarsKeepTheirHeight();
    void cardKeepsItsHeight_data();
    void cardKeepsItsHeight();
    void editorRowsKeepTwoHalves_data();
    void editorRowsKeepTwoHalves();
    void editorSubmitStaysBelowTheColumn_data();
    void editorSubmitStaysBelowTheColumn();
    void detailSharesItsWidth_data();
    void detailSharesItsWidth();
    void photoTilesStayInTwoColumns_data();
    void photoTilesStayInTwoColumns();
    void emptyTabsShowWhatTheyShow();
    void questionFormsKeepTheirRows_data();
    void questionFormsKeepTheirRows();
    void settingsButtonsStayBelowTheChips_data();
    void settingsButtonsStayBelowTheChips();
    void chipRowSpacersAsTheForm_data();
    void chipRowSpacersAsTheForm();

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

void TestMicroSiteFinanceForms::listBarsKeepTheirHeight_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("form's own size") << QSize(900, 668);
    QTest::newRow("short") << QSize(900, 300);
    QTest::newRow("wide and tall") << QSize(1500, 880);
}

// Only the card list gives up or takes height: the search bar and the
// paging bar stay 60 high, the filters stay at the left.
void TestMicroSiteFinanceForms::listBarsKeepTheirHeight()
{
    QFETCH(QSize, size);
    FinancialProductListWidget page;
    showAt(page, size);
    auto *search = child(&page, "widget_2");
    auto *list = child(&page, "listWidget");
    auto *pager = child(&page, "pageWidget");
    QVERIFY(search && list && pager);
    QCOMPARE(placeIn(&page, search), QRect(10, 0, size.width() - 20, 60));
    QCOMPARE(placeIn(&page, pager), QRect(10, size.height() - 10 - 60, size.width() - 20, 60));
    QCOMPARE(placeIn(&page, list), QRect(10, 60, size.width() - 20, size.height() - 130));
    QCOMPARE(placeIn(search, child(&page, "comboBox_loanType")).x(), 0);
    QVERIFY(child(&page, "searchButton")->width() <= 100);
    QVERIFY(child(&page, "lineEdit_name")->width() <= 180);
}

void TestMicroSiteFinanceForms::cardKeepsItsHeight_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("repeat");
    QTest::newRow("short texts") << 995 << 1;
    QTest::newRow("long texts") << 995 << 200;
    QTest::newRow("long texts, narrow card") << 700 << 200;
    QTest::newRow("long texts, wide card") << 1500 << 200;
}

// However long the texts, a card stays 160 high: its two lines are cut at
// the right inside the text column, and the figure columns stay at most
// 180 wide at the right end.
void TestMicroSiteFinanceForms::cardKeepsItsHeight()
{
    QFETCH(int, width);
    QFETCH(int, repeat);
    FinancialProductListItemView card(nullptr, false);
    card.setFinancialData(QString(), QStringLiteral("安居房抵贷"), QStringLiteral("房抵"), QStringLiteral("500"),
                          QStringLiteral("36").repeated(repeat), QStringLiteral("描述很长").repeated(repeat),
                          QStringLiteral("0.5"), QStringLiteral("1%"));
    showAt(card, QSize(width, 160));
    QCOMPARE(card.height(), 160);
    auto *column = child(&card, "widget_2");
    QVERIFY(column);
    for (const char *line : {"middleLabel", "bottomLabel"}) {
        const QRect at = placeIn(column, child(&card, line));
        QVERIFY2(at.right() < column->width() && at.height() < 60, line);
    }
    const QRect rate = placeIn(&card, child(&card, "widget_price"));
    const QRect sale = placeIn(&card, child(&card, "widget_sale"));
    QVERIFY(rate.width() <= 180 && sale.width() <= 180);
    QCOMPARE(sale.right() + 1, width - 5);
    QVERIFY(placeIn(&card, column).right() < rate.left());
    QCOMPARE(placeIn(&card, child(&card, "widget_7")).width(), 160);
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

void TestMicroSiteFinanceForms::detailSharesItsWidth_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("form's own size") << QSize(887, 668);
    QTest::newRow("wide") << QSize(1500, 668);
    QTest::newRow("short") << QSize(1000, 420);
}

// The product and the tabs share the width 525 : 325 at any size; the
// figure grid's two columns stay equally wide whatever a value's length
// (a long one is cut), and the step buttons stay at the foot at the right.
void TestMicroSiteFinanceForms::detailSharesItsWidth()
{
    QFETCH(QSize, size);
    FinancialProductDetailWidget page;
    auto *longValue = child<OmitLabel>(&page, "label_content_1");
    QVERIFY(longValue);
    longValue->setOmitText(QStringLiteral("最高可贷：") + QStringLiteral("9").repeated(400), QString());
    showAt(page, size);
    auto *area = child<QScrollArea>(&page, "scrollArea");
    auto *right = child(&page, "widget_right");
    QVERIFY(area && right);
    QVERIFY(qAbs(area->width() - size.width() * 525 / 850) <= 1);
    QCOMPARE(area->width() + right->width(), size.width());
    QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
    const QRect first = placeIn(&page, longValue);
    const QRect second = placeIn(&page, child(&page, "label_content_2"));
    QVERIFY(qAbs(first.width() - second.width()) <= 1);
    QVERIFY(first.right() < second.left());
    auto *steps = child(&page, "widget_7");
    QCOMPARE(steps->height(), 45);
    QCOMPARE(placeIn(steps, child(&page, "nextPushButton")).right() + 1, steps->width() - 5);
    QCOMPARE(child(&page, "navWidget")->height(), 40);
    QCOMPARE(placeIn(&page, child(&page, "navWidget")).left(), area->width() + 10);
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
        list.append({RecordId::stored(i + 1), QString()});
    page.setPhotoData(RecordId::stored(7), list);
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
    photos.setPhotoData(RecordId::stored(7), {});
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

void TestMicroSiteFinanceForms::questionFormsKeepTheirRows_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("pop-up size") << QSize(600, 450);
    QTest::newRow("tall and wide") << QSize(1100, 900);
}

// The question row stays 40 high and the answer row 150 whatever the size
// (a long answer scrolls inside its box); the list's add bar keeps 45.
void TestMicroSiteFinanceForms::questionFormsKeepTheirRows()
{
    QFETCH(QSize, size);
    FinancialCommomProblemAddWidget add(RecordId::stored(7));
    auto *answer = child<QTextEdit>(&add, "textEdit_answer");
    QVERIFY(answer);
    answer->setPlainText(QStringLiteral("很长的回答\n").repeated(80));
    showAt(add, size);
    QCOMPARE(child(&add, "widget_1")->height(), 40);
    QCOMPARE(child(&add, "widget_14")->height(), 150);
    QCOMPARE(child(&add, "label_1")->width(), 90);
    QVERIFY(answer->verticalScrollBar()->maximum() > 0);
    auto *submit = child(&add, "submitButton");
    QVERIFY(submit->width() <= 210 && submit->height() == 40);
    QVERIFY(placeIn(&add, submit).top() > placeIn(&add, child(&add, "widget_14")).bottom());

    FinancialCommonProblemWidget list;
    showAt(list, size);
    const QRect bar = placeIn(&list, child(&list, "widget_2"));
    QCOMPARE(bar, QRect(0, size.height() - 45, size.width(), 45));
    QCOMPARE(placeIn(&list, child(&list, "line_3")), QRect(0, bar.top() - 1, size.width(), 1));
    QCOMPARE(placeIn(&list, child(&list, "listView")), QRect(0, 0, size.width(), bar.top() - 1));
}

void TestMicroSiteFinanceForms::chipRowSpacersAsTheForm_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("width");
    QTest::newRow("repayment ways") << "horizontalLayout_17" << 723;
    QTest::newRow("loan types") << "horizontalLayout_19" << 761;
}

// The spacer after each row of chips asks for the width the form gives it.
void TestMicroSiteFinanceForms::chipRowSpacersAsTheForm()
{
    QFETCH(QString, row);
    QFETCH(int, width);
    FinancialProductSetWidget page;
    auto *layout = page.findChild<QHBoxLayout *>(row);
    QVERIFY(layout);
    QSpacerItem *spacer = nullptr;
    for (int i = 0; i < layout->count() && !spacer; ++i)
        spacer = layout->itemAt(i)->spacerItem();
    QVERIFY(spacer);
    QCOMPARE(spacer->sizeHint(), QSize(width, 20));
}

void TestMicroSiteFinanceForms::settingsButtonsStayBelowTheChips_data()
{
    QTest::addColumn<int>("chips");
    QTest::addColumn<QSize>("size");
    QTest::newRow("as stored") << 0 << QSize(700, 650);
    QTest::newRow("many chips") << 60 << QSize(700, 650);
    QTest::newRow("many chips, wide") << 60 << QSize(1200, 500);
}

// However many chips the rows hold, "取消" and "应用" stay in the bar under
// the scrolled rows, 15 pixels in from the right and 20 apart; with few
// chips the rows stay at the top, each caption column at least 50 high.
void TestMicroSiteFinanceForms::settingsButtonsStayBelowTheChips()
{
    QFETCH(int, chips);
    QFETCH(QSize, size);
    FinancialProductSetWidget page;
    QTRY_VERIFY(!page.loanTypes().isEmpty());
    for (int i = 0; i < chips; ++i)
        QVERIFY(page.addEntry(1 + i % 2, QStringLiteral("选项%1").arg(i)));
    showAt(page, size);
    auto *area = child<QScrollArea>(&page, "scrollArea");
    auto *bar = child(&page, "widget_37");
    auto *cancel = child(&page, "pushButton_cancle");
    auto *apply = child(&page, "pushButton_sure");
    QVERIFY(area && bar && cancel && apply);
    QVERIFY(!area->isAncestorOf(bar));
    const QRect barAt = placeIn(&page, bar);
    QCOMPARE(barAt.height(), 60);
    QCOMPARE(barAt.bottom() + 1, size.height());
    QCOMPARE(placeIn(bar, apply).right() + 1, bar->width() - 15);
    QCOMPARE(placeIn(bar, apply).left() - placeIn(bar, cancel).right() - 1, 20);
    QVERIFY(cancel->isVisible() && apply->isVisible());
    for (const char *column : {"widget_21", "widget_24"}) {
        QVERIFY(child(&page, column)->height() >= 50);
        QCOMPARE(child(&page, column)->width(), 80);
    }
    if (chips == 0) {
        // The rows start at the top of the area, the line between them, and
        // the spacer under the second keeps a share of the height.
        auto *content = child(&page, "scrollAreaWidgetContents");
        const QRect first = placeIn(content, child(&page, "widget_19"));
        const QRect line = placeIn(content, child(&page, "line_8"));
        const QRect second = placeIn(content, child(&page, "widget_22"));
        QCOMPARE(first.top(), 0);
        QCOMPARE(line.top(), first.bottom() + 1 + 5);
        QCOMPARE(line.height(), 1);
        QCOMPARE(second.top(), line.bottom() + 1 + 5);
        QVERIFY(second.bottom() < content->height() - 20 - 40);
    } else {
        QVERIFY(area->verticalScrollBar()->maximum() > 0);
    }
}

QTEST_MAIN(TestMicroSiteFinanceForms)
#include "tst_micrositefinanceforms.moc"
