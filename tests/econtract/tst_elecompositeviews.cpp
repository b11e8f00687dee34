#include "econtract/CustomEleContractData_Model.h"
#include "econtract/EleDongHaoAndRoomNumView.h"
#include "econtract/EleFenDanView.h"
#include "econtract/ElePartyViews.h"
#include "widgets/CommonAddWidget.h"
#include "widgets/CustomComboBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using Model = CustomEleContractData_Model;

namespace {

QVariantMap item(int type, const QString &content = QString())
{
    QVariantMap map{{QStringLiteral("type"), type}, {QStringLiteral("name"), QStringLiteral("字段")},
                    {QStringLiteral("key"), QStringLiteral("k")}, {QStringLiteral("unit"), 1},
                    {QStringLiteral("name_1"), QStringLiteral("楼栋")}};
    if (!content.isNull())
        map.insert(QStringLiteral("content"), content);
    return map;
}

void sameExceptContent(QVariantMap in, QVariantMap out)
{
    in.remove(QStringLiteral("content"));
    out.remove(QStringLiteral("content"));
    QCOMPARE(out, in);
}

QVariantMap contentOf(const QVariantMap &map)
{
    return Model::jsonToMap(map.value(QStringLiteral("content")).toString());
}

} // namespace

class TestEleCompositeViews : public QObject
{
    Q_OBJECT

private slots:
    void freshPartyViews();
    void partiesRoundTrip();
    void partyRowsGrowAndShrink();
    void partyEmptyChoices();
    void phoneMaskChangesOnlyTheDisplay();
    void feeSplitChoices();
    void feeSplitPopup();
    void feeSplitStored();
    void roomNumbers();
};

void TestEleCompositeViews::freshPartyViews()
{
    EleChanQuanPeopleView owners;
    owners.setData(item(9));
    QList<QVariantMap> persons = Model::jsonToMaps(owners.getData().value(QStringLiteral("content")).toString());
    QCOMPARE(persons.size(), 1);
    QCOMPARE(persons.first(), (QVariantMap{{QStringLiteral("cer_num"), QString()}, {QStringLiteral("cer_type"), QStringLiteral("身份证")},
                                           {QStringLiteral("name"), QString()}, {QStringLiteral("phone"), QString()}}));
    EleMaiShouPeopleView buyers;
    buyers.setData(item(10));
    persons = Model::jsonToMaps(buyers.getData().value(QStringLiteral("content")).toString());
    QCOMPARE(persons.first().value(QStringLiteral("huji")).toString(), QStringLiteral("市区"));
    QCOMPARE(buyers.height(), 115);
}

void TestEleCompositeViews::partiesRoundTrip()
{
    const QList<QVariantMap> persons{
        {{QStringLiteral("cer_num"), QStringLiteral("340123199001011234")}, {QStringLiteral("cer_type"), QStringLiteral("身份证")},
         {QStringLiteral("huji"), QStringLiteral("省外")}, {QStringLiteral("name"), QStringLiteral(" 张 & 三 ")},
         {QStringLiteral("phone"), QStringLiteral("13800000001")}},
        {{QStringLiteral("cer_num"), QStringLiteral("E123")}, {QStringLiteral("cer_type"), QStringLiteral("护照")},
         {QStringLiteral("huji"), QStringLiteral("国外")}, {QStringLiteral("name"), QStringLiteral("李四")},
         {QStringLiteral("phone"), QStringLiteral("1")}},
        {{QStringLiteral("cer_num"), QStringLiteral("x")}, {QStringLiteral("cer_type"), QStringLiteral("自定证件")},
         {QStringLiteral("huji"), QStringLiteral("市区")}, {QStringLiteral("name"), QStringLiteral("王五")},
         {QStringLiteral("phone"), QString()}}};
    const QString content = Model::mapsToJsonText(persons);
    EleMaiShouPeopleView buyers;
    const QVariantMap in = item(10, content);
    buyers.setData(in);
    QCOMPARE(buyers.rows().size(), 2);
    QCOMPARE(buyers.getData().value(QStringLiteral("content")).toString(), content);
    sameExceptContent(in, buyers.getData());
    QCOMPARE(buyers.height(), 305);

    EleChanQuanPeopleView owners;
    QList<QVariantMap> ownerPersons = persons;
    for (QVariantMap &person : ownerPersons)
        person.remove(QStringLiteral("huji"));
    owners.setData(item(9, Model::mapsToJsonText(ownerPersons)));
    QCOMPARE(owners.getData().value(QStringLiteral("content")).toString(), Model::mapsToJsonText(ownerPersons));
}

void TestEleCompositeViews::partyRowsGrowAndShrink()
{
    EleChanQuanPeopleView owners;
    owners.setData(item(9));
    owners.form.button->click();
    QCOMPARE(owners.height(), 210);
    owners.form.button->click();
    QCOMPARE(owners.height(), 305);
    owners.rows().at(1)->form.lineEdit_name->setText(QStringLiteral("second"));
    EleChanQuanPeopleItem *first = owners.rows().first();
    QPointer<EleChanQuanPeopleItem> gone(first);
    first->form.button->click();
    QCOMPARE(owners.height(), 210);
    QCOMPARE(owners.rows().size(), 1);
    const QList<QVariantMap> persons = Model::jsonToMaps(owners.getData().value(QStringLiteral("content")).toString());
    QCOMPARE(persons.size(), 2);
    QCOMPARE(persons.at(1).value(QStringLiteral("name")).toString(), QStringLiteral("second"));
    QTRY_VERIFY(gone.isNull());
}

void TestEleCompositeViews::partyEmptyChoices()
{
    const QList<QVariantMap> persons{{{QStringLiteral("name"), QStringLiteral("a")}, {QStringLiteral("cer_type"), QString()},
                                      {QStringLiteral("huji"), QString()}},
                                     {{QStringLiteral("name"), QStringLiteral("b")}, {QStringLiteral("cer_type"), QString()},
                                      {QStringLiteral("huji"), QString()}}};
    EleMaiShouPeopleView buyers;
    buyers.setData(item(10, Model::mapsToJsonText(persons)));
    const QList<QVariantMap> back = Model::jsonToMaps(buyers.getData().value(QStringLiteral("content")).toString());
    QCOMPARE(back.at(0).value(QStringLiteral("cer_type")).toString(), QString());
    QCOMPARE(back.at(0).value(QStringLiteral("huji")).toString(), QString());
    QCOMPARE(back.at(1).value(QStringLiteral("cer_type")).toString(), QStringLiteral("身份证"));
    QCOMPARE(back.at(1).value(QStringLiteral("huji")).toString(), QStringLiteral("市区"));

    EleChanQuanPeopleView broken;
    broken.setData(item(9, QStringLiteral("{\"name\":\"x\"}")));
    QCOMPARE(broken.rows().size(), 0);
}

void TestEleCompositeViews::phoneMaskChangesOnlyTheDisplay()
{
    EleChanQuanPeopleView owners;
    owners.setData(item(9, QStringLiteral("[{\"phone\":\"13800000001\"}]")));
    QCOMPARE(owners.form.lineEdit_phone->echoMode(), QLineEdit::Password);
    const QString masked = owners.getData().value(QStringLiteral("content")).toString();
    owners.form.pushButton_showOrhiden->click();
    QCOMPARE(owners.form.lineEdit_phone->echoMode(), QLineEdit::Normal);
    QCOMPARE(owners.getData().value(QStringLiteral("content")).toString(), masked);
    owners.form.pushButton_showOrhiden->click();
    QCOMPARE(owners.form.lineEdit_phone->echoMode(), QLineEdit::Password);
}

void TestEleCompositeViews::feeSplitChoices()
{
    EleFenDanView view;
    const QVariantMap in = item(11);
    view.setData(in);
    QCOMPARE(view.getData().value(QStringLiteral("content")).toString(), QStringLiteral("{\"index\":0}"));
    sameExceptContent(in, view.getData());
    view.comboboxIndex(3);
    QCOMPARE(view.getData().value(QStringLiteral("content")).toString(), QStringLiteral("{\"index\":3}"));
    QVERIFY(view.findChild<CommonAddWidget *>() == nullptr);
    view.comboboxIndex(1);
    QCOMPARE(view.getData().value(QStringLiteral("content")).toString(), QStringLiteral("{\"index\":1}"));
}

void TestEleCompositeViews::feeSplitPopup()
{
    QWidget host;
    host.show();
    auto *view = new EleFenDanView(&host);
    view->setData(item(11));
    view->comboboxIndex(2);
    auto *page = view->findChild<EleFenDanRateFillWidget *>();
    QVERIFY(page);
    page->sellerInput()->setText(QStringLiteral("300"));
    page->buyerInput()->setText(QStringLiteral("150"));
    page->findChild<QPushButton *>(QStringLiteral("pushButton_sure"))->click();
    QCOMPARE(view->comboBox()->currentText(), QStringLiteral("双方各自承担(卖方300(元),买方150(元))"));
    QCOMPARE(view->getData().value(QStringLiteral("content")).toString(),
             QStringLiteral("{\"index\":2,\"part_a\":\"300\",\"part_b\":\"150\"}"));
    QTRY_VERIFY(view->findChild<EleFenDanRateFillWidget *>() == nullptr);

    // Seller only.
    view->comboboxIndex(2);
    page = view->findChild<EleFenDanRateFillWidget *>();
    QVERIFY(page);
    QCOMPARE(page->sellerInput()->text(), QString());
    page->sellerInput()->setText(QStringLiteral("全部"));
    page->findChild<QPushButton *>(QStringLiteral("pushButton_sure"))->click();
    QCOMPARE(contentOf(view->getData()).value(QStringLiteral("part_b")).toString(), QString());
    QCOMPARE(view->comboBox()->currentText(), QStringLiteral("双方各自承担(卖方全部(元),买方(元))"));
    QTRY_VERIFY(view->findChild<EleFenDanRateFillWidget *>() == nullptr);

    // Cancel returns to the first choice.
    view->comboboxIndex(2);
    page = view->findChild<EleFenDanRateFillWidget *>();
    page->findChild<QPushButton *>(QStringLiteral("pushButton_cancle"))->click();
    QCOMPARE(view->comboBox()->currentText(), QStringLiteral("买方全部承担"));
    QCOMPARE(view->getData().value(QStringLiteral("content")).toString(), QStringLiteral("{\"index\":0}"));
}

void TestEleCompositeViews::feeSplitStored()
{
    EleFenDanView split;
    split.setData(item(11, QStringLiteral("{\"index\":2,\"part_a\":\"a\",\"part_b\":\"b\"}")));
    QCOMPARE(split.comboBox()->currentText(), QStringLiteral("双方各自承担(卖方a(元),买方b(元))"));
    QCOMPARE(split.getData().value(QStringLiteral("content")).toString(), QStringLiteral("{\"index\":2,\"part_a\":\"a\",\"part_b\":\"b\"}"));
    QVERIFY(split.findChild<CommonAddWidget *>() == nullptr);

    EleFenDanView seller;
    seller.setData(item(11, QStringLiteral("{\"index\":1,\"part_a\":\"x\"}")));
    QCOMPARE(seller.comboBox()->currentText(), QStringLiteral("卖方全部承担"));
    QCOMPARE(seller.getData().value(QStringLiteral("content")).toString(), QStringLiteral("{\"index\":1}"));
}

void TestEleCompositeViews::roomNumbers()
{
    EleDongHaoAndRoomNumView fresh;
    QVariantMap in = item(17);
    fresh.setData(in);
    QCOMPARE(fresh.getData().value(QStringLiteral("content")).toString(), QStringLiteral("{\"first_value\":\"\",\"second_value\":\"\"}"));
    QCOMPARE(fresh.firstInput()->placeholderText(), QString());
    sameExceptContent(in, fresh.getData());

    EleDongHaoAndRoomNumView digits;
    in.insert(QStringLiteral("input"), QStringLiteral("int"));
    in.insert(QStringLiteral("content"), QStringLiteral("{\"first_value\":\"A座\",\"second_value\":\"502\"}"));
    digits.setData(in);
    QCOMPARE(contentOf(digits.getData()).value(QStringLiteral("first_value")).toString(), QStringLiteral("A座"));
    digits.secondInput()->clear();
    QTest::keyClicks(digits.secondInput(), QStringLiteral("5a.-2"));
    QCOMPARE(digits.secondInput()->text(), QStringLiteral("52"));

    EleDongHaoAndRoomNumView amounts;
    in.insert(QStringLiteral("input"), QStringLiteral("double"));
    in.remove(QStringLiteral("content"));
    amounts.setData(in);
    QTest::keyClicks(amounts.firstInput(), QStringLiteral("-0.51234"));
    QCOMPARE(amounts.firstInput()->text(), QStringLiteral("-0.5123"));
}

QTEST_MAIN(TestEleCompositeViews)
#include "tst_elecompositeviews.moc"
