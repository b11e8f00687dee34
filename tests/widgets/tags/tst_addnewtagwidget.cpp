/*
 * Drives a small tag-entry form through its child widgets, found by object name, with simulated
 * clicks and keys, then checks the signals and text that come out. Each test builds its own form,
 * so no input carries over; only the TempAppRoot lives across the tests. Slots ending in _data
 * fill the rows that the test of the same name fetches, and that test runs once per row.
 */
#include "support/TestSupport.h"

#include "widgets/tags/AddNewTagWidget.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

class TestAddNewTagWidget : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test; the root then stays alive until the test object itself is
    // destroyed.
    void initTestCase() { root = std::make_unique<TempAppRoot>(); }

    void form();
    void buttonsOnlyReport_data();
    void buttonsOnlyReport();
    void textAsTyped_data();
    void textAsTyped();
    void unitLabel_data();
    void unitLabel();

private:
    std::unique_ptr<TempAppRoot> root;
};

void TestAddNewTagWidget::form()
{
    AddNewTagWidget page;
    QCOMPARE(page.size(), QSize(240, 90));
    auto *line = page.findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    QCOMPARE(line->placeholderText(), QStringLiteral("请输入要添加的标签名"));
    QCOMPARE(line->contextMenuPolicy(), Qt::NoContextMenu);
    // The page is never shown here, so isVisible() would be false for every child. isHidden()
    // tells whether the label itself was hidden.
    QVERIFY(page.findChild<QLabel *>(QStringLiteral("unitLabel"))->isHidden());
    auto *cancel = page.findChild<QPushButton *>(QStringLiteral("cancleButton"));
    auto *sure = page.findChild<QPushButton *>(QStringLiteral("sureButton"));
    QCOMPARE(cancel->text(), QStringLiteral("取消"));
    QCOMPARE(sure->text(), QStringLiteral("确定"));
    QCOMPARE(cancel->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(sure->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(page.findChild<QWidget *>(QStringLiteral("widget_2"))->maximumHeight(), 30);
    page.setPlaceholderText(QStringLiteral("请输入楼栋号"));
    QCOMPARE(line->placeholderText(), QStringLiteral("请输入楼栋号"));
}

void TestAddNewTagWidget::buttonsOnlyReport_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("sures");
    QTest::addColumn<int>("closes");
    QTest::newRow("OK") << "sureButton" << 1 << 0;
    QTest::newRow("cancel") << "cancleButton" << 0 << 1;
}

void TestAddNewTagWidget::buttonsOnlyReport()
{
    QFETCH(QString, button);
    QFETCH(int, sures);
    QFETCH(int, closes);
    QWidget host;
    // The host owns the page. The QPointer turns null if the page is deleted, which a raw pointer
    // could not reveal.
    QPointer<AddNewTagWidget> page = new AddNewTagWidget(&host);
    host.show();
    QSignalSpy sure(page.data(), &AddNewTagWidget::sureClick);
    QSignalSpy close(page.data(), &AddNewTagWidget::closeWidget);
    QTest::mouseClick(page->findChild<QPushButton *>(button), Qt::LeftButton);
    QCOMPARE(sure.count(), sures);
    QCOMPARE(close.count(), closes);
    // Runs any pending deleteLater() now, so a page that had scheduled its own deletion on the
    // click would be gone before the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(page);
    QVERIFY(page->isVisible());
    // Return in the line is the OK button's press, and closes nothing either.
    QTest::keyClick(page->findChild<QLineEdit *>(QStringLiteral("lineEdit")), Qt::Key_Return);
    // Return adds one report to those from the click: the OK row goes from 1 to 2, the cancel row
    // from 0 to 1.
    QCOMPARE(sure.count(), sures + 1);
    QCOMPARE(close.count(), closes);
    QVERIFY(page && page->isVisible());
}

void TestAddNewTagWidget::textAsTyped_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString() << QString() << QString();
    QTest::newRow("blanks kept") << QString() << "  12 " << "  12 ";
    // Typing continues after the preset, so "A" followed by the key 3 reads back as "A3".
    QTest::newRow("preset edited") << "A" << "3" << "A3";
}

void TestAddNewTagWidget::textAsTyped()
{
    QFETCH(QString, preset);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    AddNewTagWidget page;
    page.setText(preset);
    QTest::keyClicks(page.findChild<QLineEdit *>(QStringLiteral("lineEdit")), typed);
    QCOMPARE(page.getText(), text);
}

void TestAddNewTagWidget::unitLabel_data()
{
    QTest::addColumn<QString>("unit");
    QTest::newRow("building") << "栋";
    QTest::newRow("empty still shows") << "";
}

void TestAddNewTagWidget::unitLabel()
{
    QFETCH(QString, unit);
    AddNewTagWidget page;
    // A child counts as visible only while its parent is shown, so the page must be shown for the
    // label check below to mean anything.
    page.show();
    page.setUnitText(unit);
    auto *label = page.findChild<QLabel *>(QStringLiteral("unitLabel"));
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), unit);
    // Plain text keeps a unit containing markup characters from being rendered as rich text.
    QCOMPARE(label->textFormat(), Qt::PlainText);
}

QTEST_MAIN(TestAddNewTagWidget)
#include "tst_addnewtagwidget.moc"
