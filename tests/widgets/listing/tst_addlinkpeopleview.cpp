/*
 * Tests a form row that holds one contact: name, phone and form of address. Most tests fill a row
 * through addLinkPeople() or its fields and read it back with getAllLinkPeople(), whose argument
 * decides the key the form of address is returned under. They pin how a masked phone gives back
 * the stored number, how the segmented phone is joined, and who removes the row. The last one
 * follows the focus chain through rows added to a form already shown.
 */
#include "widgets/listing/AddLinkPeopleView.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/CustomComboBoxLineEdit.h"
#include "widgets/pickers/CustomPhoneInputWidget.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The type must fit as well as the object name, or the child counts as missing and qFatal ends the
// whole program.
template <typename T>
T *child(const QWidget &parent, const char *name)
{
    T *found = parent.findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("missing child %s", name);
    return found;
}

// The plain phone field. Once setPhoneMode() has been called it stays empty, as segmentedPhone()
// checks.
QLineEdit *phoneEdit(const AddLinkPeopleView &row)
{
    return child<QLineEdit>(row, "tellineEdit");
}

// Replaces the field's text by typing, as a user would.
void retype(QLineEdit *edit, const QString &text)
{
    // Key events are used because setText() does not emit textEdited. The Backspace clears the
    // selected text even when the new text is empty and no further key follows.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

QVariantMap contact(const QString &name, const QString &phone)
{
    return {{QStringLiteral("name"), name}, {QStringLiteral("phone"), phone}};
}

} // namespace

class TestAddLinkPeopleView : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void addressBox_data();
    void addressBox();
    void maskPhoneNumber_data();
    void maskPhoneNumber();
    void hiddenPhone_data();
    void hiddenPhone();
    void formOfAddress_data();
    void formOfAddress();
    void segmentedPhone_data();
    void segmentedPhone();
    void removeButton();
    void addedRowTabsWhereItStands();
};

void TestAddLinkPeopleView::form()
{
    AddLinkPeopleView row;
    QCOMPARE(row.objectName(), QStringLiteral("AddLinkPeopleView"));
    QCOMPARE(row.size(), QSize(610, 39));
    QCOMPARE(row.minimumHeight(), 35);
    QCOMPARE(row.maximumHeight(), 40);
    QCOMPARE(child<QLineEdit>(row, "contactsLineEdit")->placeholderText(), QStringLiteral("请输入联系人"));
    QCOMPARE(child<QLineEdit>(row, "contactsLineEdit")->contextMenuPolicy(), Qt::NoContextMenu);
    QCOMPARE(phoneEdit(row)->placeholderText(), QStringLiteral("请输入手机号码"));
    QCOMPARE(phoneEdit(row)->contextMenuPolicy(), Qt::NoContextMenu);
    QCOMPARE(child<QLabel>(row, "label_17")->width(), 90);
    QVERIFY(child<QLabel>(row, "label_17")->text().contains(QStringLiteral("联系人")));
    QVERIFY(child<QLabel>(row, "label_18")->text().contains(QStringLiteral("手机号码")));
    QCOMPARE(child<QStackedWidget>(row, "stackedWidget")->currentIndex(), 0);
    QVERIFY(child<CustomPhoneInputWidget>(row, "widget_phone"));
    QCOMPARE(child<CustomComboBox>(row, "comboBox_LinkPeopleGrader")->allItemTexts(),
             QStringList({QStringLiteral("先生"), QStringLiteral("女士")}));

    auto *remove = child<QPushButton>(row, "deletePushButton");
    QCOMPARE(remove->size(), QSize(20, 20));
    QCOMPARE(remove->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(remove->text().isEmpty());
    // Both pictures are 40 by 40, twice the button's side. They are opened because a style sheet
    // naming a missing picture would still contain the right text.
    for (const char *picture : {":/res/add_jian.png", ":/res/add_jian_light.png"}) {
        QVERIFY2(remove->styleSheet().contains(QLatin1String(picture)), picture);
        QCOMPARE(QPixmap(QLatin1String(picture)).size(), QSize(40, 40));
    }
}

void TestAddLinkPeopleView::addressBox_data()
{
    QTest::addColumn<bool>("noAddress");
    QTest::newRow("shown") << false;
    QTest::newRow("hidden") << true;
}

void TestAddLinkPeopleView::addressBox()
{
    QFETCH(bool, noAddress);
    AddLinkPeopleView row(nullptr, noAddress);
    auto *box = child<CustomComboBox>(row, "comboBox_LinkPeopleGrader");
    QCOMPARE(box->isHidden(), noAddress);
    // 50 pixels, or what its text needs (the listing forms' tests check the fit).
    QVERIFY(box->width() >= 50);
    // A hidden box has a current text too, which is why a new row without a visible box still
    // returns 先生.
    QCOMPARE(box->currentText(), QStringLiteral("先生"));
    // Only a shown box becomes a caption box with 30-pixel rows.
    QCOMPARE(qobject_cast<CustomComboBoxLineEdit *>(box->lineEdit()) != nullptr, !noAddress);
    // An item with no size hint returns an invalid variant, and toSize() turns that into QSize(),
    // the value expected for the hidden box.
    for (int i = 0; i < box->count(); ++i)
        QCOMPARE(box->itemData(i, Qt::SizeHintRole).toSize(), noAddress ? QSize() : QSize(30, 30));
}

void TestAddLinkPeopleView::maskPhoneNumber_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("masked");
    // The mask is the first three characters and eight asterisks, 11 in all whatever the length of
    // the input. The rows for 7 and 8 characters mark the boundary: 7 stay readable, 8 are masked.
    QTest::newRow("11 digits") << "13812345678" << "138********";
    QTest::newRow("8 characters grow to 11") << "12345678" << "123********";
    QTest::newRow("20 characters shrink to 11") << "12345678901234567890" << "123********";
    QTest::newRow("7 characters unchanged") << "1234567" << "1234567";
    QTest::newRow("empty") << "" << "";
}

void TestAddLinkPeopleView::maskPhoneNumber()
{
    QFETCH(QString, phone);
    QFETCH(QString, masked);
    // The leading :: reaches the free function under test; without it the name would mean this
    // class's own slot, which takes no arguments.
    QCOMPARE(::maskPhoneNumber(phone), masked);
}

void TestAddLinkPeopleView::hiddenPhone_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("hide");
    QTest::addColumn<QString>("shown");
    // Each entry replaces the field's whole text by typing.
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("returned");

    const QString full = QStringLiteral("13812345678");
    // The field shows the mask, yet the stored number is returned, so saving an untouched row does
    // not overwrite the phone with asterisks.
    QTest::newRow("masked and untouched") << full << true << "138********" << QStringList() << full;
    QTest::newRow("8 characters masked") << "12345678" << true << "123********" << QStringList() << "12345678";
    QTest::newRow("7 characters shown as they are")
        << "1234567" << true << "1234567" << QStringList() << "1234567";
    QTest::newRow("short number edited") << "1234567" << true << "1234567" << QStringList{"7654321"} << "7654321";
    // The typed text differs from the mask by its last character, so it counts as the user's own
    // and comes back as typed, asterisks included.
    QTest::newRow("masked text edited")
        << full << true << "138********" << QStringList{"138*******9"} << "138*******9";
    // Typing the exact mask again brings the stored number back, even though the field held "139"
    // in between. What counts is the text at the time of reading, not whether the field was ever
    // edited.
    QTest::newRow("mask typed again after an edit")
        << full << true << "138********" << QStringList{"139", "138********"} << full;
    QTest::newRow("not hidden") << full << false << full << QStringList() << full;
    // The same text typed into a row that was not masked has no hidden number behind it and is
    // returned literally.
    QTest::newRow("not hidden, mask typed") << full << false << full << QStringList{"138********"} << "138********";
    QTest::newRow("nothing stored") << "" << true << "" << QStringList() << "";
}

void TestAddLinkPeopleView::hiddenPhone()
{
    QFETCH(QString, stored);
    QFETCH(bool, hide);
    QFETCH(QString, shown);
    QFETCH(QStringList, typed);
    QFETCH(QString, returned);

    AddLinkPeopleView row;
    row.addLinkPeople(contact(QStringLiteral("李四"), stored), hide);
    // Checked before any typing, since retype() replaces what the row showed.
    QCOMPARE(phoneEdit(row)->text(), shown);
    for (const QString &text : qAsConst(typed))
        retype(phoneEdit(row), text);
    QCOMPARE(row.getAllLinkPeople(0).value(QStringLiteral("phone")).toString(), returned);
    // Collecting changes nothing.
    QCOMPARE(row.getAllLinkPeople(0).value(QStringLiteral("phone")).toString(), returned);
}

void TestAddLinkPeopleView::formOfAddress_data()
{
    QTest::addColumn<bool>("noAddress");
    QTest::addColumn<QVariant>("level");   // invalid: a new, unfilled row
    QTest::addColumn<int>("pick");          // item chosen by the user, -1 none
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariantMap>("expected");

    // Names are user input and come back byte for byte.
    const QString name = QStringLiteral("<b>王</b> & 李");
    const QString phone = QStringLiteral("13900000000");
    // Builds the expected map: the contact plus the form of address under the one key that the
    // kind calls for.
    auto with = [&](const char *key, const QString &value) {
        QVariantMap map = contact(name, phone);
        map.insert(QLatin1String(key), value);
        return map;
    };
    const QString sir = QStringLiteral("先生");
    const QString madam = QStringLiteral("女士");

    // With the box hidden the user cannot see the stored value, so it must come back unchanged and
    // not turn into the box's first item.
    QTest::newRow("hidden, stored 女士") << true << QVariant(madam) << -1 << 0 << with("level", madam);
    QTest::newRow("hidden, stored value outside the list")
        << true << QVariant(QStringLiteral("小姐")) << -1 << 0 << with("level", QStringLiteral("小姐"));
    QTest::newRow("hidden, new row") << true << QVariant() << -1 << 0 << with("level", sir);
    // The kind picks the key: 0 gives "level", 1 gives "sex", and 2 leaves the form of address
    // out.
    QTest::newRow("hidden, kind 1") << true << QVariant(madam) << -1 << 1 << with("sex", madam);
    QTest::newRow("hidden, kind 2") << true << QVariant(madam) << -1 << 2 << contact(name, phone);
    QTest::newRow("shown, new row, kind 0") << false << QVariant() << -1 << 0 << with("level", sir);
    QTest::newRow("shown, new row, kind 1") << false << QVariant() << -1 << 1 << with("sex", sir);
    // A valid variant holding an empty string stands for a record loaded without a level. It
    // differs from an invalid variant, where no record is loaded at all.
    QTest::newRow("shown, record without level") << false << QVariant(QString()) << -1 << 0 << with("level", sir);
    QTest::newRow("shown, stored 女士") << false << QVariant(madam) << -1 << 0 << with("level", madam);
    // 老师 is not one of the box's two items, yet it must survive loading and reading back.
    QTest::newRow("shown, stored value outside the list")
        << false << QVariant(QStringLiteral("老师")) << -1 << 0 << with("level", QStringLiteral("老师"));
    QTest::newRow("shown, user picks 女士") << false << QVariant() << 1 << 1 << with("sex", madam);
    QTest::newRow("shown, kind 2") << false << QVariant(madam) << -1 << 2 << contact(name, phone);
}

void TestAddLinkPeopleView::formOfAddress()
{
    QFETCH(bool, noAddress);
    QFETCH(QVariant, level);
    QFETCH(int, pick);
    QFETCH(int, kind);
    QFETCH(QVariantMap, expected);

    AddLinkPeopleView row(nullptr, noAddress);
    if (level.isValid()) {
        // Name and phone are taken from the expected map, so they need no columns of their own and
        // must come back exactly as they went in.
        QVariantMap stored = contact(expected.value("name").toString(), expected.value("phone").toString());
        if (!level.toString().isEmpty())
            stored.insert(QStringLiteral("level"), level);
        row.addLinkPeople(stored, false);
    } else {
        // A new row is filled through its fields without addLinkPeople(), so no stored form of
        // address is involved.
        child<QLineEdit>(row, "contactsLineEdit")->insert(expected.value("name").toString());
        phoneEdit(row)->insert(expected.value("phone").toString());
    }
    if (pick >= 0) {
        auto *box = child<CustomComboBox>(row, "comboBox_LinkPeopleGrader");
        // Setting the index from code does not emit activated, which Qt sends only for a choice
        // made by the user. The signal is therefore emitted by hand, after the index, to stand for
        // a real pick.
        box->setCurrentIndex(pick);
        emit box->activated(pick);
    }
    // The whole map is compared, so an extra key fails as surely as a missing one; for kind 2
    // neither "level" nor "sex" may appear.
    QCOMPARE(row.getAllLinkPeople(kind), expected);
}

void TestAddLinkPeopleView::segmentedPhone_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("hide");
    QTest::addColumn<QString>("returned");

    // The first three and last four digits are kept with four asterisks between them: 138, ****,
    // 5678. The middle digits 1234 are not returned.
    QTest::newRow("3 and 4") << 3 << 4 << "13812345678" << false << "138****5678";
    QTest::newRow("hide flag has no effect") << 3 << 4 << "13812345678" << true << "138****5678";
    // A number that was stored with its asterisks must pass through loading and reading unchanged.
    QTest::newRow("stored in segmented form") << 3 << 4 << "138****5678" << false << "138****5678";
    QTest::newRow("5 and 2") << 5 << 2 << "13812345678" << false << "13812****78";
    // Six and six would need 12 digits, more than the 11 of a phone number, so the row stays with
    // 3 and 4.
    QTest::newRow("too many keeps 3 and 4") << 6 << 6 << "13812345678" << false << "138****5678";
    // With both segments empty the asterisks are still returned, so an unfilled segmented phone
    // does not read as an empty string.
    QTest::newRow("nothing stored") << 3 << 4 << "" << false << "****";
}

void TestAddLinkPeopleView::segmentedPhone()
{
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(QString, stored);
    QFETCH(bool, hide);
    QFETCH(QString, returned);

    AddLinkPeopleView row;
    // The mode is set before the contact is loaded, so the stored number is split into the
    // segments on page 1 of the stack.
    row.setPhoneMode(before, after);
    QCOMPARE(child<QStackedWidget>(row, "stackedWidget")->currentIndex(), 1);
    row.addLinkPeople(contact(QStringLiteral("赵六"), stored), hide);
    QVERIFY(phoneEdit(row)->text().isEmpty());
    QCOMPARE(row.getAllLinkPeople(1).value(QStringLiteral("phone")).toString(), returned);
}

void TestAddLinkPeopleView::removeButton()
{
    QWidget host;
    // The QPointer turns null when the row is deleted, which is how the end of the test sees it
    // go. Until then the host owns the row, so a check that fails early leaks nothing.
    QPointer<AddLinkPeopleView> row = new AddLinkPeopleView(&host, false);
    QSignalSpy removed(row.data(), &AddLinkPeopleView::deleteLinkPeople);
    auto *remove = child<QPushButton>(*row, "deletePushButton");

    // The row never removes itself: each click is reported.
    QTest::mouseClick(remove, Qt::LeftButton);
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(removed.count(), 2);
    QVERIFY(row);

    // A host that deletes the row on the first click gets no second one.
    connect(row.data(), &AddLinkPeopleView::deleteLinkPeople, row.data(), &QObject::deleteLater);
    QTest::mouseClick(remove, Qt::LeftButton);
    // No event loop runs here, so the pending deletion is delivered by asking for that event type.
    // The remove button dies with its row and must not be used after this line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!row);
    // Two clicks before the connection and one after it. The spy outlives the row and keeps its
    // count.
    QCOMPARE(removed.count(), 3);
}

// A row added to a shown form after its 提交 is reached by Tab under the
// contact above it and before the field below it, as it shows.
void TestAddLinkPeopleView::addedRowTabsWhereItStands()
{
    QWidget form;
    // Made first on purpose: Qt chains focus in the order of creation, while the layout shows this
    // button last. Rows made later would by default join the end of the chain, behind the field
    // below them.
    auto *submit = new QPushButton(QStringLiteral("提交"), &form);
    auto *above = new QLineEdit(&form);
    auto *below = new QLineEdit(&form);
    auto *column = new QVBoxLayout(&form);
    auto *contacts = new QVBoxLayout;
    contacts->addWidget(above);
    column->addLayout(contacts);
    column->addWidget(below);
    column->addWidget(submit);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *first = new AddLinkPeopleView(&form, false);
    auto *second = new AddLinkPeopleView(&form, false);
    contacts->addWidget(first);
    contacts->addWidget(second);
    // A widget added to the layout of a visible form is shown through a queued call, so the test
    // lets events run until the second row appears.
    QTRY_VERIFY(second->isVisible());
    QWidget *at = above;
    QList<int> rowOf;
    // At most 20 stops. If the walk has not reached the field below by then, the comparison after
    // the loop fails instead of the test hanging.
    for (int i = 0; i < 20; ++i) {
        at = at->nextInFocusChain();
        // Follows the chain as Tab would, passing over widgets that take no Tab focus, are hidden
        // or disabled, or hand their focus to another. The chain is a ring, so stopping at the
        // form keeps the search from circling for ever.
        while (at != &form && !(at->focusPolicy() & Qt::TabFocus && at->isVisible() && at->isEnabled() && !at->focusProxy()))
            at = at->nextInFocusChain();
        if (at == below || at == &form)
            break;
        // 0 for a stop in the first row, 1 for the second, and -1 for a stop outside both, such as
        // the 提交 button.
        rowOf << (first->isAncestorOf(at) ? 0 : second->isAncestorOf(at) ? 1 : -1);
    }
    // The walk must end at the field below; ending at the form would mean that field was never
    // reached between the rows and the end of the chain.
    QCOMPARE(at, below);
    QVERIFY(!rowOf.isEmpty() && !rowOf.contains(-1));
    // Tab enters through the first row and leaves from the second, matching their order on screen.
    QCOMPARE(rowOf.first(), 0);
    QCOMPARE(rowOf.last(), 1);
}

QTEST_MAIN(TestAddLinkPeopleView)
#include "tst_addlinkpeopleview.moc"
