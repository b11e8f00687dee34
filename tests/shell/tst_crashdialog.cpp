/*
 * Checks the dialog's fixed size and texts, its window title against the stored company name, what
 * its two buttons do, and how the arguments of a restart are derived. The button tests put a
 * lambda in the place of the process starter, so a click is recorded and no process runs. That
 * starter outlives a single test, so both tests put an empty one back before they compare
 * anything.
 */
#include "TestSupport.h"

#include "core/ConfigStore.h"
#include "platform/ProcessLauncher.h"
#include "shell/CrashDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

class TestCrashDialog : public QObject
{
    Q_OBJECT

private slots:
    void showsTheBreakSuggestion();
    void titleIsTheCompanyName_data();
    void titleIsTheCompanyName();
    void restartStartsTheProgramAgain();
    void quitStartsNothing();
    void restartArguments_data();
    void restartArguments();

private:
    TempAppRoot m_root;
};

void TestCrashDialog::showsTheBreakSuggestion()
{
    CrashDialog dialog;
    QCOMPARE(dialog.size(), QSize(500, 150));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("label_content"))->text(),
             QStringLiteral("系统检测到您使用时间过长，建议您休息一会再进行操作！"));
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("pushButton_restart"))->text(), QStringLiteral("重启"));
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("pushButton_quit"))->text(), QStringLiteral("休息一会"));
}

void TestCrashDialog::titleIsTheCompanyName_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("title");
    QTest::newRow("none stored") << "" << "Domora";
    QTest::newRow("company") << "好房地产" << "好房地产";
}

void TestCrashDialog::titleIsTheCompanyName()
{
    QFETCH(QString, stored);
    QFETCH(QString, title);
    // Stored before the dialog is built, because the title is compared straight after
    // construction, without a show.
    writeConfig(QStringLiteral("company_name"), stored);
    CrashDialog dialog;
    QCOMPARE(dialog.windowTitle(), title);
}

void TestCrashDialog::restartStartsTheProgramAgain()
{
    QStringList started;
    ProcessLauncher::setStarterForTests([&](const QString &program, const QStringList &arguments, const QString &) {
        // Program and arguments go into one flat list, so the one-element comparison below also
        // proves that no argument was passed on.
        started << program << arguments;
        return true;
    });
    CrashDialog dialog;
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushButton_restart")), Qt::LeftButton);
    // Comes before the comparisons: a failing one returns at once, and the lambda would stay
    // installed with a reference to a dead local.
    ProcessLauncher::setStarterForTests({});
    QCOMPARE(started, QStringList{QCoreApplication::applicationFilePath()});
    QVERIFY(!dialog.isVisible());
}

void TestCrashDialog::quitStartsNothing()
{
    int starts = 0;
    ProcessLauncher::setStarterForTests([&](const QString &, const QStringList &, const QString &) {
        ++starts;
        return true;
    });
    CrashDialog dialog;
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushButton_quit")), Qt::LeftButton);
    ProcessLauncher::setStarterForTests({});
    QCOMPARE(starts, 0);
    QVERIFY(!dialog.isVisible());
}

void TestCrashDialog::restartArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("restart");
    QTest::newRow("crash dialog process") << QStringList{"/opt/Domora/Domora", "--crash-dialog", "/d/crash-1-2.dmp"}
                                          << QStringList{};
    // The program path, the switch and the path after it go, the rest keeps its order: five
    // entries become "-style", "fusion".
    QTest::newRow("other arguments kept")
        << QStringList{"/opt/Domora/Domora", "-style", "fusion", "--crash-dialog", "/d/c.dmp"}
        << QStringList{"-style", "fusion"};
    QTest::newRow("ordinary") << QStringList{"/opt/Domora/Domora"} << QStringList{};
}

void TestCrashDialog::restartArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, restart);
    QCOMPARE(CrashDialog::restartArguments(arguments), restart);
}

QTEST_MAIN(TestCrashDialog)
#include "tst_crashdialog.moc"
