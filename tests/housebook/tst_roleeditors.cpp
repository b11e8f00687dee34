/*
 * Drives the role record editors and the survey photo page as a user would and then reads the demo
 * server's request log, the role rows and the stored records to see what really went out. A demo
 * company is started and signed in to before every test row and stopped after it. The typical path
 * is to find a listing whose role is free, fill an editor, wait until its pictures are compressed,
 * press submit, wait for the success signal or the alert, and only then look at the log. Uploads
 * and requests are asynchronous, so a QTRY macro marks a point where waiting is allowed, while a
 * plain check after it demands that the state already holds. Role types 0 to 6 tie the tests
 * together: the same number is the row in the roles tab, the index of the listing's column and the
 * last digit of a record's id.
 */
#include "DetailDemoFixture.h"
#include "DemoStandin.h"
#include "TestSupport.h"
#include "../widgets/ScriptedAlerts.h"

#include "core/ApiPaths.h"
#include "core/ConfigStore.h"
#include "core/FormBody.h"
#include "housebook/detail/HouseBookDetailSeperateWidget.h"
#include "widgets/media/HouseBookPhotos_Model.h"
#include "housebook/roles/HouseBookPhotoEditItemView.h"
#include "housebook/roles/HouseBookPhotosAddWidget.h"
#include "housebook/roles/HouseSeperate_EditCompelateWidget.h"
#include "housebook/roles/HouseSeperate_EditVIPMessageWidget.h"
#include "housebook/roles/HouseSeperate_EditWeiTuoMessageWidget.h"
#include "standin/server/StandinServer.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/media/PhotoCompressionPool.h"
#include "widgets/keyboard/KeyboardKeeper.h"

#include <QDate>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTextEdit>
#include <QThread>
#include <QUrlQuery>

using standin::Reply;
using House = HouseMessage_DataSqlTable::HouseMessageData;

// The entrust, exclusive and deal record editors and the survey photo page,
// against the demo company: what they send, what a failed upload leaves, and
// what closing them mid-way leaves.
class TestRoleEditors : public QObject, public DetailDemoFixture
{
    Q_OBJECT

private slots:
    // Application-wide and set before the first demo starts, so a proxy configured on the machine
    // does not get between the client and the local server.
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }
    void init();
    void cleanup() { stopDemo(); }
    void entrustIsFiledFromTheRolesTab_data();
    void entrustIsFiledFromTheRolesTab();
    void editorBodiesKeepAwkwardTexts_data();
    void editorBodiesKeepAwkwardTexts();
    void nothingChosenIsRefused_data();
    void nothingChosenIsRefused();
    void failedUploadKeepsInputAndResendsOnlyWhatIsMissing();
    void remarkStaysInTheChainAfterPhotos();
    void refusedRecordIsSentAgainWithoutNewUploads();
    void surveySendsFortyAndRefusesFortyOne_data();
    void surveySendsFortyAndRefusesFortyOne();
    void surveyFailedUploadResendsOnlyWhatIsMissing();
    void surveyTilesStayAlignedWithTheirPhotos();
    void surveyCaptionOfAPickedFile_data();
    void surveyCaptionOfAPickedFile();
    void closingMidCompressionIsSafe_data();
    void closingMidCompressionIsSafe();
    void reviewedRecordsCarryTheirSecondRemark();
    void roleRowsReadHolderAndRole();
    void holderRuleNamesTheRole_data();
    void holderRuleNamesTheRole();
    void surveyIsFiledFromTheRolesTab();
    void surveyFirstTipUntilNoMoreReminders();
    void surveyWithOnlyTheVideoHasNothingToSend();
    void serverRefusesAnotherHoldersRecord_data();
    void serverRefusesAnotherHoldersRecord();
    void askedPicturesArePressedByKeys_data();
    void askedPicturesArePressedByKeys();
    void dealRecordNamesItsContractByItsNumber_data();
    void dealRecordNamesItsContractByItsNumber();

private:
    // Gives the first listing whose sf, stype and types are all 0 and whose role column names no
    // phone. An empty or unreadable column parses to an empty object and so counts as free. 0
    // means none was found, which is why callers check the id before they use it.
    int listingWithoutHolder(const char *column) const;
    // Built anew from the company's current data at each call, so take it after any change to the
    // listing that the test relies on.
    House house(int id) const { return HouseMessage_DataSqlTable::houseFromJson(m_company->listing(id)); }
    // Both picture helpers write into the demo's own root directory and return the full path; a
    // second picture of the same name overwrites the first.
    QString picture(const QString &name, int width = 64, int height = 48);
    QString bigPicture(const QString &name);
    static QString fieldOf(const standin::Request &request, const QString &key);
    static QString warningText(AlertWidget *box);
};

void TestRoleEditors::init()
{
    QVERIFY(startDemo(7, 150));
    // The second argument is the manager flag. Tests that need an ordinary agent sign in again
    // themselves, as the two holder rule tests do.
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    // With "no" stored, the survey page does not open its first-time tip, which would otherwise be
    // the first box in every survey test and shift the index given to waitForBox. Only the tip's
    // own test clears the value, and the next init sets it again.
    writeConfig(QStringLiteral("first_notice_add_photos_way"), QStringLiteral("no"));
}

// The column is one of the role columns, such as "weituoren"; it holds the role's record as JSON
// text, with the holder under "phone".
int TestRoleEditors::listingWithoutHolder(const char *column) const
{
    for (int id : m_company->listingIds()) {
        const QVariantMap row = m_company->listing(id);
        if (row.value("sf").toInt() == 0 && row.value("stype").toInt() == 0 && row.value("types").toInt() == 0
            && QJsonDocument::fromJson(row.value(column).toString().toUtf8()).object().value("phone").toString().isEmpty())
            return id;
    }
    return 0;
}

QString TestRoleEditors::picture(const QString &name, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The red part depends only on the length of the name: "one.png" has 7 characters, so 40 + 70
    // % 200 = 110. It stays between 40 and 230, within what QColor accepts. Names of equal length
    // give identical images, so "one.png" and "two.png" differ only by path and must still be
    // uploaded as two photos.
    image.fill(QColor(40 + name.size() * 10 % 200, 120, 200));
    const QString path = m_root->path() + QLatin1Char('/') + name;
    // The image format follows from the suffix of the name, so a name needs one that Qt can write,
    // such as .png.
    image.save(path);
    return path;
}

// A picture well over the size limit that takes its worker a while.
QString TestRoleEditors::bigPicture(const QString &name)
{
    QImage image(2400, 1800, QImage::Format_RGB32);
    // A fixed seed gives the same noise at every run, and noise is what keeps the file large: a
    // lossless format finds nothing to squeeze in it. 2400 x 1800 pixels at 3 colour bytes each
    // are about 12.9 million bytes, far above the 153600 that the closing test asks for.
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        // Writing whole scan lines is much quicker than setPixel for over four million pixels. The
        // cast fits because Format_RGB32 stores one 32-bit value per pixel, whose top byte is kept
        // at 0xff.
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = random.generate() | 0xff000000u;
    }
    const QString path = m_root->path() + QLatin1Char('/') + name;
    image.save(path, "PNG", 0);
    return path;
}

// Returns the first field of that key, already decoded. A field that was not sent and one sent
// empty both give an empty string, so tests that care about the difference compare the list of
// keys as well.
QString TestRoleEditors::fieldOf(const standin::Request &request, const QString &key)
{
    for (const auto &field : request.form) {
        if (field.first == key)
            return field.second;
    }
    return QString();
}

// Accepts null, so that a box that did not appear shows up as an empty text in the failed
// comparison and not as a crash.
QString TestRoleEditors::warningText(AlertWidget *box)
{
    return box ? box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text() : QString();
}

void TestRoleEditors::entrustIsFiledFromTheRolesTab_data()
{
    // The first remark is made of characters that have a meaning in a form body: an unescaped &
    // would begin a new field and an unescaped + would come back as a space. The second holds
    // "%1", which a later QString::arg would replace, and markup that a rich text field could
    // swallow.
    QTest::addColumn<QString>("remark");
    QTest::newRow("symbols") << QStringLiteral("a & b = c + d % e # f");
    QTest::newRow("markup and Chinese") << QStringLiteral("<b>x</b> %1 委托合同已签");
}

// From the roles tab: an entrust with an Inkvale contract and two photos.
void TestRoleEditors::entrustIsFiledFromTheRolesTab()
{
    QFETCH(QString, remark);
    ScriptedAlerts alerts;
    const int id = listingWithoutHolder("weituoren");
    QVERIFY(id);
    HouseBookDetailSeperateWidget roles;
    roles.resize(325, 650);
    roles.show();
    roles.setHouseData(house(id), true);
    // The rows come from the server, so they are waited for; there is one per role, and the row's
    // index is the role's type. Row 2 is the entrust, and state 0 is the state before anything is
    // filed.
    QTRY_COMPARE(roles.records().size(), 7);
    QCOMPARE(roles.records().at(2).state, 0);
    // The action is the text of the row's button. The editor has to exist as a child of the tab as
    // soon as operate returns, since the lookup that follows does not wait.
    roles.operate(roles.records().at(2), QStringLiteral("上传文件"));
    auto *editor = roles.findChild<HouseSeperate_EditWeiTuoMessageWidget *>("entrustEditor");
    QVERIFY(editor);

    // The contract's number becomes the caption of the choose button, while its id is what the
    // record later sends as contractid.
    editor->contractChosen({{"id", 12}, {"contractno", "WT-12"}});
    QCOMPARE(editor->findChild<QPushButton *>("pushButton_choose")->text(), QStringLiteral("WT-12"));
    editor->addContractPhotos({picture("one.png"), picture("two.png")});
    QTRY_COMPARE(editor->contractPhotos().size(), 2);
    // No waiting here: once both photos are listed, no compression may be left over, or the
    // submission below could start with a picture that is not ready.
    QCOMPARE(editor->pendingCompressions(), 0);
    editor->findChild<QTextEdit *>("textEdit_remark")->setPlainText(remark);
    editor->findChild<QPushButton *>("submitButton")->click();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("fd/hbweituo")).size(), 1);

    // The record carries the addresses that the uploads returned, so it can only follow them.
    // Having waited for the record, the test can count the uploads at once.
    const auto uploads = m_server->requestsTo(QStringLiteral("app/upphoto"));
    QCOMPARE(uploads.size(), 2);
    const standin::Request record = m_server->requestsTo(QStringLiteral("fd/hbweituo")).at(0);
    QStringList keys;
    for (const auto &field : record.form)
        keys << field.first;
    // The list is compared in the order sent, so it checks both that contractid is there because a
    // contract was chosen and that no further field went along.
    QCOMPARE(keys, QStringList({"contractid", "itemid", "picturecontent", "remark"}));
    QCOMPARE(fieldOf(record, "contractid"), QStringLiteral("12"));
    QCOMPARE(fieldOf(record, "itemid"), QString::number(id));
    QCOMPARE(fieldOf(record, "remark"), remark);
    // Several contract photos travel as one string, their addresses joined by commas, inside the
    // JSON object of picturecontent. An upload without an address would show here as an empty part
    // between two commas.
    const QStringList addresses = QJsonDocument::fromJson(fieldOf(record, "picturecontent").toUtf8())
                                      .object().value("contract").toString().split(',');
    QCOMPARE(addresses.size(), 2);
    for (const QString &address : addresses)
        QVERIFY2(address.startsWith("http://"), qPrintable(address));

    // The row waits for review with the sender as holder; the pop-up is gone.
    QTRY_COMPARE(roles.records().value(2).state, 1);
    // Reading the rows with value() in the wait above matters because the tab loads them again
    // after filing: an index beyond a list that is empty for a moment gives a default row and not
    // an assertion.
    QCOMPARE(roles.records().at(2).phone, m_company->demoAccount().phone);
    QTRY_VERIFY(!roles.findChild<HouseSeperate_EditWeiTuoMessageWidget *>("entrustEditor"));
    // The record's detail gives back what was sent.
    const SessionOutcome detail = sessionCall(api::fd_hbfendandetail, FormBody().add("id", id * 10 + 2));
    QVERIFY(detail.success);
    QCOMPARE(detail.data.toObject().value("remark").toString(), remark);
    QCOMPARE(detail.data.toObject().value("picturecontent").toString(), fieldOf(record, "picturecontent"));
    QVERIFY(alerts.shown.isEmpty());
}

void TestRoleEditors::editorBodiesKeepAwkwardTexts_data()
{
    // The numbers are role types, so they can also be used to build the record id at the end of
    // the test.
    QTest::addColumn<int>("kind");   // 2 entrust, 5 exclusive, 6 deal
    QTest::addColumn<QString>("remark");
    const QStringList remarks{QStringLiteral("& = + % #"), QStringLiteral("%1"), QStringLiteral("<b>x</b>"),
                              QStringLiteral("独家委托，业主签字")};
    // Three editors with four remarks each make twelve rows. The remark is part of the row's name,
    // so a failure tells which text was damaged.
    for (int kind : {2, 5, 6}) {
        for (const QString &remark : remarks)
            QTest::addRow("%d %s", kind, qPrintable(remark)) << kind << remark;
    }
}

// Each editor's fields in key order, the remark as typed, the pictures by
// their server addresses.
void TestRoleEditors::editorBodiesKeepAwkwardTexts()
{
    QFETCH(int, kind);
    QFETCH(QString, remark);
    ScriptedAlerts alerts;
    // Each kind needs a listing whose own role is free; a listing with a free entrust may well
    // have its deal filed already.
    const int id = listingWithoutHolder(kind == 2 ? "weituoren" : kind == 5 ? "dujiaren" : "chengjiaoren");
    QVERIFY(id);
    std::unique_ptr<HouseSeperateRecordEditor> editor;
    QString path;
    QStringList keys;
    if (kind == 2) {
        auto *entrust = new HouseSeperate_EditWeiTuoMessageWidget;
        // No contract is chosen for this kind, only a photo added, so contractid must be left out
        // of the body altogether and not sent empty.
        entrust->addContractPhotos({picture("c.png")});
        editor.reset(entrust);
        path = QStringLiteral("fd/hbweituo");
        keys = QStringList{"itemid", "picturecontent", "remark"};
    } else if (kind == 5) {
        auto *exclusive = new HouseSeperate_EditVIPMessageWidget;
        // The exclusive gets the opposite mix: a chosen contract and one certificate, but no
        // contract photo. That shows how an unused picture is written, which is checked further
        // down.
        exclusive->setCertificatePicture(HouseSeperate_EditVIPMessageWidget::IdentityCard, picture("id.png"));
        exclusive->contractChosen({{"id", 7}, {"contractno", "DJ-7"}});
        editor.reset(exclusive);
        path = QStringLiteral("fd/hbdujia");
        keys = QStringList{"contractid", "endtime", "itemid", "picturecontent", "remark"};
    } else {
        auto *deal = new HouseSeperate_EditCompelateWidget;
        deal->setContractPicture(picture("deal.png"));
        editor.reset(deal);
        path = QStringLiteral("fd/hbchengjiao");
        keys = QStringList{"itemid", "picturecontent", "remark"};
    }
    // Opened outside the roles tab, the editor has no listing of its own, and itemid in the body
    // comes from here.
    editor->setItemId(RecordId::of(QVariant(id)));
    editor->show();
    // Compression runs in the background, so the press has to wait for it. The spy is connected
    // before the press, since a signal sent earlier than the connection would be lost.
    QTRY_COMPARE(editor->pendingCompressions(), 0);
    QSignalSpy success(editor.get(), &HouseSeperateRecordEditor::submitSuccess);
    editor->findChild<QTextEdit *>("textEdit_remark")->setPlainText(remark);
    // Taken before the press, as the lower bound for the time the server stores with the record.
    const QDateTime pressed = QDateTime::currentDateTime();
    editor->findChild<QPushButton *>("submitButton")->click();
    QTRY_COMPARE(success.size(), 1);
    // Each kind adds exactly one picture, so one upload is expected whichever editor is open.
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/upphoto")).size(), 1);
    const standin::Request record = m_server->requestsTo(path).at(0);
    QStringList sent;
    for (const auto &field : record.form)
        sent << field.first;
    QCOMPARE(sent, keys);
    QCOMPARE(fieldOf(record, "remark"), remark);
    const QJsonObject pictures = QJsonDocument::fromJson(fieldOf(record, "picturecontent").toUtf8()).object();
    if (kind == 5) {
        // The end date was not touched, so the editor's default of today goes out. The format has
        // no leading zeros: 5 March 2027 is sent as 2027-3-5.
        QCOMPARE(fieldOf(record, "endtime"), QDate::currentDate().toString("yyyy-M-d"));
        // The two kinds of absence differ: without contract photos the "contract" key is still
        // there with an empty text, whereas a certificate that was not chosen has no key at all.
        QCOMPARE(pictures.value("contract").toString(), QString());
        QVERIFY(pictures.value("hostcernum").toString().startsWith("http://"));
        QVERIFY(!pictures.contains("housecernum"));
    } else {
        QVERIFY(pictures.value("contract").toString().startsWith("http://"));
    }
    // The stand-in keeps the remark as typed, and the record was filed when it was sent.
    const SessionOutcome detail = sessionCall(api::fd_hbfendandetail, FormBody().add("id", id * 10 + kind));
    QCOMPARE(detail.data.toObject().value("remark").toString(), remark);
    // The stored time has no seconds, so it may lie before the press: pressed at 10:15:40, the
    // record reads 10:15, that is 10:15:00. Allowing 60 seconds moves the bound to 10:14:40 and
    // the record passes.
    const QDateTime filed = QDateTime::fromString(detail.data.toObject().value("time").toString(), "yyyy-MM-dd HH:mm");
    QVERIFY2(filed.isValid() && filed >= pressed.addSecs(-60) && filed <= QDateTime::currentDateTime(),
             qPrintable(detail.data.toObject().value("time").toString()));
    QVERIFY(alerts.shown.isEmpty());
}

void TestRoleEditors::nothingChosenIsRefused_data()
{
    // The exclusive's warning differs from the other two because that editor also accepts a
    // certificate picture in place of a contract.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("warning");
    QTest::newRow("entrust") << 2 << QStringLiteral("请至少选择一个合同或者上传一张合同照片！");
    QTest::newRow("exclusive") << 5 << QStringLiteral("请至少选择一个合同或者上传一张合同图片或房产证或身份证图片！");
    QTest::newRow("deal") << 6 << QStringLiteral("请至少选择一个合同或者上传一张合同照片！");
}

void TestRoleEditors::nothingChosenIsRefused()
{
    QFETCH(int, kind);
    QFETCH(QString, warning);
    ScriptedAlerts alerts;
    std::unique_ptr<HouseSeperateRecordEditor> editor;
    if (kind == 2)
        editor.reset(new HouseSeperate_EditWeiTuoMessageWidget);
    else if (kind == 5)
        editor.reset(new HouseSeperate_EditVIPMessageWidget);
    else
        editor.reset(new HouseSeperate_EditCompelateWidget);
    // The id does not need to name a real listing, because the submission has to stop before any
    // request is made.
    editor->setItemId(RecordId::of("1"));
    editor->show();
    // Clears what signing in and opening the editor sent, so that the count of 0 below speaks of
    // the press alone.
    m_server->clearLog();
    editor->findChild<QPushButton *>("submitButton")->click();
    QCOMPARE(warningText(alerts.waitForBox(0)), warning);
    // An absence cannot be waited for, so the server is given time to settle first; a request sent
    // a little late would still be counted.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(m_server->requestCount(), 0);
}

// The contract photos come after the form was made: Tab still runs 选择,
// 上传, the photos, 备注 and then 提交, so that what is typed after the
// photos goes into the remark and no Space presses 提交 unseen.
void TestRoleEditors::remarkStaysInTheChainAfterPhotos()
{
    // Installed before the editor is made, so that the editor is built and shown with the keeper
    // already at work.
    installKeyboardKeeper();
    HouseSeperate_EditWeiTuoMessageWidget editor;
    editor.resize(500, 600);
    editor.show();
    // Keyboard focus is only given out in an active window; without this wait focusWidget() could
    // be null in the loop below.
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    editor.addContractPhotos({picture("one.png"), picture("two.png")});
    QTRY_COMPARE(editor.contractPhotos().size(), 2);
    QTRY_COMPARE(editor.pendingCompressions(), 0);
    auto *strip = editor.findChild<QWidget *>("widget_photos");
    // Collects the widgets inside the strip that Tab can reach and that are not hidden within the
    // editor. It is a lambda because the answer changes with the layout and has to be asked for
    // repeatedly until both photos are there.
    const auto stops = [strip, &editor] {
        QList<QWidget *> found;
        for (QWidget *w : strip->findChildren<QWidget *>()) {
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&editor))
                found << w;
        }
        return found;
    };
    // The photos show at the event loop's next turn after they are laid out.
    QTRY_COMPARE(stops().size(), 2);
    // Kept as pointers, since the walk below recognises a photo by its widget and not by an object
    // name.
    const QList<QWidget *> photos = stops();
    QStringList order;
    QWidget *w = editor.findChild<QPushButton *>("pushButton_choose");
    w->setFocus(Qt::TabFocusReason);
    // Six stops, each noted before Tab leaves it: two buttons, two photos, the remark and the
    // submit button. Tab is sent to whatever holds the focus at that moment, so a wrong chain
    // shows in the list as a wrong order.
    for (int i = 0; i < 6; ++i) {
        order << (photos.contains(QApplication::focusWidget()) ? QStringLiteral("photo") : QApplication::focusWidget()->objectName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(order, QStringList({"pushButton_choose", "pushButton_addPhotos", "photo", "photo", "textEdit_remark", "submitButton"}));
}

// The first upload fails: nothing is filed, the input stays, and the next
// submission sends only the photo that did not arrive.
void TestRoleEditors::failedUploadKeepsInputAndResendsOnlyWhatIsMissing()
{
    ScriptedAlerts alerts;
    const int id = listingWithoutHolder("dujiaren");
    QVERIFY(id);
    HouseSeperate_EditVIPMessageWidget editor;
    editor.setItemId(RecordId::of(QVariant(id)));
    editor.show();
    QSignalSpy success(&editor, &HouseSeperateRecordEditor::submitSuccess);
    // Two contract photos and one certificate make three uploads. They come from different parts
    // of the editor but are sent and retried by the same rule.
    editor.addContractPhotos({picture("p1.png"), picture("p2.png")});
    editor.setCertificatePicture(HouseSeperate_EditVIPMessageWidget::HouseCertificate, picture("deed.png"));
    QTRY_COMPARE(editor.pendingCompressions(), 0);
    QCOMPARE(editor.contractPhotos().size(), 2);
    editor.findChild<QTextEdit *>("textEdit_remark")->setPlainText(QStringLiteral("独家 & 备注"));

    m_server->clearLog();
    // Only the next upload gets the refusal; those after it are answered as usual. That leaves one
    // picture without an address and two with one.
    m_server->scriptOnce(QStringLiteral("app/upphoto"), Reply::envelope(405, QJsonValue(), QStringLiteral("上传失败")));
    editor.findChild<QPushButton *>("submitButton")->click();
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    QCOMPARE(warningText(box), QStringLiteral("图片上传失败，请检查网络后重新提交！"));
    box->closeWidget();
    // All three were tried although one of them was refused, and the warning comes only after the
    // last. No waiting is needed because the box is already there.
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/upphoto")).size(), 3);
    QVERIFY(m_server->requestsTo(QStringLiteral("fd/hbdujia")).isEmpty());
    QCOMPARE(success.size(), 0);
    QCOMPARE(editor.findChild<QTextEdit *>("textEdit_remark")->toPlainText(), QStringLiteral("独家 & 备注"));
    QCOMPARE(editor.contractPhotos().size(), 2);

    editor.findChild<QPushButton *>("submitButton")->click();
    QTRY_COMPARE(success.size(), 1);
    // 3 uploads from the first press and 1 from the second give 4. A count of 6 would mean that
    // the addresses already received had been thrown away.
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/upphoto")).size(), 4);
    const standin::Request record = m_server->requestsTo(QStringLiteral("fd/hbdujia")).at(0);
    const QJsonObject pictures = QJsonDocument::fromJson(fieldOf(record, "picturecontent").toUtf8()).object();
    // Both parts need an address, whichever of the three uploads was refused: the late one has to
    // take its own place in the list.
    const QStringList contract = pictures.value("contract").toString().split(',');
    QCOMPARE(contract.size(), 2);
    for (const QString &address : contract)
        QVERIFY2(address.startsWith("http://"), qPrintable(address));
    QVERIFY(pictures.value("housecernum").toString().startsWith("http://"));
    QCOMPARE(fieldOf(record, "remark"), QStringLiteral("独家 & 备注"));
}

// The server refuses the record: the second submission sends the same body
// and uploads nothing again.
void TestRoleEditors::refusedRecordIsSentAgainWithoutNewUploads()
{
    ScriptedAlerts alerts;
    const int id = listingWithoutHolder("chengjiaoren");
    QVERIFY(id);
    HouseSeperate_EditCompelateWidget editor;
    editor.setItemId(RecordId::of(QVariant(id)));
    editor.show();
    QSignalSpy success(&editor, &HouseSeperateRecordEditor::submitSuccess);
    editor.setContractPicture(picture("deal.png"));
    // A deal's contract comes with an address of the house and no contractno; only its id matters
    // for the body that is compared below.
    editor.contractChosen({{"id", 50001}, {"houseaddress", "一号院1栋101室"}});
    QTRY_COMPARE(editor.pendingCompressions(), 0);
    // The refusal is set for the record and not for the picture, so the upload succeeds and its
    // address has to survive the failed filing.
    m_server->scriptOnce(QStringLiteral("fd/hbchengjiao"), Reply::envelope(405, QJsonValue(), QStringLiteral("暂不可录入")));
    editor.findChild<QPushButton *>("submitButton")->click();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("fd/hbchengjiao")).size(), 1);
    QTRY_VERIFY(!m_ui->events.isEmpty());
    // The refusal is shown before the request has finished: submit again
    // once the editor takes clicks again.
    QTRY_VERIFY(!editor.submitting());
    QCOMPARE(success.size(), 0);
    editor.findChild<QPushButton *>("submitButton")->click();
    QTRY_COMPARE(success.size(), 1);
    // One upload over both presses: the second took the address it already had. Comparing the raw
    // bodies then shows that contract, picture and remark are all unchanged, byte by byte.
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/upphoto")).size(), 1);
    const auto records = m_server->requestsTo(QStringLiteral("fd/hbchengjiao"));
    QCOMPARE(records.at(1).body, records.at(0).body);
    QCOMPARE(fieldOf(records.at(1), "contractid"), QStringLiteral("50001"));
}

void TestRoleEditors::surveySendsFortyAndRefusesFortyOne_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("40 are sent") << 40;
    QTest::newRow("41 are refused") << 41;
}

// Photos the server holds go back by their address; the video is never sent.
void TestRoleEditors::surveySendsFortyAndRefusesFortyOne()
{
    QFETCH(int, count);
    ScriptedAlerts alerts;
    const int id = listingWithoutHolder("shikanren");
    QVERIFY(id);
    QVERIFY(sessionCall(api::fd_photonavigation, FormBody().add("itemid", id)).success);
    QList<HouseBookPhotos_Model::Category> groups;
    // The video group gets one entry, and the count is shared among the other three, with the
    // remainder given to type 1: 40 makes 14 + 13 + 13, and 41 makes 15 + 13 + 13. The video comes
    // on top and must not count toward the limit.
    for (int type : {7, 1, 4, 0}) {
        HouseBookPhotos_Model::Category group;
        group.type = type;
        for (int i = 0; i < (type == 7 ? 1 : count / 3 + (type == 1 ? count % 3 : 0)); ++i) {
            HouseBookPhotos_Model::Entry entry;
            // The titles hold an & to show that the JSON text is escaped as a whole when it
            // becomes a form field.
            entry.title = QStringLiteral("图%1 & %2").arg(type).arg(i);
            entry.photo = QStringLiteral("http://127.0.0.1/rolefiles/p_%1_%2.png").arg(type).arg(i);
            entry.video = type == 7 ? QStringLiteral("http://127.0.0.1/v.mp4") : QString();
            group.content << entry;
        }
        groups << group;
    }
    HouseBookPhotosAddWidget page(RecordId::of(QVariant(id)));
    page.resize(850, 600);
    page.show();
    QSignalSpy success(&page, &HouseBookPhotosAddWidget::addSuccess);
    page.setPhotoList(groups);
    // The entries are there at once and without the video, while the tiles are laid out a moment
    // later and so are waited for.
    QCOMPARE(page.photoEntries().size(), count);
    QTRY_COMPARE(page.photoTiles().size(), count);
    m_server->clearLog();
    page.findChild<QPushButton *>("pushButton_submit")->click();
    // Over the limit nothing may leave the page, neither an upload nor a shortened set, so this
    // row ends here.
    if (count > HouseBookPhotosAddWidget::kMaxPhotos) {
        QCOMPARE(warningText(alerts.waitForBox(0)), QStringLiteral("图片上传最多40张！"));
        QVERIFY(testwaits::settle(m_server.get()));
        QCOMPARE(m_server->requestCount(), 0);
        return;
    }
    QTRY_COMPARE(success.size(), 1);
    // Each photo here already has a server address, so there is nothing to upload and the set goes
    // out in a single request.
    QVERIFY(m_server->requestsTo(QStringLiteral("app/upphoto")).isEmpty());
    const standin::Request request = m_server->requestsTo(QStringLiteral("fd/hbpictureadd")).at(0);
    QCOMPARE(fieldOf(request, "itemid"), QString::number(id));
    const QJsonArray sent = QJsonDocument::fromJson(fieldOf(request, "content").toUtf8()).array();
    // Four groups went in and three come out. The rest keep their order, so the first one sent is
    // type 1 and begins with the title numbered 0.
    QCOMPARE(sent.size(), 3);
    int photos = 0;
    for (const QJsonValue &group : sent) {
        QVERIFY(group.toObject().value("type").toInt() != 7);
        photos += group.toObject().value("photo").toArray().size();
    }
    QCOMPARE(photos, 40);
    QCOMPARE(sent.at(0).toObject().value("type").toInt(), 1);
    QCOMPARE(sent.at(0).toObject().value("photo").toArray().at(0).toObject().value("title").toString(),
             QStringLiteral("图1 & 0"));
    // The set replaced the listing's photos; the video stayed.
    const SessionOutcome list = sessionCall(api::fd_photonavigation, FormBody().add("itemid", id));
    // Read back from the server through the same model the page uses. The video's group is looked
    // at separately, since sending a set without a video must not delete the stored one.
    HouseBookPhotos_Model model(list.data);
    int stored = 0;
    bool video = false;
    for (const auto &group : model.categories()) {
        if (group.type == 7)
            video = !group.content.isEmpty();
        else
            stored += group.content.size();
    }
    QCOMPARE(stored, 40);
    QVERIFY(video);
}

// A photo whose upload failed stops the set; the next submission uploads
// only that one and no photo goes out without an address.
void TestRoleEditors::surveyFailedUploadResendsOnlyWhatIsMissing()
{
    ScriptedAlerts alerts;
    const int id = listingWithoutHolder("shikanren");
    QVERIFY(id);
    QVERIFY(sessionCall(api::fd_photonavigation, FormBody().add("itemid", id)).success);
    HouseBookPhotos_Model::Category kept;
    // One photo with an address is set beside two picked files, so the counts below can tell a
    // kept photo from a new one.
    kept.type = 3;
    kept.content << HouseBookPhotos_Model::Entry{RecordId::of("1"), QStringLiteral("客厅"), QStringLiteral("http://127.0.0.1/k.png"), QString()};
    HouseBookPhotosAddWidget page(RecordId::of(QVariant(id)));
    page.show();
    QSignalSpy success(&page, &HouseBookPhotosAddWidget::addSuccess);
    page.setPhotoList({kept});
    page.addPhotoFiles({picture("kitchen.png"), picture("bath.png")});
    QTRY_COMPARE(page.photoTiles().size(), 3);
    m_server->clearLog();
    // Set after clearing the log and just before the press, so that it is used by the first of the
    // two uploads.
    m_server->scriptOnce(QStringLiteral("app/upphoto"), Reply::envelope(405, QJsonValue(), QStringLiteral("上传失败")));
    page.findChild<QPushButton *>("pushButton_submit")->click();
    AlertWidget *box = alerts.waitForBox(0);
    QCOMPARE(warningText(box), QStringLiteral("图片上传失败，请检查网络后重新提交！"));
    box->closeWidget();
    // Two uploads for three tiles: the kept photo is not sent again. With one of the two refused,
    // the set must not be filed, not even in part, because filing replaces the photos the listing
    // has.
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/upphoto")).size(), 2);
    QVERIFY(m_server->requestsTo(QStringLiteral("fd/hbpictureadd")).isEmpty());
    QCOMPARE(page.photoTiles().size(), 3);
    page.findChild<QPushButton *>("pushButton_submit")->click();
    QTRY_COMPARE(success.size(), 1);
    // 2 uploads from the first press and 1 from the second make 3.
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/upphoto")).size(), 3);
    const QJsonArray sent = QJsonDocument::fromJson(
        fieldOf(m_server->requestsTo(QStringLiteral("fd/hbpictureadd")).at(0), "content").toUtf8()).array();
    QStringList urls;
    for (const QJsonValue &group : sent) {
        for (const QJsonValue &photo : group.toObject().value("photo").toArray())
            urls << photo.toObject().value("url").toString();
    }
    // The addresses are gathered over all groups, as it does not matter here which group a new
    // photo is put in.
    QCOMPARE(urls.size(), 3);
    for (const QString &url : urls)
        QVERIFY2(url.startsWith("http://"), qPrintable(url));
}

// Stamps, captions and deletions act on the photo a tile shows, also after
// tiles before it were deleted; counts follow.
void TestRoleEditors::surveyTilesStayAlignedWithTheirPhotos()
{
    HouseBookPhotos_Model::Category other;
    // Type 0 is the group behind the button for other photos; a group's button shows how many
    // photos it has.
    other.type = 0;
    for (int i = 0; i < 3; ++i)
        other.content << HouseBookPhotos_Model::Entry{RecordId::of(QString::number(i)), QStringLiteral("t%1").arg(i),
                                                      QStringLiteral("http://127.0.0.1/%1.png").arg(i), QString()};
    HouseBookPhotosAddWidget page(RecordId::of("1"));
    page.resize(850, 600);
    page.show();
    page.setPhotoList({other});
    QTRY_COMPARE(page.photoTiles().size(), 3);
    QCOMPARE(page.findChild<QPushButton *>("pushButton_other")->text(), QStringLiteral("其他(3)"));
    // No stamp chosen: a click changes nothing.
    QTest::mouseClick(page.photoTiles().at(1), Qt::LeftButton);
    // The tag of an entry is its group's type, so 0 means that the photo is still among the
    // others.
    QCOMPARE(page.photoEntries().at(1).value("tag").toInt(), 0);

    // The tile's own signal is sent as its delete button would send it. The tile has to be gone
    // when the signal returns, since nothing waits before the next check.
    emit page.photoTiles().at(0)->deleteItem();
    QCOMPARE(page.photoTiles().size(), 2);
    // The second photo has moved to index 0. Tiles and entries must shift together, or a later
    // click would stamp a neighbour of the photo that was clicked.
    QCOMPARE(page.photoEntries().at(0).value("url").toString(), QStringLiteral("http://127.0.0.1/1.png"));
    auto *grid = page.findChild<QGridLayout *>("gridLayout_content");
    int row = -1, column = -1, span = 0;
    // The place is asked from the grid and not measured in pixels, so it does not depend on a
    // repaint. Both span outputs go into one variable because neither is looked at.
    grid->getItemPosition(grid->indexOf(page.photoTiles().at(1)), &row, &column, &span, &span);
    QCOMPARE(row, 0);
    QCOMPARE(column, 2);

    page.findChild<QPushButton *>("pushButton_woShi")->click();
    // A stamp's number is the type it gives to a photo. It stays chosen after a click, so several
    // photos can be stamped in a row.
    QCOMPARE(page.currentStamp(), 4);
    QTest::mouseClick(page.photoTiles().at(0), Qt::LeftButton);
    QCOMPARE(page.photoEntries().at(0).value("tag").toInt(), 4);
    // Two photos are left after the deletion; one moves to the bedroom group, so both buttons show
    // 1. The numbers follow each stamp at once.
    QCOMPARE(page.findChild<QPushButton *>("pushButton_woShi")->text(), QStringLiteral("卧室图(1)"));
    QCOMPARE(page.findChild<QPushButton *>("pushButton_other")->text(), QStringLiteral("其他(1)"));
    // Typing in a tile's name field changes the entry straight away. The second title is checked
    // as well, to show that the text reached only the photo of that tile.
    page.photoTiles().at(0)->findChild<QLineEdit *>("lineEdit_name")->setText(QStringLiteral("主卧 & 阳台"));
    QCOMPARE(page.photoEntries().at(0).value("title").toString(), QStringLiteral("主卧 & 阳台"));
    QCOMPARE(page.photoEntries().at(1).value("title").toString(), QStringLiteral("t2"));
    // A right click ends stamping.
    QTest::mouseClick(&page, Qt::RightButton);
    // -1 means that no stamp is chosen, and a click on a tile then leaves its tag as it was.
    QCOMPARE(page.currentStamp(), -1);
    QTest::mouseClick(page.photoTiles().at(1), Qt::LeftButton);
    QCOMPARE(page.photoEntries().at(1).value("tag").toInt(), 0);
}

void TestRoleEditors::surveyCaptionOfAPickedFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("caption");
    // The caption is the file name without its directory and last suffix, cut to 8 characters:
    // "IMG_20200101_123456" becomes "IMG_2020". Only the last suffix goes, so "a.b.c.png" keeps
    // its inner dots. The paths need not exist, as only the text is looked at.
    QTest::newRow("camera name") << "/x/IMG_20200101_123456.JPG" << "IMG_2020";
    QTest::newRow("dots") << "/x/a.b.c.png" << "a.b.c";
    QTest::newRow("Chinese") << "/x/客厅 朝南.jpg" << "客厅 朝南";
}

void TestRoleEditors::surveyCaptionOfAPickedFile()
{
    QFETCH(QString, path);
    QFETCH(QString, caption);
    QCOMPARE(HouseBookPhotosAddWidget::captionOf(path), caption);
}

void TestRoleEditors::closingMidCompressionIsSafe_data()
{
    QTest::addColumn<int>("kind");   // 2 entrust strip, 5 exclusive certificate, 3 survey page
    QTest::newRow("entrust") << 2;
    QTest::newRow("exclusive") << 5;
    QTest::newRow("survey") << 3;
}

// The pop-up goes while pictures are still being compressed: the workers
// stop, no result reaches the deleted page, nothing crashes; at most as many
// compressions run at once as there are processors.
void TestRoleEditors::closingMidCompressionIsSafe()
{
    QFETCH(int, kind);
    const QString big = bigPicture("big.png");
    // Makes sure that the picture lies above the size limit, since a file within it might leave
    // the workers too little to do for the page to be closed in the middle.
    QVERIFY(QFileInfo(big).size() > 153600);
    QStringList files;
    // More files than can run at once: with 4 processors there are 10, so some are still queued
    // when the widget goes. Both cases are then covered, tasks that are running and tasks that
    // have not begun.
    for (int i = 0; i < 2 * QThread::idealThreadCount() + 2; ++i)
        files << big;
    // A QPointer becomes null when its widget is destroyed, which is what the check after the
    // deletion relies on.
    QPointer<QWidget> widget;
    if (kind == 2) {
        auto *entrust = new HouseSeperate_EditWeiTuoMessageWidget;
        entrust->addContractPhotos(files);
        widget = entrust;
    } else if (kind == 5) {
        auto *exclusive = new HouseSeperate_EditVIPMessageWidget;
        exclusive->setCertificatePicture(HouseSeperate_EditVIPMessageWidget::HouseCertificate, big);
        exclusive->setCertificatePicture(HouseSeperate_EditVIPMessageWidget::IdentityCard, big);
        exclusive->addContractPhotos(files);
        widget = exclusive;
    } else {
        auto *page = new HouseBookPhotosAddWidget(RecordId::of("1"));
        page->addPhotoFiles(files);
        widget = page;
    }
    widget->show();
    // The pool is found as a child of the widget, so it is destroyed along with it.
    auto *pool = widget->findChild<PhotoCompressionPool *>();
    QVERIFY(pool);
    QVERIFY(pool->maxThreads() <= QThread::idealThreadCount());
    // The counter is static and outlives the widget, so it can still be read afterwards. Waiting
    // until it is above 0 ensures that the deletion really falls in the middle of the work.
    QTRY_VERIFY(PhotoCompressionPool::busyTasks() > 0);
    // Deleted directly and not by deleteLater, so the destructor has run when the next line
    // begins.
    delete widget;
    QVERIFY(!widget);
    // No waiting on purpose: the destructor itself must not return while a worker is still busy.
    // The check after it then watches for a while that no queued task starts late.
    QCOMPARE(PhotoCompressionPool::busyTasks(), 0);
    QVERIFY(testwaits::holds([] { return PhotoCompressionPool::busyTasks() == 0; }));
    // Runs the deletions that were only scheduled, as these would otherwise happen in a later test
    // and fail there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(PhotoCompressionPool::busyTasks(), 0);
}

// Reviewed records of the demo with a second remark come as state 4.
void TestRoleEditors::reviewedRecordsCarryTheirSecondRemark()
{
    // Counts over the listings and stops after the one that brings the number to three, so the
    // test need not ask the server about each listing.
    int found = 0;
    for (int id : m_company->listingIds()) {
        const SessionOutcome rows = sessionCall(api::fd_Posts, FormBody().add("itemid", id));
        for (const QJsonValue &row : rows.data.toArray()) {
            const QJsonObject o = row.toObject();
            if (o.value("state").toInt() == 4) {
                ++found;
                QVERIFY(!o.value("remark").toString().isEmpty());
                QVERIFY(!o.value("phone").toString().isEmpty());
            }
        }
        if (found >= 3)
            break;
    }
    QVERIFY(found >= 3);
}

// Every row of the roles tab reads "name（role）", a role nobody holds too.
void TestRoleEditors::roleRowsReadHolderAndRole()
{
    // Indexed by the role type that the server gives in each row, so the order must follow the
    // types from 0 to 6.
    static const char *const roles[] = {"录入人", "维护人", "委托人", "实勘人", "钥匙人", "独家代理人", "成交人"};
    const SessionOutcome rows = sessionCall(api::fd_Posts, FormBody().add("itemid", m_company->listingIds().first()));
    QVERIFY2(rows.success, qPrintable(rows.message));
    QCOMPARE(rows.data.toArray().size(), 7);
    bool held = false;
    for (const QJsonValue &row : rows.data.toArray()) {
        const QJsonObject o = row.toObject();
        const QString role = QStringLiteral("（%1）").arg(QString::fromUtf8(roles[o.value("type").toInt()]));
        const QString title = o.value("title").toString();
        // The title must be longer than the role in its brackets, so a row with an empty name
        // fails even though its ending is right.
        QVERIFY2(title.endsWith(role) && title.size() > role.size(), qPrintable(title));
        if (o.value("phone").toString().isEmpty()) {
            // A role without a phone reads "暂无（委托人）", for instance; a held one must not read like
            // that, which is the other branch.
            QCOMPARE(title, QStringLiteral("暂无") + role);
        } else {
            held = true;
            QVERIFY2(title != QStringLiteral("暂无") + role, qPrintable(title));
        }
    }
    // Without this the test would also pass on a listing where nobody holds anything, and the
    // second branch would be untried.
    QVERIFY(held);
}

void TestRoleEditors::holderRuleNamesTheRole_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("warning");
    // The warning is made of the role's name and the action's text, so each row checks both. Types
    // 0 and 1 have no row here.
    QTest::newRow("entrust") << 2 << "上传文件" << "您不是委托人无法重新上传文件！";
    QTest::newRow("survey") << 3 << "上传图片" << "您不是实勘人无法重新上传图片！";
    QTest::newRow("key") << 4 << "录入钥匙" << "您不是钥匙人无法重新录入钥匙！";
    QTest::newRow("exclusive") << 5 << "上传文件" << "您不是独家代理人无法重新上传文件！";
    QTest::newRow("deal") << 6 << "录入合同" << "您不是成交人无法重新录入合同！";
}

// A role held by another agent: an agent is told whose it is and no editor
// opens; a manager files it anyway.
void TestRoleEditors::holderRuleNamesTheRole()
{
    QFETCH(int, type);
    QFETCH(QString, action);
    QFETCH(QString, warning);
    // Indexed by role type, like the rows of the tab.
    const char *const columns[] = {"lururen", "weihuren", "weituoren", "shikanren", "yaoshiren", "dujiaren", "chengjiaoren"};
    const QString me = m_company->demoAccount().phone;
    int id = 0;
    for (int candidate : m_company->listingIds()) {
        const QVariantMap row = m_company->listing(candidate);
        const QString holder = QJsonDocument::fromJson(row.value(columns[type]).toString().toUtf8())
                                   .object().value("phone").toString();
        // The role must be held, and by someone other than the signed-in person, because the
        // holder may file again in any case.
        if (row.value("sf").toInt() == 0 && row.value("stype").toInt() == 0 && row.value("types").toInt() == 0
            && !holder.isEmpty() && holder != me) {
            id = candidate;
            break;
        }
    }
    QVERIFY(id);
    // The agent goes first for a reason: the log is not cleared in between, and the agent's check
    // that no survey photos were asked for would fail after the manager had opened the survey
    // page.
    for (bool manager : {false, true}) {
        // New in each pass, so that the first box has index 0 again and the manager's pass begins
        // with no box shown.
        ScriptedAlerts alerts;
        QVERIFY(signInDemo(me, manager));
        HouseBookDetailSeperateWidget roles;
        roles.show();
        roles.setHouseData(house(id), true);
        QTRY_COMPARE(roles.records().size(), 7);
        roles.operate(roles.records().at(type), action);
        const auto popups = roles.findChildren<QWidget *>();
        bool editorOpen = false;
        for (QWidget *widget : popups) {
            // Asked by class name: the base class covers the entrust, exclusive and deal editors,
            // and the key editor is named on its own because its header is not included here.
            if (widget->inherits("HouseSeperateRecordEditor") || widget->inherits("HouseSeperate_EditKeyMessageWidget"))
                editorOpen = true;
        }
        if (manager) {
            // The survey page opens only after its data has come, so it is waited for; the other
            // editors must be there as soon as operate returns.
            if (type == 3)
                QTRY_VERIFY(roles.findChild<HouseBookPhotosAddWidget *>("surveyPhotoPage"));
            else
                QVERIFY(editorOpen);
            QVERIFY(alerts.shown.isEmpty());
        } else {
            QCOMPARE(warningText(alerts.waitForBox(0)), warning);
            QVERIFY(!editorOpen);
            QVERIFY(m_server->requestsTo(QStringLiteral("fd/photonavigation")).isEmpty());
        }
    }
}

// Survey photos from the roles tab: the listing's photos, the company's
// survey standard, and after saving the row waits for review.
void TestRoleEditors::surveyIsFiledFromTheRolesTab()
{
    ScriptedAlerts alerts;
    const int id = listingWithoutHolder("shikanren");
    QVERIFY(id);
    HouseBookDetailSeperateWidget roles;
    roles.resize(325, 650);
    roles.show();
    roles.setHouseData(house(id), true);
    QTRY_COMPARE(roles.records().size(), 7);
    roles.operate(roles.records().at(3), QStringLiteral("上传图片"));
    HouseBookPhotosAddWidget *page = nullptr;
    // The assignment sits inside the wait and is tried again each time, so the pointer is set as
    // soon as the page exists. The inner brackets mark it as meant.
    QTRY_VERIFY((page = roles.findChild<HouseBookPhotosAddWidget *>("surveyPhotoPage")));
    QTRY_VERIFY(!page->photoTiles().isEmpty());
    // The listing's video has type 7 and must not appear among the photos that can be stamped or
    // sent.
    for (const QVariantMap &entry : page->photoEntries())
        QVERIFY(entry.value("tag").toInt() != 7);
    auto *tip = page->findChild<QLabel *>("label_tip");
    // The label stays hidden until the standard has been loaded, so its text is only compared
    // after it shows.
    QTRY_VERIFY(!tip->isHidden());
    QCOMPARE(tip->text(), QStringLiteral("实勘标准：户型图:至少1张；客厅图:至少1张"));
    // The file's name is Chinese, and it becomes the photo's title, which is looked for in the
    // stored set at the end.
    page->addPhotoFiles({picture("新厨房.png")});
    QTRY_COMPARE(page->pendingCompressions(), 0);
    // Taken after the new photo was added and before submitting, as the page and its entries are
    // gone once the record is filed.
    const int count = page->photoEntries().size();
    m_server->clearLog();
    page->findChild<QPushButton *>("pushButton_submit")->click();
    QTRY_COMPARE(roles.records().value(3).state, 1);
    QCOMPARE(roles.records().at(3).phone, m_company->demoAccount().phone);
    // Only the picked file is uploaded; the photos the listing already had go back by their
    // addresses.
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/upphoto")).size(), 1);
    QTRY_VERIFY(!roles.findChild<HouseBookPhotosAddWidget *>("surveyPhotoPage"));
    HouseBookPhotos_Model stored(sessionCall(api::fd_photonavigation, FormBody().add("itemid", id)).data);
    int photos = 0;
    QStringList titles;
    for (const auto &group : stored.categories()) {
        // The stored set still contains the video, which the page's count left out, so it is
        // skipped to compare like with like.
        if (group.type == 7)
            continue;
        photos += group.content.size();
        for (const auto &entry : group.content)
            titles << entry.title;
    }
    QCOMPARE(photos, count);
    QVERIFY(titles.contains(QStringLiteral("新厨房")));
    QVERIFY(alerts.shown.isEmpty());
}

void TestRoleEditors::surveyFirstTipUntilNoMoreReminders()
{
    ScriptedAlerts alerts;
    // An empty value undoes what init stored, so the tip is shown again.
    writeConfig(QStringLiteral("first_notice_add_photos_way"), QString());
    {
        // Each page lives in its own block and is destroyed before the next one is made, as when
        // the page is closed and opened again.
        HouseBookPhotosAddWidget page(RecordId::of("1"));
        page.setPhotoList({});
        AlertWidget *box = alerts.waitForBox(0);
        QCOMPARE(warningText(box), QStringLiteral("选中标签后单击下方图片，给图片添加标签，添加完成后点击提交完成添加。"));
        // Closing the box without its sure button stores nothing, and so the second page shows the
        // tip once more.
        box->closeWidget();   // "我知道了"
    }
    {
        HouseBookPhotosAddWidget page(RecordId::of("1"));
        page.setPhotoList({});
        // Boxes are counted over the whole test, so the second page's tip has index 1.
        AlertWidget *box = alerts.waitForBox(1);
        QVERIFY(box);
        emit box->sureClick();   // "不再提醒"
        box->closeWidget();
    }
    QCOMPARE(readConfig(QStringLiteral("first_notice_add_photos_way")), QStringLiteral("no"));
    HouseBookPhotosAddWidget page(RecordId::of("1"));
    page.setPhotoList({});
    QVERIFY(testwaits::settle(m_server.get()));
    // Still two boxes after the third page: the stored "no" kept the tip away. The wait before it
    // gives a third box the time to appear.
    QCOMPARE(alerts.shown.size(), 2);
}

void TestRoleEditors::surveyWithOnlyTheVideoHasNothingToSend()
{
    ScriptedAlerts alerts;
    HouseBookPhotos_Model::Category video;
    video.type = 7;
    video.content << HouseBookPhotos_Model::Entry{RecordId::of("1"), QStringLiteral("房源视频"), QStringLiteral("http://127.0.0.1/v.png"),
                                                  QStringLiteral("http://127.0.0.1/v.mp4")};
    HouseBookPhotosAddWidget page(RecordId::of("1"));
    page.show();
    page.setPhotoList({video});
    QTest::qWait(80);   // past the page's own 30 ms pause before it lays out the photos
    // The video gets no tile, so a page that was given only a video looks empty and must be
    // treated as empty on submitting.
    QVERIFY(page.photoTiles().isEmpty());
    m_server->clearLog();
    page.findChild<QPushButton *>("pushButton_submit")->click();
    QCOMPARE(warningText(alerts.waitForBox(0)), QStringLiteral("请至少选择一张图片"));
    QCOMPARE(m_server->requestCount(), 0);
}

// The member functions below may follow this point: main and the generated code need only the
// class declaration, which is complete by now.
QTEST_MAIN(TestRoleEditors)
#include "tst_roleeditors.moc"

void TestRoleEditors::serverRefusesAnotherHoldersRecord_data()
{
    // The bodies are written as they travel, already percent-encoded. The entrust's
    // picturecontent, for instance, reads {"contract":""} when decoded.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("body");
    // {photo} is a picture address of this server.
    QTest::newRow("entrust") << 2 << "contractid=1&picturecontent=%7B%22contract%22%3A%22%22%7D";
    QTest::newRow("survey") << 3 << "content=%5B%7B%22photo%22%3A%5B%7B%22title%22%3A%22t%22%2C%22url%22%3A%22{photo}%22%7D%5D%2C%22type%22%3A1%7D%5D";
    QTest::newRow("key") << 4 << "keycode=A-01&remark=";
    QTest::newRow("exclusive") << 5 << "contractid=1&endtime=2027-1-1&picturecontent=%7B%22contract%22%3A%22%22%7D";
    QTest::newRow("deal") << 6 << "contractid=1&picturecontent=%7B%7D";
}

// The server keeps the holder rule of the roles tab: an agent who does not
// hold a role cannot file its record over the holder's by sending it.
void TestRoleEditors::serverRefusesAnotherHoldersRecord()
{
    QFETCH(int, type);
    QFETCH(QString, body);
    const char *const columns[] = {"lururen", "weihuren", "weituoren", "shikanren", "yaoshiren", "dujiaren", "chengjiaoren"};
    // Indexed by role type like the columns above. The first two are only placeholders, since no
    // row uses type 0 or 1.
    const QString paths[] = {QString(), QString(), api::fd_hbweituo, api::fd_hbpictureadd, api::fd_hbaddkey,
                             api::fd_hbdujia, api::fd_hbchengjiao};
    const QString path = paths[type];
    QString agent;
    // Read while the manager from init is still signed in. The first member with this job title
    // becomes the agent.
    for (const QJsonValue &member : sessionCall(api::workcenter_stafflist).data.toArray()) {
        if (agent.isEmpty() && member.toObject().value("jobname").toString() == QStringLiteral("置业顾问"))
            agent = member.toObject().value("phone").toString();
    }
    QVERIFY(!agent.isEmpty());
    int id = 0;
    QString held;
    for (int candidate : m_company->listingIds()) {
        const QVariantMap row = m_company->listing(candidate);
        const QString holder = QJsonDocument::fromJson(row.value(columns[type]).toString().toUtf8())
                                   .object().value("phone").toString();
        if (row.value("sf").toInt() == 0 && row.value("stype").toInt() == 0 && row.value("types").toInt() == 0
            && !holder.isEmpty() && holder != agent) {
            id = candidate;
            // The column's raw text is kept, so that the last check notices any change to the
            // record and not just another holder.
            held = row.value(columns[type]).toString();
            break;
        }
    }
    QVERIFY(id);
    // The new sign-in comes after the listing has been chosen and applies to the request below,
    // which is sent in the agent's name and past all checks of the user interface.
    QVERIFY(signInDemo(agent, false));
    // The address is encoded because it is put into a body that is encoded already. Only the
    // survey row has the mark; in the others nothing is replaced.
    body.replace("{photo}", QString::fromLatin1(QUrl::toPercentEncoding(m_server->rootUrl() + "rolefiles/p.png")));
    // arg() is applied to the short prefix alone. The body is full of sequences such as %7B and
    // %22, which arg() would take for its own place marks.
    const SessionOutcome outcome = sessionCall(path, QStringLiteral("itemid=%1&").arg(id).toUtf8() + body.toUtf8());
    QVERIFY(!outcome.success);
    QCOMPARE(outcome.message, QStringLiteral("您不是该角色的操作人"));
    // A refusal by itself is not enough: the holder's record must also be untouched.
    QCOMPARE(m_company->listing(id).value(columns[type]).toString(), held);
}

void TestRoleEditors::askedPicturesArePressedByKeys_data()
{
    QTest::addColumn<bool>("exclusive");
    QTest::newRow("录入独家代理信息: 房产证, 身份证") << true;
    QTest::newRow("录入成交信息: the contract picture") << false;
}

// The pictures a record asks for are stops of Tab, chosen by Space or
// Return as by a click; the editor still opens in its first text field, not
// on its photo strip nor on a picture.
void TestRoleEditors::askedPicturesArePressedByKeys()
{
    QFETCH(bool, exclusive);
    ScriptedAlerts alerts;
    QWidget host;
    host.resize(900, 800);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // Both sides are cast to QWidget because the conditional operator finds no common type for
    // pointers to two sibling classes.
    QWidget *editor = exclusive ? static_cast<QWidget *>(new HouseSeperate_EditVIPMessageWidget)
                                : static_cast<QWidget *>(new HouseSeperate_EditCompelateWidget);
    auto *frame = new CommonAddWidget(&host);
    frame->resize(600, 700);
    frame->showWidget(exclusive ? QStringLiteral("录入独家代理信息") : QStringLiteral("录入成交信息"));
    // The editor is put into the pop-up before it is shown, since the first focus is given out at
    // that moment and the test checks where it goes.
    frame->insertContent(0, editor);
    frame->show();
    QTRY_VERIFY(frame->isActiveWindow());
    QTRY_VERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget(), editor->findChild<QTextEdit *>(QStringLiteral("textEdit_remark")));

    const QStringList names = exclusive ? QStringList{"label_photo_houseCer", "label_photo_hostCer"} : QStringList{"label_contarct"};
    QList<QWidget *> chain;
    // The focus chain is a ring, so the walk ends when it is back at the frame. The limit of 200
    // stops it if the chain does not lead back there.
    for (QWidget *at = frame->nextInFocusChain(); at && at != frame && chain.size() < 200; at = at->nextInFocusChain()) {
        if ((at->focusPolicy() & Qt::TabFocus) && at->isVisibleTo(frame) && at->isEnabled())
            chain << at;
    }
    // Arranged before the first key, because each press opens a file chooser that somebody has to
    // answer.
    answerFileChoosers(editor, picture("asked.png"));
    for (const QString &name : names) {
        auto *label = editor->findChild<ImageShowLabel *>(name);
        QVERIFY2(label && chain.contains(label), qPrintable(name + QStringLiteral(" is no stop of Tab")));
        QSignalSpy pressed(label, &ImageShowLabel::clickLabel);
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
            // Set again for each key, as the chooser of the round before has taken the focus away.
            label->setFocus(Qt::TabFocusReason);
            QTest::keyClick(label, key);
            // The picture chosen is made ready under a cover that holds the keys.
            QTRY_COMPARE(static_cast<HouseSeperateRecordEditor *>(editor)->pendingCompressions(), 0);
            // The chooser has closed: a window manager gives the activation
            // back to the editor, which the offscreen platform leaves to
            // whoever asks first on a busy machine.
            QTRY_VERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == frame);
            if (!frame->isActiveWindow())
                frame->activateWindow();
            QTRY_VERIFY(frame->isActiveWindow());
        }
        // Space and Return each count once; a key handled twice would give more than 2.
        QCOMPARE(pressed.size(), 2);
    }
}

void TestRoleEditors::dealRecordNamesItsContractByItsNumber_data()
{
    QTest::addColumn<bool>("filed");
    QTest::newRow("filed from the editor") << true;
    QTest::newRow("one the demo came with") << false;
}

// A deal record names a contract of the company's sale contract list, by the
// number that list gives it: the one filed with it, or for a record the demo
// came with, one of the company's.
void TestRoleEditors::dealRecordNamesItsContractByItsNumber()
{
    QFETCH(bool, filed);
    // Maps a contract's id to its number as the company's own list gives it, to compare the record
    // with.
    QHash<int, QString> numbers;
    QJsonArray contracts;
    // Pages hold 100 rows, and another one is asked for only while all so far were full: with 230
    // contracts the totals are 100, 200 and 230, and page 4 is not asked for because 230 is not
    // 300.
    for (int page = 1; page == 1 || contracts.size() == (page - 1) * 100; ++page) {
        const QJsonArray rows = sessionCall(api::app_scontractposts, FormBody().add("pageindex", page).add("pagesize", 100))
                                    .data.toObject().value("data").toArray();
        for (const QJsonValue &row : rows) {
            contracts.append(row);
            numbers.insert(row.toObject().value("id").toInt(), row.toObject().value("contractno").toString());
        }
        // Needed when the total is an exact multiple of 100: with 200 contracts page 3 is still
        // asked for and comes back empty.
        if (rows.isEmpty())
            break;
    }
    QVERIFY(!numbers.isEmpty());
    int id = 0;
    if (filed) {
        id = listingWithoutHolder("chengjiaoren");
        QVERIFY(id);
        // The first contract of the list serves, and the record is sent directly with no pictures,
        // as the contract alone is what matters here.
        const int contractId = contracts.first().toObject().value("id").toInt();
        const SessionOutcome sent = sessionCall(api::fd_hbchengjiao, FormBody()
                                                                         .add("contractid", contractId)
                                                                         .add("itemid", id)
                                                                         .add("picturecontent", "{}")
                                                                         .add("remark", ""));
        QVERIFY2(sent.success, qPrintable(sent.message));
    } else {
        for (int candidate : m_company->listingIds()) {
            const QJsonObject role =
                QJsonDocument::fromJson(m_company->listing(candidate).value("chengjiaoren").toString().toUtf8()).object();
            // Records filed through the server carry a picturecontent key, and those the demo came
            // with do not, so its absence tells them apart. The phone shows that the role is held
            // at all.
            if (!role.value("phone").toString().isEmpty() && !role.contains("picturecontent")) {
                id = candidate;
                break;
            }
        }
        QVERIFY(id);
    }
    // The last digit 6 is the deal's role type.
    const SessionOutcome detail = sessionCall(api::fd_hbfendandetail, FormBody().add("id", id * 10 + 6));
    QVERIFY2(detail.success, qPrintable(detail.message));
    // The id comes as text. If it were absent or not a number, this would give 0, and the failed
    // lookup below prints the text that was received.
    const int contractId = detail.data.toObject().value("contractid").toString().toInt();
    QVERIFY2(numbers.contains(contractId), qPrintable(detail.data.toObject().value("contractid").toString()));
    QCOMPARE(detail.data.toObject().value("contractNo").toString(), numbers.value(contractId));
}
