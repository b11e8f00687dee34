#include "support/TestSupport.h"

#include "widgets/requests/LoadGate.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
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
    void formWaitsForTheLoad();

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

// What is typed before the load came would be put over by it: the page's
// fields wait with its saves, wherever they sit, while what leaves the page
// stays usable. A failed load keeps them waiting.
void TestLoadGate::formWaitsForTheLoad()
{
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    auto *tabs = new QTabBar(&page);
    tabs->addTab(QStringLiteral("出售"));
    tabs->addTab(QStringLiteral("出租"));
    layout->addWidget(tabs);
    // A field in the bar of the page's own buttons, and a form of its own.
    auto *bar = new QWidget(&page);
    auto *barLayout = new QHBoxLayout(bar);
    auto *inBar = new QLineEdit(bar);
    auto *cancel = new QPushButton(QStringLiteral("取消"), bar);
    auto *save = new QPushButton(QStringLiteral("应用"), bar);
    for (QWidget *w : {static_cast<QWidget *>(inBar), static_cast<QWidget *>(cancel), static_cast<QWidget *>(save)})
        barLayout->addWidget(w);
    auto *form = new QWidget(&page);
    auto *formLayout = new QVBoxLayout(form);
    auto *inForm = new QLineEdit(form);
    auto *tick = new QCheckBox(QStringLiteral("开启"), form);
    auto *fixed = new QLineEdit(form);
    fixed->setEnabled(false);   // the page's own choice
    formLayout->addWidget(inForm);
    formLayout->addWidget(tick);
    formLayout->addWidget(fixed);
    layout->addWidget(bar);
    layout->addWidget(form);
    auto *gate = new LoadGate(&page, {save});
    // A field the page builds after its gate, before it is shown.
    auto *late = new QLineEdit(form);
    formLayout->addWidget(late);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    const QList<QLineEdit *> fields{inBar, inForm, late};
    auto typeEverywhere = [&] {
        for (QLineEdit *field : fields)
            QTest::keyClicks(field, QStringLiteral("30"));
        tick->click();
    };
    typeEverywhere();
    for (QLineEdit *field : fields)
        QCOMPARE(field->text(), QString());
    QVERIFY(!tick->isChecked());
    QVERIFY(cancel->isEnabled());
    QVERIFY(tabs->isEnabled());

    QVERIFY(!gate->take(false));
    typeEverywhere();
    for (QLineEdit *field : fields)
        QCOMPARE(field->text(), QString());
    QVERIFY(!tick->isChecked());

    QVERIFY(gate->take(true));
    typeEverywhere();
    for (QLineEdit *field : fields)
        QCOMPARE(field->text(), QStringLiteral("30"));
    QVERIFY(tick->isChecked());
    QVERIFY(!fixed->isEnabled());
}

QTEST_MAIN(TestLoadGate)
#include "tst_loadgate.moc"
