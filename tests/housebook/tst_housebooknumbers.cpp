// Every number field of the house book's forms says what it refuses and keeps its
// text; on the X server a click on the next field after a refusal puts the
// caret there (the kit of tests/support/NumberFields.h).
#include "TestIds.h"
#include "../estate/FamilyNumbersTest.h"

#include "housebook/detail/HouseBookDescribeEvaluateWidget.h"
#include "housebook/HouseBookBaseSetWidget.h"
#include "housebook/HouseBookHistoryWidget.h"
#include "housebook/HouseBookHighSeperateSetWidget.h"
#include "housebook/roles/HighSeperateReportReviewWidget.h"
#include "housebook/roles/HouseSeperate_EditKeyMessageWidget.h"
#include "widgets/listing/HouseNoticeSetWidget.h"
#include "housebook/forms/AddRentHouseToBookWidget.h"
#include "housebook/forms/AddSaleHouseToBookWidget.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

class TestHouseBookNumbers : public FamilyNumbersTest
{
    Q_OBJECT

protected:
    void addForms() override;

private slots:
    // The texts whose limit the server keeps.
    void textsKeepTheirLimits_data();
    void textsKeepTheirLimits();
};

namespace {

// The new-listing alert settings of sales (1).
class SaleNoticeSettings : public HouseNoticeSetWidget
{
public:
    explicit SaleNoticeSettings(QWidget *parent)
        : HouseNoticeSetWidget(1, parent)
    {
    }
};

template <typename Form>
void withArea(Form *form)
{
    form->template findChild<QLineEdit *>(QStringLiteral("builtupareaLineEdit"))->setText(QStringLiteral("90"));
}

// The review of a report on a listing's role record.
class ReportReview : public HighSeperateReportReviewWidget
{
public:
    explicit ReportReview(QWidget *parent)
        : HighSeperateReportReviewWidget(idOf(1), parent)
    {
    }
};

// Ticked once the stored rules came: their reply sets the boxes again.
void tickEveryKind(HouseBookHighSeperateSetWidget *page)
{
    auto *apply = page->findChild<QPushButton *>(QStringLiteral("pushButton_sure"));
    QVERIFY(QTest::qWaitFor([apply] { return apply->isEnabled(); }, 30000));
    for (QCheckBox *box : page->findChildren<QCheckBox *>())
        box->setChecked(true);
}

} // namespace

void TestHouseBookNumbers::addForms()
{
    using numberfields::pageForm;
    // The price boxes ask for the area first ("请先填写面积！"), as a user gives it.
    QTest::newRow("sale listing") << pageForm<AddSaleHouseToBookWidget>("出售房源", 8, withArea<AddSaleHouseToBookWidget>);
    QTest::newRow("rent listing") << pageForm<AddRentHouseToBookWidget>("出租房源", 7, withArea<AddRentHouseToBookWidget>);
    QTest::newRow("new-listing alerts") << pageForm<SaleNoticeSettings>("新房源提醒", 6);
    // The four rules and, each kind ticked, its least count of photos.
    QTest::newRow("team rules") << pageForm<HouseBookHighSeperateSetWidget>("团队协作设置", 10,
                                                                         tickEveryKind);
    QTest::newRow("history") << pageForm<HouseBookHistoryWidget>("浏览记录", 2);
    QTest::newRow("rows a page") << pageForm<HouseBookBaseSetWidget>("基本设置", 1);
    // The days given for the rework.
    QTest::newRow("report review") << pageForm<ReportReview>("举报审核", 1, [](ReportReview *page) {
        page->findChild<QRadioButton *>(QStringLiteral("radioButton_review_fanGong"))->click();
    });
}

void TestHouseBookNumbers::textsKeepTheirLimits_data()
{
    using numberfields::pageForm;
    QTest::addColumn<numberfields::TextLimit>("text");
    QTest::newRow("listing comment") << numberfields::TextLimit{pageForm<HouseBookDescribeEvaluateWidget>("房源评价", 0), "textEdit", 500, "评价内容"};
}

void TestHouseBookNumbers::textsKeepTheirLimits()
{
    QFETCH(numberfields::TextLimit, text);
    numberfields::holdText(text);
}

QTEST_MAIN(TestHouseBookNumbers)
#include "tst_housebooknumbers.moc"
