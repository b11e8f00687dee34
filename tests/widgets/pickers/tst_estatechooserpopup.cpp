#include "support/TestSupport.h"

#include "../ScriptedAlerts.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/pickers/EstateChooserPopup.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

class TestEstateChooserPopup : public QObject
{
    Q_OBJECT

private slots:
    void choosingClosesThePopupAndHandsTheEstateOver();
    void missingChooserWarns();
};

void TestEstateChooserPopup::choosingClosesThePopupAndHandsTheEstateOver()
{
    QWidget form;
    form.resize(900, 700);
    form.show();
    QString searched;
    bool manual = false;
    const EstateChooserContent content = [&](QWidget *parent, const QString &text, bool showManualAdd,
                                             std::function<void(const QVariantMap &)> chosen) -> QWidget * {
        searched = text;
        manual = showManualAdd;
        auto *pick = new QPushButton(QStringLiteral("pick"), parent);
        pick->setObjectName(QStringLiteral("pick"));
        QObject::connect(pick, &QPushButton::clicked, pick, [chosen] {
            chosen({{QStringLiteral("name"), QStringLiteral("A&B 花园")}, {QStringLiteral("myid"), 7}});
        });
        return pick;
    };
    QVariantMap estate;
    int calls = 0;
    QPointer<CommonAddWidget> popup = openEstateChooserPopup(&form, content, QStringLiteral("翠苑 #3"), true,
                                                             [&](const QVariantMap &picked) {
                                                                 ++calls;
                                                                 estate = picked;
                                                             });
    QVERIFY(popup);
    QCOMPARE(popup->parentWidget(), &form);
    QCOMPARE(popup->size(), QSize(400, 600));
    QCOMPARE(popup->findChild<QLabel *>("titleLabel")->text(), QStringLiteral("选择小区"));
    QCOMPARE(searched, QStringLiteral("翠苑 #3"));
    QVERIFY(manual);
    popup->findChild<QPushButton *>("pick")->click();
    QCOMPARE(calls, 1);
    QCOMPARE(estate.value("name").toString(), QStringLiteral("A&B 花园"));
    QTRY_VERIFY(!popup || !popup->isVisible());
}

void TestEstateChooserPopup::missingChooserWarns()
{
    ScriptedAlerts alerts;
    QWidget form;
    bool called = false;
    QVERIFY(!openEstateChooserPopup(&form, {}, QString(), false, [&](const QVariantMap &) { called = true; }));
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    QStringList texts;
    for (QLabel *label : box->findChildren<QLabel *>())
        texts << label->text();
    QVERIFY(texts.join('|').contains(QStringLiteral("小区选择暂不可用")));
    QVERIFY(form.findChildren<CommonAddWidget *>().isEmpty());
    QVERIFY(!called);
}

QTEST_MAIN(TestEstateChooserPopup)
#include "tst_estatechooserpopup.moc"
