/*
 * Tests the sale and rent listing forms at three depths: the plain rule functions of listingform,
 * the forms against a server with scripted replies, and the forms against a small demo company.
 * init prepares a new app root, server, databases and signed-in manager for each data row, and
 * openDemo swaps the scripted server for the demo one. The usual path is a stored or handed-over
 * listing, a filled form, a press of submitButton, a wait for addHouseSuccess and a look at the
 * posted fields. Estate chooser, room chooser and pop-up frame list are globals, put back after
 * use.
 */
#include "TestIds.h"
#include "DemoStandin.h"
#include "TestSupport.h"
#include "../widgets/ScriptedAlerts.h"
#include "HouseBookFixture.h"
#include "KeyboardKit.h"
#include "ListingFormFill.h"

#include "housebook/forms/AddRentHouseToBookWidget.h"
#include "housebook/forms/AddSaleHouseToBookWidget.h"
#include "housebook/forms/ListingFormOpeners.h"
#include "housebook/forms/ListingFormRules.h"

#include "apphost/EstateOpeners.h"
#include "apphost/ListingForms.h"
#include "widgets/tags/AddNewTagWidget.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/popups/PopupHosts.h"

#include "core/ReplyShape.h"
#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/BaseSqlObject.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "storage/HouseMessage_DataSqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/listing/AddLinkPeopleView.h"
#include "widgets/listing/ListingOpeners.h"
#include "widgets/tags/AddTagWidget.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/pickers/ChoosePeople_Item.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/tags/TagShowView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QTimer>
#include <QStackedWidget>
#include <QTextEdit>

using standin::Reply;
using standin::StandinServer;
using Table = HouseMessage_DataSqlTable;
using namespace HouseBookFixture;

namespace {

// Stands in for the estate family's chooser for the life of the object.
class StandInChooser
{
public:
    // The chooser in place is saved in the initialiser list, before the body overwrites it. The
    // destructor puts it back, also when a failed check returns early from the test that holds
    // this object.
    explicit StandInChooser(decltype(EstateOpeners::chooser) chooser)
        : before(estateOpeners().chooser)
    {
        estateOpeners().chooser = std::move(chooser);
    }
    ~StandInChooser() { estateOpeners().chooser = before; }

private:
    decltype(EstateOpeners::chooser) before;
};

// The estate chooser standing in as one that hands back what the test picks.
class PickedEstate
{
public:
    // Empty until a form asks for an estate, which is why the tests check it before calling it. It
    // may be called more than once: a second call acts as choosing another estate in the same
    // form.
    std::function<void(const QVariantMap &)> pick;

private:
    // The lambda keeps this object's address, so the object has to stay where it is while a form
    // can still ask. Being declared after pick, standIn is destroyed first, and the global chooser
    // is restored before pick is gone. The widget handed back is a bare placeholder.
    StandInChooser standIn{[this](QWidget *parent, const QString &, bool, std::function<void(const QVariantMap &)> chosen) {
        pick = chosen;
        return new QWidget(parent);
    }};
};

// Holds the characters that carry meaning in a form-encoded body, where an unescaped & would end
// the field and a + would read as a space. The & is also the shortcut mark of a button text, and
// this text is put on a button.
const QString kOddText = QStringLiteral("阳光 & = + % # 花园");

using listingfill::child;

// A form filled so that every save check passes: a typed room in building
// 12号楼, unit 2单元.
void fillValid(ListingFormCore &form)
{
    // The text on the button stands for a chosen estate. No id comes with it, so a save of a form
    // filled this way sends communityid 0, unless an estate was picked before.
    child<QPushButton>(form, "xiaoQuChooseButton")->setText(kOddText);
    auto *building = child<QComboBox>(form, "comboBox_louDong");
    // Index 1 lies between 请选择 at the top and 手动添加 at the end. Setting the index from code does
    // not emit activated, so the steps that follow a user's own choice are not set off here.
    building->insertItem(1, QStringLiteral("12号楼"));
    building->setCurrentIndex(1);
    auto *units = child<QComboBox>(form, "comboBox_danYuan");
    units->setCurrentIndex(units->findText(QStringLiteral("2单元")));
    // The space inside is deliberate: the saved room has to come out as 101.
    child<QLineEdit>(form, "roomNolineEdit")->setText(QStringLiteral("1 01"));
    // The rest of the form comes from here, among it the price 999999.9999, the area 12345.6789,
    // the tags and the traffic that later tests expect. A change of those values has to be
    // followed in their expectations.
    fillListingDetails(form);
}

QString alertText(AlertWidget *box)
{
    // The texts of all labels in the box are joined, one to a line, so a contains() check does not
    // depend on which label carries the message. A null box gives an empty text, which lets
    // callers pass alerts.shown.value(0) while nothing is shown.
    QString text;
    if (box) {
        for (QLabel *label : box->findChildren<QLabel *>())
            text += label->text() + QLatin1Char('\n');
    }
    return text;
}

// What a multiple-choice field shows: the tag texts or the chip titles.
QStringList shownChoices(QWidget &form, const QString &view)
{
    // The lookup goes by type as well as by name: a view that is not a TagShowView gives null here
    // and is read as a row of chips instead.
    if (auto *tags = form.findChild<TagShowView *>(view))
        return tags->getTags();
    return ListingFormCore::chipTitles(child<ApplicationItemChooseView>(form, qPrintable(view)));
}

// The picker the form has open, once the ones closed before are gone.
AddTagWidget *openPickerOf(QWidget &form)
{
    // A picker closed with deleteLater stays a child of the form until its delete event is
    // delivered, so those events are sent first. The result is null when no picker is open and
    // also when more than one is, so a pointer means exactly one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<AddTagWidget *> pickers = form.findChildren<AddTagWidget *>();
    return pickers.size() == 1 ? pickers.first() : nullptr;
}

// A picker option's text as the list gives it ("&" is doubled on the box).
QString optionText(const QCheckBox *box)
{
    // A box text of 轮渡 && 码头 comes back as 轮渡 & 码头, the form in which the dictionary and the saved
    // field hold it.
    return box->text().replace(QLatin1String("&&"), QLatin1String("&"));
}

QCheckBox *optionBox(AddTagWidget *picker, const QString &text)
{
    for (QCheckBox *box : picker->optionBoxes())
        if (optionText(box) == text)
            return box;
    // qFatal ends the process, so the return below is there for the compiler. A misspelt option
    // stops the run at once instead of passing a null box on.
    qFatal("no option %s", qPrintable(text));
    return nullptr;
}

bool overlayShown(QWidget &form)
{
    for (QProgressIndicator *indicator : form.findChildren<QProgressIndicator *>())
        if (indicator->isVisible())
            return true;
    return false;
}

QString rightsJson(const QMap<int, int> &items)
{
    // The map goes from item id to range. A negative range leaves the key out; {37, 0} becomes an
    // item with id 37, selected true and range 0. The items sit in one group, the shape in which
    // the userauth value is stored.
    QJsonArray content;
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        QJsonObject item{{"id", it.key()}, {"selected", true}};
        if (it.value() >= 0)
            item.insert("range", it.value());
        content.append(item);
    }
    return json(QJsonArray{QJsonObject{{"id", 2}, {"title", "房源"}, {"content", content}}});
}


// A new listing's form on a window of its own, as its page opens it, with
// the estate chooser it opens with over it.
struct NewListingForm
{
    QWidget host;
    QPointer<QWidget> popup;
    ListingFormCore *form = nullptr;
    CommonAddWidget *chooser = nullptr;

    // Goes through the installed opener as a page would. The window has to be exposed before the
    // form opens, since the keyboard tests need real focus. False means that the window, the form
    // or the estate chooser over it did not come.
    bool open(bool rent)
    {
        listingforms::installOpener();
        host.resize(1100, 800);
        host.show();
        if (!QTest::qWaitForWindowExposed(&host))
            return false;
        // The global list now holds the address of this object's host. The tests delete the pop-up
        // and clear the list at their end, before the host goes out of scope.
        openPopupFrames() = {&host};
        ListingFormRequest request;
        request.rent = rent;
        popup = openListingForm(&host, request, [](RecordId) {});
        form = popup ? popup->findChild<ListingFormCore *>() : nullptr;
        if (!form)
            return false;
        // The estate chooser is found by the type of its frame; should there be several, the last
        // one found is kept. With none the pointer stays null and open returns false.
        for (CommonAddWidget *frame : form->findChildren<CommonAddWidget *>())
            chooser = frame;
        return chooser;
    }
};

} // namespace

// The sale and rent listing forms: the shared rules, the save checks in
// their order, what a save posts, how a failed save leaves the form, edits
// of stored listings with masked numbers and the rights, and a round trip
// through the demo company.
class TestListingForms : public QObject
{
    Q_OBJECT

private slots:
    void totalPriceSaysWhatFits();
    void roomDetailFillsWhatItsFieldsTake_data();
    void roomDetailFillsWhatItsFieldsTake();
    void estateChoiceBuildsTheBuildingList_data();
    void estateChoiceBuildsTheBuildingList();
    void anotherEstateRefillsTheBuilding_data();
    void anotherEstateRefillsTheBuilding();
    void keyGarageAndRemarkRules();
    void manualBuildingEntry_data();
    void manualBuildingEntry();
    void duplicateCheckStaysQuiet_data();
    void duplicateCheckStaysQuiet();
    void demoFindsTheSameHome_data();
    void demoFindsTheSameHome();
    // Qt Test calls this once, and init and cleanup around each data row. What one row scripts,
    // stores or signs in is therefore set up anew for the next.
    void initTestCase();
    void init();
    void cleanup();

    void buildingWords_data();
    void buildingWords();
    void numbersKeepTheirDigits_data();
    void numbersKeepTheirDigits();
    void textsThatHoldNoNumber_data();
    void textsThatHoldNoNumber();
    void priceCoupling_data();
    void priceCoupling();
    void emptiedPriceZeroesTheOther_data();
    void emptiedPriceZeroesTheOther();
    void saveCheckOrder_data();
    void saveCheckOrder();

    void layoutHoldsWhenTheFormWidens_data();
    void layoutHoldsWhenTheFormWidens();
    void wheelScrollsTheFormNotTheChoices_data();
    void wheelScrollsTheFormNotTheChoices();
    void secondContactShowsItsFormOfAddress();
    void emptyFormWarnsAndSendsNothing_data();
    void emptyFormWarnsAndSendsNothing();
    void saveBodyIsEncodedAndExact_data();
    void saveBodyIsEncodedAndExact();
    void failedSaveKeepsTheForm_data();
    void failedSaveKeepsTheForm();
    void doubleClickSavesOnce();
    void duplicateCheckSendsAsTheFormReadsIt_data();
    void duplicateCheckSendsAsTheFormReadsIt();
    void duplicateWarningIsEscaped_data();
    void duplicateWarningIsEscaped();
    void supersededCheckIsDropped();
    void lateDuplicateTakesNoTyping_data();
    void lateDuplicateTakesNoTyping();
    void editKeepsStoredValuesAndRealNumbers();
    void estateAndNewListingIdsGoOutWhole_data();
    void estateAndNewListingIdsGoOutWhole();
    void editWithoutItsListingSendsNothing();
    void partlyEditedMaskIsRefused();
    void editRestoresBuildingTableRoom_data();
    void editRestoresBuildingTableRoom();
    void roomDetailAreaFitsTheField_data();
    void roomDetailAreaFitsTheField();
    void storedPlaceTheTableLacksIsKept_data();
    void storedPlaceTheTableLacksIsKept();
    void typedUnitIsTheBuildingsUnitOfItsNumber_data();
    void typedUnitIsTheBuildingsUnitOfItsNumber();
    void fillReadsTheListingsWords_data();
    void fillReadsTheListingsWords();
    void rightsOfAnotherAgentsListing();
    void companyPublicStaysCompanyPublic_data();
    void companyPublicStaysCompanyPublic();
    void contactRowsFollowTheContactRight_data();
    void contactRowsFollowTheContactRight();

    void pickersShowChipsAndSend_data();
    void pickersShowChipsAndSend();
    void formPopupsHoldTheKeyboard_data();
    void formPopupsHoldTheKeyboard();
    void pickerGivesTheKeyboardBack_data();
    void refusedContactHasTheKeyboard_data();
    void refusedContactHasTheKeyboard();
    void refusedValueHasItsField_data();
    void refusedValueHasItsField();
    void pickerGivesTheKeyboardBack();

    void otherFamiliesOpenThroughApphost();
    void callerFormStartsEmpty_data();
    void callerFormStartsEmpty();
    void storedUnitsShowAsTheirEntry_data();
    void storedUnitsShowAsTheirEntry();
    void copyWithHandEnteredEstateArrivesWhole_data();
    void copyWithHandEnteredEstateArrivesWhole();
    void demoRoundTrip_data();
    void demoRoundTrip();
    void demoLocationByName_data();
    void demoLocationByName();
    void standinRefusesWhatTheFormRefuses_data();
    void standinRefusesWhatTheFormRefuses();
    void takenOverPhotosGoWithoutGaps_data();
    void takenOverPhotosGoWithoutGaps();
    void takenOverListsArriveWhole_data();
    void takenOverListsArriveWhole();
    void whoSeesTheNumbersMasked_data();
    void whoSeesTheNumbersMasked();
    void placeOutsideTheDictionaryIsNotMoved_data();
    void placeOutsideTheDictionaryIsNotMoved();
    void editKeepsNoDistrict_data();
    void editKeepsNoDistrict();

private:
    // May be called again within a test: the later call writes over the user and the rights that
    // init stored.
    void signInAs(bool manager, const QMap<int, int> &rights);
    void protectNumbers();
    // Puts a colleague's listing into the local table and returns it as read back from there.
    // Entries of extra replace the defaults of the same name.
    Table::HouseMessageData storedListing(int id, int types, const QVariantMap &extra = QVariantMap());
    // A small demo company in place of the scripted server, the demo agent
    // signed in with the district dictionary and the house book loaded.
    void openDemo();
    bool syncDemo();

    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_ui;
    std::unique_ptr<StandinServer> m_server;
    // The accounts are built on this company and the demo server on both, so the three have to be
    // let go in the order server, accounts, company.
    std::unique_ptr<standin::DemoCompany> m_demo;
    std::unique_ptr<standin::DemoAccounts> m_demoAccounts;
};

void TestListingForms::initTestCase()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

void TestListingForms::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_ui = std::make_unique<RecordingRequestUi>();
    m_server = std::make_unique<StandinServer>();
    QVERIFY(m_server->start());
    initApiPaths(m_server->rootUrl());
    // Quiet defaults: the house book sync brings nothing and the duplicate check finds nothing. A
    // test that needs another answer scripts the same path again before its form asks.
    m_server->script(QStringLiteral("app/synchousebook"), Reply::raw(200, emptySync(), "application/json"));
    m_server->script(QStringLiteral("app/housebookcheck"), Reply::envelope(200, QJsonObject{{"existed", false}}));
    // One and a half seconds make a silent server fail soon, while the 300 ms delays that some
    // tests script still count as answers. cleanup sets 30 seconds again.
    requestTransferTimeoutMs = 1500;
    QVERIFY(openHouseDatabases());
    // The default user is a manager. Tests about rights call signInAs again with false before they
    // fill the form.
    signInAs(true, {});
}

void TestListingForms::cleanup()
{
    // The server goes first because the demo server reads from the accounts and the company
    // released after it. The accounts refer to the company, so they go before it.
    m_server.reset();
    m_demoAccounts.reset();
    m_demo.reset();
    requestTransferTimeoutMs = 30000;
    houseSyncRunning = false;
    // Both databases are closed before the temporary root they were opened under is released
    // below. The sync flag, the timeout and the login cookies are globals and would otherwise
    // carry over into the next row.
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    m_ui.reset();
    m_root.reset();
    loginCookieHeader = QVariant();
    loginCookies.clear();
}

void TestListingForms::signInAs(bool manager, const QMap<int, int> &rights)
{
    UserMessage_DataSqlTable user;
    // Store 1 and company 7 are also what storedListing writes, while the phone kMe differs from
    // its kColleague. A listing made there is thus another agent's in the user's own store.
    const QJsonObject info{{"ismanager", manager}, {"storeid", 1}, {"phone", kMe}};
    QVERIFY(user.updateValue("init", json(QJsonObject{{"companyid", 7}, {"userinfo", info}})));
    QVERIFY(user.updateValue("userauth", rightsJson(rights)));
}

void TestListingForms::protectNumbers()
{
    // Turns number protection on for the sale states A and B and for rent. storedListing gives its
    // listing state A, so a non-manager without item 111 sees 138******** in place of 13800138000.
    const QJsonObject set{{"isopen", 1},
                          {"housebook", QJsonObject{{"sale", QJsonObject{{"A", true}, {"B", true}}},
                                                    {"rent", QJsonObject{{"choose", true}}}}}};
    QVERIFY(BaseMessage_SqlTable().updateValue(QStringLiteral("ringletbaseset"), json(set)));
}

Table::HouseMessageData TestListingForms::storedListing(int id, int types, const QVariantMap &extra)
{
    const QString contacts = json(QJsonArray{QJsonObject{{"name", "张三"}, {"level", "先生"}, {"phone", "13800138000"}},
                                             QJsonObject{{"name", "李四"}, {"level", "女士"}, {"phone", "13900139000"}}});
    // mycommunityid 0 means no archive estate, so an edit asks for no building table. The price
    // and the area carry four decimals to show up a rounding on the way. The two contacts fill the
    // form's fixed row and one added row.
    QVariantMap listing{{"id", id}, {"types", types}, {"userphone", kColleague}, {"storeid", 1},
                        {"companyid", 7}, {"name", "江南小区"}, {"mycommunityid", 0}, {"buildingNo", "7"},
                        {"unitNo", "2"}, {"roomNo", "702"}, {"address", "江南路1号"}, {"room", 2},
                        {"hall", 1}, {"huxingwei", 1}, {"floors", 7}, {"allfloors", 11},
                        {"price", 999999.9999}, {"builtuparea", 12345.6789}, {"contacts", contacts},
                        {"newstate", "A"}, {"housestatus", 0}, {"sf", 0}, {"stype", 1}, {"tags", "近地铁"}};
    // QVariantMap::insert replaces a value under an existing key, so extra wins over the defaults
    // above.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        listing.insert(it.key(), it.value());
    insertListing(listing);
    // The struct is a copy: tests that change its fields afterwards alter what the form is given,
    // not the row in the table.
    return Table().getHouse(RecordId::stored(id), false, false);
}

// --- the shared rules -------------------------------------------------------

void TestListingForms::buildingWords_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("sent");
    QTest::newRow("号楼") << "12号楼" << "12";
    QTest::newRow("座") << "A座" << "A";
    QTest::newRow("栋") << "3栋" << "3";
    QTest::newRow("bare") << "5" << "5";
    // One word is taken off and the rest stays: 3栋座 loses 栋 and goes out as 3座.
    QTest::newRow("only the first word") << "3栋座" << "3座";
    QTest::newRow("请选择") << "请选择" << "";
    QTest::newRow("手动添加") << "手动添加" << "";
}

void TestListingForms::buildingWords()
{
    QFETCH(QString, combo);
    QFETCH(QString, sent);
    QCOMPARE(listingform::buildingNumber(combo), sent);
    // These two do not depend on the row. Leading zeros go when rooms are compared, so 007 equals
    // 7, and spaces inside a room number go when it is sent, so 10 2 becomes 102.
    QCOMPARE(listingform::comparableRoomNumber(QStringLiteral("007")), QStringLiteral("7"));
    QCOMPARE(listingform::roomNumber(QStringLiteral("10 2")), QStringLiteral("102"));
}

void TestListingForms::numbersKeepTheirDigits_data()
{
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("shown");
    // Six significant digits, the default of QString::number for a double, would give 123.457 here
    // and 1e+06 in the next row.
    QTest::newRow("four decimals") << 123.4567 << "123.4567";
    QTest::newRow("just below a million") << 999999.9999 << "999999.9999";
    QTest::newRow("whole") << 150.0 << "150";
    QTest::newRow("one decimal") << 89.5 << "89.5";
    QTest::newRow("zero") << 0.0 << "0";
}

void TestListingForms::numbersKeepTheirDigits()
{
    QFETCH(double, stored);
    QFETCH(QString, shown);
    QCOMPARE(listingform::decimalText(stored), shown);
    QCOMPARE(listingform::numberFieldText(shown), shown);
}

void TestListingForms::textsThatHoldNoNumber_data()
{
    // What a pasted or restored text may hold: none of these is a number
    // to send, nor one to reckon a price from.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("isNumber");
    QTest::newRow("inf") << "inf" << false;
    QTest::newRow("-inf") << "-inf" << false;
    QTest::newRow("nan") << "nan" << false;
    // This and the row below are well-formed numbers too large for a double, whose limit lies near
    // 1.8e308. Read as infinity they would reach the price formulas, so they have to count as no
    // number.
    QTest::newRow("1e400") << "1e400" << false;
    QTest::newRow("400 digits") << QString(400, QLatin1Char('9')) << false;
    QTest::newRow("grouped") << "1,000" << false;
    QTest::newRow("full-width digits") << QStringLiteral("１２０") << false;
    // The one text here that is a number. It keeps its sign when sent, since numberFieldText
    // returns the typed text and not a reformatted one.
    QTest::newRow("leading plus") << "+120" << true;
}

void TestListingForms::textsThatHoldNoNumber()
{
    // The same typed text is tried in three roles: as a field to send, as the leading price of
    // either formula, and as the area.
    QFETCH(QString, typed);
    QFETCH(bool, isNumber);
    QCOMPARE(listingform::numberFieldText(typed), isNumber ? typed : QStringLiteral("0"));
    // A price that holds no number counts as 0, so the other price follows it
    // down; an area that holds none reckons nothing.
    QCOMPARE(listingform::totalFromUnitPrice(typed, QStringLiteral("100")),
             isNumber ? QStringLiteral("1.20") : QStringLiteral("0.00"));
    // Worked for +120 with an area of 100: a unit price of 120 makes 12000元, which is 1.20万, and a
    // total of 120万 makes 1200000 / 100 = 12000元 a metre.
    QCOMPARE(listingform::unitPriceFromTotal(typed, QStringLiteral("100")),
             isNumber ? QStringLiteral("12000") : QStringLiteral("0"));
    // Here the typed text is the area. An empty result is the sign to leave the other box alone,
    // unlike the 0 that a bad price gives.
    QCOMPARE(listingform::totalFromUnitPrice(QStringLiteral("30000"), typed).isEmpty(), !isNumber);
}

void TestListingForms::priceCoupling_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("unitPrice");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("expectedTotal");
    QTest::addColumn<QString>("expectedUnit");
    // Whether the other box can hold the figure.
    QTest::addColumn<bool>("fits");
    // 30000元 times 100㎡ is 3000000元, written as 300.00万 with two decimals. The next row runs the
    // other way: 2680000 / 89.5 is 29944.13, and the unit price is kept as the whole number 29944.
    QTest::newRow("unit price to total") << "100" << "30000" << "" << "300.00" << "" << true;
    QTest::newRow("total to unit price") << "89.5" << "" << "268" << "" << "29944" << true;
    // Without an area above 0 there is nothing to multiply or divide by, so the expected text is
    // empty and the other box is not written.
    QTest::newRow("area 0 writes nothing") << "0" << "30000" << "268" << "" << "" << true;
    QTest::newRow("no area") << "" << "30000" << "268" << "" << "" << true;
    // Figures past the other box (a unit price of 999999000000 once stood
    // in a box of six digits): refused with a word, the box left as it was.
    QTest::newRow("unit price past its box") << "0.01" << "" << "999999" << "" << "999999000000" << false;
    // 999999 times 999999 over 10000 is 99999800.0001, shown as 99999800.00. The formula still
    // gives the figure; refusing it is the form's part, which fits false stands for.
    QTest::newRow("total past its box") << "999999" << "999999" << "" << "99999800.00" << "" << false;
}

void TestListingForms::priceCoupling()
{
    // A row fills either unitPrice or total, and that one leads. The formula is checked by itself
    // first, then the same pair in a real sale form.
    QFETCH(QString, area);
    QFETCH(QString, unitPrice);
    QFETCH(QString, total);
    QFETCH(QString, expectedTotal);
    QFETCH(QString, expectedUnit);
    QFETCH(bool, fits);
    if (!unitPrice.isEmpty())
        QCOMPARE(listingform::totalFromUnitPrice(unitPrice, area), expectedTotal);
    if (!total.isEmpty())
        QCOMPARE(listingform::unitPriceFromTotal(total, area), expectedUnit);

    // The sale form: the focused field leads; no area computes nothing and
    // a left press on a price field warns.
    ScriptedAlerts alerts;
    AddSaleHouseToBookWidget form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The area is in place before a price is entered, because the price box works out its partner
    // from it at the moment of the edit.
    child<QLineEdit>(form, "builtupareaLineEdit")->setText(area);
    auto *unitEdit = child<QLineEdit>(form, "unitPriceLineEdit");
    auto *totalEdit = child<QLineEdit>(form, "priceLineEdit");
    if (!unitPrice.isEmpty()) {
        // Which box leads is decided by focus, so setting the text before the focus has arrived
        // would work out nothing.
        unitEdit->setFocus();
        QTRY_VERIFY(unitEdit->hasFocus());
        unitEdit->setText(unitPrice);
        // For the rows without an area expectedTotal is itself empty, so the same check covers a
        // figure that was never written and one that was refused.
        QCOMPARE(totalEdit->text(), fits ? expectedTotal : QString());
    } else {
        totalEdit->setFocus();
        QTRY_VERIFY(totalEdit->hasFocus());
        totalEdit->setText(total);
        QCOMPARE(unitEdit->text(), fits ? expectedUnit : QString());
    }
    if (!fits)
        QVERIFY(shownRefusal().contains(QStringLiteral("超出范围")));
    // The total box alone is pressed here, with the area left empty; the area of 0 is a filled
    // field and gets no such warning checked.
    if (area.isEmpty()) {
        QTest::mouseClick(totalEdit, Qt::LeftButton);
        QVERIFY(alertText(alerts.waitForBox()).contains(QStringLiteral("请先填写面积！")));
    }
}

// Emptying one price box brings the other down to 0 rather than leaving the
// figure of the price that is gone.
void TestListingForms::emptiedPriceZeroesTheOther_data()
{
    QTest::addColumn<bool>("unitLeads");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("other");
    // The zero is written as the following box writes its figures: a whole number for the unit
    // price, two decimals for the total.
    QTest::newRow("total emptied") << false << "" << "0";
    QTest::newRow("unit price emptied") << true << "" << "0.00";
    QTest::newRow("total only a point") << false << "." << "0";
}

void TestListingForms::emptiedPriceZeroesTheOther()
{
    QFETCH(bool, unitLeads);
    QFETCH(QString, typed);
    QFETCH(QString, other);
    ScriptedAlerts alerts;
    AddSaleHouseToBookWidget form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    child<QLineEdit>(form, "builtupareaLineEdit")->setText(QStringLiteral("100"));
    auto *lead = child<QLineEdit>(form, unitLeads ? "unitPriceLineEdit" : "priceLineEdit");
    auto *follower = child<QLineEdit>(form, unitLeads ? "priceLineEdit" : "unitPriceLineEdit");
    lead->setFocus();
    QTRY_VERIFY(lead->hasFocus());
    // A real pair has to stand first, 30000 and 300.00 at an area of 100. Otherwise the 0 expected
    // below could not be told from a box that was never written.
    lead->setText(unitLeads ? QStringLiteral("30000") : QStringLiteral("300"));
    QCOMPARE(follower->text(), unitLeads ? QStringLiteral("300.00") : QStringLiteral("30000"));
    lead->setText(typed);
    QCOMPARE(follower->text(), other);
}

void TestListingForms::saveCheckOrder_data()
{
    // change is a patch on values that pass every check, so a row names what it spoils and the
    // message it expects. An empty message means that the values still pass.
    QTest::addColumn<QVariantMap>("change");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty form") << QVariantMap{{"empty", true}} << "请填写小区名";
    QTest::newRow("no building") << QVariantMap{{"buildingNo", ""}} << "请填写楼栋号";
    QTest::newRow("estate of blanks") << QVariantMap{{"estate", " \u3000"}} << "请填写小区名";
    QTest::newRow("building of blanks") << QVariantMap{{"buildingNo", "  "}} << "请填写楼栋号";
    QTest::newRow("room of blanks") << QVariantMap{{"roomNo", "\t"}} << "请填写房号";
    QTest::newRow("address of blanks") << QVariantMap{{"address", " "}} << "请填写地址";
    // A unitNo of -1 stands for the bare 单元 entry, where no unit is chosen. Whether that is
    // refused hangs on code 3 being in the list; the next row has 13 but not 3, which a plain
    // search for the character would mix up.
    QTest::newRow("unit 单元 with code 3") << QVariantMap{{"unitNo", "-1"}, {"codes", "1,3"}} << "请填写单元号";
    QTest::newRow("unit 单元 without code 3") << QVariantMap{{"unitNo", "-1"}, {"codes", "1,13"}} << "";
    QTest::newRow("no room") << QVariantMap{{"roomNo", ""}} << "请填写房号";
    QTest::newRow("no address") << QVariantMap{{"address", ""}} << "请填写地址";
    QTest::newRow("no layout") << QVariantMap{{"room", 0}, {"hall", 0}, {"bath", 0}} << "请填写户型";
    // The layout counts as filled as soon as one of the three numbers is above 0; it is missing
    // when room, hall and bathroom are all 0.
    QTest::newRow("one bathroom is a layout") << QVariantMap{{"room", 0}, {"hall", 0}, {"bath", 1}} << "";
    QTest::newRow("no floor") << QVariantMap{{"floor", 0}} << "请填写所在楼层";
    QTest::newRow("floor 8 of 6") << QVariantMap{{"floor", 8}, {"all", 6}} << "所在楼层不能大于总楼层";
    // A floor below ground is a valid floor. The number 0 alone means that the field was not
    // filled.
    QTest::newRow("floor -1 of 6") << QVariantMap{{"floor", -1}, {"all", 6}} << "";
    // Both values are missing and the price is named, which fixes the order of the two checks.
    QTest::newRow("price before area") << QVariantMap{{"price", 0.0}, {"area", 0.0}} << "请填写价格";
    QTest::newRow("no area") << QVariantMap{{"area", 0.0}} << "请填写面积";
    // The number 0 is the same in an empty field and in one where 0 was typed. The text tells them
    // apart: without it the form asks for a price, with it the form says that a price has to be
    // above 0.
    QTest::newRow("price typed as 0") << QVariantMap{{"price", 0.0}, {"priceText", "0"}} << "价格必须大于0";
    QTest::newRow("negative price") << QVariantMap{{"price", -5.0}, {"priceText", "-5"}} << "价格必须大于0";
    QTest::newRow("area typed as 0.0") << QVariantMap{{"area", 0.0}, {"areaText", "0.0"}} << "面积必须大于0";
    QTest::newRow("negative area") << QVariantMap{{"area", -1.5}, {"areaText", "-1.5"}} << "面积必须大于0";
    QTest::newRow("10-digit number") << QVariantMap{{"phone", "1391234567"}} << "联系人号码不等于11位";
    QTest::newRow("empty extra contact") << QVariantMap{{"extra", true}} << "联系人姓名不能为空";
    // Three digits and eight stars make eleven characters, so the length check lets this through
    // and the check for * has to stop it.
    QTest::newRow("masked number") << QVariantMap{{"phone", "139********"}} << "联系人号码中不能包含*符号";
}

void TestListingForms::saveCheckOrder()
{
    QFETCH(QVariantMap, change);
    QFETCH(QString, message);
    listingform::CheckValues v;
    // The empty row keeps the default-constructed values, and for it the contacts are not looked
    // at either, so the estate name is what comes first.
    if (!change.value("empty").toBool()) {
        // The values are given by position, in the order in which CheckValues declares them: a
        // layout of 2, 1 and 1, floor 3 of 6, a price of 100 and an area of 89.5. A member added
        // in the middle of that struct shifts the values after it.
        v = listingform::CheckValues{QStringLiteral("小区"), QStringLiteral("12"), QStringLiteral("1"), false,
                                     QStringLiteral("101"), QStringLiteral("路"), 2, 1, 1, 3, 6, 100.0, 89.5,
                                     QString(), QString(), QString()};
    }
    if (change.contains("estate")) v.estate = change.value("estate").toString();
    if (change.contains("buildingNo")) v.buildingNo = change.value("buildingNo").toString();
    if (change.contains("unitNo")) v.unitNo = change.value("unitNo").toString();
    if (change.contains("codes")) v.unitRequired = listingform::unitRequired(change.value("codes").toString());
    if (change.contains("roomNo")) v.roomNo = change.value("roomNo").toString();
    if (change.contains("address")) v.address = change.value("address").toString();
    if (change.contains("room")) v.room = change.value("room").toInt();
    if (change.contains("hall")) v.hall = change.value("hall").toInt();
    if (change.contains("bath")) v.bathrooms = change.value("bath").toInt();
    if (change.contains("floor")) v.floor = change.value("floor").toInt();
    if (change.contains("all")) v.allFloors = change.value("all").toInt();
    if (change.contains("price")) v.price = change.value("price").toDouble();
    if (change.contains("area")) v.area = change.value("area").toDouble();
    if (change.contains("priceText")) v.priceText = change.value("priceText").toString();
    if (change.contains("areaText")) v.areaText = change.value("areaText").toString();
    // The phone defaults to a good eleven-digit number, so the contact is faulty in just those
    // rows that carry a phone or ask for the extra empty contact.
    QList<QVariantMap> contacts{{{"name", "王"}, {"phone", change.value("phone", "13912345678")}}};
    if (change.value("extra").toBool())
        contacts << QVariantMap{{"name", ""}, {"phone", ""}};
    if (!change.value("empty").toBool())
        v.contactMessage = listingform::contactFailure(contacts);
    // One message is returned even if several values are bad, so the rows with two faults settle
    // which check comes first.
    QCOMPARE(listingform::firstFailure(v).message, message);
}

// --- the forms against a scripted server --------------------------------------

void TestListingForms::layoutHoldsWhenTheFormWidens_data()
{
    QTest::addColumn<bool>("rent");
    QTest::addColumn<int>("designWidth");
    QTest::newRow("sale") << false << 700;
    QTest::newRow("rent") << true << 750;
}

// The rows scroll while the ownership row and the submit button stay below;
// labels, the building frame and the button keep their widths at any form
// width, the building frame stays at its row's right end, the ownership
// choices at the left and the button in the middle; the two cells of a row
// share it equally, and rows keep their heights.
void TestListingForms::layoutHoldsWhenTheFormWidens()
{
    QFETCH(bool, rent);
    QFETCH(int, designWidth);
    ScriptedAlerts alerts;
    // With no parent widget given, the unique_ptr is the form's one owner.
    std::unique_ptr<ListingFormCore> form(listingforms::makeForm(nullptr, rent));
    QCOMPARE(form->size(), QSize(designWidth, 650));
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto *area = form->findChild<QScrollArea *>();
    QVERIFY(area);
    QWidget *owner = child<QWidget>(*form, "widget_type");
    QWidget *submit = child<QWidget>(*form, "submitButton");
    QVERIFY(!area->widget()->isAncestorOf(owner));
    QVERIFY(!area->widget()->isAncestorOf(submit));
    // The design height has to be too small for the rows. Without a scroll range the checks on
    // what stays below the scrolled part would prove nothing.
    QVERIFY(area->verticalScrollBar()->maximum() > 0);
    QCOMPARE(area->horizontalScrollBar()->isVisible(), false);
    // in gives a place relative to the widget's own parent, onForm one relative to the form.
    // Widgets with different parents, such as the ownership choices and the button, can be
    // compared through the second.
    const auto in = [&](const char *name) { return child<QWidget>(*form, name)->geometry(); };
    const auto onForm = [&](const char *name) {
        QWidget *w = child<QWidget>(*form, name);
        return QRect(w->mapTo(form.get(), QPoint(0, 0)), w->size());
    };
    const int firstChoiceX = onForm("radioButton_companyPublic").x();
    // The first pass is the width the form was designed for, the second a much wider one; what is
    // checked inside has to hold for both.
    for (int width : {designWidth, 1200}) {
        form->resize(width, 650);
        // A resize is laid out by events, so they are run before a position is read.
        QCoreApplication::processEvents();
        QVERIFY(owner->geometry().bottom() < submit->parentWidget()->geometry().top());
        QCOMPARE(onForm("radioButton_companyPublic").x(), firstChoiceX);
        const QRect button = onForm("submitButton");
        QCOMPARE(button.size(), QSize(210, 40));
        QVERIFY(qAbs(button.center().x() - onForm("widget_53").center().x()) <= 1);
        for (const char *label : {"label", "label_3", "label_9", "label_11", "priceNameLabel", "label_21"})
            QVERIFY2(in(label).width() == 90, label);
        QVERIFY(in("widget_loudong").width() <= 275);
        // QRect::right() is left plus width minus 1. With a margin of 30 in a row of width 700,
        // the last pixel of the frame is at 669, hence the extra 1.
        QCOMPARE(in("widget_loudong").right(), in("widget").width() - 30 - 1);
        QVERIFY(qAbs(in("widget_13").width() - in("widget_15").width()) <= 1);
        QVERIFY(qAbs(in("widget_18").width() - in("widget_20").width()) <= 1);
        for (const char *row : {"widget", "widget_5", "widget_11", "widget_16", "firstLinkPeopleWidget",
                                "linkPeopleNextwidget", "widget_69", "widget_66"}) {
            // A range and not one height: rows may differ by a few pixels, but none may take a
            // share of the spare height when the form grows.
            const int h = in(row).height();
            QVERIFY2(h >= 35 && h <= 40, row);
        }
        // The sale remark is fixed at 120, while the rent remark may be taller than that.
        QVERIFY(in("widget_remark").height() >= 120);
        if (!rent)
            QCOMPARE(in("widget_remark").height(), 120);
    }
    // A further contact comes right under the first one.
    child<QPushButton>(*form, "addPeople_pushButton")->click();
    QCoreApplication::processEvents();
    auto *added = area->widget()->findChild<AddLinkPeopleView *>();
    QVERIFY(added);
    QVERIFY(added->geometry().top() > in("firstLinkPeopleWidget").bottom());
    QVERIFY(added->geometry().bottom() < in("linkPeopleNextwidget").top());
    // Both contact rows keep the columns of the rows around them: the phone
    // cell starts where the next row's second cell does, and each part of the
    // further row stands under the same part of the first.
    const auto x = [&](QWidget *w) { return w->mapTo(form.get(), QPoint(0, 0)).x(); };
    QWidget *first = child<QWidget>(*form, "firstLinkPeopleWidget");
    QWidget *next = child<QWidget>(*form, "linkPeopleNextwidget");
    // The second cell of the next row goes by another label name in the two forms.
    const char *secondCell = rent ? "label_8" : "label_43";
    const int cellX = x(next->findChild<QWidget *>(QLatin1String(secondCell)));
    for (QWidget *row : {first, static_cast<QWidget *>(added)}) {
        QCOMPARE(x(row->findChild<QWidget *>(QStringLiteral("label_18"))), cellX);
        for (const char *part : {"contactsLineEdit", "comboBox_LinkPeopleGrader", "tellineEdit"}) {
            QWidget *mine = row->findChild<QWidget *>(QLatin1String(part));
            QWidget *firsts = first->findChild<QWidget *>(QLatin1String(part));
            // Only the left edge and the width matter here. Top and height are set to 0 on both
            // sides, since the rows lie under one another.
            QCOMPARE(QRect(x(mine), 0, mine->width(), 0), QRect(x(firsts), 0, firsts->width(), 0));
        }
    }
}

void TestListingForms::wheelScrollsTheFormNotTheChoices_data()
{
    QTest::addColumn<bool>("rent");
    QTest::addColumn<int>("boxes");
    // The expected number of boxes guards the search below: a box whose name does not fit the
    // pattern would drop out of the test unseen, and a box added to a form has to be counted here.
    QTest::newRow("sale") << false << 12;
    QTest::newRow("rent") << true << 14;
}

// A wheel notch over any choice box while the form scrolls moves the form
// and leaves the choice as it was.
void TestListingForms::wheelScrollsTheFormNotTheChoices()
{
    QFETCH(bool, rent);
    QFETCH(int, boxes);
    ScriptedAlerts alerts;
    std::unique_ptr<ListingFormCore> form(listingforms::makeForm(nullptr, rent));
    // A height of 400 makes sure that there is something to scroll; the check of the bar's maximum
    // confirms it.
    form->resize(900, 400);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto *area = form->findChild<QScrollArea *>();
    QVERIFY(area);
    QScrollBar *bar = area->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    const QList<QComboBox *> found = area->widget()->findChildren<QComboBox *>();
    QList<QComboBox *> combos;
    for (QComboBox *combo : found) {
        // The boxes of the form itself, not those inside its pickers.
        if (combo->objectName().startsWith(QLatin1String("comboBox_")))
            combos << combo;
    }
    QCOMPARE(combos.size(), boxes);
    for (QComboBox *combo : qAsConst(combos)) {
        // A disabled box takes no wheel, and a box with a single entry could not show that its
        // choice moved. Both would pass without testing anything, so the box is enabled and padded
        // to two entries.
        combo->setEnabled(true);
        while (combo->count() < 2)
            combo->addItem(QStringLiteral("项%1").arg(combo->count()));
        // Both start at the top. A notch downwards would take the box from entry 0 to 1 if it kept
        // the wheel, and moves the bar off 0 if the form gets it.
        combo->setCurrentIndex(0);
        bar->setValue(0);
        const QPoint at = combo->rect().center();
        // An angle of -120 is one notch of a common wheel towards the user, which scrolls down.
        QWheelEvent notch(at, combo->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // As the window system delivers it, so that it travels up the parents.
        QSpontaneKeyEvent::setSpontaneous(&notch);
        qApp->notify(combo, &notch);
        QVERIFY2(combo->currentIndex() == 0, qPrintable(combo->objectName()));
        QVERIFY2(bar->value() > 0, qPrintable(combo->objectName()));
    }
}

// The 先生/女士 box of a further contact shows its whole text.
void TestListingForms::secondContactShowsItsFormOfAddress()
{
    AddLinkPeopleView row(nullptr, false);
    row.resize(700, 40);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    auto *box = row.findChild<QComboBox *>(QStringLiteral("comboBox_LinkPeopleGrader"));
    // A combo box has a line edit only when it is editable; the width of that field is what is
    // measured below.
    QVERIFY(box && box->lineEdit());
    for (int i = 0; i < box->count(); ++i) {
        box->setCurrentIndex(i);
        QLineEdit *field = box->lineEdit();
        QCOMPARE(field->text(), box->itemText(i));
        // The text is drawn in the field's own font, whole, margins aside.
        const int needed = field->fontMetrics().horizontalAdvance(field->text()) + 4;
        QVERIFY2(field->width() >= needed, qPrintable(QStringLiteral("%1 of %2").arg(field->width()).arg(needed)));
    }
}

void TestListingForms::emptyFormWarnsAndSendsNothing_data()
{
    QTest::addColumn<bool>("rent");
    QTest::newRow("sale") << false;
    QTest::newRow("rent") << true;
}

void TestListingForms::emptyFormWarnsAndSendsNothing()
{
    QFETCH(bool, rent);
    ScriptedAlerts alerts;
    std::unique_ptr<ListingFormCore> form(listingforms::makeForm(nullptr, rent));
    form->show();
    // Key events and the focus check need an active window, which showing the form does not
    // promise by itself.
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    auto *submit = child<QPushButton>(*form, "submitButton");
    QTest::mouseClick(submit, Qt::LeftButton);
    // A Space at once, before the box runs, asks nothing more.
    QTest::keyClick(submit, Qt::Key_Space);
    AlertWidget *box = alerts.waitForBox();
    QVERIFY(alertText(box).contains(QStringLiteral("请填写小区名")));
    // The button stays usable: it is the box still to come that swallows the second press, not a
    // disabled button.
    QVERIFY(submit->isEnabled());
    // Settling gives a second box, had the Space asked for one, the time to appear before the
    // boxes are counted.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(alerts.shown.size(), 1);
    // Once the warning is answered the keyboard is on the estate it asks
    // for, where the next key chooses one, never on the next control (a
    // tag's remove button, or a page behind the form).
    QTest::mouseClick(child<QPushButton>(*box, "knowButton"), Qt::LeftButton);
    // Closing the box does not promise that the form is the active window again, and without that
    // there is no focus widget to compare.
    QApplication::setActiveWindow(form.get());
    QTRY_COMPARE(QApplication::focusWidget(), child<QWidget>(*form, "xiaoQuChooseButton"));
    // Delivers the delete event of the closed box, so the next press does not meet a box that is
    // still there in name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Once the box is gone, a press asks again.
    QTest::mouseClick(submit, Qt::LeftButton);
    // waitForBox takes the place of the box in the order shown: 0, the default, is the first, and
    // 1 is the one that this new press brings up.
    QVERIFY(alertText(alerts.waitForBox(1)).contains(QStringLiteral("请填写小区名")));
    QVERIFY(m_server->requestsTo(QStringLiteral("fd/hbInfoadd")).isEmpty());
}

void TestListingForms::saveBodyIsEncodedAndExact_data()
{
    QTest::addColumn<bool>("rent");
    QTest::newRow("sale") << false;
    QTest::newRow("rent") << true;
}

void TestListingForms::saveBodyIsEncodedAndExact()
{
    QFETCH(bool, rent);
    ScriptedAlerts alerts;
    m_server->script(QStringLiteral("fd/hbInfoadd"), Reply::envelope(200, QJsonObject{{"houseid", 321}}));
    std::unique_ptr<ListingFormCore> form(listingforms::makeForm(nullptr, rent));
    fillValid(*form);
    // The form carries its first contact in a fixed row; the button adds an AddLinkPeopleView for
    // each further one, and extra is the single such row here.
    form->findChild<QPushButton *>(QStringLiteral("addPeople_pushButton"))->click();
    auto *extra = form->findChild<AddLinkPeopleView *>();
    QVERIFY(extra);
    extra->addLinkPeople(QVariantMap{{"name", "赵 #"}, {"level", "女士"}, {"phone", "13700137000"}}, false);
    QSignalSpy saved(form.get(), &ListingFormCore::addHouseSuccess);
    child<QPushButton>(*form, "submitButton")->click();
    QTRY_COMPARE(saved.size(), 1);
    // The signal carries the id from the server's answer, 321, which is how the caller learns of
    // the new listing.
    QCOMPARE(qvariant_cast<RecordId>(saved.at(0).at(0)), RecordId::of("321"));
    QVERIFY(alerts.shown.isEmpty());
    const auto posted = m_server->requestsTo(QStringLiteral("fd/hbInfoadd"));
    QCOMPARE(posted.size(), 1);
    const standin::Request &r = posted.at(0);
    QCOMPARE(r.field("types"), rent ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(r.field("name"), kOddText);
    // What was shown and what is sent differ on purpose: 12号楼 goes out as 12, 2单元 as 2 and the
    // room 1 01 as 101.
    QCOMPARE(r.field("buildingNo"), QStringLiteral("12"));
    QCOMPARE(r.field("unitNo"), QStringLiteral("2"));
    QCOMPARE(r.field("roomNo"), QStringLiteral("101"));
    // Compared as text, so that a lost decimal or an exponent form in either number is noticed.
    QCOMPARE(r.field("builtuparea"), QStringLiteral("12345.6789"));
    QCOMPARE(r.field("price"), QStringLiteral("999999.9999"));
    QCOMPARE(r.field("remark"), QStringLiteral("备注 & = + % # 100%"));
    QCOMPARE(r.field("address"), QStringLiteral("长江路 8 号 & = + % #"));
    QCOMPARE(r.field("communityid"), QStringLiteral("0"));
    // A new listing has no id yet, and one that was not taken over from elsewhere names no source.
    QVERIFY(r.field("id").isEmpty());
    QVERIFY(r.field("sourceid").isEmpty());
    // The contacts travel as JSON text inside one form field, so they are escaped twice: once by
    // JSON and once by the form encoding. Their order is that of the rows, the fixed one first.
    const QJsonArray contacts = QJsonDocument::fromJson(r.field("contacts").toUtf8()).array();
    QCOMPARE(contacts.size(), 2);
    QCOMPARE(contacts.at(0).toObject().value("name").toString(), QStringLiteral("王 & 李"));
    QCOMPARE(contacts.at(1).toObject().value("name").toString(), QStringLiteral("赵 #"));
    QCOMPARE(contacts.at(1).toObject().value("phone").toString(), QStringLiteral("13700137000"));
    QTRY_VERIFY(!overlayShown(*form));
}

void TestListingForms::failedSaveKeepsTheForm_data()
{
    QTest::addColumn<QString>("kind");
    // The refusal is said by the request itself, every other failure in one box.
    QTest::addColumn<int>("boxes");
    // The boxes column counts alert windows. A 405 is reported by the request layer instead, so
    // none is expected for it.
    QTest::newRow("405 with a message") << "405" << 0;
    QTest::newRow("dead server") << "dead" << 1;
    QTest::newRow("silent server") << "silent" << 1;
    QTest::newRow("no envelope") << "garbage" << 1;
}

void TestListingForms::failedSaveKeepsTheForm()
{
    QFETCH(QString, kind);
    ScriptedAlerts alerts;
    // The silent reply is delayed by 4000 ms, past the 1500 ms timeout that init sets, so the form
    // sees a timeout and not an answer. A dead server needs no script: it is taken down after the
    // form is filled.
    if (kind == "405")
        m_server->script(QStringLiteral("fd/hbInfoadd"), Reply::envelope(405, QJsonValue(), QStringLiteral("无权录入")));
    else if (kind == "silent")
        m_server->script(QStringLiteral("fd/hbInfoadd"), Reply::envelope(200, QJsonObject{{"houseid", 1}}).withDelay(4000));
    else if (kind == "garbage")
        m_server->script(QStringLiteral("fd/hbInfoadd"), Reply::raw(200, "<html>not json</html>", "text/html"));
    AddSaleHouseToBookWidget form;
    fillValid(form);
    // Done after fillValid, so the form is complete and the save is what meets the missing server.
    // m_server is null from here on for this row.
    if (kind == "dead")
        m_server.reset();
    QSignalSpy saved(&form, &ListingFormCore::addHouseSuccess);
    child<QPushButton>(form, "submitButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!overlayShown(form), kTestWaitMs);
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(saved.size(), 0);
    // The failure is said once.
    QFETCH(int, boxes);
    // waitForBox counts from 0, so the last box expected has the place boxes - 1.
    if (boxes > 0)
        QVERIFY(alerts.waitForBox(boxes - 1));
    QVERIFY(testwaits::settle(m_server.get()));
    // The exact number after settling shows that no second box followed the first.
    QCOMPARE(alerts.shown.size(), boxes);
    // Here the message of the server's envelope has to have reached the request layer, where m_ui
    // records it as a warning.
    if (kind == "405")
        QVERIFY(m_ui->events.contains(QStringLiteral("warning:无权录入")));
    // The agent's entries have to outlive the failure, and the button has to be usable, so that
    // the same form can be sent again.
    QCOMPARE(child<QLineEdit>(form, "priceLineEdit")->text(), QStringLiteral("999999.9999"));
    QCOMPARE(child<QPushButton>(form, "xiaoQuChooseButton")->text(), kOddText);
    QVERIFY(child<QPushButton>(form, "submitButton")->isEnabled());
}

void TestListingForms::doubleClickSavesOnce()
{
    ScriptedAlerts alerts;
    // The 300 ms keep the first save on its way while the second click arrives; an instant answer
    // could close the matter before it.
    m_server->script(QStringLiteral("fd/hbInfoadd"), Reply::envelope(200, QJsonObject{{"houseid", 5}}).withDelay(300));
    AddSaleHouseToBookWidget form;
    fillValid(form);
    QSignalSpy saved(&form, &ListingFormCore::addHouseSuccess);
    child<QPushButton>(form, "submitButton")->click();
    child<QPushButton>(form, "submitButton")->click();
    QTRY_COMPARE(saved.size(), 1);
    // The count of requests is what matters: a single success signal could still hide a second
    // listing stored by the server.
    QCOMPARE(m_server->requestsTo(QStringLiteral("fd/hbInfoadd")).size(), 1);
}

void TestListingForms::duplicateCheckSendsAsTheFormReadsIt_data()
{
    QTest::addColumn<bool>("rent");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("unit");
    // Unit combo on "2单元": the sale check sends the unit + 1, the rent
    // check the unit, as the server reads them.
    QTest::newRow("sale") << false << "0" << "3";
    QTest::newRow("rent") << true << "1" << "2";
}

void TestListingForms::duplicateCheckSendsAsTheFormReadsIt()
{
    QFETCH(bool, rent);
    QFETCH(QString, type);
    QFETCH(QString, unit);
    ScriptedAlerts alerts;
    std::unique_ptr<ListingFormCore> form(listingforms::makeForm(nullptr, rent));
    fillValid(*form);
    auto *room = child<QLineEdit>(*form, "roomNolineEdit");
    room->setText(QStringLiteral("007"));
    // The form rewrites the field as soon as the text is set, so 007 already stands as 7 before
    // the check is sent.
    QCOMPARE(room->text(), QStringLiteral("7"));
    // Changing the text from code does not emit editingFinished, and it is this signal that sets
    // the duplicate check off.
    emit room->editingFinished();
    // Found by what it asks about, not by its place in the log: the filling
    // may have set off a check of its own.
    standin::Request r;
    // The lambda is tried again until the timeout and copies the matching request into r, which
    // the comparisons below then read.
    QTRY_VERIFY([&] {
        for (const standin::Request &check : m_server->requestsTo(QStringLiteral("app/housebookcheck"))) {
            if (check.field("roomNo") == QStringLiteral("7")) {
                r = check;
                return true;
            }
        }
        return false;
    }());
    QCOMPARE(r.field("type"), type);
    QCOMPARE(r.field("unitNo"), unit);
    QCOMPARE(r.field("roomNo"), QStringLiteral("7"));
    QCOMPARE(r.field("buildingNo"), QStringLiteral("12号"));   // one character dropped, as the check does
    QCOMPARE(r.field("name"), kOddText);

    // Without a room nothing is asked.
    const int before = m_server->requestsTo(QStringLiteral("app/housebookcheck")).size();
    room->clear();
    emit room->editingFinished();
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/housebookcheck")).size(), before);
}

void TestListingForms::duplicateWarningIsEscaped_data()
{
    QTest::addColumn<bool>("rent");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("escaped");
    QTest::addColumn<QString>("cancel");
    // The rent form lets the agent go on past a listing the server calls the
    // same; any other duplicate is only dismissed.
    QTest::newRow("sale") << false << QStringLiteral("<b>已存在</b>") << QStringLiteral("&lt;b&gt;已存在&lt;/b&gt;")
                          << QStringLiteral("取消");
    QTest::newRow("sale, same") << false << QStringLiteral("<b>相同</b>房源") << QStringLiteral("&lt;b&gt;相同&lt;/b&gt;")
                                << QStringLiteral("取消");
    QTest::newRow("rent") << true << QStringLiteral("<b>已存在</b>") << QStringLiteral("&lt;b&gt;已存在&lt;/b&gt;")
                          << QStringLiteral("取消");
    QTest::newRow("rent, same") << true << QStringLiteral("<b>相同</b>房源") << QStringLiteral("&lt;b&gt;相同&lt;/b&gt;")
                                << QStringLiteral("继续");
}

void TestListingForms::duplicateWarningIsEscaped()
{
    QFETCH(bool, rent);
    QFETCH(QString, message);
    QFETCH(QString, escaped);
    QFETCH(QString, cancel);
    ScriptedAlerts alerts;
    // The scripted answer says that the listing exists and carries a message with markup in it, as
    // a server text might.
    m_server->script(QStringLiteral("app/housebookcheck"),
                     Reply::envelope(200, QJsonObject{{"existed", true}, {"id", 88}, {"message", message}}));
    std::unique_ptr<ListingFormCore> form(listingforms::makeForm(nullptr, rent));
    fillValid(*form);
    emit child<QLineEdit>(*form, "roomNolineEdit")->editingFinished();
    AlertWidget *box = alerts.waitForBox();
    QVERIFY(box);
    // The label holds rich text, so the message has to sit in it as &lt;b&gt; to be read as the
    // characters <b> and not as a bold word.
    QVERIFY(alertText(box).contains(escaped));
    QCOMPARE(child<QPushButton>(*box, "cancleBtn")->text(), cancel);
}

void TestListingForms::supersededCheckIsDropped()
{
    ScriptedAlerts alerts;
    // The delay keeps the first check on its way until the second one has been sent, so two
    // answers about different rooms come in.
    m_server->script(QStringLiteral("app/housebookcheck"),
                     Reply::envelope(200, QJsonObject{{"existed", true}, {"id", 88}, {"message", "已存在"}}).withDelay(300));
    AddSaleHouseToBookWidget form;
    fillValid(form);
    auto *room = child<QLineEdit>(form, "roomNolineEdit");
    emit room->editingFinished();
    // The first request has to be in the log before the room changes. Otherwise there might be a
    // single check, and nothing to supersede.
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/housebookcheck")).size(), 1);
    room->setText(QStringLiteral("102"));
    emit room->editingFinished();   // while the first answer is still on its way
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/housebookcheck")).size(), 2);
    // Waits for the first box to come and then settles, so that a box for the dropped answer would
    // be counted as well.
    QVERIFY(alerts.waitForBox(0));
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(alerts.shown.size(), 1);   // only the answer about room 102
}

// The duplicate check answers after the agent left the room number and typed
// on in the next field: every key stays there. A listing the book holds is
// asked about (查看) once the typing pauses, the keyboard back in that field
// when the box closes; a refusal of the check is said beside the room number.
void TestListingForms::lateDuplicateTakesNoTyping_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("listing in the book") << false;
    QTest::newRow("check refused") << true;
}

void TestListingForms::lateDuplicateTakesNoTyping()
{
    QFETCH(bool, refused);
    const QString said = QStringLiteral("该房源已存在");
    ScriptedAlerts alerts;
    RecordingRequestUi requests;
    m_server->script(QStringLiteral("app/housebookcheck"),
                     (refused ? Reply::envelope(405, QJsonValue(), said)
                              : Reply::envelope(200, QJsonObject{{"existed", true}, {"id", 88}, {"message", said}}))
                         .withDelay(300));
    AddSaleHouseToBookWidget form;
    fillValid(form);
    auto *room = child<QLineEdit>(form, "roomNolineEdit");
    auto *next = child<QLineEdit>(form, "contactsLineEdit");
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    room->setFocus();
    QTRY_VERIFY(room->hasFocus());
    // Emptied first, so that the field's text can be compared whole with what is typed during the
    // wait.
    next->clear();
    next->setFocus(Qt::TabFocusReason);
    emit room->editingFinished();   // as leaving the edited room number does
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/housebookcheck")).size(), 1);
    qint64 longestGap = 0;
    // Types into the field with the keyboard until the server has answered, and returns what was
    // typed. longestGap receives the longest pause between two keys, which decides below whether a
    // box may already be up.
    const QString typed = typeWhileWaiting(
        [this] { return m_server->answerCount(QStringLiteral("app/housebookcheck")) > 0; }, 5, 1500, &longestGap);
    QVERIFY(m_server->answerCount(QStringLiteral("app/housebookcheck")) > 0);
    QCOMPARE(next->text(), typed);
    QVERIFY(next->hasFocus());
    QVERIFY2(requests.events.isEmpty(), qPrintable(requests.events.join(QLatin1Char('\n'))));
    if (refused) {
        // The refusal is a hint fixed to the room field and not a window, so it takes no keyboard;
        // hideRefusal removes it before the row ends.
        QTRY_COMPARE(shownRefusal(), said);
        QCOMPARE(shownRefusalTip()->parentWidget(), room);
        QVERIFY(testwaits::settle(m_server.get()));
        QVERIFY(alerts.shown.isEmpty());
        hideRefusal();
        return;
    }
    // A machine so busy that a key came a second after the one before has
    // paused the typing itself: the box may have come then.
    if (longestGap < 900)
        QVERIFY(alerts.shown.isEmpty());
    AlertWidget *box = alerts.waitForBox();
    QVERIFY(box);
    QVERIFY(alertText(box).contains(said));
    // Escape leaves the warning without opening the listing found, and the keyboard has to go back
    // to where the agent was typing.
    QTest::keyClick(box, Qt::Key_Escape);
    QTRY_VERIFY(!box || !box->isVisible());
    QTRY_VERIFY(next->hasFocus());
    QCOMPARE(next->text(), typed);
}

void TestListingForms::editKeepsStoredValuesAndRealNumbers()
{
    ScriptedAlerts alerts;
    protectNumbers();
    // The agent may edit the place and see the contacts, item 112, but lacks item 111, so the
    // numbers are shown masked.
    signInAs(false, {{37, 0}, {11, 0}, {112, 0}});
    const Table::HouseMessageData house = storedListing(40, 0);
    m_server->script(QStringLiteral("fd/hbInfomodify"), Reply::envelope(200, QJsonObject{{"houseid", 40}}));
    AddSaleHouseToBookWidget form;
    form.setEditData(house, true);
    // The field holds the masked text while the save further down sends 13800138000: an untouched
    // mask is swapped for the stored number.
    QCOMPARE(child<QLineEdit>(form, "tellineEdit")->text(), QStringLiteral("138********"));
    QCOMPARE(child<QLineEdit>(form, "priceLineEdit")->text(), QStringLiteral("999999.9999"));
    QCOMPARE(child<QLineEdit>(form, "builtupareaLineEdit")->text(), QStringLiteral("12345.6789"));
    // The stored building is the bare number 7; the form adds the word 栋 for display and takes it
    // off again when sending.
    QCOMPARE(child<QComboBox>(form, "comboBox_louDong")->currentText(), QStringLiteral("7栋"));
    QCOMPARE(child<QComboBox>(form, "comboBox_danYuan")->currentText(), QStringLiteral("2单元"));
    QCOMPARE(child<QLineEdit>(form, "roomNolineEdit")->text(), QStringLiteral("702"));
    QSignalSpy saved(&form, &ListingFormCore::addHouseSuccess);
    child<QPushButton>(form, "submitButton")->click();
    QTRY_COMPARE(saved.size(), 1);
    QVERIFY2(alerts.shown.isEmpty(), qPrintable(alertText(alerts.shown.value(0))));
    // A listing under edit would be found as its own duplicate, so the check is not asked at all.
    QVERIFY(m_server->requestsTo(QStringLiteral("app/housebookcheck")).isEmpty());
    const standin::Request r = m_server->requestsTo(QStringLiteral("fd/hbInfomodify")).value(0);
    QCOMPARE(r.field("id"), QStringLiteral("40"));
    QCOMPARE(r.field("price"), QStringLiteral("999999.9999"));
    QCOMPARE(r.field("builtuparea"), QStringLiteral("12345.6789"));
    QCOMPARE(r.field("communityid"), QStringLiteral("0"));
    QCOMPARE(r.field("buildingNo"), QStringLiteral("7"));
    QCOMPARE(r.field("unitNo"), QStringLiteral("2"));
    QCOMPARE(r.field("stype"), QStringLiteral("1"));
    const QJsonArray contacts = QJsonDocument::fromJson(r.field("contacts").toUtf8()).array();
    QCOMPARE(contacts.size(), 2);
    QCOMPARE(contacts.at(0).toObject().value("phone").toString(), QStringLiteral("13800138000"));
    QCOMPARE(contacts.at(1).toObject().value("phone").toString(), QStringLiteral("13900139000"));
}

// An estate of the archive (myid) or of the city (id), and the new listing
// the server answers with, past what an int holds, as a number or as text.
void TestListingForms::estateAndNewListingIdsGoOutWhole_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("estate");
    QTest::addColumn<QJsonValue>("houseid");
    // 3000000000 is above 2147483647, the largest 32-bit int, so an id that passes through an int
    // somewhere comes out as another number. A double holds it exactly.
    QTest::newRow("archive estate, numbers") << "myid" << QVariant(qint64(3000000000)) << QJsonValue(3000000002.0);
    QTest::newRow("archive estate, texts") << "myid" << QVariant(QStringLiteral("3000000000"))
                                           << QJsonValue(QStringLiteral("3000000002"));
    QTest::newRow("city estate, numbers") << "id" << QVariant(qint64(3000000000)) << QJsonValue(3000000002.0);
    QTest::newRow("city estate, texts") << "id" << QVariant(QStringLiteral("3000000000"))
                                        << QJsonValue(QStringLiteral("3000000002"));
}

void TestListingForms::estateAndNewListingIdsGoOutWhole()
{
    QFETCH(QString, key);
    QFETCH(QVariant, estate);
    QFETCH(QJsonValue, houseid);
    ScriptedAlerts alerts;
    m_server->script(QStringLiteral("jinggeng/getloudongInfo"), Reply::envelope(200, QJsonArray()));
    m_server->script(QStringLiteral("fd/hbInfoadd"), Reply::envelope(200, QJsonObject{{"houseid", houseid}}));
    PickedEstate estates;
    auto &pick = estates.pick;
    AddSaleHouseToBookWidget form;
    form.deal_chooseXiaoQu();
    QVERIFY(pick);
    pick(QVariantMap{{"name", "龙湖中心"}, {key, estate}});
    // Only an estate of the archive has a building table to ask for. The city estate is picked
    // without a request.
    if (key == "myid") {
        QTRY_COMPARE(m_server->requestsTo(QStringLiteral("jinggeng/getloudongInfo")).size(), 1);
        QCOMPARE(m_server->requestsTo(QStringLiteral("jinggeng/getloudongInfo")).at(0).field("comid"),
                 QStringLiteral("3000000000"));
        // The answer refills the building box, so it is let through before fillValid puts its own
        // building there.
        QVERIFY(testwaits::settle(m_server.get()));
    }
    // This writes another name on the estate button, but the id that came with the pick stays with
    // the form, and the id is what this test follows.
    fillValid(form);
    QSignalSpy saved(&form, &ListingFormCore::addHouseSuccess);
    child<QPushButton>(form, "submitButton")->click();
    QTRY_COMPARE(saved.size(), 1);
    QCOMPARE(qvariant_cast<RecordId>(saved.at(0).at(0)), RecordId::of("3000000002"));
    const standin::Request r = m_server->requestsTo(QStringLiteral("fd/hbInfoadd")).value(0);
    QCOMPARE(r.field(key == "myid" ? "mycommunityid" : "communityid"), QStringLiteral("3000000000"));
    // An estate goes out under one key, mycommunityid for the archive or communityid for the city;
    // the other key is absent and not merely 0.
    QVERIFY(!r.hasField(key == "myid" ? "communityid" : "mycommunityid"));
}

// A listing whose id the program could not hold is never saved as an edit of
// record 0, nor as a new listing: the form says so and sends nothing.
void TestListingForms::editWithoutItsListingSendsNothing()
{
    ScriptedAlerts alerts;
    signInAs(true, {});
    Table::HouseMessageData house = storedListing(40, 0);
    // A default RecordId is not valid, which is the state of an id that could not be read.
    house.id = RecordId();
    AddSaleHouseToBookWidget form;
    form.setEditData(house, true);
    child<QPushButton>(form, "submitButton")->click();
    QVERIFY(alerts.boxWith(replyshape::wrongShapeText()));
    QVERIFY(testwaits::settle(m_server.get()));
    // Both paths are checked: an edit must not reach the modify call with a wrong id, nor fall
    // back to adding a copy.
    QVERIFY(m_server->requestsTo(QStringLiteral("fd/hbInfomodify")).isEmpty());
    QVERIFY(m_server->requestsTo(QStringLiteral("fd/hbInfoadd")).isEmpty());
}

void TestListingForms::editRestoresBuildingTableRoom_data()
{
    QTest::addColumn<qint64>("room");
    QTest::newRow("room") << qint64(9001);
    // Sent whole, never as the room its id cut to an int names.
    QTest::newRow("room past an int") << qint64(3000000000);
}

void TestListingForms::editRestoresBuildingTableRoom()
{
    QFETCH(qint64, room);
    ScriptedAlerts alerts;
    // Two kinds of building: 3栋 with JG false has no room table, 5号楼 with JG true has one and
    // lists its units with their ids.
    const QJsonArray buildings{
        QJsonObject{{"id", 31}, {"name", "3"}, {"unit", "栋"}, {"JG", false}, {"danyuan", QJsonArray{}}},
        QJsonObject{{"id", 35}, {"name", "5"}, {"unit", "号楼"}, {"JG", true},
                    {"danyuan", QJsonArray{QJsonObject{{"id", 351}, {"name", "1"}, {"unit", "单元"}},
                                           QJsonObject{{"id", 352}, {"name", "2"}, {"unit", "单元"}}}}}};
    m_server->script(QStringLiteral("jinggeng/getloudongInfo"), Reply::envelope(200, buildings));
    m_server->script(QStringLiteral("fd/hbInfomodify"), Reply::envelope(200, QJsonObject{{"houseid", 43}}));
    Table::HouseMessageData house = storedListing(43, 0);
    // With an archive estate set the form asks for that estate's buildings. Its id 35 happens to
    // equal the id of building 5 in the table: comid below checks the estate, dongid the building.
    house.mycommunityid = RecordId::stored(35);
    house.buildingNo = QStringLiteral("5");
    house.unitNo = QStringLiteral("2");
    house.roomNo = QStringLiteral("1201");
    house.roomid = RecordId::stored(room);
    AddSaleHouseToBookWidget form;
    form.setEditData(house, true);
    auto *building = child<QComboBox>(form, "comboBox_louDong");
    // The buildings come with the server's answer, so the box is waited for. The stored 5 is then
    // matched to the entry that the table calls 5号楼.
    QTRY_COMPARE(building->currentText(), QStringLiteral("5号楼"));
    QCOMPARE(m_server->requestsTo(QStringLiteral("jinggeng/getloudongInfo")).value(0).field("comid"), QStringLiteral("35"));
    QCOMPARE(child<QComboBox>(form, "comboBox_danYuan")->currentText(), QStringLiteral("2单元"));
    QCOMPARE(child<QPushButton>(form, "pushButton_room")->text(), QStringLiteral("1201"));
    QSignalSpy saved(&form, &ListingFormCore::addHouseSuccess);
    child<QPushButton>(form, "submitButton")->click();
    QTRY_COMPARE(saved.size(), 1);
    const standin::Request r = m_server->requestsTo(QStringLiteral("fd/hbInfomodify")).value(0);
    QCOMPARE(r.field("dongid"), QStringLiteral("35"));
    // The struct was given no unit id; 352 is found in the table under the stored unit number 2.
    QCOMPARE(r.field("unitid"), QStringLiteral("352"));
    QCOMPARE(r.field("buildingNo"), QStringLiteral("5"));
    QCOMPARE(r.field("unitNo"), QStringLiteral("2"));
    QCOMPARE(r.field("roomNo"), QStringLiteral("1201"));
    QCOMPARE(r.field("roomid"), QString::number(room));

    // Choosing a building: one with a room table offers its own units and
    // the room picker, one without the plain unit list and a typed room.
    auto *units = child<QComboBox>(form, "comboBox_danYuan");
    auto *roomPages = child<QStackedWidget>(form, "stackedWidget_room");
    // Setting the index from code does not emit activated, and activated is what a user's choice
    // gives. The signal is sent by hand so that units and room page follow.
    building->setCurrentIndex(1);
    emit building->activated(1);
    // The plain list starts with the entry 单元 for no choice and goes on with 1单元; with it there
    // are 21 entries.
    QCOMPARE(units->count(), 21);
    QCOMPARE(units->findText(QStringLiteral("0单元")), -1);
    QCOMPARE(units->currentText(), QStringLiteral("单元"));
    // Page 0 of the stack holds the typed room, page 1 the button that opens the room picker.
    QCOMPARE(roomPages->currentIndex(), 0);
    building->setCurrentIndex(2);
    emit building->activated(2);
    // A building with a room table offers just its two units. There is no entry for no choice, so
    // entry 1 is unit 2 here and not unit 1.
    QCOMPARE(units->count(), 2);
    QCOMPARE(units->itemText(1), QStringLiteral("2单元"));
    QCOMPARE(roomPages->currentIndex(), 1);
}

// A picked room's area arrives as text from the building table and goes
// into the area field past its keyboard rule: the field shows it only as a
// number it could hold, so the check and the save read the same area.
void TestListingForms::roomDetailAreaFitsTheField_data()
{
    QTest::addColumn<QString>("mianji");
    QTest::addColumn<QString>("shown");   // the area field afterwards; also what the save sends
    QTest::newRow("plain") << "89.5" << "89.5";
    // A text in exponent form is a number, so it is taken, but written out as 100, as the field
    // would show it.
    QTest::newRow("exponent") << "1e2" << "100";
    // The area keeps four decimals and is rounded: 88.123456 becomes 88.1235.
    QTest::newRow("more decimals than the field takes") << "88.123456" << "88.1235";
    // Here and in the rows below the table's figure is not usable, so the area of storedListing,
    // 12345.6789, stays in the field and goes out with the save.
    QTest::newRow("with its unit") << "89.5㎡" << "12345.6789";
    QTest::newRow("not finite") << "inf" << "12345.6789";
    QTest::newRow("beyond the field") << "1e400" << "12345.6789";
    QTest::newRow("negative") << "-80" << "12345.6789";
}

void TestListingForms::roomDetailAreaFitsTheField()
{
    QFETCH(QString, mianji);
    QFETCH(QString, shown);
    // There is one global room chooser. If a real one is installed, setting and then clearing it
    // here would take it away from the rest of the program.
    if (hasRoomChooserFactory())
        QSKIP("another room chooser is installed");
    ScriptedAlerts alerts;
    // Building and unit ids are above the range of an int, and the first unit's id is a text while
    // the others are numbers, since both forms have to be read.
    const QJsonArray buildings{QJsonObject{
        {"id", 3000000035.0}, {"name", "5"}, {"unit", "号楼"}, {"JG", true},
        {"danyuan", QJsonArray{QJsonObject{{"id", "3000000351"}, {"name", "1"}, {"unit", "单元"}},
                               QJsonObject{{"id", 3000000352.0}, {"name", "2"}, {"unit", "单元"}}}}}};
    m_server->script(QStringLiteral("jinggeng/getloudongInfo"), Reply::envelope(200, buildings));
    m_server->script(QStringLiteral("jinggeng/roomdetail"),
                     Reply::envelope(200, QJsonObject{{"louceng", 12}, {"zlouceng", 30},
                                                      {"huxing", QJsonObject{{"mianji", mianji}, {"shi", 3}}}}));
    m_server->script(QStringLiteral("fd/hbInfomodify"), Reply::envelope(200, QJsonObject{{"houseid", 43}}));
    // The picker answers with room 1202 of the unit it was opened for.
    setRoomChooserFactory([](QWidget *parent, RecordId unitId, RecordId, bool, RoomChosen chosen) {
        auto *page = new QWidget(parent);
        // The answer is posted and not given at once, so the form has received the page before the
        // room is chosen. With the page as context the call is dropped if the page goes first.
        QTimer::singleShot(0, page, [chosen, unitId] {
            JingGengLouDongMessage_Model::RoomModel room;
            room.id = RecordId::stored(9002);
            room.name = QStringLiteral("1202");
            chosen(room, unitId);
        });
        return page;
    });
    // Runs on each way out of the test, an early return of a failed check included, so the
    // scripted chooser does not stay installed.
    const auto reset = qScopeGuard([] { setRoomChooserFactory({}); });
    // Type 1 makes this a rent listing, to match the rent form below. Its floor of 7 is what the
    // reply has to change to 12.
    Table::HouseMessageData house = storedListing(43, 1);
    house.mycommunityid = RecordId::stored(35);
    house.buildingNo = QStringLiteral("5");
    house.unitNo = QStringLiteral("2");
    house.roomNo = QStringLiteral("1201");
    house.roomid = RecordId::stored(9001);
    AddRentHouseToBookWidget form;
    form.setEditData(house, true);
    QTRY_COMPARE(child<QComboBox>(form, "comboBox_louDong")->currentText(), QStringLiteral("5号楼"));
    auto *area = child<QLineEdit>(form, "builtupareaLineEdit");
    QCOMPARE(area->text(), QStringLiteral("12345.6789"));
    child<QPushButton>(form, "pushButton_room")->click();
    // The floor arrives with the area: it marks the reply as applied.
    QTRY_COMPARE(child<QLineEdit>(form, "floorslineEdit")->text(), QStringLiteral("12"));
    QCOMPARE(child<QPushButton>(form, "pushButton_room")->text(), QStringLiteral("1202"));
    QCOMPARE(area->text(), shown);
    QSignalSpy saved(&form, &ListingFormCore::addHouseSuccess);
    child<QPushButton>(form, "submitButton")->click();
    QTRY_COMPARE(saved.size(), 1);
    const standin::Request r = m_server->requestsTo(QStringLiteral("fd/hbInfomodify")).value(0);
    QCOMPARE(r.field("builtuparea"), shown);
    // The room picked in the chooser replaces the stored 9001.
    QCOMPARE(r.field("roomid"), QStringLiteral("9002"));
    // A building and a unit past an int are asked for and saved whole.
    QCOMPARE(m_server->requestsTo(QStringLiteral("jinggeng/roomdetail")).value(0).field("unitid"), QStringLiteral("3000000352"));
    QCOMPARE(r.field("dongid"), QStringLiteral("3000000035"));
    QCOMPARE(r.field("unitid"), QStringLiteral("3000000352"));
}

// A building or a unit the estate's table no longer lists is the listing's
// still: an untouched save keeps building, unit and room as stored.
void TestListingForms::storedPlaceTheTableLacksIsKept_data()
{
    QTest::addColumn<QString>("building");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("shownBuilding");
    QTest::addColumn<QString>("shownUnit");
    QTest::addColumn<QString>("unitId");   // stored, and sent back
    // With the building missing from the table there is no unit to match, and the stored unit id
    // is 0, so 0 is sent.
    QTest::newRow("building the table lacks") << "9" << "2" << "9栋" << "2单元" << "0";
    // The table lists units 1 and 2 of building 5. The stored unit 4 is shown as an entry of its
    // own and goes out with its stored id 354.
    QTest::newRow("unit the building's table lacks") << "5" << "4" << "5号楼" << "4单元" << "354";
}

void TestListingForms::storedPlaceTheTableLacksIsKept()
{
    QFETCH(QString, building);
    QFETCH(QString, unit);
    QFETCH(QString, shownBuilding);
    QFETCH(QString, shownUnit);
    QFETCH(QString, unitId);
    ScriptedAlerts alerts;
    const QJsonArray buildings{
        QJsonObject{{"id", 31}, {"name", "3"}, {"unit", "栋"}, {"JG", false}, {"danyuan", QJsonArray{}}},
        QJsonObject{{"id", 35}, {"name", "5"}, {"unit", "号楼"}, {"JG", true},
                    {"danyuan", QJsonArray{QJsonObject{{"id", 351}, {"name", "1"}, {"unit", "单元"}},
                                           QJsonObject{{"id", 352}, {"name", "2"}, {"unit", "单元"}}}}}};
    m_server->script(QStringLiteral("jinggeng/getloudongInfo"), Reply::envelope(200, buildings));
    m_server->script(QStringLiteral("fd/hbInfomodify"), Reply::envelope(200, QJsonObject{{"houseid", 45}}));
    Table::HouseMessageData house = storedListing(45, 0);
    house.mycommunityid = RecordId::stored(35);
    house.buildingNo = building;
    house.unitNo = unit;
    house.unitid = RecordId::stored(unitId.toInt());
    house.roomNo = QStringLiteral("801");
    AddSaleHouseToBookWidget form;
    form.setEditData(house, true);
    auto *buildingBox = child<QComboBox>(form, "comboBox_louDong");
    QTRY_COMPARE(buildingBox->currentText(), shownBuilding);
    // The table's own buildings are still offered, with 3栋 right after 请选择, beside an entry made
    // for the stored building.
    QCOMPARE(buildingBox->findText(QStringLiteral("3栋")), 1);
    QCOMPARE(child<QComboBox>(form, "comboBox_danYuan")->currentText(), shownUnit);
    QSignalSpy saved(&form, &ListingFormCore::addHouseSuccess);
    child<QPushButton>(form, "submitButton")->click();
    QTRY_COMPARE(saved.size(), 1);
    const standin::Request r = m_server->requestsTo(QStringLiteral("fd/hbInfomodify")).value(0);
    QCOMPARE(r.field("buildingNo"), building);
    QCOMPARE(r.field("unitNo"), unit);
    QCOMPARE(r.field("roomNo"), QStringLiteral("801"));
    QCOMPARE(r.field("unitid"), unitId);
}

// A building without a room table still lists its units: a unit typed
// there goes out as the building's unit of that number, never as the unit
// standing at the typed list's place (1单元 is that list's second entry).
void TestListingForms::typedUnitIsTheBuildingsUnitOfItsNumber_data()
{
    QTest::addColumn<QString>("chosen");   // empty: left as stored
    QTest::addColumn<QString>("unitNo");
    QTest::addColumn<QString>("unitId");
    // The stored unit is 1 and no unit id is stored with it; the id 311 has to be found by the
    // number.
    QTest::newRow("untouched 1单元") << "" << "1" << "311";
    QTest::newRow("2单元 chosen") << "2单元" << "2" << "312";
    // Unit 5 is not among the building's two, so its number is sent as chosen and its id as 0.
    QTest::newRow("a unit the building lacks") << "5单元" << "5" << "0";
}

void TestListingForms::typedUnitIsTheBuildingsUnitOfItsNumber()
{
    QFETCH(QString, chosen);
    QFETCH(QString, unitNo);
    QFETCH(QString, unitId);
    ScriptedAlerts alerts;
    // The building has units but JG is false: it uses the plain unit list and a typed room, so the
    // index in the unit box says nothing about the place in danyuan.
    const QJsonArray buildings{QJsonObject{{"id", 31}, {"name", "3"}, {"unit", "栋"}, {"JG", false},
                                           {"danyuan", QJsonArray{QJsonObject{{"id", 311}, {"name", "1"}, {"unit", "单元"}},
                                                                  QJsonObject{{"id", 312}, {"name", "2"}, {"unit", "单元"}}}}}};
    m_server->script(QStringLiteral("jinggeng/getloudongInfo"), Reply::envelope(200, buildings));
    m_server->script(QStringLiteral("fd/hbInfomodify"), Reply::envelope(200, QJsonObject{{"houseid", 46}}));
    Table::HouseMessageData house = storedListing(46, 0);
    house.mycommunityid = RecordId::stored(35);
    house.buildingNo = QStringLiteral("3");
    house.unitNo = QStringLiteral("1");
    house.roomNo = QStringLiteral("902");
    AddSaleHouseToBookWidget form;
    form.setEditData(house, true);
    QTRY_COMPARE(child<QComboBox>(form, "comboBox_louDong")->currentText(), QStringLiteral("3栋"));
    auto *units = child<QComboBox>(form, "comboBox_danYuan");
    QCOMPARE(units->currentText(), QStringLiteral("1单元"));
    // An empty chosen leaves the box on the unit that the form restored.
    if (!chosen.isEmpty())
        units->setCurrentIndex(units->findText(chosen));
    QSignalSpy saved(&form, &ListingFormCore::addHouseSuccess);
    child<QPushButton>(form, "submitButton")->click();
    QTRY_COMPARE(saved.size(), 1);
    const standin::Request r = m_server->requestsTo(QStringLiteral("fd/hbInfomodify")).value(0);
    QCOMPARE(r.field("dongid"), QStringLiteral("31"));
    QCOMPARE(r.field("unitNo"), unitNo);
    QCOMPARE(r.field("unitid"), unitId);
}

void TestListingForms::partlyEditedMaskIsRefused()
{
    ScriptedAlerts alerts;
    // Protection is on and the agent lacks item 111, so the field starts out masked. Item 112 is
    // given so that the contact can be edited at all.
    protectNumbers();
    signInAs(false, {{112, 0}});
    const Table::HouseMessageData house = storedListing(41, 1);
    AddRentHouseToBookWidget form;
    form.setEditData(house, true);
    auto *phone = child<QLineEdit>(form, "tellineEdit");
    QCOMPARE(phone->text(), QStringLiteral("138********"));
    // The mask now differs from the one shown at the start, so it stands for no stored number, and
    // with stars in it there is no number to send.
    phone->setText(QStringLiteral("139********"));
    child<QPushButton>(form, "submitButton")->click();
    QVERIFY(alertText(alerts.waitForBox()).contains(QStringLiteral("联系人号码中不能包含*符号")));
    QVERIFY(m_server->requestsTo(QStringLiteral("fd/hbInfomodify")).isEmpty());
}

void TestListingForms::fillReadsTheListingsWords_data()
{
    QTest::addColumn<bool>("rent");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QString>("building");
    QTest::addColumn<QString>("decoration");
    QTest::addColumn<QString>("houseType");
    QTest::addColumn<QString>("layout");   // rooms/halls/bathrooms as shown
    // The three counts are 0, so the layout has to come from the text hutype.
    const QVariantMap words{{"buildingNo", "5栋"}, {"renovation", "普通装修"}, {"housetype", "普通住宅"},
                            {"room", 0}, {"hall", 0}, {"huxingwei", 0}, {"hutype", "三室两厅一卫"}};
    // 三室两厅一卫 is read as 3/2/1, with 两 as 2. The building already ends in 栋 and gets no second one.
    QTest::newRow("take-over, building word kept") << false << false << words << "5栋" << "简装" << "住宅" << "3/2/1";
    QVariantMap rentWords = words;
    rentWords.insert("buildingNo", "5号楼");
    rentWords.insert("renovation", "豪华装修");
    rentWords.insert("hutype", "二室一厅");
    // The word 栋 is added to 5号楼 because it does not end in it. 二室一厅 names no bathroom, which is
    // shown as 0.
    QTest::newRow("take-over rent, 号楼") << true << false << rentWords << "5号楼栋" << "豪装" << "住宅" << "2/1/0";
    QVariantMap counted = words;
    counted.insert("buildingNo", "7");
    counted.insert("renovation", "精装修");
    counted.insert("housetype", "别墅");
    counted.insert("room", 2);
    counted.insert("hall", 1);
    counted.insert("huxingwei", 1);
    // The layout text still says 三室两厅一卫, but the stored counts 2, 1 and 1 are shown.
    QTest::newRow("edit, counts win over the layout text") << false << true << counted << "7栋" << "精装" << "别墅" << "2/1/1";
    QVariantMap unknown = words;
    unknown.insert("renovation", "毛坯");
    unknown.insert("hutype", QString());
    // With neither counts nor a text to read, the room shows 0 and the other two stay empty. 毛坯 is
    // not in the dictionary set up below and is shown as stored all the same.
    QTest::newRow("edit rent, decoration no choice names") << true << true << unknown << "5栋" << "毛坯" << "住宅" << "0//";
}

// The words a listing holds (from the house book or another module) become
// the form's choices: the building keeps one "栋", decorations and house
// types are read in the company's words, a listing without counts takes
// them from its layout text, and the save button and location row follow
// the mode.
void TestListingForms::fillReadsTheListingsWords()
{
    QFETCH(bool, rent);
    QFETCH(bool, edit);
    QFETCH(QVariantMap, stored);
    QFETCH(QString, building);
    QFETCH(QString, decoration);
    QFETCH(QString, houseType);
    QFETCH(QString, layout);
    ScriptedAlerts alerts;
    // The dictionaries are written before the form is made, so that the form finds the decorations
    // and house types that the rows expect.
    BaseMessage_SqlTable base;
    QVERIFY(base.updateValue(QStringLiteral("zhuangxiu"),
                             json(QJsonArray{QJsonObject{{"name", "简装"}}, QJsonObject{{"name", "精装"}},
                                             QJsonObject{{"name", "豪装"}}})));
    QVERIFY(base.updateValue(QStringLiteral("housetype"),
                             json(QJsonArray{QJsonObject{{"name", "住宅"}}, QJsonObject{{"name", "别墅"}}})));
    const Table::HouseMessageData house = storedListing(45, rent ? 1 : 0, stored);
    std::unique_ptr<ListingFormCore> form(listingforms::makeForm(nullptr, rent));
    // Read before the listing is put in: an edit changes the button's text, a take-over has to
    // leave it as it was.
    const QString saveText = child<QPushButton>(*form, "submitButton")->text();
    form->setEditData(house, edit);
    QCOMPARE(child<QComboBox>(*form, "comboBox_louDong")->currentText(), building);
    QCOMPARE(child<QComboBox>(*form, "comboBox_zhuangXiu")->currentText(), decoration);
    QCOMPARE(child<QComboBox>(*form, "comboBox_houseType")->currentText(), houseType);
    const QString shownLayout = QStringList{child<QLineEdit>(*form, "lineEdit_room")->text(),
                                            child<QLineEdit>(*form, "lineEdit_hall")->text(),
                                            child<QLineEdit>(*form, "lineEdit_huxingwei")->text()}
                                    .join(QLatin1Char('/'));
    QCOMPARE(shownLayout, layout);
    QCOMPARE(child<QPushButton>(*form, "submitButton")->text(), edit ? QStringLiteral("编辑保存") : saveText);
    // isHidden tells whether the row itself was hidden, which works on a form that is not shown;
    // isVisible would be false for both modes.
    QCOMPARE(child<QWidget>(*form, "widget_location")->isHidden(), edit);
    // The building goes out without the word the combo added.
    QCOMPARE(listingform::buildingNumber(building), building == QStringLiteral("5号楼栋") ? QStringLiteral("5号楼")
                                                                                         : building.chopped(1));
}

void TestListingForms::rightsOfAnotherAgentsListing()
{
    ScriptedAlerts alerts;
    signInAs(false, {});   // none of 11, 37, 111, 112
    const Table::HouseMessageData house = storedListing(42, 0);
    m_server->script(QStringLiteral("fd/hbInfomodify"), Reply::envelope(200, QJsonObject{{"houseid", 42}}));
    AddSaleHouseToBookWidget form;
    // The form is shown here because isVisible, used below, is false for the children of a form
    // that is not.
    form.show();
    // Edit-again asks for the estate, but without right 37 the listing keeps it.
    form.setEditData(house, true, true);
    // The warning answers the wish to choose an estate; the name on the button stays as stored.
    QVERIFY(alertText(alerts.waitForBox()).contains(QStringLiteral("没有修改该房源小区的权限")));
    QCOMPARE(child<QPushButton>(form, "xiaoQuChooseButton")->text(), QStringLiteral("江南小区"));
    // Building, contacts and ownership hang on rights of their own, and without them each of the
    // three rows is out of sight.
    QVERIFY(!child<QWidget>(form, "widget_loudong")->isVisible());
    QVERIFY(!child<QWidget>(form, "firstLinkPeopleWidget")->isVisible());
    QVERIFY(!child<QWidget>(form, "widget_type")->isVisible());
    QSignalSpy saved(&form, &ListingFormCore::addHouseSuccess);
    child<QPushButton>(form, "submitButton")->click();
    QTRY_COMPARE(saved.size(), 1);
    const standin::Request r = m_server->requestsTo(QStringLiteral("fd/hbInfomodify")).value(0);
    // The estate goes out as it was stored, without an id, and is not left out because its row
    // could not be changed.
    QCOMPARE(r.field("communityid"), QStringLiteral("0"));
    // Hidden contacts travel as stored.
    const QJsonArray contacts = QJsonDocument::fromJson(r.field("contacts").toUtf8()).array();
    QCOMPARE(contacts.size(), 2);
    QCOMPARE(contacts.at(0).toObject().value("phone").toString(), QStringLiteral("13800138000"));
}

void TestListingForms::companyPublicStaysCompanyPublic_data()
{
    QTest::addColumn<bool>("rent");
    QTest::newRow("sale") << false;
    QTest::newRow("rent") << true;
}

// An edited company public listing keeps its ownership and says why the
// other choices are locked: on the hint line where the form has one, else on
// the locked choices themselves.
void TestListingForms::companyPublicStaysCompanyPublic()
{
    QFETCH(bool, rent);
    ScriptedAlerts alerts;
    // The four kinds are set to 1, so a choice that is locked below is locked because of the
    // listing and not because of the company's settings.
    const QJsonObject allKinds{{"companyGstate", 1}, {"companySstate", 1}, {"storeGstate", 1}, {"storeSstate", 1}};
    HouseBookSet_SqlTable set;   // makes the table
    QVERIFY(HouseBookSet_SqlTable::updateValue(QStringLiteral("bookset"), json(allKinds)));
    // With stype 0 and sf 0 the form ticks the company public choice.
    const Table::HouseMessageData house = storedListing(46, rent ? 1 : 0, {{"stype", 0}, {"sf", 0}});
    std::unique_ptr<ListingFormCore> form(listingforms::makeForm(nullptr, rent));
    form->setEditData(house, true);
    const QString why = QStringLiteral("公司公盘不支持转出为其他类型！");
    QVERIFY(child<QRadioButton>(*form, "radioButton_companyPublic")->isChecked());
    QVERIFY(child<QRadioButton>(*form, "radioButton_companyPublic")->isEnabled());
    for (const char *name : {"radioButton_companyPrivate", "radioButton_storePublic", "radioButton_storePrivate"}) {
        auto *choice = child<QRadioButton>(*form, name);
        QVERIFY2(!choice->isEnabled(), name);
        QCOMPARE(choice->toolTip(), rent ? why : QString());
    }
    // The sale form has the hint line and the rent form does not, so the reason is looked for in
    // the label or in the tool tips.
    QCOMPARE(form->findChild<QLabel *>(QStringLiteral("label_tip")) != nullptr, !rent);
    if (!rent)
        QCOMPARE(child<QLabel>(*form, "label_tip")->text(), why);
}

void TestListingForms::contactRowsFollowTheContactRight_data()
{
    QTest::addColumn<bool>("rent");
    QTest::addColumn<int>("listed");   // contacts stored with the listing
    QTest::addColumn<int>("added");    // rows added after the form is filled
    QTest::addColumn<bool>("mayModify");   // holds item 112
    QTest::newRow("one, no right") << false << 1 << 0 << false;
    QTest::newRow("two listed, no right") << false << 2 << 0 << false;
    QTest::newRow("three listed, no right (rent)") << true << 3 << 0 << false;
    QTest::newRow("one listed one added, no right") << false << 1 << 1 << false;
    QTest::newRow("one listed two added, no right (rent)") << true << 1 << 2 << false;
    QTest::newRow("two listed one added, no right") << false << 2 << 1 << false;
    QTest::newRow("one, right") << false << 1 << 0 << true;
    QTest::newRow("three listed, right") << false << 3 << 0 << true;
    QTest::newRow("one listed two added, right (rent)") << true << 1 << 2 << true;
}

// Another agent's public listing edited by a non-manager: without item 112
// no contact is shown, however its row came about, and the save still sends
// every contact with its stored number although the numbers are masked.
void TestListingForms::contactRowsFollowTheContactRight()
{
    QFETCH(bool, rent);
    QFETCH(int, listed);
    QFETCH(int, added);
    QFETCH(bool, mayModify);
    ScriptedAlerts alerts;
    protectNumbers();
    // In both cases item 111 is missing and protection is on, so the numbers are masked where
    // contacts are shown.
    signInAs(false, mayModify ? QMap<int, int>{{112, 0}} : QMap<int, int>{});
    const QList<QJsonObject> people{QJsonObject{{"name", "张三"}, {"level", "先生"}, {"phone", "13800138000"}},
                                    QJsonObject{{"name", "李四"}, {"level", "女士"}, {"phone", "13900139000"}},
                                    QJsonObject{{"name", "王五"}, {"level", "先生"}, {"phone", "13700137000"}}};
    QJsonArray stored;
    // The first people are stored with the listing, the next ones are added by hand in the loop
    // further down, so the order to expect at the end is simply that of the list.
    for (int i = 0; i < listed; ++i)
        stored.append(people.at(i));
    const Table::HouseMessageData house = storedListing(44, rent ? 1 : 0, {{"contacts", json(stored)}});
    m_server->script(QStringLiteral("fd/hbInfomodify"), Reply::envelope(200, QJsonObject{{"houseid", 44}}));
    std::unique_ptr<ListingFormCore> form(listingforms::makeForm(nullptr, rent));
    form->show();
    form->setEditData(house, true);
    for (int i = listed; i < listed + added; ++i) {
        const int before = form->findChildren<AddLinkPeopleView *>().size();
        // click() works on a hidden button as long as it is enabled, so a row can be added here
        // also without the right.
        child<QPushButton>(*form, "addPeople_pushButton")->click();
        const QList<AddLinkPeopleView *> rows = form->findChildren<AddLinkPeopleView *>();
        QCOMPARE(rows.size(), before + 1);
        // The new row is the last one found, as it was the last to be made a child.
        rows.last()->addLinkPeople(people.at(i).toVariantMap(), false);
    }
    // A row put into a shown form is shown by a posted call unless it was
    // hidden explicitly; let that call run before looking.
    QCoreApplication::sendPostedEvents();
    const QList<AddLinkPeopleView *> rows = form->findChildren<AddLinkPeopleView *>();
    // The first contact lives in the form's fixed row, so there is one view fewer than there are
    // contacts.
    QCOMPARE(rows.size(), listed + added - 1);
    QCOMPARE(child<QWidget>(*form, "firstLinkPeopleWidget")->isVisible(), mayModify);
    QCOMPARE(child<QWidget>(*form, "addPeople_pushButton")->isVisible(), mayModify);
    for (int i = 0; i < rows.size(); ++i)
        QVERIFY2(rows.at(i)->isVisible() == mayModify, qPrintable(QStringLiteral("contact row %1").arg(i + 2)));

    QSignalSpy saved(form.get(), &ListingFormCore::addHouseSuccess);
    child<QPushButton>(*form, "submitButton")->click();
    QTRY_COMPARE(saved.size(), 1);
    // No warning may come up: hidden or masked contacts must not fail the save check.
    QVERIFY2(alerts.shown.isEmpty(), qPrintable(alertText(alerts.shown.value(0))));
    const standin::Request r = m_server->requestsTo(QStringLiteral("fd/hbInfomodify")).value(0);
    const QJsonArray sent = QJsonDocument::fromJson(r.field("contacts").toUtf8()).array();
    QCOMPARE(sent.size(), listed + added);
    // Whole objects are compared, so the name, the form of address and the unmasked number have to
    // come back, with no key added.
    for (int i = 0; i < sent.size(); ++i)
        QCOMPARE(sent.at(i).toObject(), people.at(i));
}

// --- the multiple-choice fields -------------------------------------------------

void TestListingForms::pickersShowChipsAndSend_data()
{
    QTest::addColumn<bool>("rent");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("column");   // the dictionary; empty for the form's fixed list
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("field");
    // The last option holds an & with spaces around it, which a check box would otherwise take for
    // a shortcut mark. There are five options, one more than fit into one row of chips.
    const QStringList traffic{"地铁1号线", "公交直达", "机场大巴", "有轨电车", "轮渡 & 码头"};
    QTest::newRow("sale tags") << false << "tag_pushButton" << "saletag"
                               << QStringList{"满五唯一", "近地铁", "学区房", "随时看房", "精装 & 朝南"} << "选择售房标签"
                               << "tagShowView" << "widget_remark" << "tags";
    QTest::newRow("sale traffic") << false << "trafficToolButton" << "traffic" << traffic << "选择交通"
                                  << "trafficWidget" << "widget_traffic" << "traffic";
    QTest::newRow("rent tags") << true << "tag_pushButton" << "renttag"
                               << QStringList{"拎包入住", "近地铁", "押一付一", "随时看房", "精装 & 朝南"} << "选择租房标签"
                               << "tagShowView" << "widget_remark" << "tags";
    QTest::newRow("rent traffic") << true << "trafficToolButton" << "traffic" << traffic << "选择交通"
                                  << "trafficWidget" << "widget_traffic" << "traffic";
    // The column is empty because the facilities are a list fixed in the rent form and are not
    // read from a dictionary.
    QTest::newRow("rent facilities") << true << "peiTaoToolButton" << "" << AddRentHouseToBookWidget::facilityList()
                                     << "选择配套" << "peiTaoWidget" << "widget_peitao" << "peitao";
}

void TestListingForms::formPopupsHoldTheKeyboard_data()
{
    QTest::addColumn<bool>("rent");
    QTest::addColumn<QString>("button");   // empty: the estate chooser the new form opens with
    QTest::newRow("sale estate chooser") << false << "";
    QTest::newRow("sale tags") << false << "tag_pushButton";
    QTest::newRow("sale traffic") << false << "trafficToolButton";
    QTest::newRow("rent traffic") << true << "trafficToolButton";
    QTest::newRow("rent facilities") << true << "peiTaoToolButton";
}

// A new listing's form as the user meets it: the estate chooser over it, then
// a picker opened from a row after typing into a field. While either is up
// the form beneath takes no key, and the keyboard stays with the pop-up.
void TestListingForms::formPopupsHoldTheKeyboard()
{
    QFETCH(bool, rent);
    QFETCH(QString, button);
    ScriptedAlerts alerts;
    const StandInChooser chooserStandIn([](QWidget *parent, const QString &, bool, std::function<void(const QVariantMap &)>) {
        auto *search = new QLineEdit(parent);
        search->setObjectName(QStringLiteral("estateSearch"));
        return search;
    });
    NewListingForm opened;
    QVERIFY(opened.open(rent));
    QPointer<QWidget> popup = opened.popup;
    ListingFormCore *form = opened.form;
    CommonAddWidget *chooser = opened.chooser;
    // An empty button means that the chooser the form opened with is itself the pop-up to test.
    if (button.isEmpty()) {
        KEYBOARD_VERIFY(keyboard::coverHoldsKeys(form, chooser));
    } else {
        // The chooser may delete itself when it closes. The QPointer turns null then, and the wait
        // below accepts a hidden chooser as well as a deleted one.
        QPointer<CommonAddWidget> closing = chooser;
        QTRY_VERIFY(keyboard::hasKeyboard(chooser));
        QVERIFY(keyboard::press(Qt::Key_Escape));
        QTRY_VERIFY(!closing || !closing->isVisible());
        QTRY_VERIFY(keyboard::hasKeyboard(popup));
        // Typing into the address first puts the focus inside the form, so the picker has to take
        // it away from a field in use.
        auto *field = child<QLineEdit>(*form, "adresslineEdit");
        field->setFocus();
        QVERIFY(keyboard::type(QStringLiteral("2")));
        child<QAbstractButton>(*form, qPrintable(button))->click();
        AddTagWidget *picker = openPickerOf(*form);
        QVERIFY(picker);
        KEYBOARD_VERIFY(keyboard::coverHoldsKeys(form, picker));
    }
    // The pop-up goes before the frame list is cleared, and both before opened leaves its scope
    // with the host.
    delete popup.data();
    openPopupFrames().clear();
}

void TestListingForms::refusedContactHasTheKeyboard_data()
{
    QTest::addColumn<bool>("rent");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QByteArray>("field");
    // The contact is named in brackets: by name if it has one, by its place in the list in the
    // next row, where the name is what is missing.
    QTest::newRow("sale, a phone of ten digits") << false << "王" << "1391234567" << "联系人号码不等于11位（王）"
                                                 << QByteArray("tellineEdit");
    QTest::newRow("rent, no name") << true << "" << "13912345678" << "联系人姓名不能为空（第1个联系人）"
                                   << QByteArray("contactsLineEdit");
}

// A contact the save check refuses is named in the warning, and the keyboard
// is in its very line when the warning closes, not on 提交.
void TestListingForms::refusedContactHasTheKeyboard()
{
    QFETCH(bool, rent);
    QFETCH(QString, name);
    QFETCH(QString, phone);
    QFETCH(QString, warning);
    QFETCH(QByteArray, field);
    // Describes one case to the keyboard helper: how to open the page, how to spoil it, which
    // button to press, which warning to expect and which widget must have the focus afterwards.
    keyboard::RefusedRow row;
    row.open = [rent](QWidget *host) -> QWidget * { return listingforms::makeForm(host, rent); };
    row.fill = [name, phone](QWidget *page) {
        // The cast holds because row.open above makes nothing but ListingFormCore pages.
        auto &form = *static_cast<ListingFormCore *>(page);
        fillValid(form);
        child<QLineEdit>(form, "contactsLineEdit")->setText(name);
        child<QLineEdit>(form, "tellineEdit")->setText(phone);
    };
    row.button = keyboard::buttonNamed("submitButton");
    row.warning = warning;
    row.field = keyboard::widgetNamed(field.constData());
    KEYBOARD_VERIFY(keyboard::refusedFieldHasKeyboardByEveryPress(row));
}

void TestListingForms::refusedValueHasItsField_data()
{
    QTest::addColumn<bool>("rent");
    QTest::addColumn<QString>("refused");   // the field given a refused value
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("field");     // the field that has the keyboard after it
    QTest::newRow("sale, no estate") << false << "xiaoQuChooseButton" << "" << "请填写小区名" << "xiaoQuChooseButton";
    QTest::newRow("rent, no building") << true << "comboBox_louDong" << "" << "请填写楼栋号" << "comboBox_louDong";
    QTest::newRow("sale, no room") << false << "roomNolineEdit" << "" << "请填写房号" << "roomNolineEdit";
    QTest::newRow("sale, no address typed") << false << "adresslineEdit" << "" << "请填写地址" << "adresslineEdit";
    // An estate of the archive brings its address: no field of its own shows.
    QTest::newRow("rent, an estate of no address") << true << "adresslineEdit" << "hidden" << "请填写地址"
                                                   << "xiaoQuChooseButton";
    QTest::newRow("sale, no layout") << false << "lineEdit_room" << "" << "请填写户型" << "lineEdit_room";
    QTest::newRow("rent, no floor") << true << "floorslineEdit" << "" << "请填写所在楼层" << "floorslineEdit";
    // The filled form has 18 floors in all, so 20 as the floor breaks the upper limit.
    QTest::newRow("sale, floor 20 of 18") << false << "floorslineEdit" << "20" << "所在楼层不能大于总楼层"
                                          << "floorslineEdit";
    QTest::newRow("sale, no price") << false << "priceLineEdit" << "" << "请填写价格" << "priceLineEdit";
    QTest::newRow("rent, no price") << true << "priceLineEdit" << "" << "请填写价格" << "priceLineEdit";
    // The text 0 is a filled field, so the message is that the area has to be above 0 and not that
    // it is missing.
    QTest::newRow("rent, area 0") << true << "builtupareaLineEdit" << "0" << "面积必须大于0" << "builtupareaLineEdit";
}

// Every refusal of the save check gives the keyboard to the field it names
// when the warning closes, whether 提交 was clicked or pressed by keys.
void TestListingForms::refusedValueHasItsField()
{
    QFETCH(bool, rent);
    QFETCH(QString, refused);
    QFETCH(QString, value);
    QFETCH(QString, warning);
    QFETCH(QString, field);
    keyboard::RefusedRow row;
    row.open = [rent](QWidget *host) -> QWidget * { return listingforms::makeForm(host, rent); };
    // Fills a form that would pass and then spoils the one field of the row, so the warning can
    // come from nothing else.
    row.fill = [refused, value](QWidget *page) {
        auto &form = *static_cast<ListingFormCore *>(page);
        fillValid(form);
        // The address field lies in the location row. Whether that row is visible decides if the
        // keyboard goes to the address or, with the row hidden, to the estate button.
        if (refused == QLatin1String("adresslineEdit"))
            child<QWidget>(form, "widget_location")->setVisible(value != QLatin1String("hidden"));
        // The name is looked up as a combo box, then as a line edit, and is otherwise a button.
        // Entry 0 of a box is the one for no choice, and an empty text on the estate button means
        // that no estate is chosen.
        if (auto *box = form.findChild<QComboBox *>(refused))
            box->setCurrentIndex(0);
        else if (auto *edit = form.findChild<QLineEdit *>(refused))
            edit->setText(value == QLatin1String("hidden") ? QString() : value);
        else
            child<QAbstractButton>(form, qPrintable(refused))->setText(value);
        // One count above 0 is already a layout, so hall and bathroom have to be emptied together
        // with the room.
        if (refused == QLatin1String("lineEdit_room")) {
            child<QLineEdit>(form, "lineEdit_hall")->clear();
            child<QLineEdit>(form, "lineEdit_huxingwei")->clear();
        }
    };
    row.button = keyboard::buttonNamed("submitButton");
    row.warning = warning;
    row.field = [field](QWidget *page) { return page->findChild<QWidget *>(field); };
    KEYBOARD_VERIFY(keyboard::refusedFieldHasKeyboardByEveryPress(row));
}

void TestListingForms::pickerGivesTheKeyboardBack_data()
{
    QTest::addColumn<bool>("rent");
    QTest::addColumn<bool>("confirm");   // 确定 with an item ticked, else Escape
    QTest::addColumn<QString>("open");   // Space on 交通, a click on it, a click on the chips' row
    // The last two rows open the picker with the mouse, where the button need not have had the
    // focus before.
    QTest::newRow("sale traffic, 确定") << false << true << "space";
    QTest::newRow("sale traffic, Escape") << false << false << "space";
    QTest::newRow("rent traffic, 确定") << true << true << "space";
    QTest::newRow("sale traffic clicked, 确定") << false << true << "click";
    QTest::newRow("sale traffic's row clicked, 确定") << false << true << "row";
}

// The 交通 picker opened by Space on 交通 gives the keyboard back to 交通
// when it closes, whether it took a choice (the chips made anew) or not.
void TestListingForms::pickerGivesTheKeyboardBack()
{
    QFETCH(bool, rent);
    QFETCH(bool, confirm);
    ScriptedAlerts alerts;
    // Stored before the form opens, so that the picker has options to tick; the confirm rows need
    // at least one.
    QVERIFY(BaseMessage_SqlTable().updateValue(QStringLiteral("traffic"), QStringLiteral("地铁1号线,公交直达")));
    const StandInChooser chooserStandIn([](QWidget *parent, const QString &, bool, std::function<void(const QVariantMap &)>) {
        return new QLineEdit(parent);
    });
    NewListingForm opened;
    QVERIFY(opened.open(rent));
    QPointer<QWidget> popup = opened.popup;
    ListingFormCore *form = opened.form;
    CommonAddWidget *chooser = opened.chooser;
    QPointer<CommonAddWidget> closing = chooser;
    QTRY_VERIFY(keyboard::hasKeyboard(chooser));
    // The estate chooser lies over the new form and has to be closed first, and the keyboard has
    // to be back in the form, before the picker is tried.
    QVERIFY(keyboard::press(Qt::Key_Escape));
    QTRY_VERIFY(!closing || !closing->isVisible());
    QTRY_VERIFY(keyboard::hasKeyboard(popup));
    auto *traffic = child<QAbstractButton>(*form, "trafficToolButton");
    QFETCH(QString, open);
    if (open == QLatin1String("space")) {
        traffic->setFocus(Qt::TabFocusReason);
        QVERIFY(keyboard::press(Qt::Key_Space));
    } else {
        // The focus is put in another field on purpose. If the keyboard came back merely to where
        // it was before, it would land in the address and the check at the end would fail.
        child<QLineEdit>(*form, "adresslineEdit")->setFocus(Qt::MouseFocusReason);
        QWidget *target = open == QLatin1String("click") ? static_cast<QWidget *>(traffic) : child<QWidget>(*form, "trafficWidget");
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));
    }
    QPointer<AddTagWidget> picker = openPickerOf(*form);
    QVERIFY(picker);
    QTRY_VERIFY(keyboard::hasKeyboard(picker));
    if (confirm) {
        QVERIFY(!picker->optionBoxes().isEmpty());
        // The whole choice is made with keys: Space ticks the first option, then Space presses the
        // confirm button.
        picker->optionBoxes().first()->setFocus(Qt::TabFocusReason);
        QVERIFY(keyboard::press(Qt::Key_Space));
        picker->findChild<QPushButton *>("surePushButton")->setFocus(Qt::TabFocusReason);
        QVERIFY(keyboard::press(Qt::Key_Space));
    } else {
        QVERIFY(keyboard::press(Qt::Key_Escape));
    }
    QTRY_VERIFY(!picker || !picker->isVisible());
    // The form was not filled, so a chip can come only from the picker: one after a confirmed
    // choice, none after Escape.
    QCOMPARE(child<ApplicationItemChooseView>(*form, "trafficWidget")->getItemList().isEmpty(), !confirm);
    QTRY_VERIFY2(QApplication::focusWidget() == traffic, qPrintable(keyboard::keyboardPlace()));
    delete popup.data();
    openPopupFrames().clear();
}

// Ticking items in a picker shows them on the form, the rows grow with them,
// a removed chip is no longer sent, and what is sent comes back into the
// form from the stored listing and goes out unchanged again.
void TestListingForms::pickersShowChipsAndSend()
{
    QFETCH(bool, rent);
    QFETCH(QString, button);
    QFETCH(QString, column);
    QFETCH(QStringList, options);
    QFETCH(QString, title);
    QFETCH(QString, view);
    QFETCH(QString, row);
    QFETCH(QString, field);
    const bool tagStrip = view == QLatin1String("tagShowView");
    ScriptedAlerts alerts;
    // The dictionary is stored as one text with commas between the options, the same form in which
    // the choices are later sent.
    if (!column.isEmpty())
        QVERIFY(BaseMessage_SqlTable().updateValue(column, options.join(QLatin1Char(','))));
    m_server->script(QStringLiteral("fd/hbInfoadd"), Reply::envelope(200, QJsonObject{{"houseid", 321}}));
    m_server->script(QStringLiteral("fd/hbInfomodify"), Reply::envelope(200, QJsonObject{{"houseid", 900}}));
    std::unique_ptr<ListingFormCore> form(listingforms::makeForm(nullptr, rent));
    form->resize(760, 640);
    form->show();
    fillValid(*form);
    // fillValid has set choices of its own; they are cleared so that the picker starts unticked.
    if (tagStrip)
        child<TagShowView>(*form, "tagShowView")->setTags({});
    else
        child<ApplicationItemChooseView>(*form, qPrintable(view))->setAddHousePeiTao({}, 4);
    QWidget *rowWidget = child<QWidget>(*form, qPrintable(row));
    // Tags grow the rent remark by 25 a line; the sale remark keeps its
    // height and its editor gives the tags their room.
    const auto grownTo = [&](int tagLines, int chipRow) {
        return tagStrip ? (rent ? tagLines * 25 + 100 : 120) : chipRow;
    };
    if (!tagStrip)
        QCOMPARE(rowWidget->minimumHeight(), 40);

    // The picker offers the whole list unticked, in order, five to a row.
    child<QAbstractButton>(*form, qPrintable(button))->click();
    AddTagWidget *picker = openPickerOf(*form);
    QVERIFY(picker);
    QCOMPARE(child<QLabel>(*picker, "titleLabel")->text(), title);
    QStringList offered;
    for (QCheckBox *box : picker->optionBoxes()) {
        offered << optionText(box);
        QVERIFY(!box->isChecked());
    }
    QCOMPARE(offered, options);
    // The layout is read from the parent of the first option box, because the picker does not hand
    // out its grid.
    auto *grid = qobject_cast<QGridLayout *>(picker->optionBoxes().at(0)->parentWidget()->layout());
    QVERIFY(grid);
    QCOMPARE(grid->columnCount(), 5);

    // Five ticked: two rows of chips (or tags), shown in the order ticked.
    const QStringList ticked{options.at(2), options.at(4), options.at(0), options.at(1), options.at(3)};
    for (const QString &text : ticked)
        optionBox(picker, text)->setChecked(true);
    child<QPushButton>(*picker, "surePushButton")->click();
    QCOMPARE(shownChoices(*form, view), ticked);
    QCOMPARE(rowWidget->minimumHeight(), grownTo(2, 70));

    // Opened again it starts from what is shown; closing it changes nothing.
    QTRY_VERIFY(openPickerOf(*form) == nullptr);
    child<QAbstractButton>(*form, qPrintable(button))->click();
    picker = openPickerOf(*form);
    QVERIFY(picker);
    // Compared as a set: each option is ticked exactly when it is among the choices shown.
    for (QCheckBox *box : picker->optionBoxes())
        QCOMPARE(box->isChecked(), ticked.contains(optionText(box)));
    child<QPushButton>(*picker, "closeBtn")->click();
    QTRY_VERIFY(openPickerOf(*form) == nullptr);
    QCOMPARE(shownChoices(*form, view), ticked);

    // Unticked in the picker, an item goes; one row is left.
    child<QAbstractButton>(*form, qPrintable(button))->click();
    picker = openPickerOf(*form);
    QVERIFY(picker);
    optionBox(picker, options.at(2))->setChecked(false);
    child<QPushButton>(*picker, "surePushButton")->click();
    // The first choice is gone and the rest keep their order. Four fit into one line where five
    // took two.
    QStringList expected{options.at(4), options.at(0), options.at(1), options.at(3)};
    QCOMPARE(shownChoices(*form, view), expected);
    QCOMPARE(rowWidget->minimumHeight(), grownTo(1, 40));

    // A chip's own remove control drops it from what is sent.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QWidget *viewWidget = child<QWidget>(*form, qPrintable(view));
    QPushButton *remove = nullptr;
    // The remove button belongs to the chip whose label carries the text, so the chip is found by
    // its label and not by its place.
    for (ChoosePeople_Item *chip : viewWidget->findChildren<ChoosePeople_Item *>()) {
        if (chip->findChild<QLabel *>(QStringLiteral("label"))->text() == options.at(0))
            remove = chip->findChild<QPushButton *>(QStringLiteral("deletePushButton"));
    }
    QVERIFY(remove);
    remove->click();
    expected.removeOne(options.at(0));
    QCOMPARE(shownChoices(*form, view), expected);

    QSignalSpy saved(form.get(), &ListingFormCore::addHouseSuccess);
    child<QPushButton>(*form, "submitButton")->click();
    QTRY_COMPARE(saved.size(), 1);
    QVERIFY(alerts.shown.isEmpty());
    const QString sent = m_server->requestsTo(QStringLiteral("fd/hbInfoadd")).value(0).field(field);
    // The field is sent in the order shown, joined by commas, without the removed choice.
    QCOMPARE(sent, expected.join(QLatin1Char(',')));

    // Stored as sent, the listing shows the same choices when edited, and
    // an untouched save sends them unchanged.
    const Table::HouseMessageData stored = storedListing(900, rent ? 1 : 0, QVariantMap{{field, sent}});
    std::unique_ptr<ListingFormCore> again(listingforms::makeForm(nullptr, rent));
    again->setEditData(stored, true);
    QCOMPARE(shownChoices(*again, view), expected);
    QSignalSpy savedAgain(again.get(), &ListingFormCore::addHouseSuccess);
    child<QPushButton>(*again, "submitButton")->click();
    QTRY_COMPARE(savedAgain.size(), 1);
    QCOMPARE(m_server->requestsTo(QStringLiteral("fd/hbInfomodify")).value(0).field(field), sent);
}

void TestListingForms::otherFamiliesOpenThroughApphost()
{
    ScriptedAlerts alerts;
    m_server->script(QStringLiteral("fd/hbInfoadd"), Reply::envelope(200, QJsonObject{{"houseid", 77}}));
    listingforms::installOpener();
    QWidget host;
    host.resize(900, 700);
    ListingFormRequest request;
    request.rent = true;
    // With source module 0 the source id 12 is set all the same, and the save has to send neither
    // of them.
    request.sourceModule = 0;
    request.sourceId = idOf(12);
    request.record = QVariantMap{{"name", "江南小区"}, {"buildingNo", "7"}, {"unitNo", "2"}, {"roomNo", "702"},
                                 {"address", "江南路1号"}, {"room", 2}, {"hall", 1}, {"huxingwei", 1},
                                 {"floors", 7}, {"allfloors", 11}, {"price", 3500}, {"builtuparea", 88.5},
                                 {"contacts", R"([{"name":"张三","level":"先生","phone":"13800138000"}])"},
                                 {"photo", "http://127.0.0.1:1/a.jpg,http://127.0.0.1:1/b.jpg"}};
    RecordId savedId;
    QWidget *popup = openListingForm(&host, request, [&savedId](RecordId id) { savedId = id; });
    QVERIFY(popup);
    auto *form = popup->findChild<AddRentHouseToBookWidget *>();
    QVERIFY(form);
    // A listing taken over is a new one: the form is not in edit mode and saves through the add
    // call.
    QVERIFY(!form->editMode());
    // Taken over, the estate is chosen again: the chooser is not installed
    // in this test, which says so, and the copy keeps its estate name.
    QCOMPARE(child<QPushButton>(*form, "xiaoQuChooseButton")->text(), QStringLiteral("江南小区"));
    QCOMPARE(child<QLineEdit>(*form, "roomNolineEdit")->text(), QStringLiteral("702"));
    child<QPushButton>(*form, "submitButton")->click();
    QTRY_COMPARE(savedId, RecordId::of("77"));
    const standin::Request r = m_server->requestsTo(QStringLiteral("fd/hbInfoadd")).value(0);
    QVERIFY(r.field("sourceid").isEmpty());
    QVERIFY(r.field("sourcetype").isEmpty());
    QCOMPARE(r.field("types"), QStringLiteral("1"));
    QCOMPARE(r.field("builtuparea"), QStringLiteral("88.5"));
    // The photos taken over go along as the addresses they are.
    QCOMPARE(r.field("imgurls"), QStringLiteral("http://127.0.0.1:1/a.jpg,http://127.0.0.1:1/b.jpg"));

    // A caller taken over from a call record names the call.
    request.sourceModule = 18;
    // Reset because the scripted answer carries the same id again; with the old 77 left in place
    // the wait below would be over at once.
    savedId = RecordId();
    QWidget *fromCall = openListingForm(&host, request, [&savedId](RecordId id) { savedId = id; });
    QVERIFY(fromCall);
    auto *callForm = fromCall->findChild<AddRentHouseToBookWidget *>();
    QVERIFY(callForm);
    // The estate name is set by hand before this second form is sent.
    child<QPushButton>(*callForm, "xiaoQuChooseButton")->setText(QStringLiteral("江南小区"));
    child<QPushButton>(*callForm, "submitButton")->click();
    QTRY_COMPARE(savedId, RecordId::of("77"));
    // Place 1 is the second save in the log; the first form's request stays at 0.
    const standin::Request fromCallSent = m_server->requestsTo(QStringLiteral("fd/hbInfoadd")).value(1);
    QCOMPARE(fromCallSent.field("sourcetype"), QStringLiteral("18"));
    QCOMPARE(fromCallSent.field("sourceid"), QStringLiteral("12"));
}

void TestListingForms::callerFormStartsEmpty_data()
{
    QTest::addColumn<bool>("rent");
    QTest::newRow("sale") << false;
    QTest::newRow("rent") << true;
}

// A caller taken over from a call brings a number and nothing else: the
// figures stand empty, as in a new form, not "0".
void TestListingForms::callerFormStartsEmpty()
{
    QFETCH(bool, rent);
    listingforms::installOpener();
    QWidget host;
    host.resize(900, 700);
    ListingFormRequest request;
    request.rent = rent;
    request.sourceModule = 18;
    request.sourceId = idOf(12);
    // The record holds a contact and nothing else. A missing key read as a number gives 0, and
    // such a 0 must not reach the fields.
    request.record = QVariantMap{{"contacts", R"([{"name":"","level":"先生","phone":"13800138000"}])"}};
    QWidget *popup = openListingForm(&host, request, [](RecordId) {});
    QVERIFY(popup);
    auto *form = popup->findChild<ListingFormCore *>();
    QVERIFY(form);
    // The seven fields are the numbers of the form: the three layout counts, the two floors, the
    // area and the price.
    for (const char *name : {"lineEdit_room", "lineEdit_hall", "lineEdit_huxingwei", "floorslineEdit",
                             "allfloorslineEdit", "builtupareaLineEdit", "priceLineEdit"})
        QVERIFY2(child<QLineEdit>(*form, name)->text().isEmpty(), name);
    delete popup;
}

void TestListingForms::storedUnitsShowAsTheirEntry_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("sent");
    QTest::newRow("unit 2") << "2" << "2单元" << "2";
    QTest::newRow("no unit") << "-1" << "单元" << "-1";
    // An empty stored unit and -1 both mean that no unit is chosen, and both go out as -1.
    QTest::newRow("empty") << "" << "单元" << "-1";
    // What the old form's "0单元" left behind is kept by a save that leaves it alone.
    QTest::newRow("unit 0") << "0" << "0单元" << "0";
    // A unit the fixed list does not reach gets an entry of its own, so the box can show it and
    // the save can return it.
    QTest::newRow("beyond the list") << "25" << "25单元" << "25";
}

void TestListingForms::storedUnitsShowAsTheirEntry()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, sent);
    ScriptedAlerts alerts;
    m_server->script(QStringLiteral("fd/hbInfomodify"), Reply::envelope(200, QJsonObject{{"houseid", 44}}));
    Table::HouseMessageData house = storedListing(44, 0);
    // Only the struct is changed, which is enough: the form is filled from it and not from the
    // table.
    house.unitNo = stored;
    AddSaleHouseToBookWidget form;
    form.setEditData(house, true);
    auto *units = child<QComboBox>(form, "comboBox_danYuan");
    // The list offers no unit 0; only a stored one gets its own entry.
    QCOMPARE(units->findText(QStringLiteral("0单元")) >= 0, stored == QStringLiteral("0"));
    // An entry made for a stored unit must not push the list out of step, so unit 1 stays at place
    // 1 with unit 0 stored as well.
    QCOMPARE(units->itemText(1), QStringLiteral("1单元"));
    QCOMPARE(units->currentText(), shown);
    QSignalSpy saved(&form, &ListingFormCore::addHouseSuccess);
    child<QPushButton>(form, "submitButton")->click();
    QTRY_COMPARE(saved.size(), 1);
    QCOMPARE(m_server->requestsTo(QStringLiteral("fd/hbInfomodify")).value(0).field("unitNo"), sent);
}

void TestListingForms::copyWithHandEnteredEstateArrivesWhole_data()
{
    QTest::addColumn<bool>("rent");
    QTest::addColumn<QString>("estate");   // the hand-entered estate; empty: the chooser is closed
    QTest::addColumn<QString>("typedBuilding");   // typed by "手动添加"; empty: none typed
    QTest::addColumn<QString>("sentName");
    QTest::addColumn<QString>("sentBuilding");
    // A circle listing copied as a rent, an owner-data record as a sale.
    QTest::newRow("hand-entered estate") << true << "江南 & 新村" << "" << "江南 & 新村" << "7";
    QTest::newRow("building typed again") << false << "江南 & 新村" << "9" << "江南 & 新村" << "9";
    // With the chooser closed and nothing picked, the copy keeps the estate it came with.
    QTest::newRow("chooser closed") << false << "" << "" << "江南小区" << "7";
}

void TestListingForms::copyWithHandEnteredEstateArrivesWhole()
{
    QFETCH(bool, rent);
    QFETCH(QString, estate);
    QFETCH(QString, typedBuilding);
    QFETCH(QString, sentName);
    QFETCH(QString, sentBuilding);
    ScriptedAlerts alerts;
    m_server->script(QStringLiteral("fd/hbInfoadd"), Reply::envelope(200, QJsonObject{{"houseid", 78}}));
    // A chooser that hands back what the test picks.
    PickedEstate estates;
    auto &pick = estates.pick;
    listingforms::installOpener();
    QWidget host;
    host.resize(900, 700);
    ListingFormRequest request;
    request.rent = rent;
    request.record = QVariantMap{{"name", "江南小区"}, {"buildingNo", "7"}, {"unitNo", "2"}, {"roomNo", "702"},
                                 {"address", "江南路1号"}, {"room", 2}, {"hall", 1}, {"huxingwei", 1},
                                 {"floors", 7}, {"allfloors", 11}, {"price", 3500}, {"builtuparea", 88.5},
                                 {"contacts", R"([{"name":"张三","level":"先生","phone":"13800138000"}])"}};
    QWidget *popup = openListingForm(&host, request, [](RecordId) {});
    QVERIFY(popup);
    auto *form = popup->findChild<ListingFormCore *>();
    QVERIFY(form);
    QVERIFY(pick);
    auto *button = child<QPushButton>(*form, "xiaoQuChooseButton");
    auto *building = child<QComboBox>(*form, "comboBox_louDong");
    auto *units = child<QComboBox>(*form, "comboBox_danYuan");
    auto *room = child<QLineEdit>(*form, "roomNolineEdit");
    if (estate.isEmpty()) {
        CommonAddWidget *chooser = nullptr;
        // The form holds the frame around the chooser; closing that frame is what the agent does
        // who picks nothing.
        for (CommonAddWidget *frame : form->findChildren<CommonAddWidget *>())
            chooser = frame;
        QVERIFY(chooser);
        chooser->closeWidget();
    } else {
        // Both ids are 0, which is how an estate entered by hand comes back from the chooser: a
        // name and no record behind it.
        pick(QVariantMap{{"name", estate}, {"id", 0}, {"myid", 0}});
    }
    // Building, unit and room come from the copied listing and have to outlive the change of
    // estate, since the new estate has no building list that could contradict them.
    QCOMPARE(building->currentText(), QStringLiteral("7栋"));
    QCOMPARE(units->currentText(), QStringLiteral("2单元"));
    QCOMPARE(room->text(), QStringLiteral("702"));
    // Shown as typed, never as a shortcut mark.
    QCOMPARE(button->text(), QString(sentName).replace("&", "&&"));

    if (!typedBuilding.isEmpty()) {
        // "手动添加" first cancelled: the building shown stays.
        const int manual = building->findText(QStringLiteral("手动添加"));
        // Choosing the entry takes two steps here, as setting the index does not emit activated
        // and the input opens on that signal.
        building->setCurrentIndex(manual);
        emit building->activated(manual);
        AddNewTagWidget *input = nullptr;
        QTRY_VERIFY((input = form->findChild<AddNewTagWidget *>()) != nullptr);
        input->findChild<QPushButton *>(QStringLiteral("cancleButton"))->click();
        QCOMPARE(building->currentText(), QStringLiteral("7栋"));
        // The cancelled input is deleted for good first; findChild would otherwise return the old
        // one in the next wait.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        building->setCurrentIndex(manual);
        emit building->activated(manual);
        QTRY_VERIFY((input = form->findChild<AddNewTagWidget *>()) != nullptr);
        input->setText(typedBuilding);
        auto *sure = input->findChild<QPushButton *>(QStringLiteral("sureButton"));
        // The pop-up holds its buttons whole.
        QWidget *frame = input->window();
        QTRY_VERIFY(sure->isVisible());
        // The button's place is worked out in the coordinates of the pop-up window, and
        // panelBottom is the window's height less its lower margin. The button has to end at least
        // 8 pixels above that.
        const QRect shown(sure->mapTo(frame, QPoint()), sure->size());
        const int panelBottom = frame->height() - frame->layout()->contentsMargins().bottom();
        QVERIFY2(shown.left() >= 0 && shown.right() < frame->width() && shown.bottom() + 8 <= panelBottom,
                 qPrintable(QStringLiteral("button ends at %1, panel at %2").arg(shown.bottom()).arg(panelBottom)));
        QVERIFY(sure->height() >= sure->minimumHeight());
        sure->click();
        // The typed 9 gets the word 栋 for display, and unit and room are left as they were.
        QCOMPARE(building->currentText(), typedBuilding + QStringLiteral("栋"));
        QCOMPARE(units->currentText(), QStringLiteral("2单元"));
        QCOMPARE(room->text(), QStringLiteral("702"));
    }

    child<QPushButton>(*form, "submitButton")->click();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("fd/hbInfoadd")).size(), 1);
    const standin::Request r = m_server->requestsTo(QStringLiteral("fd/hbInfoadd")).value(0);
    QCOMPARE(r.field("name"), sentName);
    // The estate has a name but no record, so its id goes out as 0.
    QCOMPARE(r.field("communityid"), QStringLiteral("0"));
    QCOMPARE(r.field("buildingNo"), sentBuilding);
    QCOMPARE(r.field("unitNo"), QStringLiteral("2"));
    QCOMPARE(r.field("roomNo"), QStringLiteral("702"));
}

// --- through the demo company --------------------------------------------------

void TestListingForms::openDemo()
{
    // The scripted server is given up first; from here on the requests go to the demo server
    // started below.
    m_server.reset();
    standin::DemoOptions options;
    // Seed, sizes and the clock are fixed, so the demo data are the same at each run, and the
    // tests can search them for a listing that fits.
    options.seed = 5;
    options.listings = 30;
    options.stores = 2;
    options.staffPerStore = 3;
    options.now = QDateTime(QDate(2024, 6, 1), QTime(12, 0));
    QString error;
    m_demo = standin::DemoCompany::create(QStringLiteral(":memory:"), options, &error);
    QVERIFY2(m_demo, qPrintable(error));
    // The accounts refer to the company, and serveDemo is given both. They are kept as members so
    // that they outlive the server.
    m_demoAccounts = std::make_unique<standin::DemoAccounts>(*m_demo);
    m_server = serveDemo(*m_demo, m_demoAccounts.get());
    QVERIFY(m_server);
    initApiPaths(m_server->rootUrl());
    const QString phone = m_demo->demoAccount().phone;
    QVERIFY(signInAt(m_server->rootUrl(), phone, QStringLiteral("demo1234")));
    // The databases opened by init belong to another user and company. They are closed, userKey
    // and companyIdText are changed, and then both are opened again for the demo agent.
    BaseSqlObject().closeDB(UserDB);
    BaseSqlObject().closeDB(CompanyDB);
    userKey = phone;
    companyIdText = QString::number(m_demo->companyId());
    QVERIFY(BaseSqlObject().createDB(UserDB));
    QVERIFY(BaseSqlObject().createDB(CompanyDB));
    { Table houses; }
    const standin::DemoStaff staff = m_demo->staff(phone);
    // The agent is stored as no manager, in the store where the demo company has them, in place of
    // the manager that init signed in.
    QVERIFY(UserMessage_DataSqlTable().updateValue(
        "init", json(QJsonObject{{"companyid", m_demo->companyId()},
                                 {"userinfo", QJsonObject{{"ismanager", false}, {"storeid", staff.storeId}, {"phone", phone}}}})));
    BaseSqlObject download;
    QSignalSpy loaded(&download, &BaseSqlObject::allLoadFinish);
    download.updataSqlData(QList<int>{2});
    // The signal may already have come while the download was started; waiting alone would then
    // miss it and run into the timeout.
    QVERIFY(loaded.count() > 0 || loaded.wait(kTestWaitMs));
    QVERIFY(syncDemo());
}

// True once the house book has been loaded. As above, a signal that came before the wait is
// counted, and after 20 seconds the answer is false.
bool TestListingForms::syncDemo()
{
    BaseSqlObject engine;
    QSignalSpy finished(&engine, &BaseSqlObject::loadDataFinish);
    engine.download_house(false, false);
    return finished.count() > 0 || finished.wait(20000);
}

void TestListingForms::demoRoundTrip_data()
{
    QTest::addColumn<bool>("rent");
    QTest::newRow("sale") << false;
    QTest::newRow("rent") << true;
}

void TestListingForms::demoRoundTrip()
{
    QFETCH(bool, rent);
    ScriptedAlerts alerts;
    openDemo();
    // A failed QVERIFY inside openDemo returns from openDemo alone. Without this check the test
    // would go on with a demo that is only half set up.
    if (QTest::currentTestFailed())
        return;
    const QString phone = m_demo->demoAccount().phone;

    std::unique_ptr<ListingFormCore> form(listingforms::makeForm(nullptr, rent));
    fillValid(*form);
    // Replaces the room of fillValid by one of its own for this test, before anything is saved.
    child<QLineEdit>(*form, "roomNolineEdit")->setText(QStringLiteral("9901"));
    form->findChild<QPushButton *>(QStringLiteral("addPeople_pushButton"))->click();
    form->findChild<AddLinkPeopleView *>()->addLinkPeople(
        QVariantMap{{"name", "赵 & 钱"}, {"level", "女士"}, {"phone", "13700137000"}}, false);
    QSignalSpy saved(form.get(), &ListingFormCore::addHouseSuccess);
    child<QPushButton>(*form, "submitButton")->click();
    QVERIFY(saved.wait(20000));
    const int id = int(RecordId::of(saved.at(0).at(0)).value());
    QVERIFY(id > 0);

    // Read from the local table and not from the server: by the time the form reports success, the
    // new listing has to be in the house book.
    const Table::HouseMessageData house = Table().getHouse(RecordId::stored(id), false, false);
    QCOMPARE(house.id.value(), id);
    QCOMPARE(house.types, rent ? 1 : 0);
    QCOMPARE(house.userphone, phone);
    QCOMPARE(house.name, kOddText);
    QCOMPARE(house.buildingNo, QStringLiteral("12"));
    QCOMPARE(house.roomNo, QStringLiteral("9901"));
    QCOMPARE(house.remark, QStringLiteral("备注 & = + % # 100%"));
    QCOMPARE(house.tags, (QStringList{"近地铁", "学区房"}));
    QCOMPARE(house.traffic, QStringLiteral("地铁1号线,公交直达"));
    // The sale form has no facilities, so the field stays empty there.
    QCOMPARE(house.peitao, rent ? QStringLiteral("空调,宽带") : QString());
    QCOMPARE(listingform::decimalText(house.price), QStringLiteral("999999.9999"));
    QCOMPARE(listingform::decimalText(house.builtuparea), QStringLiteral("12345.6789"));
    // 9999999999元 over 12345.6789㎡ is about 810000.007, stored as the whole number 810000.
    if (!rent)
        QCOMPARE(house.unitprice, 810000);   // 999999.9999万 over 12345.6789 m²
    const QJsonArray contacts = QJsonDocument::fromJson(house.contacts.toUtf8()).array();
    QCOMPARE(contacts.size(), 2);
    QCOMPARE(contacts.at(1).toObject().value("name").toString(), QStringLiteral("赵 & 钱"));
    // A listing entered whole is listed at once: in the agent's own list of
    // its kind and in the company's, where the page sends the agent to look.
    QCOMPARE(house.housestatus, 1);
    // For rent the agent's own list is kind 1 and the company's is kind 3; for sale they are 2 and
    // 4.
    for (const int kind : {rent ? 1 : 2, rent ? 3 : 4}) {
        QList<int> shown;
        for (const Table::HouseMessageData &row :
             Table().getHouseList(kind, 0, false, 1, 20, SearchParamValue(), QStringLiteral("id"), true, {}))
            shown << int(row.id.value());
        QVERIFY2(shown.contains(id), qPrintable(QStringLiteral("list kind %1").arg(kind)));
    }

    // Reopened for an edit, the form shows it as typed; an untouched save
    // changes nothing.
    std::unique_ptr<ListingFormCore> again(listingforms::makeForm(nullptr, rent));
    // The form is filled from the row the first save brought back, so what is checked next has
    // been through the server and the table once.
    again->setEditData(house, true);
    QCOMPARE(child<QLineEdit>(*again, "priceLineEdit")->text(), QStringLiteral("999999.9999"));
    QCOMPARE(child<QTextEdit>(*again, "remarktextEdit")->toPlainText(), QStringLiteral("备注 & = + % # 100%"));
    QCOMPARE(shownChoices(*again, QStringLiteral("tagShowView")), (QStringList{"近地铁", "学区房"}));
    QCOMPARE(shownChoices(*again, QStringLiteral("trafficWidget")), (QStringList{"地铁1号线", "公交直达"}));
    if (rent)
        QCOMPARE(shownChoices(*again, QStringLiteral("peiTaoWidget")), (QStringList{"空调", "宽带"}));
    QSignalSpy savedAgain(again.get(), &ListingFormCore::addHouseSuccess);
    child<QPushButton>(*again, "submitButton")->click();
    QVERIFY(savedAgain.wait(20000));
    // Read again after the second save and compared field by field, so a value that shifts
    // slightly with each save is noticed.
    const Table::HouseMessageData after = Table().getHouse(RecordId::stored(id), false, false);
    QCOMPARE(after.name, house.name);
    QCOMPARE(after.price, house.price);
    QCOMPARE(after.builtuparea, house.builtuparea);
    QCOMPARE(after.contacts, house.contacts);
    QCOMPARE(after.mycommunityid, house.mycommunityid);
    QCOMPARE(after.tags, house.tags);
    QCOMPARE(after.traffic, house.traffic);
    QCOMPARE(after.peitao, house.peitao);
    QCOMPARE(after.housestatus, 1);
}

void TestListingForms::demoLocationByName_data()
{
    QTest::addColumn<bool>("rent");
    QTest::newRow("sale") << false;
    QTest::newRow("rent") << true;
}

// The listings hold the district and area by name, the form sends them by
// dictionary id: an untouched edit sends the listing's own place and keeps
// its names, and a new listing is stored with the names of what was chosen.
void TestListingForms::demoLocationByName()
{
    QFETCH(bool, rent);
    ScriptedAlerts alerts;
    openDemo();
    if (QTest::currentTestFailed())
        return;
    QVariantMap row;
    const QList<QVariantMap> districts = BaseMessage_SqlTable().getAreaList(row);
    QVERIFY(districts.size() > 1);
    // The ids of a district and of one of its areas, by their names.
    auto idsOf = [&](const QString &district, const QString &area) {
        // An area is looked for only under its own district, since the pair of names has to match
        // together. With no match both ids are empty, which the search below uses to pass over
        // listings the dictionary does not know.
        for (const QVariantMap &d : districts) {
            if (d.value("name").toString() != district)
                continue;
            for (const QVariant &sub : d.value("area").toList())
                if (sub.toMap().value("name").toString() == area)
                    return qMakePair(d.value("id").toString(), sub.toMap().value("id").toString());
        }
        return qMakePair(QString(), QString());
    };

    // A demo listing of the agent's whose district is not the dictionary's
    // first, so that a form left on its first entries cannot pass.
    const QString phone = m_demo->demoAccount().phone;
    Table::HouseMessageData house;
    // Takes the first listing that is in the local table, of the right kind, the agent's own and
    // in a known district other than the first.
    for (const int id : m_demo->listingIds()) {
        const Table::HouseMessageData stored = Table().getHouse(RecordId::stored(id), false, false);
        if (int(stored.id.value()) == id && stored.types == (rent ? 1 : 0) && stored.userphone == phone
            && stored.district != districts.first().value("name").toString()
            && !idsOf(stored.district, stored.area).first.isEmpty()) {
            house = stored;
            break;
        }
    }
    QVERIFY2(house.id.isValid(), "no demo listing with a known district and area");
    const auto own = idsOf(house.district, house.area);

    std::unique_ptr<ListingFormCore> edit(listingforms::makeForm(nullptr, rent));
    const QString buildings = QStringLiteral("jinggeng/getloudongInfo");
    // Taken before the form is filled, since filling it sends the request; the wait below needs to
    // see one answer more.
    const int buildingAnswers = m_server->answerCount(buildings);
    edit->setEditData(house, true);
    // The form reads the estate's buildings after the server has answered:
    // submitted before that, it has no building to send.
    if (house.mycommunityid.isValid()) {
        QTRY_VERIFY(m_server->answerCount(buildings) > buildingAnswers);
        // An index of at least 1 means that a building is selected; entry 0 is 请选择 and would be
        // refused by the save check.
        QTRY_VERIFY(child<QComboBox>(*edit, "comboBox_louDong")->currentIndex() >= 1);
    }
    QSignalSpy edited(edit.get(), &ListingFormCore::addHouseSuccess);
    child<QPushButton>(*edit, "submitButton")->click();
    QVERIFY2(edited.wait(20000), qPrintable(alertText(alerts.shown.value(0))));
    const standin::Request modify = m_server->requestsTo(QStringLiteral("fd/hbInfomodify")).value(0);
    // The listing stores names, and the ids belonging to these names are what has to be sent.
    QCOMPARE(modify.field("district"), own.first);
    QCOMPARE(modify.field("area"), own.second);
    const Table::HouseMessageData after = Table().getHouse(house.id, false, false);
    QCOMPARE(after.district, house.district);
    QCOMPARE(after.area, house.area);

    // A new listing in the last district and its last area.
    std::unique_ptr<ListingFormCore> add(listingforms::makeForm(nullptr, rent));
    fillValid(*add);
    child<QLineEdit>(*add, "roomNolineEdit")->setText(QStringLiteral("9902"));
    auto *quYu = child<QComboBox>(*add, "comboBox_quYu");
    auto *pianQu = child<QComboBox>(*add, "comboBox_pianQu");
    quYu->setCurrentIndex(quYu->count() - 1);
    // The area list follows the district on activated, so the signal is sent by hand; without it
    // the boxes would not have to belong together.
    emit quYu->activated(quYu->count() - 1);
    QVERIFY(pianQu->count() > 0);
    pianQu->setCurrentIndex(pianQu->count() - 1);
    // The names are read after both choices are made, and the ids expected are looked up from
    // them.
    const QString districtName = quYu->currentText();
    const QString areaName = pianQu->currentText();
    QSignalSpy added(add.get(), &ListingFormCore::addHouseSuccess);
    child<QPushButton>(*add, "submitButton")->click();
    QVERIFY2(added.wait(20000), qPrintable(alertText(alerts.shown.value(0))));
    const standin::Request sent = m_server->requestsTo(QStringLiteral("fd/hbInfoadd")).value(0);
    const auto chosen = idsOf(districtName, areaName);
    QCOMPARE(sent.field("district"), chosen.first);
    QCOMPARE(sent.field("area"), chosen.second);
    // The way back: ids were sent, and the stored listing carries the names again.
    const Table::HouseMessageData created = Table().getHouse(RecordId::of(added.at(0).at(0)), false, false);
    QCOMPARE(created.district, districtName);
    QCOMPARE(created.area, areaName);
}

// A listing stored without a district (or without a business area) is
// saved untouched without one: the form does not hand it the dictionary's
// first entry.
void TestListingForms::editKeepsNoDistrict_data()
{
    QTest::addColumn<bool>("rent");
    QTest::addColumn<bool>("noDistrict");   // false: a district, no area
    QTest::newRow("rent, no district") << true << true;
    QTest::newRow("rent, no area") << true << false;
    QTest::newRow("sale, no district") << false << true;
}

void TestListingForms::editKeepsNoDistrict()
{
    QFETCH(bool, rent);
    QFETCH(bool, noDistrict);
    ScriptedAlerts alerts;
    openDemo();
    if (QTest::currentTestFailed())
        return;
    const QString phone = m_demo->demoAccount().phone;
    Table::HouseMessageData house;
    for (const int id : m_demo->listingIds()) {
        const Table::HouseMessageData stored = Table().getHouse(RecordId::stored(id), false, false);
        if (int(stored.id.value()) == id && stored.types == (rent ? 1 : 0) && stored.userphone == phone
            && !stored.district.isEmpty() && !stored.area.isEmpty()) {
            house = stored;
            break;
        }
    }
    QVERIFY2(house.id.isValid(), "no demo listing with a district and area");
    // What the listing should hold after the save: nothing, or its own district in the row where
    // just the area is missing.
    const QString district = noDistrict ? QString() : house.district;
    // The place is cleared in the struct alone; the stored row still has it. The empty values read
    // at the end therefore come from the save and were not there before.
    house.area.clear();
    if (noDistrict)
        house.district.clear();

    std::unique_ptr<ListingFormCore> edit(listingforms::makeForm(nullptr, rent));
    const QString buildings = QStringLiteral("jinggeng/getloudongInfo");
    const int buildingAnswers = m_server->answerCount(buildings);
    edit->setEditData(house, true);
    if (house.mycommunityid.isValid()) {
        QTRY_VERIFY(m_server->answerCount(buildings) > buildingAnswers);
        QTRY_VERIFY(child<QComboBox>(*edit, "comboBox_louDong")->currentIndex() >= 1);
    }
    // The box has to show an empty text and not the dictionary's first area, because what it shows
    // is what will be sent.
    QCOMPARE(child<QComboBox>(*edit, "comboBox_pianQu")->currentText(), QString());
    if (noDistrict)
        QCOMPARE(child<QComboBox>(*edit, "comboBox_quYu")->currentText(), QString());
    QSignalSpy edited(edit.get(), &ListingFormCore::addHouseSuccess);
    child<QPushButton>(*edit, "submitButton")->click();
    QVERIFY2(edited.wait(20000), qPrintable(alertText(alerts.shown.value(0))));
    const standin::Request modify = m_server->requestsTo(QStringLiteral("fd/hbInfomodify")).value(0);
    // A missing place is sent as id 0.
    QCOMPARE(modify.field("area"), QStringLiteral("0"));
    if (noDistrict)
        QCOMPARE(modify.field("district"), QStringLiteral("0"));
    const Table::HouseMessageData after = Table().getHouse(house.id, false, false);
    QCOMPARE(after.district, district);
    QCOMPARE(after.area, QString());
}

// A total price longer than the field takes is said, not cut without a word.
void TestListingForms::totalPriceSaysWhatFits()
{
    ScriptedAlerts alerts;
    AddSaleHouseToBookWidget form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    child<QLineEdit>(form, "builtupareaLineEdit")->setText(QStringLiteral("100"));
    auto *total = child<QLineEdit>(form, "priceLineEdit");
    total->setFocus();
    // Real key clicks pass through the field's input rule and are refused from the seventh digit
    // on; setText would go around that rule.
    QTest::keyClicks(total, QStringLiteral("99999999"));
    QCOMPARE(total->text(), QStringLiteral("999999"));
    // The hint names what did not fit, here the last two digits.
    QCOMPARE(shownRefusal(), refusedTextHint("99", decimalHint()));
    // The hint is a window of its own and would still be there for the next test.
    hideRefusal();
}


// The detail of a room picked from the building table fills area, layout
// and floors, each only with what its field itself would take: a figure the
// field refuses keeps what the agent typed.
void TestListingForms::roomDetailFillsWhatItsFieldsTake_data()
{
    QTest::addColumn<QJsonValue>("mianji");
    QTest::addColumn<QJsonValue>("shi");
    QTest::addColumn<QJsonValue>("louceng");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("rooms");
    QTest::addColumn<QString>("floor");
    // In these rows the last three columns are what the form has to show afterwards; 66, 2 and 7
    // are the values it started with.
    QTest::newRow("as typed in the table") << QJsonValue("89.5") << QJsonValue(3) << QJsonValue(12) << "89.5" << "3" << "12";
    QTest::newRow("numbers as text") << QJsonValue("89.5") << QJsonValue("3") << QJsonValue("12") << "89.5" << "3" << "12";
    // The area has more digits than its field takes. A room count or a floor of 0 means that the
    // table gives none, so those fields keep their values too.
    QTest::newRow("area too large") << QJsonValue("1234567") << QJsonValue(0) << QJsonValue(0) << "66" << "2" << "7";
    // None of the three is a finite number that a field could take, so the whole form stays as it
    // was.
    QTest::newRow("area in exponent form") << QJsonValue("1e400") << QJsonValue("1e400") << QJsonValue("inf") << "66"
                                           << "2" << "7";
    QTest::newRow("area not finite") << QJsonValue("inf") << QJsonValue(0) << QJsonValue(0) << "66" << "2" << "7";
    QTest::newRow("area with its unit") << QJsonValue("89.5㎡") << QJsonValue(0) << QJsonValue(0) << "66" << "2" << "7";
    QTest::newRow("nothing given") << QJsonValue("") << QJsonValue(0) << QJsonValue(0) << "66" << "2" << "7";
}

void TestListingForms::roomDetailFillsWhatItsFieldsTake()
{
    QFETCH(QJsonValue, mianji);
    QFETCH(QJsonValue, shi);
    QFETCH(QJsonValue, louceng);
    QFETCH(QString, area);
    QFETCH(QString, rooms);
    QFETCH(QString, floor);
    ScriptedAlerts alerts;
    const QJsonArray buildings{QJsonObject{
        {"id", 35}, {"name", "5"}, {"unit", "号楼"}, {"JG", true},
        {"danyuan", QJsonArray{QJsonObject{{"id", 351}, {"name", "1"}, {"unit", "单元"}}}}}};
    m_server->script(QStringLiteral("jinggeng/getloudongInfo"), Reply::envelope(200, buildings));
    m_server->script(QStringLiteral("jinggeng/roomdetail"),
                     Reply::envelope(200, QJsonObject{{"louceng", louceng},
                                                      {"huxing", QJsonObject{{"mianji", mianji}, {"shi", shi}}}}));
    RoomChosen pick;
    setRoomChooserFactory([&pick](QWidget *parent, RecordId, RecordId, bool, RoomChosen chosen) {
        pick = chosen;
        return new QWidget(parent);
    });
    AddSaleHouseToBookWidget form;
    Table::HouseMessageData house = storedListing(43, 0);
    house.mycommunityid = RecordId::stored(35);
    house.buildingNo = QStringLiteral("5");
    house.unitNo = QStringLiteral("1");
    house.roomNo = QStringLiteral("1201");
    // The three values a refused figure has to leave in place.
    house.builtuparea = 66;
    house.room = 2;
    house.floors = 7;
    form.setEditData(house, true);
    QTRY_COMPARE(child<QComboBox>(form, "comboBox_louDong")->currentText(), QStringLiteral("5号楼"));
    child<QPushButton>(form, "pushButton_room")->click();
    QVERIFY(pick);
    JingGengLouDongMessage_Model::RoomModel room;
    room.id = RecordId::stored(9002);
    room.name = QStringLiteral("1202");
    // Stands for a click on room 1202 of unit 351; the form then asks the server for the room's
    // details.
    pick(room, RecordId::stored(351));
    // The answer is counted first and then settled, so that the form has had the time to apply it
    // before the fields are read.
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("jinggeng/roomdetail")), 1);
    QVERIFY(testwaits::settle(m_server.get()));
    setRoomChooserFactory({});
    QCOMPARE(child<QPushButton>(form, "pushButton_room")->text(), QStringLiteral("1202"));
    QCOMPARE(child<QLineEdit>(form, "builtupareaLineEdit")->text(), area);
    QCOMPARE(child<QLineEdit>(form, "lineEdit_room")->text(), rooms);
    QCOMPARE(child<QLineEdit>(form, "floorslineEdit")->text(), floor);
}

// Choosing an estate: one of the base catalogue lists its own buildings in
// numeric order and asks nothing, one of the company archive asks for its
// building table, one entered by hand offers the location row.
void TestListingForms::estateChoiceBuildsTheBuildingList_data()
{
    QTest::addColumn<QVariantMap>("estate");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<bool>("locationShown");
    QTest::addColumn<QString>("asked");
    // The catalogue lists 1, 10, 2; as text 10 would come before 2, in the box it comes last.
    QTest::newRow("base catalogue") << QVariantMap{{"name", "江南小区"}, {"id", 7}, {"myid", 0},
                                                   {"building", QVariantList{"1", "10", "2"}}}
                                    << QStringList{"请选择", "1栋", "2栋", "10栋", "手动添加"} << false << QString();
    // The same list may arrive as JSON text and has to give the same entries, also without a myid
    // key.
    QTest::newRow("buildings as JSON text") << QVariantMap{{"name", "江南小区"}, {"id", 7}, {"building", R"(["1","10","2"])"}}
                                            << QStringList{"请选择", "1栋", "2栋", "10栋", "手动添加"} << false << QString();
    // The archive estate brings no buildings of its own. They come from the table with id 35, in
    // the table's order and with its words.
    QTest::newRow("company archive") << QVariantMap{{"name", "龙湖中心"}, {"id", 0}, {"myid", 35}}
                                     << QStringList{"请选择", "3栋", "5号楼", "手动添加"} << false << "35";
    QTest::newRow("archive id as text") << QVariantMap{{"name", "龙湖中心"}, {"myid", "35"}}
                                        << QStringList{"请选择", "3栋", "5号楼", "手动添加"} << false << "35";
    // A name without any id: no building list, no request, and the location row is shown so that
    // the address can be typed.
    QTest::newRow("by hand") << QVariantMap{{"name", "新小区"}} << QStringList{"请选择", "手动添加"} << true << QString();
}

void TestListingForms::estateChoiceBuildsTheBuildingList()
{
    QFETCH(QVariantMap, estate);
    QFETCH(QStringList, items);
    QFETCH(bool, locationShown);
    QFETCH(QString, asked);
    ScriptedAlerts alerts;
    const QJsonArray buildings{
        QJsonObject{{"id", 31}, {"name", "3"}, {"unit", "栋"}, {"JG", false}, {"danyuan", QJsonArray{}}},
        QJsonObject{{"id", 35}, {"name", "5"}, {"unit", "号楼"}, {"JG", true},
                    {"danyuan", QJsonArray{QJsonObject{{"id", 351}, {"name", "1"}, {"unit", "单元"}}}}}};
    m_server->script(QStringLiteral("jinggeng/getloudongInfo"), Reply::envelope(200, buildings));
    PickedEstate estates;
    auto &pick = estates.pick;
    AddSaleHouseToBookWidget form;
    // The form is shown so that isVisible of the location row means something.
    form.show();
    form.deal_chooseXiaoQu();
    QVERIFY(pick);
    pick(estate);
    auto *building = child<QComboBox>(form, "comboBox_louDong");
    const auto shown = [building] {
        QStringList texts;
        for (int i = 0; i < building->count(); ++i)
            texts << building->itemText(i);
        return texts;
    };
    // The list of an archive estate arrives with an answer, so the entries are waited for; the
    // others are there at once.
    QTRY_COMPARE(shown(), items);
    QCOMPARE(building->currentIndex(), 0);
    QCOMPARE(child<QWidget>(form, "widget_location")->isVisible(), locationShown);
    QCOMPARE(child<QPushButton>(form, "xiaoQuChooseButton")->text(), estate.value("name").toString());
    QVERIFY(testwaits::settle(m_server.get()));
    const QList<standin::Request> requests = m_server->requestsTo(QStringLiteral("jinggeng/getloudongInfo"));
    // An empty asked stands for the estates that must send no request at all.
    QCOMPARE(requests.size(), asked.isEmpty() ? 0 : 1);
    if (!asked.isEmpty()) {
        QCOMPARE(requests.first().field("comid"), asked);
        auto *units = child<QComboBox>(form, "comboBox_danYuan");
        QCOMPARE(units->itemText(0), QStringLiteral("单元"));
        QCOMPARE(child<QLineEdit>(form, "roomNolineEdit")->text(), QString());
        QCOMPARE(child<QStackedWidget>(form, "stackedWidget_room")->currentIndex(), 0);
    }
}

void TestListingForms::anotherEstateRefillsTheBuilding_data()
{
    QTest::addColumn<bool>("rent");
    // What the form holds before: a typed building and room ("typed"), a
    // building of a building table with its room picked ("table"), or a
    // copied listing in building 3, room 702 ("copy").
    QTest::addColumn<QString>("from");
    QTest::addColumn<QVariantMap>("estate");
    QTest::addColumn<QString>("building");
    QTest::addColumn<bool>("checked");   // the duplicate check asks about the new estate
    const QVariantMap listing{{"name", "碧桂园 & 苑"}, {"id", 8}, {"building", QVariantList{"2", "3", "1"}}};
    const QVariantMap lacking{{"name", "金地小区"}, {"id", 9}, {"building", QVariantList{"1", "2"}}};
    const QVariantMap byHand{{"name", "新建 小区"}};
    const QVariantMap archive{{"name", "龙湖中心"}, {"myid", 35}};
    for (const bool rent : {false, true}) {
        const char *kind = rent ? "rent" : "sale";
        QTest::addRow("%s listed building stays", kind) << rent << "typed" << listing << "3栋" << true;
        // The new estate lists 1 and 2 but not 3, so the building falls back to 请选择, and without a
        // building there is nothing for the duplicate check to ask.
        QTest::addRow("%s building the estate lacks goes", kind) << rent << "typed" << lacking << "请选择" << false;
        QTest::addRow("%s estate without a list keeps it", kind) << rent << "typed" << byHand << "3栋" << true;
        // Building and room came from the table of the estate that was left, and the new list has
        // no building 5. In the next row the new estate has no list to contradict it, so the
        // building's label stays while the room goes.
        QTest::addRow("%s table building left for a list", kind) << rent << "table" << listing << "请选择" << false;
        QTest::addRow("%s table building left for none", kind) << rent << "table" << byHand << "5号楼" << false;
        QTest::addRow("%s copy placed by a building table", kind) << rent << "copy" << archive << "3栋" << true;
    }
}

// Choosing another estate refills the building list quietly and then does
// once what the change sets off: the duplicate check asks about the new
// estate, and a building, unit or room the new estate cannot hold is not
// kept for it.
void TestListingForms::anotherEstateRefillsTheBuilding()
{
    QFETCH(bool, rent);
    QFETCH(QString, from);
    QFETCH(QVariantMap, estate);
    QFETCH(QString, building);
    QFETCH(bool, checked);
    ScriptedAlerts alerts;
    const QJsonArray table{
        QJsonObject{{"id", 31}, {"name", "3"}, {"unit", "栋"}, {"JG", false}, {"danyuan", QJsonArray{}}},
        QJsonObject{{"id", 35}, {"name", "5"}, {"unit", "号楼"}, {"JG", true},
                    {"danyuan", QJsonArray{QJsonObject{{"id", 351}, {"name", "1"}, {"unit", "单元"}}}}}};
    m_server->script(QStringLiteral("jinggeng/getloudongInfo"), Reply::envelope(200, table));
    PickedEstate estates;
    auto &pick = estates.pick;
    std::unique_ptr<ListingFormCore> form(listingforms::makeForm(nullptr, rent));
    auto *buildings = child<QComboBox>(*form, "comboBox_louDong");
    auto *units = child<QComboBox>(*form, "comboBox_danYuan");
    auto *room = child<QLineEdit>(*form, "roomNolineEdit");
    auto *roomButton = child<QPushButton>(*form, "pushButton_room");
    auto *roomPage = child<QStackedWidget>(*form, "stackedWidget_room");
    // Does what a user's choice does: sets the entry and then emits activated, which setting the
    // index from code does not.
    const auto activate = [buildings](const QString &text) {
        const int index = buildings->findText(text);
        QVERIFY2(index > 0, qPrintable(text));
        buildings->setCurrentIndex(index);
        emit buildings->activated(index);
    };
    const QString typedRoom = from == "copy" ? QStringLiteral("702") : QStringLiteral("501");
    if (from == "copy") {
        // A copy without an id, filled in as a take-over; this asks for the estate again and so
        // sets pick.
        Table::HouseMessageData house;
        house.name = QStringLiteral("江南小区");
        house.buildingNo = QStringLiteral("3");
        house.unitNo = QStringLiteral("2");
        house.roomNo = typedRoom;
        form->setEditData(house, false);   // opens the chooser
        QVERIFY(pick);
    } else if (from == "table") {
        form->deal_chooseXiaoQu();
        QVERIFY(pick);
        pick(QVariantMap{{"name", "龙湖中心"}, {"myid", 35}});
        // Four entries: 请选择, the two buildings of the table and 手动添加. Reaching that number shows
        // that the table has arrived.
        QTRY_COMPARE(buildings->count(), 4);
        activate(QStringLiteral("5号楼"));
        QCOMPARE(roomPage->currentIndex(), 1);
        // The text on the button stands for a room already picked from the table.
        roomButton->setText(QStringLiteral("1201"));
    } else {
        form->deal_chooseXiaoQu();
        QVERIFY(pick);
        pick(QVariantMap{{"name", "江南小区"}, {"id", 7}, {"building", QVariantList{"3", "4"}}});
        activate(QStringLiteral("3栋"));
        units->setCurrentIndex(units->findText(QStringLiteral("2单元")));
        room->setText(typedRoom);
        // Sends the one check that the typed case has in the log before the estate changes.
        emit room->editingFinished();
    }
    QVERIFY(testwaits::settle(m_server.get()));
    // Earlier checks are counted so that the later ones can be told apart; the copy and the table
    // case have none up to here.
    const int before = m_server->requestsTo(QStringLiteral("app/housebookcheck")).size();
    QCOMPARE(before, from == "typed" ? 1 : 0);

    // The same callback is used again, as if the agent had chosen another estate in a form already
    // filled.
    pick(estate);
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(buildings->currentText(), building);
    // mid(before) leaves the checks sent since the pick. Exactly one is allowed: refilling the box
    // entry by entry must not ask several times.
    const QList<standin::Request> checks = m_server->requestsTo(QStringLiteral("app/housebookcheck")).mid(before);
    QCOMPARE(checks.size(), checked ? 1 : 0);
    if (checked) {
        QCOMPARE(checks.first().field("name"), estate.value("name").toString());
        // The label 3栋 without its last character is the bare number.
        QCOMPARE(checks.first().field("buildingNo"), QStringLiteral("3"));
        QCOMPARE(checks.first().field("roomNo"), typedRoom);
        // The unit is 2 in both forms; the sale check sends it one higher, as 3.
        QCOMPARE(checks.first().field("unitNo"), rent ? QStringLiteral("2") : QStringLiteral("3"));
    }
    if (from == "table") {
        // Back to the typed room and the fixed units: the picked room and
        // the table's units were the estate left.
        QCOMPARE(roomPage->currentIndex(), 0);
        QCOMPARE(roomButton->text(), QString());
        QCOMPARE(units->itemText(0), QStringLiteral("单元"));
        // The full fixed list is back in place of the table's single unit.
        QCOMPARE(units->count(), listingform::typedUnits().size());
    } else {
        QCOMPARE(room->text(), typedRoom);
        QCOMPARE(units->currentText(), QStringLiteral("2单元"));
    }
}

// Key and garage places are kept only while their box is ticked; the remark
// eye turns over with each press.
void TestListingForms::keyGarageAndRemarkRules()
{
    ScriptedAlerts alerts;
    AddSaleHouseToBookWidget form;
    // The two pairs follow one naming pattern, checkBox_ and lineEdit_ with the same ending, so
    // one loop serves both.
    for (const char *pair : {"key", "carHouse"}) {
        auto *box = child<QCheckBox>(form, qPrintable(QStringLiteral("checkBox_%1").arg(pair)));
        auto *place = child<QLineEdit>(form, qPrintable(QStringLiteral("lineEdit_%1").arg(pair)));
        QVERIFY2(!place->isEnabled(), pair);
        box->setChecked(true);
        QVERIFY2(place->isEnabled(), pair);
        place->setText(QStringLiteral("门卫处"));
        // Unticking has to clear the place and not just lock it. Ticking again must show an empty
        // field, or a place meant to be dropped would be sent after all.
        box->setChecked(false);
        QVERIFY2(!place->isEnabled() && place->text().isEmpty(), pair);
        box->setChecked(true);
        QVERIFY2(place->isEnabled() && place->text().isEmpty(), pair);
    }
    auto *eye = child<QPushButton>(form, "remark_pushButton");
    // The state of the eye can be seen in the image named by its style sheet; a second press
    // brings the first image back.
    QVERIFY(eye->styleSheet().contains("add_yinc.png"));
    eye->click();
    QVERIFY(eye->styleSheet().contains("add_xians.png"));
    eye->click();
    QVERIFY(eye->styleSheet().contains("add_yinc.png"));
}

// A second sale listing of a home the house book holds is warned about,
// whatever word the building carries: the check drops the label's last
// character, the listing stores the number alone.
void TestListingForms::demoFindsTheSameHome_data()
{
    QTest::addColumn<QString>("label");
    // Without its last character 12栋 gives 12 and 12号楼 gives 12号. The stored listing holds 12 in
    // both cases and has to be found either way.
    QTest::newRow("栋") << QStringLiteral("12栋");
    QTest::newRow("号楼") << QStringLiteral("12号楼");
}

// The stand-in refuses a listing the form itself would refuse, with the
// form's message, and stores nothing: the body a good save sent, one field
// changed.
void TestListingForms::standinRefusesWhatTheFormRefuses_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("no estate name") << "name" << " " << "请填写小区名";
    QTest::newRow("price 0") << "price" << "0" << "价格必须大于0";
    QTest::newRow("no price") << "price" << "" << "请填写价格";
    QTest::newRow("area 0") << "builtuparea" << "0" << "面积必须大于0";
    QTest::newRow("floor above the building") << "floors" << "40" << "所在楼层不能大于总楼层";
    QTest::newRow("contact without a name") << "contacts" << "[{\"name\":\"\",\"phone\":\"13912345678\",\"sex\":0}]"
                                            << "联系人姓名不能为空";
    // The contacts are given as the JSON text the field carries, since the form is bypassed in
    // this test.
    QTest::newRow("contact of 8 digits") << "contacts" << "[{\"name\":\"王\",\"phone\":\"12345678\",\"sex\":0}]"
                                         << "联系人号码不等于11位";
    QTest::newRow("masked contact") << "contacts" << "[{\"name\":\"王\",\"phone\":\"139****5678\",\"sex\":0}]"
                                    << "联系人号码中不能包含*符号";
    // The last three rows are marks for which the form offers choices of its own, so such values
    // can reach the server only in a body made by hand.
    QTest::newRow("private mark 2") << "sf" << "2" << "sf格式不正确";
    QTest::newRow("store mark -1") << "stype" << "-1" << "stype格式不正确";
    QTest::newRow("keys mark 1.5") << "havekeys" << "1.5" << "havekeys格式不正确";
}

void TestListingForms::standinRefusesWhatTheFormRefuses()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, refusal);
    ScriptedAlerts alerts;
    openDemo();
    if (QTest::currentTestFailed())
        return;
    AddSaleHouseToBookWidget form;
    fillValid(form);
    child<QLineEdit>(form, "roomNolineEdit")->setText(QStringLiteral("9931"));
    QSignalSpy saved(&form, &ListingFormCore::addHouseSuccess);
    child<QPushButton>(form, "submitButton")->click();
    QVERIFY(saved.wait(20000));
    // A save that went through supplies the body, so the altered copy differs from an accepted one
    // in the field under test.
    const standin::Request good = m_server->requestsTo(QStringLiteral("fd/hbInfoadd")).last();
    // Copies the fields in their order and swaps the value of the one named by the row. A field
    // that the good body lacks would not be added here.
    FormBody body;
    for (const auto &pair : good.form)
        body.add(pair.first, pair.first == field ? value : pair.second);
    // The floor row also sends 18 floors in all, which the floor of 40 exceeds.
    if (field == QLatin1String("floors"))
        body.add(QStringLiteral("allfloors"), QStringLiteral("18"));
    const int stored = m_demo->listingIds().size();
    // Sent directly and not through the form, whose own check would stop it: the refusal has to
    // come from the server.
    const SessionOutcome again = sessionCall(api::fd_hbInfoadd, body);
    QVERIFY(!again.success);
    QCOMPARE(again.message, refusal);
    // The number of listings is compared as well, since a refusal that had stored the listing
    // anyway would give the same message.
    QCOMPARE(m_demo->listingIds().size(), stored);
}

void TestListingForms::demoFindsTheSameHome()
{
    QFETCH(QString, label);
    ScriptedAlerts alerts;
    openDemo();
    if (QTest::currentTestFailed())
        return;
    // Both forms are filled alike, so the second describes the very home that the first one
    // stores.
    const auto fill = [&label](ListingFormCore &form) {
        fillValid(form);
        // The label is changed after fillValid has chosen entry 1, which swaps the building's word
        // but not the choice.
        child<QComboBox>(form, "comboBox_louDong")->setItemText(1, label);
        child<QLineEdit>(form, "roomNolineEdit")->setText(QStringLiteral("9902"));
    };
    AddSaleHouseToBookWidget first;
    fill(first);
    QSignalSpy saved(&first, &ListingFormCore::addHouseSuccess);
    child<QPushButton>(first, "submitButton")->click();
    QVERIFY(saved.wait(20000));
    // The word is gone in the stored row whichever label the form showed.
    QCOMPARE(Table().getHouse(RecordId::of(saved.at(0).at(0)), false, false).buildingNo, QStringLiteral("12"));
    alerts.shown.clear();

    AddSaleHouseToBookWidget second;
    fill(second);
    // The count is taken after the second form is filled and before the signal, so the wait ends
    // on an answer that came after it.
    const int answered = m_server->answerCount(QStringLiteral("app/housebookcheck"));
    emit child<QLineEdit>(second, "roomNolineEdit")->editingFinished();
    QTRY_VERIFY(m_server->answerCount(QStringLiteral("app/housebookcheck")) > answered);
    AlertWidget *box = alerts.waitForBox();
    QVERIFY(box);
    // The warning names the home in the stored form, building 12 and room 9902, also when the
    // label was 12号楼.
    QVERIFY(alertText(box).contains(QStringLiteral("12栋 9902")));
    QCOMPARE(child<QPushButton>(*box, "sureBtn")->text(), QStringLiteral("查看"));
}

// A building typed through "手动添加": spaces and one leading zero go, a
// label the list holds is not added twice, nothing typed keeps the pop-up.
void TestListingForms::manualBuildingEntry_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("stillOpen");
    // The spaces go first, inside the text as well, which leaves 012, and then the leading zero:
    // the label is 12栋.
    QTest::newRow("zero and spaces") << QStringList{" 0 12 "} << QStringList{"请选择", "12栋", "手动添加"} << "12栋" << false;
    // The second entry gives a label that is already in the list; it is chosen there and not added
    // again.
    QTest::newRow("twice") << QStringList{"12", "12"} << QStringList{"请选择", "12栋", "手动添加"} << "12栋" << false;
    // Taking off the zero leaves nothing, so no building is added and the input stays open for
    // another try.
    QTest::newRow("only a zero") << QStringList{"0"} << QStringList{"请选择", "手动添加"} << "请选择" << true;
}

void TestListingForms::manualBuildingEntry()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, items);
    QFETCH(QString, current);
    QFETCH(bool, stillOpen);
    ScriptedAlerts alerts;
    AddSaleHouseToBookWidget form;
    form.show();
    auto *building = child<QComboBox>(form, "comboBox_louDong");
    // Turns null when the input deletes itself after a good entry, which the check of stillOpen
    // below relies on.
    QPointer<AddNewTagWidget> input;
    for (const QString &text : typed) {
        const int manual = building->findText(QStringLiteral("手动添加"));
        building->setCurrentIndex(manual);
        emit building->activated(manual);
        QTRY_VERIFY((input = form.findChild<AddNewTagWidget *>()) != nullptr);
        input->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(text);
        input->findChild<QPushButton *>(QStringLiteral("sureButton"))->click();
        // Delivers the delete event of a closed input, so that the next round finds a new one and
        // not the old.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QStringList shown;
    for (int i = 0; i < building->count(); ++i)
        shown << building->itemText(i);
    QCOMPARE(shown, items);
    // A deleted input and a hidden one both count as closed.
    QCOMPARE(!input.isNull() && input->isVisible(), stillOpen);
    if (!stillOpen)
        QCOMPARE(building->currentText(), current);
}

// No duplicate question while a listing is edited, while the room comes from
// the building table, or while the building is not chosen.
void TestListingForms::duplicateCheckStaysQuiet_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("editing") << "edit";
    QTest::newRow("building table") << "table";
    QTest::newRow("building not chosen") << "choose";
    QTest::newRow("building being typed") << "manual";
}

void TestListingForms::duplicateCheckStaysQuiet()
{
    QFETCH(QString, kind);
    ScriptedAlerts alerts;
    const QJsonArray buildings{QJsonObject{
        {"id", 35}, {"name", "5"}, {"unit", "号楼"}, {"JG", true},
        {"danyuan", QJsonArray{QJsonObject{{"id", 351}, {"name", "1"}, {"unit", "单元"}}}}}};
    m_server->script(QStringLiteral("jinggeng/getloudongInfo"), Reply::envelope(200, buildings));
    AddSaleHouseToBookWidget form;
    auto *building = child<QComboBox>(form, "comboBox_louDong");
    if (kind == "edit") {
        // The listing has a building and a room, so nothing is missing that would keep the check
        // quiet: the edit alone has to.
        Table::HouseMessageData house = storedListing(43, 0);
        house.buildingNo = QStringLiteral("7");
        house.roomNo = QStringLiteral("702");
        form.setEditData(house, true);
    } else if (kind == "table") {
        PickedEstate estates;
        auto &pick = estates.pick;
        form.deal_chooseXiaoQu();
        QVERIFY(pick);
        pick(QVariantMap{{"name", "龙湖中心"}, {"myid", 35}});
        // 请选择, the one building and 手动添加. Entry 1 is then the building with a room table.
        QTRY_COMPARE(building->count(), 3);
        building->setCurrentIndex(1);
        emit building->activated(1);
    } else {
        child<QPushButton>(form, "xiaoQuChooseButton")->setText(QStringLiteral("江南小区"));
        // The estate and the room are given, and the building box is left on an entry that names
        // no building. activated is not sent, so no input opens for 手动添加.
        building->setCurrentIndex(building->findText(kind == "choose" ? "请选择" : "手动添加"));
    }
    child<QLineEdit>(form, "roomNolineEdit")->setText(QStringLiteral("101"));
    emit child<QLineEdit>(form, "roomNolineEdit")->editingFinished();
    // Leaving the room and leaving the phone number are both played through; neither may ask.
    emit child<QLineEdit>(form, "tellineEdit")->editingFinished();
    // Settling makes a count of 0 mean that nothing was sent, and not that it has yet to arrive.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/housebookcheck")).size(), 0);
}

void TestListingForms::takenOverPhotosGoWithoutGaps_data()
{
    QTest::addColumn<bool>("rent");
    QTest::addColumn<QString>("photo");
    QTest::addColumn<QString>("sent");   // a null text: no imgurls key at all
    const QString a = QStringLiteral("http://127.0.0.1:1/a.jpg");
    const QString b = QStringLiteral("http://127.0.0.1:1/b.jpg");
    for (const bool rent : {false, true}) {
        const char *kind = rent ? "rent" : "sale";
        QTest::addRow("%s two photos", kind) << rent << a + "," + b << a + "," + b;
        // Empty parts at the start, in the middle and at the end all go, and the two addresses
        // keep their order.
        QTest::addRow("%s empty parts", kind) << rent << "," + a + ",," + b + "," << a + "," + b;
        // A part with a space in it counts as empty as well, and with nothing left the key is not
        // sent.
        QTest::addRow("%s only commas", kind) << rent << QStringLiteral(" , ,,") << QString();
        QTest::addRow("%s no photo", kind) << rent << QString() << QString();
    }
}

// The photos of a listing taken over go along as their addresses, one
// address to a part: the empty parts a list can carry are no photo.
void TestListingForms::takenOverPhotosGoWithoutGaps()
{
    QFETCH(bool, rent);
    QFETCH(QString, photo);
    QFETCH(QString, sent);
    ScriptedAlerts alerts;
    m_server->script(QStringLiteral("fd/hbInfoadd"), Reply::envelope(200, QJsonObject{{"houseid", 79}}));
    listingforms::installOpener();
    QWidget host;
    host.resize(900, 700);
    ListingFormRequest request;
    request.rent = rent;
    // Apart from the photos the record is complete, so the save check passes and the body can be
    // looked at.
    request.record = QVariantMap{{"name", "江南小区"}, {"buildingNo", "7"}, {"unitNo", "2"}, {"roomNo", "702"},
                                 {"address", "江南路1号"}, {"room", 2}, {"hall", 1}, {"huxingwei", 1},
                                 {"floors", 7}, {"allfloors", 11}, {"price", 3500}, {"builtuparea", 88.5},
                                 {"contacts", R"([{"name":"张三","level":"先生","phone":"13800138000"}])"},
                                 {"photo", photo}};
    RecordId savedId;
    QWidget *popup = openListingForm(&host, request, [&savedId](RecordId id) { savedId = id; });
    QVERIFY(popup);
    auto *form = popup->findChild<ListingFormCore *>();
    QVERIFY(form);
    child<QPushButton>(*form, "submitButton")->click();
    QTRY_COMPARE_WITH_TIMEOUT(savedId, RecordId::of("79"), 20000);
    const standin::Request r = m_server->requestsTo(QStringLiteral("fd/hbInfoadd")).value(0);
    // hasField tells a key that is absent from one sent with an empty value, which field() alone
    // would return alike.
    QCOMPARE(r.hasField(QStringLiteral("imgurls")), !sent.isNull());
    QCOMPARE(r.field(QStringLiteral("imgurls")), sent.isNull() ? QString() : sent);
}

void TestListingForms::takenOverListsArriveWhole_data()
{
    QTest::addColumn<bool>("rent");
    QTest::newRow("sale") << false;
    QTest::newRow("rent") << true;
}

// A page that hands a listing over may give its contacts, tags, traffic and
// photos as lists rather than as the texts the listing store holds: the
// form shows and sends them all the same.
void TestListingForms::takenOverListsArriveWhole()
{
    QFETCH(bool, rent);
    ScriptedAlerts alerts;
    m_server->script(QStringLiteral("fd/hbInfoadd"), Reply::envelope(200, QJsonObject{{"houseid", 80}}));
    listingforms::installOpener();
    QWidget host;
    host.resize(900, 700);
    ListingFormRequest request;
    request.rent = rent;
    // The contacts are a list of maps here; the listing store holds the same as one JSON text.
    const QVariantList contacts{QVariantMap{{"name", "张三"}, {"level", "先生"}, {"phone", "13800138000"}},
                                QVariantMap{{"name", "李四"}, {"level", "女士"}, {"phone", "13900139000"}}};
    // Tags, traffic and photos come in as two different list types, and two of the lists hold an
    // empty entry.
    request.record = QVariantMap{{"name", "江南小区"}, {"buildingNo", "7"}, {"unitNo", "2"}, {"roomNo", "702"},
                                 {"address", "江南路1号"}, {"room", 2}, {"hall", 1}, {"huxingwei", 1},
                                 {"floors", 7}, {"allfloors", 11}, {"price", 3500}, {"builtuparea", 88.5},
                                 {"contacts", contacts},
                                 {"tags", QStringList{"近地铁", "", "满五"}},
                                 {"traffic", QVariantList{"地铁", "公交"}},
                                 {"photo", QVariantList{"http://127.0.0.1:1/a.jpg", "", "http://127.0.0.1:1/b.jpg"}}};
    RecordId savedId;
    QWidget *popup = openListingForm(&host, request, [&savedId](RecordId id) { savedId = id; });
    QVERIFY(popup);
    auto *form = popup->findChild<ListingFormCore *>();
    QVERIFY(form);
    QCOMPARE(child<QLineEdit>(*form, "contactsLineEdit")->text(), QStringLiteral("张三"));
    QCOMPARE(child<QLineEdit>(*form, "tellineEdit")->text(), QStringLiteral("13800138000"));
    child<QPushButton>(*form, "submitButton")->click();
    QTRY_COMPARE_WITH_TIMEOUT(savedId, RecordId::of("80"), 20000);
    const standin::Request r = m_server->requestsTo(QStringLiteral("fd/hbInfoadd")).value(0);
    const QJsonArray sentContacts = QJsonDocument::fromJson(r.field(QStringLiteral("contacts")).toUtf8()).array();
    QCOMPARE(sentContacts.size(), 2);
    QCOMPARE(sentContacts.at(0).toObject().value("phone").toString(), QStringLiteral("13800138000"));
    QCOMPARE(sentContacts.at(1).toObject().value("name").toString(), QStringLiteral("李四"));
    // The empty tag is dropped and the rest is joined by commas, as the form would send its own
    // choices.
    QCOMPARE(r.field(QStringLiteral("tags")), QStringLiteral("近地铁,满五"));
    QCOMPARE(r.field(QStringLiteral("traffic")), QStringLiteral("地铁,公交"));
    QCOMPARE(r.field(QStringLiteral("imgurls")), QStringLiteral("http://127.0.0.1:1/a.jpg,http://127.0.0.1:1/b.jpg"));
}

void TestListingForms::whoSeesTheNumbersMasked_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("manager");
    QTest::addColumn<bool>("seesNumbers");   // holds item 111
    QTest::addColumn<bool>("serviceOn");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("shown");
    const QString full = QStringLiteral("13800138000");
    const QString masked = QStringLiteral("138********");
    QTest::newRow("agent, protected state") << true << false << false << true << "A" << full << masked;
    QTest::newRow("manager") << true << true << false << true << "A" << full << full;
    QTest::newRow("agent with the number right") << true << false << true << true << "A" << full << full;
    // isopen is 0 in this row: with the service off the number is shown in full, although the
    // state is a protected one.
    QTest::newRow("service off") << true << false << false << false << "A" << full << full;
    QTest::newRow("state not protected") << true << false << false << true << "C" << full << full;
    QTest::newRow("no state") << true << false << false << true << "" << full << full;
    // A number of seven characters is left as it is on a listing whose eleven-digit numbers would
    // be masked.
    QTest::newRow("seven characters") << true << false << false << true << "A" << "1380013" << "1380013";
    // The same agent and state as in the first row, but the listing is taken over and not edited,
    // so the number is shown in full.
    QTest::newRow("taken over") << false << false << false << true << "A" << full << full;
}

// The numbers of an edited listing show masked only for an agent who may
// not see them, on a protected state with the call service on; a number
// shown masked and left alone is sent as the real one.
void TestListingForms::whoSeesTheNumbersMasked()
{
    QFETCH(bool, edit);
    QFETCH(bool, manager);
    QFETCH(bool, seesNumbers);
    QFETCH(bool, serviceOn);
    QFETCH(QString, state);
    QFETCH(QString, phone);
    QFETCH(QString, shown);
    ScriptedAlerts alerts;
    // Only the sale states A and B are protected, which makes C and an empty state the open ones.
    const QJsonObject set{{"isopen", serviceOn ? 1 : 0},
                          {"housebook", QJsonObject{{"sale", QJsonObject{{"A", true}, {"B", true}}}}}};
    QVERIFY(BaseMessage_SqlTable().updateValue(QStringLiteral("ringletbaseset"), json(set)));
    // Items 37, 11 and 112 are given in each row, so the contacts are shown and only item 111
    // decides about the mask.
    QMap<int, int> rights{{37, 0}, {11, 0}, {112, 0}};
    if (seesNumbers)
        rights.insert(111, 0);
    signInAs(manager, rights);
    // Both contacts have the same number, so the fixed row and the added row are held to the same
    // expected text.
    const QString contacts = json(QJsonArray{QJsonObject{{"name", "张三"}, {"level", "先生"}, {"phone", phone}},
                                             QJsonObject{{"name", "李四"}, {"level", "女士"}, {"phone", phone}}});
    const Table::HouseMessageData house = storedListing(46, 0, {{"newstate", state}, {"contacts", contacts}});
    AddSaleHouseToBookWidget form;
    form.setEditData(house, edit);
    QCOMPARE(child<QLineEdit>(form, "tellineEdit")->text(), shown);
    const QList<AddLinkPeopleView *> rows = form.findChildren<AddLinkPeopleView *>();
    QCOMPARE(rows.size(), 1);
    QStringList rowTexts;
    // The added row is read through all of its line edits, so the check does not depend on the
    // name of the phone field.
    for (QLineEdit *line : rows.first()->findChildren<QLineEdit *>())
        rowTexts << line->text();
    QVERIFY2(rowTexts.contains(shown), qPrintable(rowTexts.join('|')));
    // Whatever is shown, the numbers the save would send are the real ones.
    QString sentPhones;
    // The save check refuses a number that is not eleven characters long, so the short one is
    // compared on screen only.
    if (phone.size() == 11) {
        m_server->script(QStringLiteral("fd/hbInfomodify"), Reply::envelope(200, QJsonObject{{"houseid", 46}}));
        m_server->script(QStringLiteral("fd/hbInfoadd"), Reply::envelope(200, QJsonObject{{"houseid", 46}}));
        QSignalSpy saved(&form, &ListingFormCore::addHouseSuccess);
        child<QPushButton>(form, "submitButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(saved.size(), 1, 20000);
        // An edit goes to the modify call and a take-over to the add call; the numbers have to be
        // the real ones on both.
        const standin::Request r = m_server->requestsTo(edit ? QStringLiteral("fd/hbInfomodify") : QStringLiteral("fd/hbInfoadd")).value(0);
        const QJsonArray sent = QJsonDocument::fromJson(r.field("contacts").toUtf8()).array();
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(0).toObject().value("phone").toString(), phone);
        QCOMPARE(sent.at(1).toObject().value("phone").toString(), phone);
    }
}

void TestListingForms::placeOutsideTheDictionaryIsNotMoved_data()
{
    QTest::addColumn<bool>("rent");
    QTest::addColumn<QString>("district");   // "*": the listing's own, a dictionary district
    QTest::addColumn<QString>("area");
    for (const bool rent : {false, true}) {
        const char *kind = rent ? "rent" : "sale";
        QTest::addRow("%s no district", kind) << rent << QString() << QString();
        // The district itself is unknown, so its area cannot be known either, and both go out as
        // 0.
        QTest::addRow("%s district the dictionary lacks", kind) << rent << "外星区" << "火星路";
        // The district is the listing's own and is sent by its id; only the area has no match in
        // it.
        QTest::addRow("%s area the district lacks", kind) << rent << "*" << "无名路";
        QTest::addRow("%s no area", kind) << rent << "*" << QString();
    }
}

// An edit of a listing whose district or area the dictionary does not hold
// leaves the place alone when it is not touched: it is not moved to the
// dictionary's first district and area.
void TestListingForms::placeOutsideTheDictionaryIsNotMoved()
{
    QFETCH(bool, rent);
    QFETCH(QString, district);
    QFETCH(QString, area);
    ScriptedAlerts alerts;
    openDemo();
    if (QTest::currentTestFailed())
        return;
    QVariantMap row;
    const QList<QVariantMap> districts = BaseMessage_SqlTable().getAreaList(row);
    QVERIFY(districts.size() > 1);
    const QString phone = m_demo->demoAccount().phone;
    Table::HouseMessageData house;
    for (const int id : m_demo->listingIds()) {
        const Table::HouseMessageData stored = Table().getHouse(RecordId::stored(id), false, false);
        // A listing in the first district would not do: a form that fell back to the first entry
        // would then look right.
        if (int(stored.id.value()) == id && stored.types == (rent ? 1 : 0) && stored.userphone == phone
            && !stored.district.isEmpty() && stored.district != districts.first().value("name").toString()) {
            house = stored;
            break;
        }
    }
    QVERIFY2(house.id.isValid(), "no demo listing outside the first district");
    // The id of the listing's own district, to compare with what is sent in the rows where that
    // district is kept.
    QString districtId;
    for (const QVariantMap &d : districts)
        if (d.value("name").toString() == house.district)
            districtId = d.value("id").toString();
    QVERIFY(!districtId.isEmpty());
    const bool ownDistrict = district == QLatin1String("*");
    // The star is a mark of this test for keeping the district. The change is made in the struct,
    // while the stored row keeps its place until the save.
    house.district = ownDistrict ? house.district : district;
    house.area = area;

    std::unique_ptr<ListingFormCore> edit(listingforms::makeForm(nullptr, rent));
    edit->setEditData(house, true);
    // An estate of the archive loads its buildings first; until one is selected the save check
    // would refuse the form.
    if (house.mycommunityid.isValid())
        QTRY_VERIFY_WITH_TIMEOUT(child<QComboBox>(*edit, "comboBox_louDong")->currentIndex() >= 1, 20000);
    // The boxes show the stored names even when the dictionary does not know them, so the agent
    // sees the place the listing really has.
    QCOMPARE(child<QComboBox>(*edit, "comboBox_quYu")->currentText(), house.district);
    QCOMPARE(child<QComboBox>(*edit, "comboBox_pianQu")->currentText(), area);
    QSignalSpy edited(edit.get(), &ListingFormCore::addHouseSuccess);
    child<QPushButton>(*edit, "submitButton")->click();
    QVERIFY2(edited.wait(20000), qPrintable(alertText(alerts.shown.value(0))));
    const standin::Request modify = m_server->requestsTo(QStringLiteral("fd/hbInfomodify")).value(0);
    // Only a name the dictionary knows has an id; an unknown or missing place is sent as 0.
    QCOMPARE(modify.field("district"), ownDistrict ? districtId : QStringLiteral("0"));
    QCOMPARE(modify.field("area"), QStringLiteral("0"));
    const Table::HouseMessageData after = Table().getHouse(house.id, false, false);
    // A district the dictionary lacks cannot be sent by its id: the listing
    // is left with none, never with another district's name.
    QVERIFY2(after.district == house.district || after.district.isEmpty(), qPrintable(after.district));
    QVERIFY2(after.area.isEmpty(), qPrintable(after.area));
}

QTEST_MAIN(TestListingForms)
#include "tst_listingforms.moc"
