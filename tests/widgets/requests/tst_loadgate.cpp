#include "support/TestSupport.h"

#include "widgets/requests/LoadGate.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

// A save button held by its page's load looks held, whatever colours its
// own sheet or the page's gives it, and looks as before once the load came.
class TestLoadGate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { root = std::make_unique<TempAppRoot>(); }
    void heldButtonLooksHeld_data();
    void heldButtonLooksHeld();

private:
    std::unique_ptr<TempAppRoot> root;
};

void TestLoadGate::heldButtonLooksHeld_data()
{
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("page");
    const QString white = "border:1px solid rgb(221, 221, 221);color: rgb(58, 59, 51);border-radius:3px;";
    QTest::newRow("bare declarations") << white << QString();
    QTest::newRow("rules with hover")
        << "QPushButton{border:1px solid rgb(221,221,221);color:rgb(80,80,80);background-color:rgb(255,255,255);}"
           "QPushButton:hover{color:rgb(12,137,240);}"
        << QString();
    QTest::newRow("by its name") << "#pushButton_sure{color:white;background-color:rgb(59,142,255);border:0px;}"
                                 << QString();
    QTest::newRow("from the page")
        << QString() << "QPushButton#pushButton_sure{color:white;background-color:rgb(59,142,255);border:0px;}";
    QTest::newRow("no colours") << QString() << QString();
}

void TestLoadGate::heldButtonLooksHeld()
{
    QFETCH(QString, own);
    QFETCH(QString, page);
    // The same button twice: one held by a gate, one never held.
    auto make = [&](QWidget &form) {
        form.setStyleSheet(page);
        auto *layout = new QVBoxLayout(&form);
        auto *button = new QPushButton(QStringLiteral("应用"), &form);
        button->setObjectName(QStringLiteral("pushButton_sure"));
        button->setStyleSheet(own);
        button->setFixedSize(80, 30);
        layout->addWidget(button);
        form.show();
        return button;
    };
    QWidget heldForm, plainForm;
    QPushButton *held = make(heldForm);
    QPushButton *plain = make(plainForm);
    auto *gate = new LoadGate(&heldForm, {held});
    QVERIFY(QTest::qWaitForWindowExposed(&heldForm));
    QVERIFY(QTest::qWaitForWindowExposed(&plainForm));

    QVERIFY(!held->isEnabled());
    QVERIFY(held->grab().toImage() != plain->grab().toImage());

    QVERIFY(gate->take(true));
    QVERIFY(held->isEnabled());
    QCOMPARE(held->grab().toImage(), plain->grab().toImage());
}

QTEST_MAIN(TestLoadGate)
#include "tst_loadgate.moc"
