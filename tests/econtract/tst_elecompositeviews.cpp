/*
 * Checks the contract field views made of several inputs: parties, fee split, room numbers, price,
 * options with a sub-field, loan, parking and area. A view takes a field's map through `setData`
 * (`setChooseData` for the two-level list) and gives it back through `getData` or
 * `getChooseValue`, with its own state packed as JSON text under `content`. The tests feed fresh,
 * stored and malformed content, work the inputs, and compare what comes back. Many call a handler
 * such as `comboboxIndex` directly after, or instead of, setting the box. Pop-ups close through
 * the event loop, so their end is waited for.
 */
#include "econtract/CustomEleContractData_Model.h"
#include "econtract/EleDongHaoAndRoomNumView.h"
#include "econtract/EleFenDanView.h"
#include "econtract/ElePartyViews.h"
#include "econtract/EleAreaViews.h"
#include "econtract/EleComboboxAndWindowsView.h"
#include "econtract/EleLoanAndCarViews.h"
#include "econtract/ElePriceView.h"
#include "econtract/EleTextViews.h"
#include "platform/AppPaths.h"
#include "support/TestSupport.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/NumberInput.h"

#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QPushButton>
#include <QtTest>

#include <memory>

using Model = CustomEleContractData_Model;

namespace {

// Builds the map a view gets for one field. A null `content`, the default, leaves the key out,
// which stands for a field never filled in; an empty but non-null string would still be inserted.
QVariantMap item(int type, const QString &content = QString())
{
    QVariantMap map{{QStringLiteral("type"), type}, {QStringLiteral("name"), QStringLiteral("字段")},
                    {QStringLiteral("key"), QStringLiteral("k")}, {QStringLiteral("unit"), 1},
                    {QStringLiteral("name_1"), QStringLiteral("楼栋")}};
    if (!content.isNull())
        map.insert(QStringLiteral("content"), content);
    return map;
}

// A view may rewrite `content` but must hand back the rest of the map as it got it. Both maps are
// taken by value, so removing the key leaves the caller's maps alone. A failing QCOMPARE returns
// from this helper only; the calling test goes on, though it is marked as failed.
void sameExceptContent(QVariantMap in, QVariantMap out)
{
    in.remove(QStringLiteral("content"));
    out.remove(QStringLiteral("content"));
    QCOMPARE(out, in);
}

// Parses the JSON text inside `content`, so that tests can compare values without depending on how
// the text is written.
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
    void doubleClickDeletesOneCoOwner_data();
    void doubleClickDeletesOneCoOwner();
    void partyEmptyChoices();
    void phoneMaskChangesOnlyTheDisplay();
    void partyColumnsLineUp();
    void feeSplitChoices();
    void feeSplitPopup();
    void feeSplitStored();
    void roomNumbers();
    void priceModes();
    void priceStored();
    void subFieldDropDown();
    void subFieldEdgeCases();
    void subFieldStoredChoiceTheListLacks_data();
    void subFieldStoredChoiceTheListLacks();
    void loanWays();
    void numberFieldsRefuseLetters_data();
    void numberFieldsRefuseLetters();
    void parking();
    void cityAndDistrict();
    void firstAndSecondLevel();
};

// A field without content still yields one person, with empty texts and the default certificate
// type. Comparing the whole map also shows that owners have no `huji`, which buyers do have.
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
    // The height with one person. Each further person adds 95, which gives the 210 and 305 checked
    // in the tests below.
    QCOMPARE(buyers.height(), 115);
}

// Stored persons must come back as the very same text, including blanks around a name, an
// ampersand and an empty phone. Text can be compared because both sides go through maps, which
// keep their keys sorted.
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
    // `rows()` holds only the persons after the first; the first sits in the view's own `form`.
    // Three persons therefore make two rows.
    QCOMPARE(buyers.rows().size(), 2);
    QCOMPARE(buyers.getData().value(QStringLiteral("content")).toString(), content);
    sameExceptContent(in, buyers.getData());
    // 115 for the first person plus two rows of 95.
    QCOMPARE(buyers.height(), 305);

    EleChanQuanPeopleView owners;
    // Owners have no `huji`, so it is taken out of the input; otherwise the texts could not match.
    QList<QVariantMap> ownerPersons = persons;
    for (QVariantMap &person : ownerPersons)
        person.remove(QStringLiteral("huji"));
    owners.setData(item(9, Model::mapsToJsonText(ownerPersons)));
    QCOMPARE(owners.getData().value(QStringLiteral("content")).toString(), Model::mapsToJsonText(ownerPersons));
}

// The view's own button adds a row, while the button in a row deletes that row.
void TestEleCompositeViews::partyRowsGrowAndShrink()
{
    EleChanQuanPeopleView owners;
    owners.setData(item(9));
    owners.form.button->click();
    QCOMPARE(owners.height(), 210);
    owners.form.button->click();
    QCOMPARE(owners.height(), 305);
    // Naming the second row makes it recognisable after the first one is deleted.
    owners.rows().at(1)->form.lineEdit_name->setText(QStringLiteral("second"));
    EleChanQuanPeopleItem *first = owners.rows().first();
    // A `QPointer` turns null when its object is destroyed, so it can be asked about the row
    // without touching freed memory.
    QPointer<EleChanQuanPeopleItem> gone(first);
    first->form.button->click();
    // The height and the list are up to date right after the click, whereas the row widget itself
    // is destroyed later; that is why its end is waited for below. A button cannot be destroyed
    // while its own click is still being handled.
    QCOMPARE(owners.height(), 210);
    QCOMPARE(owners.rows().size(), 1);
    const QList<QVariantMap> persons = Model::jsonToMaps(owners.getData().value(QStringLiteral("content")).toString());
    // The first person and the surviving row, which now comes second in the content.
    QCOMPARE(persons.size(), 2);
    QCOMPARE(persons.at(1).value(QStringLiteral("name")).toString(), QStringLiteral("second"));
    QTRY_VERIFY(gone.isNull());
}

namespace {

// The second press of a double click, as the window gives it to whatever
// widget is under the pointer by then: a double-click event and a release
// (the press that makes the double click reaches no widget).
void secondPressAt(QWidget *window, const QPoint &global)
{
    // `childAt` finds the innermost visible child at that point. If there is none, nothing is
    // sent, and the caller's checks decide.
    QWidget *target = window->childAt(window->mapFromGlobal(global));
    if (!target)
        return;
    const QPoint local = target->mapFromGlobal(global);
    QMouseEvent twice(QEvent::MouseButtonDblClick, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &twice);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// Runs the double click for one party view. `View` needs `rows()`, with a `form.button` in each
// row, and `type` goes into the field's map. The checks inside return from this helper only, so
// nothing in a test should rely on code placed after the call.
template<typename View>
void doubleClickDelete(int type)
{
    QWidget host;
    host.resize(900, 500);
    auto *view = new View(&host);
    // 305 is the height for three persons, so both rows fit and their buttons can be clicked.
    view->setGeometry(0, 0, 900, 305);
    // 甲 becomes the first person, in the view's own form, so the two rows are 乙 and 丙.
    const QVariantList persons{QVariantMap{{"name", "甲"}}, QVariantMap{{"name", "乙"}}, QVariantMap{{"name", "丙"}}};
    view->setData(item(type, Model::mapsToJsonText({persons.at(0).toMap(), persons.at(1).toMap(), persons.at(2).toMap()})));
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(view->rows().size(), 2);
    QPushButton *first = view->rows().at(0)->form.button;
    QPushButton *second = view->rows().at(1)->form.button;
    // Kept in screen coordinates: it must stay the same point after the row that owns the button
    // has gone.
    const QPoint where = first->mapToGlobal(first->rect().center());
    QTest::mouseClick(first, Qt::LeftButton);
    QCOMPARE(view->rows().size(), 1);
    // The row below moves up under the pointer.
    QTRY_COMPARE(second->mapToGlobal(second->rect().center()), where);
    secondPressAt(&host, where);
    QCOMPARE(view->rows().size(), 1);
    // 乙 went with the first press; 丙 moved under the pointer and must outlive the second one.
    QCOMPARE(view->rows().first()->getData().value("name").toString(), QStringLiteral("丙"));
}

} // namespace

// A double click on a co-owner's delete button deletes that co-owner, not
// the one that moves up into its place.
void TestEleCompositeViews::doubleClickDeletesOneCoOwner_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("owners") << 9;
    QTest::newRow("buyers") << 10;
}

void TestEleCompositeViews::doubleClickDeletesOneCoOwner()
{
    QFETCH(int, type);
    // The data rows carry only a number, and the view is a template argument, so the type has to
    // be mapped to a class here.
    if (type == 9)
        doubleClickDelete<EleChanQuanPeopleView>(type);
    else
        doubleClickDelete<EleMaiShouPeopleView>(type);
}

// Both persons are stored with empty choices but come back differently: the first keeps the empty
// strings, while the one in an added row gets the defaults 身份证 and 市区.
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
    // Content that is a JSON object instead of a list of persons creates no rows.
    broken.setData(item(9, QStringLiteral("{\"name\":\"x\"}")));
    QCOMPARE(broken.rows().size(), 0);
}

// A stored phone starts out masked, and the button toggles the echo mode of the input. `getData`
// reads the text and not what is displayed, so the content taken while masked must equal the
// content taken while shown.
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

// Left and right edge of widget in host's coordinates.
QPair<int, int> span(const QWidget *widget, const QWidget *host)
{
    // The second value is the edge just past the widget: a left of 10 and a width of 50 give {10,
    // 60}. `mapTo` needs `host` to be an ancestor of `widget`.
    const QPoint left = widget->mapTo(host, QPoint());
    return {left.x(), left.x() + widget->width()};
}

// Searches all descendants for an exact match of the text and gives nullptr if there is none, so
// the result is checked before use.
QLabel *labelWithText(QWidget *in, const QString &text)
{
    for (QLabel *label : in->findChildren<QLabel *>()) {
        if (label->text() == text)
            return label;
    }
    return nullptr;
}

// In the fill-in form the owners, the buyers and a plain field stand one
// under another: their labels end in one column and the owners' and the
// buyers' inputs have the same places and widths; the certificate number
// ends under the phone number. The show/hide pictures exist.
void TestEleCompositeViews::partyColumnsLineUp()
{
    QWidget host;
    auto *column = new QVBoxLayout(&host);
    // Without margins of its own the column adds no offset, and the positions come from the views
    // alone.
    column->setContentsMargins(0, 0, 0, 0);
    auto *owners = new EleChanQuanPeopleView(&host);
    owners->setData(item(9));
    auto *buyers = new EleMaiShouPeopleView(&host);
    buyers->setData(item(10));
    auto *plain = new EleLineEditView(&host);
    plain->setData(item(2));
    column->addWidget(owners);
    column->addWidget(buyers);
    column->addWidget(plain);
    host.resize(760, 400);
    host.show();
    // Positions are measured only after the window is exposed, when the layouts have given the
    // views their places.
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    QLabel *ownerLabel = labelWithText(owners, QStringLiteral("产权人:"));
    QLabel *buyerLabel = labelWithText(buyers, QStringLiteral("买受人:"));
    auto *plainLabel = plain->findChild<QLabel *>(QStringLiteral("titleLabel"));
    // `span` dereferences its widget, so the three labels are checked first.
    QVERIFY(ownerLabel && buyerLabel && plainLabel);
    QCOMPARE(span(ownerLabel, &host).second, span(plainLabel, &host).second);
    QCOMPARE(span(buyerLabel, &host).second, span(plainLabel, &host).second);
    // Lining up the right ends alone would also pass with a label pushed against or beyond the
    // host's left edge.
    QVERIFY(span(ownerLabel, &host).first > 0);

    const elefield::PartyRowForm &o = owners->form;
    const elefield::PartyRowForm &b = buyers->form;
    QCOMPARE(span(o.lineEdit_name, &host), span(b.lineEdit_name, &host));
    // For the phone it is the enclosing widget that is measured, not the line edit inside it; the
    // edit alone need not end where the column does.
    QCOMPARE(span(o.lineEdit_phone->parentWidget(), &host), span(b.lineEdit_phone->parentWidget(), &host));
    QCOMPARE(span(o.lineEdit_cerNum, &host), span(b.lineEdit_cerNum, &host));
    QCOMPARE(span(o.button, &host), span(b.button, &host));
    QCOMPARE(span(b.lineEdit_cerNum, &host).second, span(b.lineEdit_phone->parentWidget(), &host).second);

    // A picture missing from the resources loads as a null pixmap without any error, so it is
    // asked for by path here.
    for (const char *picture : {":/res/add_yinc.png", ":/res/add_yinc_light.png", ":/res/add_xians.png",
                                ":/res/add_xians_light.png"})
        QVERIFY2(!QPixmap(QString::fromLatin1(picture)).isNull(), picture);
}

// Choices 0, 1 and 3 store nothing but their index and open no pop-up. Only choice 2, used in the
// next test, asks for amounts.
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
    // The view belongs to `host`, which deletes it at the end of the test together with any pop-up
    // still open.
    auto *view = new EleFenDanView(&host);
    view->setData(item(11));
    view->comboboxIndex(2);
    // The pop-up is made inside the view, so it can be found as its child as soon as the handler
    // returns.
    auto *page = view->findChild<EleFenDanRateFillWidget *>();
    QVERIFY(page);
    page->sellerInput()->setText(QStringLiteral("300"));
    page->buyerInput()->setText(QStringLiteral("150"));
    page->findChild<QPushButton *>(QStringLiteral("pushButton_sure"))->click();
    // The amounts are written into the text of the chosen option, while the content keeps them
    // apart as `part_a` for the seller and `part_b` for the buyer.
    QCOMPARE(view->comboBox()->currentText(), QStringLiteral("双方各自承担(卖方300(元),买方150(元))"));
    QCOMPARE(view->getData().value(QStringLiteral("content")).toString(),
             QStringLiteral("{\"index\":2,\"part_a\":\"300\",\"part_b\":\"150\"}"));
    // The closed pop-up lingers until the event loop runs. It must be gone before the next one
    // opens, or `findChild` could return the old page.
    QTRY_VERIFY(view->findChild<EleFenDanRateFillWidget *>() == nullptr);

    // Seller only.
    view->comboboxIndex(2);
    page = view->findChild<EleFenDanRateFillWidget *>();
    QVERIFY(page);
    // A reopened pop-up starts empty rather than with the 300 from before.
    QCOMPARE(page->sellerInput()->text(), QString());
    // The parts are free text, so a word is accepted as well as a number. The buyer's part stays
    // empty, in the content as in the option's text.
    page->sellerInput()->setText(QStringLiteral("全部"));
    page->findChild<QPushButton *>(QStringLiteral("pushButton_sure"))->click();
    QCOMPARE(contentOf(view->getData()).value(QStringLiteral("part_b")).toString(), QString());
    QCOMPARE(view->comboBox()->currentText(), QStringLiteral("双方各自承担(卖方全部(元),买方(元))"));
    QTRY_VERIFY(view->findChild<EleFenDanRateFillWidget *>() == nullptr);

    // Cancel returns to the first choice.
    view->comboboxIndex(2);
    page = view->findChild<EleFenDanRateFillWidget *>();
    // Cancelling also throws away the parts saved earlier: the content is back to the bare index
    // 0.
    page->findChild<QPushButton *>(QStringLiteral("pushButton_cancle"))->click();
    QCOMPARE(view->comboBox()->currentText(), QStringLiteral("买方全部承担"));
    QCOMPARE(view->getData().value(QStringLiteral("content")).toString(), QStringLiteral("{\"index\":0}"));
}

// Stored amounts go back into the option's text without opening the pop-up. With index 1, a stray
// `part_a` is dropped, since that choice has no parts.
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

// Two inputs share one content, and both keys are present even when empty. The field's `input`
// entry decides which keys can be typed: digits for "int", a signed decimal for "double".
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
    // The rule for "int" applies to typing only. A stored "A座" is neither cut nor refused.
    QCOMPARE(contentOf(digits.getData()).value(QStringLiteral("first_value")).toString(), QStringLiteral("A座"));
    digits.secondInput()->clear();
    // The letter, the point and the minus sign are refused one by one and the digits around them
    // stay, so "5a.-2" leaves "52".
    QTest::keyClicks(digits.secondInput(), QStringLiteral("5a.-2"));
    QCOMPARE(digits.secondInput()->text(), QStringLiteral("52"));

    EleDongHaoAndRoomNumView amounts;
    in.insert(QStringLiteral("input"), QStringLiteral("double"));
    // The content is taken out so that the inputs start empty and the typed text stands alone.
    in.remove(QStringLiteral("content"));
    amounts.setData(in);
    QTest::keyClicks(amounts.firstInput(), QStringLiteral("-0.51234"));
    // A leading minus is allowed, and the fraction stops at four places: the final 4 of "-0.51234"
    // is refused.
    QCOMPARE(amounts.firstInput()->text(), QStringLiteral("-0.5123"));
}

// The view has a general mode with one price (height 40) and a compliant mode with two amounts
// (height 90) from which the price is worked out. Switching either way clears the inputs of the
// mode that is left.
void TestEleCompositeViews::priceModes()
{
    ElePriceView view;
    const QVariantMap in = item(13);
    view.setData(in);
    QCOMPARE(view.height(), 40);
    QCOMPARE(contentOf(view.getData()), (QVariantMap{{QStringLiteral("isFillSale"), true}, {QStringLiteral("sale_price"), QString()}}));
    sameExceptContent(in, view.getData());

    view.priceInput()->setText(QStringLiteral("12."));
    // An unfinished number goes back just as it stands; the general mode does not reformat it.
    QCOMPARE(contentOf(view.getData()).value(QStringLiteral("sale_price")).toString(), QStringLiteral("12."));
    view.comboxChoose(QStringLiteral("合规"));
    QCOMPARE(view.height(), 90);
    QCOMPARE(view.priceInput()->text(), QString());
    view.hejiaInput()->setText(QStringLiteral("100"));
    view.zhuangxiuInput()->setText(QStringLiteral("5"));
    // With `zhuangxiu_topeople` true, as after the switch, the second amount is added: 100 + 5 =
    // 105.00.
    QCOMPARE(contentOf(view.getData()),
             (QVariantMap{{QStringLiteral("hejia"), QStringLiteral("100")}, {QStringLiteral("isFillSale"), false},
                          {QStringLiteral("sale_price"), QStringLiteral("105.00")}, {QStringLiteral("zhuangxiu"), QStringLiteral("5")},
                          {QStringLiteral("zhuangxiu_topeople"), true}}));
    // With the buyer button checked the second amount is subtracted: 100 - 5 = 95.00.
    view.buyerButton()->setChecked(true);
    QCOMPARE(contentOf(view.getData()).value(QStringLiteral("sale_price")).toString(), QStringLiteral("95.00"));
    view.zhuangxiuInput()->setText(QStringLiteral("102.5"));
    // 100 - 102.5 = -2.50: a negative result is passed on and not cut off at zero.
    QCOMPARE(contentOf(view.getData()).value(QStringLiteral("sale_price")).toString(), QStringLiteral("-2.50"));
    view.comboxChoose(QStringLiteral("通用"));
    QCOMPARE(view.height(), 40);
    QCOMPARE(view.hejiaInput()->text(), QString());
    QCOMPARE(view.zhuangxiuInput()->text(), QString());
    // Empty amounts count as zero, and the result still has two decimals.
    QCOMPARE(ElePriceView::derivedPrice(QString(), QString(), true), QStringLiteral("0.00"));

    view.priceInput()->clear();
    // After a leading 0 no further digit is accepted, so "0123a" leaves just "0".
    QTest::keyClicks(view.priceInput(), QStringLiteral("0123a"));
    QCOMPARE(view.priceInput()->text(), QStringLiteral("0"));
}

// In compliant mode the stored `sale_price` is ignored and worked out again: the 1 becomes 100 + 5
// = 105.00. The general mode shows the stored price itself.
void TestEleCompositeViews::priceStored()
{
    ElePriceView compliant;
    compliant.setData(item(13, QStringLiteral("{\"hejia\":\"100\",\"isFillSale\":false,\"sale_price\":\"1\",\"zhuangxiu\":\"5\","
                                              "\"zhuangxiu_topeople\":true}")));
    QVERIFY(!compliant.generalMode());
    QCOMPARE(contentOf(compliant.getData()).value(QStringLiteral("sale_price")).toString(), QStringLiteral("105.00"));

    ElePriceView noFlag;
    // Without `isFillSale` the content is read as compliant, and without `zhuangxiu_topeople` the
    // buyer button is the one checked.
    noFlag.setData(item(13, QStringLiteral("{\"hejia\":\"7\"}")));
    QVERIFY(!noFlag.generalMode());
    QVERIFY(noFlag.buyerButton()->isChecked());

    ElePriceView general;
    general.setData(item(13, QStringLiteral("{\"isFillSale\":true,\"sale_price\":\"12.5\"}")));
    QCOMPARE(general.priceInput()->text(), QStringLiteral("12.5"));
}

// Follows an option with a sub-field through saving, cancelling, saving with Return, and loading.
void TestEleCompositeViews::subFieldDropDown()
{
    QWidget host;
    host.show();
    QVariantMap in = item(14);
    // Options are separated by commas. `<son>loan` ties an option to the map stored under `loan`
    // in the same field, and the marker is cut from the text shown.
    in.insert(QStringLiteral("datalist"), QStringLiteral("现金,贷款<son>loan,其他"));
    in.insert(QStringLiteral("loan"), QVariantMap{{QStringLiteral("name"), QStringLiteral("贷款额")},
                                                  {QStringLiteral("show_txt"), QStringLiteral("贷<value>万元")},
                                                  {QStringLiteral("input"), QStringLiteral("double")}});
    auto *view = new EleComboboxAndWindowsView(&host);
    view->setData(in);
    QCOMPARE(view->comboBox()->count(), 3);
    QCOMPARE(view->comboBox()->itemText(1), QStringLiteral("贷款"));
    // The box is moved first and the handler called after it, so that the current option and the
    // handled index agree.
    view->comboBox()->setCurrentIndex(1);
    view->comboboxIndex(1);
    auto *page = view->findChild<EleComboboxWindowsWidget *>();
    QVERIFY(page);
    QTest::keyClicks(page->input(), QStringLiteral("-0.5"));
    page->findChild<QPushButton *>(QStringLiteral("pushButton_sure"))->click();
    // The typed value takes the place of `<value>` in `show_txt`, and the result follows the
    // option's name in parentheses.
    QCOMPARE(view->comboBox()->currentText(), QStringLiteral("贷款(贷-0.5万元)"));
    QCOMPARE(contentOf(view->getData()), (QVariantMap{{QStringLiteral("son_key"), QStringLiteral("loan")},
                                                      {QStringLiteral("son_value"), QStringLiteral("-0.5")},
                                                      {QStringLiteral("value"), QStringLiteral("贷款")}}));
    QTRY_VERIFY(view->findChild<EleComboboxWindowsWidget *>() == nullptr);

    // Reopened: empty input; cancel returns to the first option, the old value stays in its map.
    view->comboboxIndex(1);
    page = view->findChild<EleComboboxWindowsWidget *>();
    QCOMPARE(page->input()->text(), QString());
    page->findChild<QPushButton *>(QStringLiteral("pushButton_cancle"))->click();
    const QVariantMap back = view->getData();
    QCOMPARE(contentOf(back), (QVariantMap{{QStringLiteral("value"), QStringLiteral("现金")}}));
    // The saved value also lives in the sub-field's own map. Cancelling drops `son_key` and
    // `son_value` from the content but leaves this copy.
    QCOMPARE(back.value(QStringLiteral("loan")).toMap().value(QStringLiteral("content")).toString(), QStringLiteral("-0.5"));
    QTRY_VERIFY(view->findChild<EleComboboxWindowsWidget *>() == nullptr);

    // The pop-up has one field: Return in it saves, as 保存 does.
    view->comboBox()->setCurrentIndex(1);
    view->comboboxIndex(1);
    page = view->findChild<EleComboboxWindowsWidget *>();
    QVERIFY(page);
    QTest::keyClicks(page->input(), QStringLiteral("2"));
    QTest::keyClick(page->input(), Qt::Key_Return);
    QCOMPARE(view->comboBox()->currentText(), QStringLiteral("贷款(贷2万元)"));
    QCOMPARE(contentOf(view->getData()).value(QStringLiteral("son_value")).toString(), QStringLiteral("2"));
    QTRY_VERIFY(view->findChild<EleComboboxWindowsWidget *>() == nullptr);

    // Stored choice shows in parentheses.
    EleComboboxAndWindowsView stored;
    // `back` still has -0.5 in its `loan` map, while the new content says 3. The content wins, in
    // the text shown as well as in what goes back.
    QVariantMap again = back;
    again.insert(QStringLiteral("content"), QStringLiteral("{\"son_key\":\"loan\",\"son_value\":\"3\",\"value\":\"贷款\"}"));
    stored.setData(again);
    QCOMPARE(stored.comboBox()->currentText(), QStringLiteral("贷款(贷3万元)"));
    QCOMPARE(contentOf(stored.getData()).value(QStringLiteral("son_value")).toString(), QStringLiteral("3"));
}

void TestEleCompositeViews::subFieldEdgeCases()
{
    EleComboboxAndWindowsView never;
    // A view that was never given a field answers with an empty object instead of failing.
    QCOMPARE(never.getData().value(QStringLiteral("content")).toString(), QStringLiteral("{}"));

    QVariantMap in = item(14);
    // Two malformed options: 乙 names a sub-field the map does not have, and 丙 has two markers.
    in.insert(QStringLiteral("datalist"), QStringLiteral("甲,乙<son>missing,丙<son>a<son>b"));
    EleComboboxAndWindowsView view;
    view.setData(in);
    view.comboboxIndex(1);
    QVERIFY(view.findChild<EleComboboxWindowsWidget *>() == nullptr);
    // The missing sub-field opens no pop-up, yet its key is still reported, with an empty value.
    QCOMPARE(contentOf(view.getData()), (QVariantMap{{QStringLiteral("son_key"), QStringLiteral("missing")},
                                                     {QStringLiteral("son_value"), QString()},
                                                     {QStringLiteral("value"), QStringLiteral("乙")}}));
    view.comboboxIndex(2);
    QCOMPARE(view.comboBox()->itemText(2), QStringLiteral("丙"));
    // With more than one marker the option counts as a plain one: the text before the first marker
    // is kept and no sub-field is reported.
    QCOMPARE(contentOf(view.getData()), (QVariantMap{{QStringLiteral("value"), QStringLiteral("丙")}}));
    // Each occurrence of the placeholder is filled, not just the first.
    QCOMPARE(EleComboboxWindowsWidget::filledShowText({{QStringLiteral("show_txt"), QStringLiteral("<value>-<value>")}}, QStringLiteral("x")),
             QStringLiteral("x-x"));
}

// A stored choice the template's list no longer holds is shown as stored,
// and goes back as stored until the user picks an option.
void TestEleCompositeViews::subFieldStoredChoiceTheListLacks_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("plain choice") << QStringLiteral("{\"value\":\"月付\"}");
    // The field still has the map for `stages`, but no option in the list points to it.
    QTest::newRow("choice with its sub-field") << QStringLiteral("{\"son_key\":\"stages\",\"son_value\":\"6\",\"value\":\"分期\"}");
}

void TestEleCompositeViews::subFieldStoredChoiceTheListLacks()
{
    QFETCH(QString, stored);
    QVariantMap in = item(14, stored);
    in.insert(QStringLiteral("datalist"), QStringLiteral("现金,贷款<son>loan"));
    in.insert(QStringLiteral("loan"), QVariantMap{{QStringLiteral("name"), QStringLiteral("贷款额")},
                                                  {QStringLiteral("show_txt"), QStringLiteral("贷<value>万元")}});
    in.insert(QStringLiteral("stages"), QVariantMap{{QStringLiteral("show_txt"), QStringLiteral("<value>期")}});
    EleComboboxAndWindowsView view;
    view.setData(in);
    // Only the start is compared, because a choice with a sub-field may have its filled text in
    // parentheses behind the name.
    QVERIFY(view.comboBox()->currentText().startsWith(CustomEleContractData_Model::jsonToMap(stored).value("value").toString()));
    QCOMPARE(contentOf(view.getData()), CustomEleContractData_Model::jsonToMap(stored));

    // Once the user picks an option, the pick is what goes back.
    view.comboBox()->setCurrentIndex(0);
    view.comboboxIndex(0);
    QCOMPARE(contentOf(view.getData()), (QVariantMap{{QStringLiteral("value"), QStringLiteral("现金")}}));
}

// 商业贷款 opens the loan inputs (height 90); the other ways tried here keep the view at 40. The
// content has all four keys even while they are empty.
void TestEleCompositeViews::loanWays()
{
    EleLoanWayWidget view;
    QVariantMap in = item(15);
    in.insert(QStringLiteral("datalist"), QStringLiteral("商业贷款,一次性付款,全额房票"));
    view.setData(in);
    QCOMPARE(view.height(), 90);
    QCOMPARE(contentOf(view.getData()), (QVariantMap{{QStringLiteral("loan_much"), QString()}, {QStringLiteral("loan_paytime"), QString()},
                                                     {QStringLiteral("loan_serviceFee"), QString()}, {QStringLiteral("way"), QStringLiteral("商业贷款")}}));
    view.moneyInput()->setText(QStringLiteral("50"));
    view.comboboxIndex(QStringLiteral("全额房票"));
    QCOMPARE(view.height(), 40);
    // Switching to another way by hand empties the inputs, so the 50 is not there when the user
    // switches back.
    QCOMPARE(view.moneyInput()->text(), QString());
    view.comboboxIndex(QStringLiteral("商业贷款"));
    QCOMPARE(view.height(), 90);
    QTest::keyClicks(view.serviceFeeInput(), QStringLiteral("12.5a"));
    // The point is refused and what follows goes with it, so "12.5a" leaves "12" and never 125.
    QCOMPARE(view.serviceFeeInput()->text(), QStringLiteral("12"));

    EleLoanWayWidget stored;
    in.insert(QStringLiteral("content"), QStringLiteral("{\"loan_much\":\"30\",\"way\":\"一次性付款\"}"));
    stored.setData(in);
    QCOMPARE(stored.height(), 40);
    // Loading does not clear as switching does: an amount stored with 一次性付款 goes back even though
    // the view stays at the low height.
    QCOMPARE(contentOf(stored.getData()).value(QStringLiteral("loan_much")).toString(), QStringLiteral("30"));

    EleLoanWayWidget empty;
    // With no option list at all, `way` is empty and the view keeps its full height.
    empty.setData(item(15));
    QCOMPARE(empty.height(), 90);
    QCOMPARE(contentOf(empty.getData()).value(QStringLiteral("way")).toString(), QString());
}

// Each row names a view, the object name of its input, the keys typed, the text that must remain
// and the refusal to be shown. The hint quotes the refused keys as one run: "30.5" keeps "30" and
// names ".5".
void TestEleCompositeViews::numberFieldsRefuseLetters_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("hint");
    // The refusal is still on show after the last key (a refused decimal).
    QTest::addColumn<bool>("saidLast");
    // The keys after a refused letter go with it: "abc30" is no 30 days.
    QTest::newRow("mortgage days") << "loan" << "lineEdit_payTime" << "abc30" << "" << refusedTextHint("abc30", countHint()) << true;
    // False in the last column means only that the refusal is not checked right after the last
    // key; the hint itself is still waited for.
    QTest::newRow("mortgage days, no sign") << "loan" << "lineEdit_payTime" << "-5" << "" << refusedTextHint("-5", countHint()) << false;
    QTest::newRow("mortgage days, point") << "loan" << "lineEdit_payTime" << "30.5" << "30" << refusedTextHint(".5", countHint()) << true;
    QTest::newRow("loan service fee") << "loan" << "lineEdit_serviceFee" << "12.5a" << "12" << refusedTextHint(".5a", digitsHint(10)) << true;
    // Ten digits are the limit, so of these eleven the last 1 is refused.
    QTest::newRow("loan service fee, eleventh digit") << "loan" << "lineEdit_serviceFee" << "12345678901" << "1234567890"
                                                      << refusedTextHint("1", digitsHint(10)) << true;
    QTest::newRow("loan amount") << "loan" << "lineEdit_money" << "8x0.5" << "8" << refusedTextHint("x0.5", decimalHint()) << true;
    QTest::newRow("garage area") << "parking" << "lineEdit_size" << "2a0" << "2" << refusedTextHint("a0", decimalHint()) << true;
    QTest::newRow("sale price") << "price" << "lineEdit_price" << "1b50" << "1" << refusedTextHint("b50", decimalHint()) << true;
    QTest::newRow("whole-number field") << "int" << "lineEdit" << "3a" << "3" << refusedTextHint("a", digitsHint(10)) << true;
    // A rent of 2250.5 never becomes 22505.
    QTest::newRow("whole yuan, point") << "int" << "lineEdit" << "2250.5" << "2250" << refusedTextHint(".5", digitsHint(10)) << true;
    // "22" stays and ".5" is refused; `\b` is a backspace that removes the second 2, and after it
    // typing counts again, so the 5 makes "25".
    QTest::newRow("whole yuan, deleted after point") << "int" << "lineEdit" << "22.5\b5" << "25"
                                                     << refusedTextHint(".5", digitsHint(10)) << false;
    QTest::newRow("whole yuan, eleventh digit") << "int" << "lineEdit" << "99999999999" << "9999999999"
                                                << refusedTextHint("9", digitsHint(10)) << true;
    // Here only the second point is refused: the 3 after it is still taken, giving "1.23".
    QTest::newRow("decimal field") << "double" << "lineEdit" << "1.2.3" << "1.23" << refusedTextHint(".", decimalHint()) << false;
    QTest::newRow("phone field") << "phone" << "lineEdit" << "139a0000111122" << "139" << refusedTextHint("a0000111122", phoneHint()) << true;
    QTest::newRow("owner's phone") << "owners" << "lineEdit_phone" << "1390000x" << "1390000" << refusedTextHint("x", phoneHint()) << true;
    // The hyphen alone is refused and the digits behind it are kept, unlike after a letter in the
    // rows above.
    QTest::newRow("buyer's phone") << "buyers" << "lineEdit_phone" << "135-0000" << "1350000" << refusedTextHint("-", phoneHint()) << false;
}

void TestEleCompositeViews::numberFieldsRefuseLetters()
{
    QFETCH(QString, view);
    QFETCH(QString, input);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, hint);
    QFETCH(bool, saidLast);
    // Owns whichever view the row asks for, so the view is deleted even when a check below returns
    // early.
    std::unique_ptr<QWidget> shown;
    if (view == QLatin1String("loan")) {
        auto *loan = new EleLoanWayWidget;
        loan->setData(item(15));
        shown.reset(loan);
    } else if (view == QLatin1String("parking")) {
        auto *parking = new EleCarRoomView;
        parking->setData(item(16));
        // Option 1 is the one with a parking space, which opens the inputs typed into here.
        parking->comboboxIndex(1);
        shown.reset(parking);
    } else if (view == QLatin1String("price")) {
        auto *price = new ElePriceView;
        price->setData(item(13));
        shown.reset(price);
    } else if (view == QLatin1String("owners")) {
        auto *owners = new EleChanQuanPeopleView;
        owners->setData(item(9));
        shown.reset(owners);
    } else if (view == QLatin1String("buyers")) {
        auto *buyers = new EleMaiShouPeopleView;
        buyers->setData(item(10));
        shown.reset(buyers);
    } else {
        auto *line = new EleLineEditView;
        QVariantMap field = item(2);
        // For the remaining rows the `view` column is itself the field's `input` kind: "int",
        // "double" or "phone".
        field.insert(QStringLiteral("input"), view);
        line->setData(field);
        shown.reset(line);
    }
    shown->show();
    auto *edit = shown->findChild<QLineEdit *>(input);
    QVERIFY(edit);
    // Removes a hint left from earlier, so the one read below comes from this row's keys.
    hideRefusal();
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), kept);
    // Asked without waiting, straight after the last key: where the row says so, the refusal must
    // still be showing then.
    if (saidLast)
        QVERIFY(!shownRefusal().isEmpty());
    // The refused keys are said at the field, not dropped without a word.
    QTRY_COMPARE(shownRefusal(), hint);
    hideRefusal();
}

// As in the loan view, the height is 40 without details and 90 with them, but here the inputs keep
// their text when the user switches back to 无. Only the content leaves the details out.
void TestEleCompositeViews::parking()
{
    EleCarRoomView view;
    view.setData(item(16));
    QCOMPARE(view.height(), 40);
    view.comboBox()->setCurrentIndex(1);
    view.comboboxIndex(1);
    QCOMPARE(view.height(), 90);
    view.buildingInput()->setText(QStringLiteral("3"));
    view.roomInput()->setText(QStringLiteral("B12"));
    view.sizeInput()->setText(QStringLiteral("15.5"));
    // The test never sets `car_struct` or `car_use`; the values in the content are the ones the
    // view starts with.
    QCOMPARE(view.getData().value(QStringLiteral("content")).toString(),
             QStringLiteral("{\"car\":\"有\",\"car_roomhao\":\"B12\",\"car_size\":\"15.5\",\"car_struct\":\"钢筋混凝土结构\","
                            "\"car_use\":\"车库\",\"car_zhuanghao\":\"3\"}"));
    view.comboBox()->setCurrentIndex(0);
    view.comboboxIndex(0);
    QCOMPARE(view.height(), 40);
    QCOMPARE(view.buildingInput()->text(), QStringLiteral("3"));
    QCOMPARE(view.getData().value(QStringLiteral("content")).toString(), QStringLiteral("{\"car\":\"无\"}"));

    EleCarRoomView stored;
    // Stored content lacking `car_struct` and `car_use` is still loaded, and opens the detail
    // inputs.
    stored.setData(item(16, QStringLiteral("{\"car\":\"有\",\"car_roomhao\":\"9\",\"car_size\":\"1\",\"car_zhuanghao\":\"2\"}")));
    QCOMPARE(stored.height(), 90);
    QCOMPARE(stored.roomInput()->text(), QStringLiteral("9"));
    // The stored "有" is the box's item, not a text over "无".
    QCOMPARE(stored.comboBox()->currentIndex(), 1);
    QCOMPARE(stored.comboBox()->currentText(), QStringLiteral("有"));
}

// The cities come from a file in the program directory, so the test writes its own below a
// temporary root and builds views before and after the file exists.
void TestEleCompositeViews::cityAndDistrict()
{
    TempAppRoot root;
    {
        EleQuYuChooseWidget none;
        QCOMPARE(none.cityBox()->count(), 0);
        // Without a city file the stored choice does not come back: both values are empty. Compare
        // the last case below, where a list exists but lacks the city.
        none.setData(item(4, QStringLiteral("{\"city\":\"合肥\",\"quyu\":\"蜀山区\"}")));
        QCOMPARE(contentOf(none.getData()), (QVariantMap{{QStringLiteral("city"), QString()}, {QStringLiteral("quyu"), QString()}}));
    }
    QFile list(AppPaths::ensureDir(AppPaths::programDir()) + QStringLiteral("/city.json"));
    QVERIFY(list.open(QIODevice::WriteOnly));
    // The list holds a bare 3 that is no city and has to be skipped, and a third city without any
    // `district` entry.
    list.write(QStringLiteral("[{\"name\":\"合肥\",\"cityid\":1,\"district\":[\"蜀山区\",\"包河区\"]},3,"
                              "{\"name\":\"芜湖\",\"cityid\":2,\"district\":[\"镜湖区\"]},{\"name\":\"空城\",\"cityid\":3}]").toUtf8());
    // Closing writes out what is buffered; the next view has to find the complete file.
    list.close();
    EleQuYuChooseWidget view;
    QCOMPARE(view.cityBox()->count(), 3);
    QCOMPARE(view.cityBox()->currentText(), QStringLiteral("合肥"));
    QCOMPARE(view.districtBox()->currentText(), QStringLiteral("蜀山区"));
    // Picking a city refills the districts and selects the first of them. For the city without
    // districts the box ends up empty.
    view.deal_areaChooseDeal(1);
    QCOMPARE(view.districtBox()->currentText(), QStringLiteral("镜湖区"));
    view.deal_areaChooseDeal(2);
    QCOMPARE(view.districtBox()->count(), 0);
    view.setData(item(4, QStringLiteral("{\"city\":\"芜湖\",\"quyu\":\"不存在区\"}")));
    // The district is not among those of its city, yet it goes back as stored, so an outdated list
    // does not alter a saved contract.
    QCOMPARE(contentOf(view.getData()), (QVariantMap{{QStringLiteral("city"), QStringLiteral("芜湖")},
                                                     {QStringLiteral("quyu"), QStringLiteral("不存在区")}}));
    // A stored city the list no longer holds goes back as stored.
    EleQuYuChooseWidget gone;
    gone.setData(item(4, QStringLiteral("{\"city\":\"安庆\",\"quyu\":\"迎江区\"}")));
    QCOMPARE(contentOf(gone.getData()), (QVariantMap{{QStringLiteral("city"), QStringLiteral("安庆")},
                                                     {QStringLiteral("quyu"), QStringLiteral("迎江区")}}));
}

// The option list is itself JSON text: first-level names, each with a comma-separated `son` for
// the second level.
void TestEleCompositeViews::firstAndSecondLevel()
{
    QVariantMap in = item(18);
    in.insert(QStringLiteral("datalist"), QStringLiteral("[{\"name\":\"东片\",\"son\":\"a,,b\"},{\"name\":\"西片\"}]"));
    ElePianQuChooseWidget view;
    view.setChooseData(in);
    // Empty parts count: "a,,b" gives three entries, the middle one empty.
    QCOMPARE(view.secondBox()->count(), 3);
    view.deal_areaChooseDeal(1);
    // An entry without `son` is treated as empty text, which still gives one, empty, entry.
    QCOMPARE(view.secondBox()->count(), 1);
    QCOMPARE(view.secondBox()->currentText(), QString());

    in.insert(QStringLiteral("content"), QStringLiteral("{\"first_value\":\"北片\",\"second_value\":\"z\"}"));
    ElePianQuChooseWidget stored;
    stored.setChooseData(in);
    // A first value the list lacks leaves the box on its first entry, while the stored second
    // value "z" still goes back as it was.
    QCOMPARE(stored.firstBox()->currentText(), QStringLiteral("东片"));
    QCOMPARE(contentOf(stored.getChooseValue()).value(QStringLiteral("second_value")).toString(), QStringLiteral("z"));

    in.insert(QStringLiteral("datalist"), QStringLiteral("broken"));
    ElePianQuChooseWidget broken;
    broken.setChooseData(in);
    // The field still carries the stored 北片 and "z", but with an option list that cannot be parsed
    // both values come back empty.
    QCOMPARE(contentOf(broken.getChooseValue()), (QVariantMap{{QStringLiteral("first_value"), QString()},
                                                              {QStringLiteral("second_value"), QString()}}));
}

// Creates the application object the widgets need and runs the private slots; slots ending in
// `_data` feed rows to the test they are named after.
QTEST_MAIN(TestEleCompositeViews)
#include "tst_elecompositeviews.moc"
