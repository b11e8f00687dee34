/*
 * Gives records to a NewHouseProductHuTypeDetailWidget through setData and reads back its title,
 * lines, tags and floor plan. It covers a full record, an empty one, and a second record on the
 * same widget, where nothing of the first may remain.
 */
#include "TestSupport.h"

#include "widgets/media/ImageShowLabel.h"
#include "widgets/media/NewHouseProductHuTypeDetailWidget.h"

#include <QtTest>

// The house-type detail shows a record's texts escaped, in their lines.
class TestHuTypeDetail : public QObject
{
    Q_OBJECT

private slots:
    void showsTheRecord();
    void missingKeysShowEmpty();
    void anotherRecordShowsNothingOfTheLast();
};

void TestHuTypeDetail::showsTheRecord()
{
    TempAppRoot root;
    NewHouseProductHuTypeDetailWidget detail;
    detail.setData(QVariantMap{{"nhname", "翠湖"},
                               {"title", "3室<2>厅"},
                               {"chaoxiang", "南北"},
                               {"jushi", "3室2厅1卫"},
                               {"mianji", "89.5"},
                               {"ckjia", "320"},
                               {"jiedu", "<b>采光</b> & 通风"},
                               {"tags", QStringList{"南北通透", "", "带阳台"}}});
    // The title keeps its angle brackets as they are, unlike the lines below, which carry markup
    // of their own.
    QCOMPARE(detail.titleText(), QStringLiteral("翠湖-3室<2>厅"));
    const QStringList lines = detail.lineTexts();
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.at(0), QStringLiteral("<b>房屋朝向：</b>南北"));
    QCOMPARE(lines.at(1), QStringLiteral("<b>居室：</b>3室2厅1卫"));
    QCOMPARE(lines.at(2), QStringLiteral("<b>面积：</b>建面 89.5 ㎡"));
    QCOMPARE(lines.at(3), QStringLiteral("<b>参考均价：</b>均价 320 万/套"));
    // Only the record's value is escaped; the bold tags around the caption stay markup.
    QCOMPARE(lines.at(4), QStringLiteral("<b>户型解读：</b>&lt;b&gt;采光&lt;/b&gt; &amp; 通风"));
    // The empty tag between the two is dropped and the order kept.
    QCOMPARE(detail.shownTags(), (QStringList{"南北通透", "带阳台"}));
}

void TestHuTypeDetail::missingKeysShowEmpty()
{
    TempAppRoot root;
    NewHouseProductHuTypeDetailWidget detail;
    detail.setData(QVariantMap());
    // The dash joining the two names stays even when both are missing.
    QCOMPARE(detail.titleText(), QStringLiteral("-"));
    // The fixed words stay around a missing price, which leaves two spaces in a row.
    QCOMPARE(detail.lineTexts().at(3), QStringLiteral("<b>参考均价：</b>均价  万/套"));
    QVERIFY(detail.shownTags().isEmpty());
}

// Given another house type that lacks them, the detail shows none of the
// last one's floor plan, texts or tags.
void TestHuTypeDetail::anotherRecordShowsNothingOfTheLast()
{
    TempAppRoot root;
    NewHouseProductHuTypeDetailWidget detail;
    detail.setData(QVariantMap{{"nhname", "翠湖"},
                               {"title", "三居"},
                               {"photos", "/files/plan.png"},
                               {"tags", QStringList{"南北通透"}}});
    auto *plan = detail.findChild<ImageShowLabel *>(QStringLiteral("label_photo"));
    QVERIFY(plan);
    // Shows that the plan was really set, so that the empty address after the second setData
    // proves it was cleared.
    QCOMPARE(plan->geturl(), QStringLiteral("/files/plan.png"));
    // Same nhname but no title, photos or tags: each missing key must reset its part instead of
    // leaving it alone.
    detail.setData(QVariantMap{{"nhname", "翠湖"}});
    QCOMPARE(plan->geturl(), QString());
    QCOMPARE(detail.titleText(), QStringLiteral("翠湖-"));
    QVERIFY(detail.shownTags().isEmpty());
}

QTEST_MAIN(TestHuTypeDetail)
#include "tst_hutypedetail.moc"
