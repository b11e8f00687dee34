// Certificate photos of a contract against the demo stand-in: the batch
// upload (20 at most, titles from file names, owners filed, no compressed
// copy left behind), the photo dialog (a title-only change keeps the
// address, a failed upload keeps the old one), the list's delete that asks
// first, and the review dialog's verdicts on the opener's path.

#include "DetailDemoFixture.h"
#include "DemoStandin.h"
#include "TestIds.h"
#include "../ScriptedAlerts.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "platform/AppPaths.h"
#include "widgets/controls/LiteralText.h"
#include "widgets/certificates/AddElectronicCertificatePhotosWidget.h"
#include "widgets/certificates/AddMoreEleContractCertificationPhotosWidget.h"
#include "widgets/certificates/EleContractCertificateItemView.h"
#include "widgets/certificates/EleContractCertificatePhotosWidget.h"
#include "widgets/listing/EleContractReviewWidget.h"
#include "widgets/media/NewHouseAlbumBasePhotoView.h"
#include "widgets/media/PhotoCompressionPool.h"
#include "widgets/media/PrivatePictureFolder.h"

#include <QStyle>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QThread>
#include <QSet>
#include <QtTest>

namespace {

// The demo's contract whose photos the tests file, as its database numbers it.
constexpr qint64 kContract = 9200;

// Joins the text of every label in the box with "|", so callers look for a phrase with contains()
// rather than compare the whole. A null box gives an empty string: the caller's check then fails
// as an ordinary test failure instead of following a null pointer.
QString boxText(AlertWidget *box)
{
    QStringList texts;
    if (box) {
        for (QLabel *label : box->findChildren<QLabel *>())
            texts << label->text();
    }
    return texts.join(QLatin1Char('|'));
}

// A picture far above the batch limit, so that it is compressed to a copy.
void writeLargePicture(const QString &path, int seed)
{
    // Random pixels are the point here: a PNG cannot shrink noise, so 1600 x 1200 pixels with
    // three random bytes each stay at roughly 5.7 MB. A plain fill of the same size would pack
    // down to almost nothing and might never need compressing. The seed gives the same picture on
    // every run, and different seeds give different files.
    QImage image(1600, 1200, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        // RGB32 keeps one 32-bit value per pixel and expects its top byte to be 0xff, so the
        // random value is or-ed with 0xff000000 and just the three colour bytes vary.
        for (int x = 0; x < image.width(); ++x)
            line[x] = random.generate() | 0xff000000u;
    }
    QVERIFY(image.save(path, "PNG"));
}

void writeSmallPicture(const QString &path)
{
    // One flat colour on 40 x 30 pixels encodes to a very small file, which is uploaded as it is.
    // The batch test relies on this: of its 25 files, the two large ones alone leave a compressed
    // copy.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(200, 220, 240));
    QVERIFY(image.save(path, "PNG"));
}

// Lists the names of files lying directly in the temporary cache folder. Subfolders are not
// entered, so pictures in the session's private folder, which lies below this one, are not counted
// as compressed copies.
QStringList compressedCopies()
{
    return QDir(AppPaths::cacheTemporaryDir()).entryList(QDir::Files);
}

} // namespace

// Drives the certificate photo widgets against a demo server started afresh for each test and each
// data row. The tests act through the widgets, then judge the result twice where they can: by the
// requests the server logged and by the list photoTypes() reads back from it. A slot ending in
// _data supplies the rows for the slot of the same name. QObject has to remain the first base,
// because moc requires it.
class TestCertificatePhotos : public QObject, public DetailDemoFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void batchOfTwentyFiveFilesTwenty();
    void failedBatchStaysForAnotherTryWithoutCopies();
    void titleOnlyChangeKeepsTheAddress();
    void typeNamesShowAsSent();
    void failedUploadKeepsTheOldAddress();
    void pageUploadsModifiesAndDeletesAfterAsking();
    void photoPastAnIntIsDeletedAndChangedAsItself_data();
    void photoPastAnIntIsDeletedAndChangedAsItself();
    void photoOfNoRecordRefusesTheList();
    void typePastAnIntFilesUnderItself_data();
    void typePastAnIntFilesUnderItself();
    void reviewSendsTheVerdictToTheOpenersPath();
    void closingWhileCompressingLeavesNothing();
    void tileReportsEveryEdit();
    void identityPicturesStayOutOfThePictureCache();
    void saleAndRentContractsKeepTheirOwnPhotos_data();
    void saleAndRentContractsKeepTheirOwnPhotos();
    void newContractsStartWithoutPhotos();
    void listOfNothingShowsNoTypes_data();
    void listOfNothingShowsNoTypes();
    void standinRefusesWhatThePagesNeverSend_data();
    void standinRefusesWhatThePagesNeverSend();
    void photosStandInFourEqualColumns_data();
    void photosStandInFourEqualColumns();
    void pageFrameKeepsItsPlaces_data();
    void pageFrameKeepsItsPlaces();

private:
    // Asks the server directly for a contract's photo categories, past the widgets, so that a test
    // can compare what was stored with what a page shows. The tests use addtype 1 for sale
    // contracts, 2 for rent contracts and 0 for the demo contract.
    QJsonArray photoTypes(int addtype, RecordId contract);
    // kContract as the wire names it.
    RecordId contract() const { return idOf(m_company->wireId(kContract)); }
    // Created anew for each test, so the box numbers given to waitForBox() start from 0 every time
    // and count on within that test. A test that expects a second box has to ask for number 1.
    std::unique_ptr<ScriptedAlerts> alerts;
    // This folder lives as long as the test object, not just one test. Pictures from earlier tests
    // are still there, so a test writes the files it needs itself and does not assume an empty
    // folder.
    QTemporaryDir files;
};

void TestCertificatePhotos::init()
{
    // The order matters: signing in needs both the running server and the company whose demo
    // account it uses. A failed check in init() makes QtTest skip the test body, so no test runs
    // without a session.
    QVERIFY(startDemo(5, 20));
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    alerts = std::make_unique<ScriptedAlerts>();
}

void TestCertificatePhotos::cleanup()
{
    // Taken down in the reverse order of init(): the alert script goes first, while the demo is
    // still running.
    alerts.reset();
    stopDemo();
}

QJsonArray TestCertificatePhotos::photoTypes(int addtype, RecordId contract)
{
    const SessionOutcome list = sessionCall(
        api::itcontract_contractpictureposts,
        FormBody().add(QStringLiteral("contractid"), contract).add(QStringLiteral("addtype"), addtype));
    // toArray() turns a reply that holds no array into an empty one. Callers that index into the
    // result therefore check its size or the id they take from it where an empty list would
    // mislead them.
    return list.data.toArray();
}

void TestCertificatePhotos::batchOfTwentyFiveFilesTwenty()
{
    const QJsonArray before = photoTypes(0, contract());
    // The second category is used below, so at least two must exist. Its count is remembered
    // first, since the demo already holds photos and the final check is on the difference.
    QVERIFY(before.size() >= 2);
    const RecordId type = RecordId::of(before.at(1).toObject().value("id"));
    const int count = before.at(1).toObject().value("count").toInt();

    QStringList chosen;
    // The batch adds up to 25 files, five more than may be sent: these 2 large pictures, 2 with
    // telling names, and 21 small ones.
    for (int i = 0; i < 2; ++i) {
        chosen << files.filePath(QStringLiteral("large_%1.png").arg(i));
        writeLargePicture(chosen.last(), i);
    }
    // These two names test how a title is made from a file name. Only the last suffix is dropped,
    // so "a.b.png" must become "a.b" and not "a", and underscores stay.
    chosen << files.filePath(QStringLiteral("contract_scan_2019.png")) << files.filePath(QStringLiteral("a.b.png"));
    for (int i = 0; i < 21; ++i)
        chosen << files.filePath(QStringLiteral("small%1.png").arg(i));
    // Starts at 2 because entries 0 and 1 were already written as large pictures; writing over
    // them would leave nothing to compress.
    for (int i = 2; i < chosen.size(); ++i)
        writeSmallPicture(chosen.at(i));

    auto *page = new AddMoreEleContractCertificationPhotosWidget(0, contract(), type);
    page->show();
    page->addPhotoFiles(chosen);
    // Records turn up as the files are processed, so their number is waited for, with 30 seconds
    // allowed for the two compressions. All 25 are accepted at this stage: the limit of 20 is
    // shown in the label and enforced on submitting.
    QTRY_COMPARE_WITH_TIMEOUT(page->photoRecords().size(), 25, 30000);
    QCOMPARE(page->pendingCompressions(), 0);
    QCOMPARE(page->photoTiles().size(), 25);
    QCOMPARE(compressedCopies().size(), 2);
    QCOMPARE(page->countLabel()->text(), QStringLiteral("证件图片：25/20张"));

    page->submitData();
    QVERIFY(boxText(alerts->waitForBox(0)).contains(QStringLiteral("单次上传最多20张，请分批次上传！")));
    // Five small ones go; a removed tile's record goes with it.
    int removed = 0;
    // Runs from the end, so removing entry i does not shift the entries still to be visited. Tiles
    // and records share their index, which is why the title is read from the record and the tile
    // at the same place is deleted. The title check spares the large and the specially named files
    // wherever they stand.
    for (int i = page->photoTiles().size() - 1; i >= 0 && removed < 5; --i) {
        if (page->photoRecords().at(i).value("title").toString().startsWith(QLatin1String("small"))) {
            page->deletePhotoAgainLayout(page->photoTiles().at(i));
            ++removed;
        }
    }
    QCOMPARE(page->photoRecords().size(), 20);
    QCOMPARE(page->countLabel()->text(), QStringLiteral("证件图片：20/20张"));
    QStringList titles;
    for (const QVariantMap &record : page->photoRecords())
        titles << record.value("title").toString();
    // A file's name is its title whole, as long as one typed may be.
    QVERIFY(titles.contains(QStringLiteral("contract_scan_2019")));
    QVERIFY(titles.contains(QStringLiteral("a.b")));
    // Owners and titles are edited on the tiles and filed.
    page->photoTiles().at(0)->customerButton()->click();
    // The title is made of characters that a form body or a JSON text could mangle: "&" and "="
    // separate fields, "%" begins an escape, and the rest is not ASCII. It must arrive whole in
    // the request and again in the list read back at the end.
    page->photoTiles().at(1)->titleEdit()->setText(QStringLiteral("A&B 证=%#"));

    // The spy has to exist before submitData(), or a signal emitted early would be missed and the
    // wait would run out.
    QSignalSpy filed(page, &AddMoreEleContractCertificationPhotosWidget::addSuccess);
    page->submitData();
    QTRY_COMPARE_WITH_TIMEOUT(filed.count(), 1, 20000);
    // The log was not cleared after the refused attempt, so exactly 20 uploads also proves that
    // submitting 25 photos sent none of them. Each photo is uploaded by itself, then one filing
    // request names them all.
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/upphoto")).size(), 20);
    const standin::Request sent = m_server->requestsTo(QStringLiteral("itcontract/contractpictureadds")).first();
    QCOMPARE(sent.field(QStringLiteral("type")), type.toString());
    QCOMPARE(sent.field(QStringLiteral("addtype")), QStringLiteral("0"));
    // The photos travel as a JSON array inside a single form field. Its entries follow the order
    // of the tiles: entry 0 carries usertype 1 from the customer button clicked on tile 0, and
    // entry 1 the title typed on tile 1.
    const QJsonArray content = QJsonDocument::fromJson(sent.field(QStringLiteral("content")).toUtf8()).array();
    QCOMPARE(content.size(), 20);
    QCOMPARE(content.at(0).toObject().value("usertype").toInt(), 1);
    QCOMPARE(content.at(1).toObject().value("title").toString(), QStringLiteral("A&B 证=%#"));
    QVERIFY(content.at(2).toObject().value("url").toString().startsWith(QLatin1String("http")));
    // No compressed copy of an identity paper stays behind.
    QCOMPARE(compressedCopies(), QStringList());
    delete page;

    // The server's own count must have grown by the 20 filed photos. This catches a page that
    // reports success although the server kept fewer.
    const QJsonObject after = photoTypes(0, contract()).at(1).toObject();
    QCOMPARE(after.value("count").toInt(), count + 20);
    bool found = false;
    for (const QJsonValue &photo : after.value("item").toArray())
        found = found || photo.toObject().value("title").toString() == QStringLiteral("A&B 证=%#");
    QVERIFY(found);
}

void TestCertificatePhotos::failedBatchStaysForAnotherTryWithoutCopies()
{
    const QJsonObject type = photoTypes(0, contract()).at(0).toObject();
    const int count = type.value("count").toInt();
    QStringList chosen;
    for (int i = 0; i < 2; ++i) {
        chosen << files.filePath(QStringLiteral("身份证_%1.png").arg(i));
        writeLargePicture(chosen.last(), 40 + i);
    }
    chosen << files.filePath(QStringLiteral("房产证.png"));
    writeSmallPicture(chosen.last());
    auto *page = new AddMoreEleContractCertificationPhotosWidget(0, contract(), RecordId::of(type.value("id")));
    page->show();
    page->addPhotoFiles(chosen);
    QTRY_COMPARE_WITH_TIMEOUT(page->photoRecords().size(), 3, 30000);
    // Waited for on its own, since this test goes on to count the copies: a compression still
    // running could add one after the count.
    QTRY_COMPARE_WITH_TIMEOUT(page->pendingCompressions(), 0, 30000);
    QCOMPARE(compressedCopies().size(), 2);

    // A dead upload: the page says so and stays, nothing is filed, and no
    // compressed copy of an identity paper is left.
    m_server->script(QStringLiteral("app/upphoto"), standin::Reply::raw(500, QByteArray("down")));
    QSignalSpy filed(page, &AddMoreEleContractCertificationPhotosWidget::addSuccess);
    page->submitData();
    // The failed batch must clean up and yet stay usable: the copies are deleted, while the three
    // records remain, so the user can submit again without choosing the files anew.
    QVERIFY(boxText(alerts->waitForBox(0, 20000)).contains(QStringLiteral("图片上传失败")));
    QCOMPARE(filed.count(), 0);
    QVERIFY(m_server->requestsTo(QStringLiteral("itcontract/contractpictureadds")).isEmpty());
    QCOMPARE(compressedCopies(), QStringList());
    QCOMPARE(page->photoRecords().size(), 3);

    // The next try sends every photo and files all three.
    m_server->clearScripts();
    // With the log emptied, the counts below belong to the second try alone. Without this, the
    // uploads of the failed try would be counted too.
    m_server->clearLog();
    page->submitData();
    QTRY_COMPARE_WITH_TIMEOUT(filed.count(), 1, 20000);
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/upphoto")).size(), 3);
    // The large ones were compressed again, not sent in full.
    for (const standin::Request &upload : m_server->requestsTo(QStringLiteral("app/upphoto"))) {
        // The first try deleted the copies, so a retry could fall back on the originals. Those are
        // several megabytes of noise, so a limit of 460800 bytes per uploaded file tells a fresh
        // compression from an original. A failure prints the actual size.
        for (const standin::FormPart &part : upload.parts) {
            if (part.name == QStringLiteral("file"))
                QVERIFY2(part.data.size() <= 460800, qPrintable(QString::number(part.data.size())));
        }
    }
    const QJsonArray content = QJsonDocument::fromJson(m_server->requestsTo(QStringLiteral("itcontract/contractpictureadds"))
                                                           .first().field(QStringLiteral("content")).toUtf8()).array();
    QCOMPARE(content.size(), 3);
    QStringList titles;
    for (const QJsonValue &photo : content)
        titles << photo.toObject().value("title").toString();
    // Sorted so that the comparison does not depend on the order in which the photos were taken
    // up, with two compressed pictures and one uncompressed in the batch.
    titles.sort();
    QCOMPARE(titles, (QStringList{QStringLiteral("房产证"), QStringLiteral("身份证_0"), QStringLiteral("身份证_1")}));
    QCOMPARE(compressedCopies(), QStringList());
    delete page;
    // The growth is 3, not 6: the failed try must have left nothing on the server.
    QCOMPARE(photoTypes(0, contract()).at(0).toObject().value("count").toInt(), count + 3);
}

// A type's name is the server's: "&" shows as itself, "<b>" and "%1" as
// typed, never a shortcut or markup.
void TestCertificatePhotos::typeNamesShowAsSent()
{
    EleContractCertificatePhotosWidget page;
    // Handed to the page directly, without a request. The "%1" in the name catches a label built
    // by filling the name into a pattern before the count: the count 2 would then replace the
    // name's own "%1". The right result is the name untouched, followed by "(2)".
    page.dealDownloadPhotosData(QJsonArray{QJsonObject{{"id", 1}, {"title", "身份证&<b>%1"}, {"count", 2}},
                                           QJsonObject{{"id", 2}, {"title", "房产证"}, {"count", 0}}});
    QCOMPARE(page.typeButtons().size(), 2);
    // The button's text has the "&" doubled, which a button shows as one.
    QCOMPARE(page.typeButtons().at(0)->text(), literalAmpersands(QStringLiteral("身份证&<b>%1(2)")));
    QCOMPARE(shownText(page.typeButtons().at(0)->text()), QStringLiteral("身份证&<b>%1(2)"));
    QCOMPARE(page.typeButtons().at(1)->text(), QStringLiteral("房产证(0)"));
}

void TestCertificatePhotos::titleOnlyChangeKeepsTheAddress()
{
    const QJsonObject type = photoTypes(0, contract()).at(0).toObject();
    const QJsonObject listed = type.value("item").toArray().at(0).toObject();
    // An empty address would make the later comparisons of addresses prove nothing, so the sample
    // photo must have one.
    QVERIFY(!listed.value("url").toString().isEmpty());
    // The owner is set to the customer here, whatever the list says. The radio button, the
    // usertype of 1 in the request and the owner read back all have to follow from this value.
    EleContractCertificatePhotosWidget::PhotoData photo{RecordId::of(listed.value("id")), listed.value("title").toString(),
                                                        listed.value("url").toString(), QStringLiteral("客户")};
    AddElectronicCertificatePhotosWidget dialog;
    // The panel keeps the style's margins round its rows.
    QCOMPARE(dialog.findChild<QWidget *>(QStringLiteral("widget"))->layout()->contentsMargins().left(),
             dialog.style()->pixelMetric(QStyle::PM_LayoutLeftMargin));
    dialog.setContractData(0, RecordId::of(type.value("id")), contract());
    dialog.setPhotoData(photo);
    QVERIFY(dialog.customerButton()->isChecked());
    dialog.titleEdit()->setText(QStringLiteral("甲&乙"));
    QSignalSpy done(&dialog, &AddElectronicCertificatePhotosWidget::addSuccess);
    dialog.submitData();
    QTRY_COMPARE(done.count(), 1);
    // No picture was chosen, so nothing may be uploaded, and the change request has to carry the
    // old address itself. A request with an empty address would risk losing the stored picture.
    QVERIFY(m_server->requestsTo(QStringLiteral("app/upphoto")).isEmpty());
    const standin::Request sent = m_server->requestsTo(QStringLiteral("itcontract/contractpicturemodify")).first();
    QCOMPARE(sent.field(QStringLiteral("url")), photo.url);
    QCOMPARE(sent.field(QStringLiteral("title")), QStringLiteral("甲&乙"));
    QCOMPARE(sent.field(QStringLiteral("usertype")), QStringLiteral("1"));
    // Read from the same place in the list as before: the photo was changed where it stood. A
    // title changed by filing a second photo would leave this entry with its old title.
    const QJsonObject again = photoTypes(0, contract()).at(0).toObject().value("item").toArray().at(0).toObject();
    QCOMPARE(again.value("title").toString(), QStringLiteral("甲&乙"));
    QCOMPARE(again.value("url").toString(), photo.url);
    QCOMPARE(again.value("usertype").toString(), QStringLiteral("客户"));
}

void TestCertificatePhotos::failedUploadKeepsTheOldAddress()
{
    const QJsonObject type = photoTypes(0, contract()).at(0).toObject();
    const QJsonObject listed = type.value("item").toArray().at(0).toObject();
    EleContractCertificatePhotosWidget::PhotoData photo{RecordId::of(listed.value("id")), listed.value("title").toString(),
                                                        listed.value("url").toString(), QStringLiteral("房主")};
    const QString large = files.filePath(QStringLiteral("large_card.png"));
    writeLargePicture(large, 7);
    // This reply stays in force for later uploads as well, so the failure holds even if the dialog
    // sends the picture more than once.
    m_server->script(QStringLiteral("app/upphoto"), standin::Reply::raw(500, QByteArray("down")));
    auto *dialog = new AddElectronicCertificatePhotosWidget;
    dialog->setContractData(0, RecordId::of(type.value("id")), contract());
    dialog->setPhotoData(photo);
    // An empty title is refused before anything else.
    dialog->titleEdit()->clear();
    // This attempt must end at the title check. Its box is number 0, so the message about the
    // failed upload further down is box number 1.
    dialog->submitData();
    QVERIFY(boxText(alerts->waitForBox(0)).contains(QStringLiteral("请输入标题")));
    dialog->titleEdit()->setText(QStringLiteral("新照片"));
    dialog->usePhotoFile(large);
    // The compression runs in the background. Submitting is held back until it has finished, so
    // the test meets the failed upload and not a picture that is still being prepared.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isCompressing(), 20000);
    QCOMPARE(compressedCopies().size(), 1);
    QSignalSpy done(dialog, &AddElectronicCertificatePhotosWidget::addSuccess);
    dialog->submitData();
    QTRY_VERIFY(m_server->requestsTo(QStringLiteral("app/upphoto")).size() >= 1);
    QVERIFY(boxText(alerts->waitForBox(1)).contains(QStringLiteral("图片上传失败")));
    QCOMPARE(done.count(), 0);
    // After the failure the dialog still holds the address of the stored picture, sends no change
    // and leaves no copy. The photo on the server therefore keeps pointing at a picture that
    // exists.
    QCOMPARE(dialog->pictureAddress(), photo.url);
    QVERIFY(m_server->requestsTo(QStringLiteral("itcontract/contractpicturemodify")).isEmpty());
    QCOMPARE(compressedCopies(), QStringList());
    delete dialog;
}

void TestCertificatePhotos::pageUploadsModifiesAndDeletesAfterAsking()
{
    EleContractCertificatePhotosWidget page;
    page.show();
    auto *upload = page.findChild<QPushButton *>(QStringLiteral("pushButton_upPhoto"));
    // Before the list has arrived there is no category to upload into, so the button stays hidden.
    // It appears once setContractData() has brought the categories.
    QVERIFY(upload->isHidden());
    page.setContractData(0, contract());
    QTRY_VERIFY(!page.photoTiles().isEmpty());
    QVERIFY(!upload->isHidden());
    QCOMPARE(page.photoTiles().first()->operates(), (QStringList{QStringLiteral("删除"), QStringLiteral("修改")}));
    const int shown = page.photoTiles().size();
    // The page opens on the first category, so its first tile is the first item of the first
    // category. The id and title taken here tell whether the question and the request mean that
    // very photo.
    const QJsonObject listed = photoTypes(0, contract()).at(0).toObject().value("item").toArray().at(0).toObject();
    m_server->clearLog();
    // Emits the tile's own signal in place of a choice from its menu. The page cannot tell the
    // difference, and no menu has to be opened.
    emit page.photoTiles().first()->operatesClick(QStringLiteral("删除"));
    AlertWidget *question = alerts->waitForBox(0);
    QTRY_VERIFY(boxText(question).contains(listed.value("title").toString()));
    // Lets outstanding work finish before checking that no request was sent. Checked at once, the
    // test would also pass if the request were merely a little late.
    QVERIFY(testwaits::settle(m_server.get()));
    QVERIFY(m_server->requestsTo(QStringLiteral("itcontract/ContractpictureDelete")).isEmpty());
    emit question->sureClick();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("itcontract/ContractpictureDelete")).size(), 1);
    // Compared as record ids, so the form in which the list and the request write the id makes no
    // difference.
    QCOMPARE(RecordId::of(m_server->requestsTo(QStringLiteral("itcontract/ContractpictureDelete")).first().field(QStringLiteral("id"))),
             RecordId::of(listed.value("id")));
    QTRY_COMPARE(page.photoTiles().size(), shown - 1);

    // "上传" opens the batch for the chosen type; "修改" the photo dialog.
    upload->click();
    QTRY_VERIFY(page.findChild<AddMoreEleContractCertificationPhotosWidget *>());
    emit page.photoTiles().first()->operatesClick(QStringLiteral("修改"));
    QTRY_VERIFY(page.findChild<AddElectronicCertificatePhotosWidget *>());
}

void TestCertificatePhotos::photoPastAnIntIsDeletedAndChangedAsItself_data()
{
    // 3000000000 is above 2147483647, the largest value of a 32-bit int, yet a JSON number holds
    // it exactly. The server may send an id as a number or as text, and both rows must lead to the
    // same request.
    QTest::addColumn<QJsonValue>("id");
    QTest::newRow("number") << QJsonValue(3000000000.0);
    QTest::newRow("text") << QJsonValue("3000000000");
}

// A photo whose id passes an int: deleting it and changing its title act on
// that photo, never on photo 0 nor on a new one.
void TestCertificatePhotos::photoPastAnIntIsDeletedAndChangedAsItself()
{
    QFETCH(QJsonValue, id);
    const QJsonObject photo{{"id", id}, {"title", QStringLiteral("正面")}, {"url", ""}, {"usertype", QStringLiteral("客户")}};
    // The demo has no photo with this id, so the list, the deletion and the change are all
    // answered by script. The test is about the id in the requests, not about what the server
    // stores. The listed address is empty, so there is no picture to fetch.
    m_server->script(QStringLiteral("itcontract/contractpictureposts"),
                     standin::Reply::envelope(200, QJsonArray{QJsonObject{
                                                       {"id", 4}, {"title", QStringLiteral("身份证")}, {"count", 1},
                                                       {"item", QJsonArray{photo}}}}));
    m_server->script(QStringLiteral("itcontract/ContractpictureDelete"), standin::Reply::envelope(200));
    m_server->script(QStringLiteral("itcontract/contractpicturemodify"), standin::Reply::envelope(200));
    EleContractCertificatePhotosWidget page;
    page.show();
    page.setContractData(0, contract());
    QTRY_COMPARE(page.photoTiles().size(), 1);
    emit page.photoTiles().first()->operatesClick(QStringLiteral("删除"));
    AlertWidget *question = alerts->waitForBox(0);
    QVERIFY2(question, "deleting the photo was never asked");
    emit question->sureClick();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("itcontract/ContractpictureDelete")).size(), 1);
    // The id is compared as text, digit for digit. An id forced through an int would arrive as
    // another number, and one sent through a floating-point format could arrive as "3e+09".
    QCOMPARE(m_server->requestsTo(QStringLiteral("itcontract/ContractpictureDelete")).first().field(QStringLiteral("id")),
             QStringLiteral("3000000000"));

    emit page.photoTiles().first()->operatesClick(QStringLiteral("修改"));
    QTRY_VERIFY(page.findChild<AddElectronicCertificatePhotosWidget *>());
    auto *dialog = page.findChild<AddElectronicCertificatePhotosWidget *>();
    // Changed with its picture left as it was: the title alone goes out.
    dialog->setPhotoData({RecordId::of(id), QStringLiteral("正面"), serverRootUrl + QStringLiteral("detailfiles/room.png?n=1"),
                          QStringLiteral("客户")});
    dialog->titleEdit()->setText(QStringLiteral("反面"));
    QSignalSpy done(dialog, &AddElectronicCertificatePhotosWidget::addSuccess);
    dialog->submitData();
    QTRY_COMPARE(done.count(), 1);
    // A dialog that lost the id would take the photo for a new one and file it again, so the
    // absence of such a request is checked along with the id of the change.
    QVERIFY(m_server->requestsTo(QStringLiteral("itcontract/contractpictureadds")).isEmpty());
    QCOMPARE(m_server->requestsTo(QStringLiteral("itcontract/contractpicturemodify")).first().field(QStringLiteral("id")),
             QStringLiteral("3000000000"));
}

// A photo of no id could only be deleted or changed as photo 0: the list is
// refused and what was shown stays.
void TestCertificatePhotos::photoOfNoRecordRefusesTheList()
{
    // Builds a list of one valid category holding one photo with the given id, so that the photo's
    // id is the sole reason to accept or refuse it.
    const auto list = [](const QJsonValue &id) {
        return QJsonArray{QJsonObject{{"id", 4}, {"title", QStringLiteral("身份证")}, {"count", 1},
                                      {"item", QJsonArray{QJsonObject{{"id", id}, {"title", "a"}, {"url", ""}}}}}};
    };
    EleContractCertificatePhotosWidget page;
    // Starts from a list that is accepted, so there is something on show that a refused list could
    // wrongly clear.
    page.dealDownloadPhotosData(list(41));
    QCOMPARE(page.photoTiles().size(), 1);
    // Counts the message boxes seen so far. Each refused list must bring exactly the next one; a
    // list that was silently accepted would let the wait end without a box.
    int told = 0;
    // The forms an unusable id can take: zero, negative, a fraction, text that is no number, and
    // null. None of them may be rounded or read as 0 and so accepted.
    for (const QJsonValue &none : {QJsonValue(0), QJsonValue(-5), QJsonValue(12.5), QJsonValue("abc"), QJsonValue()}) {
        page.dealDownloadPhotosData(list(none));
        QVERIFY(boxText(alerts->waitForBox(told++)).contains(QStringLiteral("图片材料获取失败")));
        QCOMPARE(page.photoTiles().size(), 1);
    }
    // A type of no id would file what is uploaded under it as type 0.
    for (const QJsonValue &none : {QJsonValue(0), QJsonValue(-5), QJsonValue(12.5), QJsonValue("abc"), QJsonValue()}) {
        page.dealDownloadPhotosData(QJsonArray{QJsonObject{{"id", none}, {"title", QStringLiteral("房产证")}, {"count", 0}}});
        QVERIFY(boxText(alerts->waitForBox(told++)).contains(QStringLiteral("图片材料获取失败")));
        QCOMPARE(page.typeButtons().size(), 1);
        QCOMPARE(page.photoTiles().size(), 1);
    }
}

void TestCertificatePhotos::typePastAnIntFilesUnderItself_data()
{
    QTest::addColumn<QJsonValue>("id");
    QTest::newRow("number") << QJsonValue(3000000000.0);
    QTest::newRow("text") << QJsonValue("3000000000");
}

// A certificate type is a record the company adds in the settings: one whose
// id passes an int is chosen as itself, and the photos uploaded from its tab
// are filed under it, never under type 0 nor under the type beside it.
void TestCertificatePhotos::typePastAnIntFilesUnderItself()
{
    QFETCH(QJsonValue, id);
    const QJsonObject photo{{"id", 41}, {"title", QStringLiteral("正面")}, {"url", ""}, {"usertype", QStringLiteral("客户")}};
    // The category with the large id stands beside an ordinary one with id 4. A page that mixed up
    // its tabs would file under 4, one that lost the id under 0, and either shows in the request's
    // type.
    m_server->script(QStringLiteral("itcontract/contractpictureposts"),
                     standin::Reply::envelope(200, QJsonArray{QJsonObject{{"id", 4}, {"title", QStringLiteral("身份证")}, {"count", 0}},
                                                              QJsonObject{{"id", id}, {"title", QStringLiteral("房产证")}, {"count", 1},
                                                                          {"item", QJsonArray{photo}}}}));
    m_server->script(QStringLiteral("itcontract/contractpictureadds"), standin::Reply::envelope(200));
    EleContractCertificatePhotosWidget page;
    page.show();
    page.setContractData(0, contract());
    QTRY_COMPARE(page.typeButtons().size(), 2);
    page.typeButtons().at(1)->click();
    // The first category has no photos and the second has one, so the appearance of a single tile
    // shows that the click really switched categories.
    QTRY_COMPARE(page.photoTiles().size(), 1);
    page.findChild<QPushButton *>(QStringLiteral("pushButton_upPhoto"))->click();
    QTRY_VERIFY(page.findChild<AddMoreEleContractCertificationPhotosWidget *>());
    auto *batch = page.findChild<AddMoreEleContractCertificationPhotosWidget *>();
    const QString picture = files.filePath(QStringLiteral("deed.png"));
    writeSmallPicture(picture);
    batch->addPhotoFiles({picture});
    QTRY_COMPARE(batch->photoRecords().size(), 1);
    QSignalSpy filed(batch, &AddMoreEleContractCertificationPhotosWidget::addSuccess);
    batch->submitData();
    QTRY_COMPARE(filed.count(), 1);
    const QList<standin::Request> sent = m_server->requestsTo(QStringLiteral("itcontract/contractpictureadds"));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().field(QStringLiteral("type")), QStringLiteral("3000000000"));
}

void TestCertificatePhotos::reviewSendsTheVerdictToTheOpenersPath()
{
    // The dialog has no path of its own here: the verdict has to go to the address given to
    // setContractId(), so any path the server is scripted to answer will do.
    m_server->script(QStringLiteral("fd/shenpi"), standin::Reply::envelope(200));
    EleContractReviewWidget review;
    review.show();
    auto *reason = review.findChild<QWidget *>(QStringLiteral("widget_reason"));
    QVERIFY(reason->isHidden());
    review.setContractId(serverRootUrl + QStringLiteral("fd/shenpi"), RecordId::of("31"));
    review.findChild<QRadioButton *>(QStringLiteral("radioButton_review_close"))->click();
    QVERIFY(!reason->isHidden());
    // The reason is typed while refusing, then the verdict is switched to approval. The text stays
    // in the hidden field, which is what makes the empty remark checked below a real test.
    review.findChild<QTextEdit *>(QStringLiteral("textEdit_reason"))->setPlainText(QStringLiteral("A&B=1"));
    review.findChild<QRadioButton *>(QStringLiteral("radioButton_review_open"))->click();
    QVERIFY(reason->isHidden());
    QSignalSpy done(&review, &EleContractReviewWidget::reviewSuccess);
    review.findChild<QPushButton *>(QStringLiteral("submitButton"))->click();
    QTRY_COMPARE(done.count(), 1);
    standin::Request sent = m_server->requestsTo(QStringLiteral("fd/shenpi")).first();
    QCOMPARE(sent.field(QStringLiteral("id")), QStringLiteral("31"));
    QCOMPARE(sent.field(QStringLiteral("state")), QStringLiteral("1"));
    // An approval sends no reason even though one was typed before. State 1 stands for the
    // approval and state 2 for the refusal.
    QCOMPARE(sent.field(QStringLiteral("remark")), QString());
    // The reason was hidden, not erased: going back to the refusal sends the text typed earlier
    // without typing it again, with its "&" and "=" intact.
    review.findChild<QRadioButton *>(QStringLiteral("radioButton_review_close"))->click();
    review.findChild<QPushButton *>(QStringLiteral("submitButton"))->click();
    QTRY_COMPARE(done.count(), 2);
    sent = m_server->requestsTo(QStringLiteral("fd/shenpi")).at(1);
    QCOMPARE(sent.field(QStringLiteral("state")), QStringLiteral("2"));
    QCOMPARE(sent.field(QStringLiteral("remark")), QStringLiteral("A&B=1"));
}

void TestCertificatePhotos::closingWhileCompressingLeavesNothing()
{
    QStringList chosen;
    // Six large pictures keep the workers busy, so that the shorter waits below can meet
    // compressions that are running or still queued.
    for (int i = 0; i < 6; ++i) {
        chosen << files.filePath(QStringLiteral("closing_%1.png").arg(i));
        writeLargePicture(chosen.last(), 20 + i);
    }
    // The page is deleted at four moments: at once, after 150 ms, after 400 ms, and after three
    // seconds without an event loop. A check that passed for one moment alone could miss a copy
    // written just before or just after the page goes.
    for (int wait : {0, 150, 400, -3000}) {
        auto *page = new AddMoreEleContractCertificationPhotosWidget(0, contract(), RecordId::of("1"));
        page->addPhotoFiles(chosen);
        // A negative wait blocks the event loop: results finish and wait,
        // undelivered, when the page goes.
        if (wait < 0)
            QThread::msleep(-wait);
        else
            QTest::qWait(wait);   // how far the compressions get before the page goes: any point must do
        // Workers are stopped and waited for; nothing reaches the gone page
        // and no compressed copy stays.
        delete page;
        // Checked straight after the deletion, with no waiting: the page's destructor itself must
        // not return while a worker is still running, or a copy could be written with nobody left
        // to remove it.
        QCOMPARE(PhotoCompressionPool::busyTasks(), 0);
        // Whatever the workers had posted has been delivered (and dropped).
        QVERIFY(testwaits::settle());
        QCOMPARE(compressedCopies(), QStringList());
    }
}

void TestCertificatePhotos::tileReportsEveryEdit()
{
    EleContractCertificateItemView tile;
    tile.resize(261, 240);
    tile.show();
    QSignalSpy values(&tile, &EleContractCertificateItemView::backValue);
    // A title set by code is reported like a typed one, unlike the owner set below. The signal
    // carries the title first and the owner second, and a new tile starts with owner 0.
    tile.setTitle(QStringLiteral("证件"));
    QCOMPARE(values.count(), 1);
    QCOMPARE(values.last().at(1).toInt(), 0);
    // Chosen by code: shown, not reported.
    tile.setUserType(1);
    QVERIFY(tile.customerButton()->isChecked());
    QCOMPARE(values.count(), 1);
    QTest::keyClicks(tile.titleEdit(), QStringLiteral("abc"));
    // One report for setTitle() and one for each of the three keys makes 4. A tile reporting just
    // the finished edit would stop short of that, and a record could be submitted with an outdated
    // title.
    QCOMPARE(values.count(), 4);
    QCOMPARE(values.last().at(0).toString(), QStringLiteral("证件abc"));
    QCOMPARE(values.last().at(1).toInt(), 1);
    tile.hostButton()->click();
    QCOMPARE(values.last().at(1).toInt(), 0);
    tile.setUserType(0);
    QVERIFY(tile.hostButton()->isChecked());
    // The picture keeps a 4:3 frame of the tile's width.
    auto *photo = tile.findChild<QWidget *>(QStringLiteral("photoLabel"));
    // Waited for because the height is set once the layout has given the label its width. The
    // fraction is cut off: a width of 201 gives 150.
    QTRY_COMPARE(photo->maximumHeight(), int(photo->width() * 0.75));
}

void TestCertificatePhotos::identityPicturesStayOutOfThePictureCache()
{
    auto filesIn = [](const QString &folder) { return QDir(folder).entryList(QDir::Files); };
    EleContractCertificatePhotosWidget page;
    page.resize(900, 600);
    page.show();
    page.setContractData(0, contract());
    QTRY_VERIFY(!page.photoTiles().isEmpty());
    // The folder lies inside the temporary cache folder and apart from the general picture cache,
    // which must stay empty throughout this test.
    const QString folder = PrivatePictureFolder::path();
    QVERIFY(folder.startsWith(AppPaths::cacheTemporaryDir()));
    // Every tile's picture arrives, in the session's own folder only.
    QTRY_COMPARE_WITH_TIMEOUT(filesIn(folder).size(), page.photoTiles().size(), 20000);
    QCOMPARE(filesIn(AppPaths::cacheImgDir()), QStringList());

    // The photo dialog shows the stored picture the same way.
    const QJsonObject type = photoTypes(0, contract()).at(1).toObject();
    // Taken from the second category, whose pictures the page has not loaded, since it shows the
    // first. The dialog therefore adds one file of its own, and the folder must hold the tiles'
    // files plus 1.
    const QJsonObject listed = type.value("item").toArray().at(0).toObject();
    AddElectronicCertificatePhotosWidget dialog;
    dialog.setContractData(0, RecordId::of(type.value("id")), contract());
    dialog.setPhotoData({RecordId::of(listed.value("id")), listed.value("title").toString(), listed.value("url").toString(),
                         QStringLiteral("房主")});
    QTRY_COMPARE_WITH_TIMEOUT(filesIn(folder).size(), page.photoTiles().size() + 1, 20000);
    QCOMPARE(filesIn(AppPaths::cacheImgDir()), QStringList());

    // Gone with the session.
    PrivatePictureFolder::clear();
    // The folder itself must be gone, not just emptied.
    QVERIFY(!QDir(folder).exists());
}

void TestCertificatePhotos::saleAndRentContractsKeepTheirOwnPhotos_data()
{
    // Each row pairs an addtype with the path that lists the contracts of that kind, so the
    // contract used is one the server really has under that type.
    QTest::addColumn<int>("addtype");
    QTest::addColumn<QString>("list");
    QTest::newRow("sale") << 1 << QStringLiteral("app/scontractposts");
    QTest::newRow("rent") << 2 << QStringLiteral("app/scontractrentposts");
}

void TestCertificatePhotos::saleAndRentContractsKeepTheirOwnPhotos()
{
    QFETCH(int, addtype);
    QFETCH(QString, list);
    const SessionOutcome contracts = sessionCall(serverRootUrl + list, FormBody().add(QStringLiteral("pageindex"), 1));
    QVERIFY2(contracts.success, qPrintable(contracts.message));
    // The reply wraps its rows in a "data" array inside the data object. Should a step of this
    // chain be missing, the id comes out invalid and the next check stops the test.
    const RecordId contract = RecordId::of(contracts.data.toObject().value("data").toArray().at(0).toObject().value("id"));
    QVERIFY(contract.isValid());

    EleContractCertificatePhotosWidget page;
    page.setContractData(addtype, contract);
    QTRY_VERIFY(!page.typeButtons().isEmpty());
    const int shown = page.photoTiles().size();
    // A listed photo without an id is filed anew under the chosen type.
    EleContractCertificatePhotosWidget::PhotoData photo{RecordId(), QStringLiteral("补充&证件"), QString(), QStringLiteral("客户")};
    // The address of a stored photo is borrowed, so the new photo has a picture without an upload
    // and the dialog goes straight to filing.
    const QJsonObject first = photoTypes(addtype, contract).at(0).toObject();
    photo.url = first.value("item").toArray().at(0).toObject().value("url").toString();
    AddElectronicCertificatePhotosWidget dialog;
    dialog.setContractData(addtype, page.currentTypeId(), contract);
    dialog.setPhotoData(photo);
    QSignalSpy done(&dialog, &AddElectronicCertificatePhotosWidget::addSuccess);
    dialog.submitData();
    QTRY_COMPARE(done.count(), 1);
    const standin::Request sent = m_server->requestsTo(QStringLiteral("itcontract/contractpictureadds")).first();
    QCOMPARE(sent.field(QStringLiteral("addtype")).toInt(), addtype);
    QCOMPARE(sent.field(QStringLiteral("contractid")), contract.toString());
    // Compared as exact text. QJsonObject writes its keys in alphabetical order, hence title, url,
    // usertype; the customer is sent as 1, and the "&" arrives as it was typed.
    QCOMPARE(sent.field(QStringLiteral("content")),
             QStringLiteral("[{\"title\":\"补充&证件\",\"url\":\"%1\",\"usertype\":1}]").arg(photo.url));
    // The dialog was opened by the test and not by the page, so the page has not heard of the new
    // photo and has to be told to load its list again.
    page.downloadPhotos();
    QTRY_COMPARE(page.photoTiles().size(), shown + 1);
    // A sale contract's id names no rent contract: its photos stay its own.
    if (addtype == 1) {
        const SessionOutcome other = sessionCall(api::itcontract_contractpictureposts,
                                                 FormBody().add(QStringLiteral("contractid"), contract).add(QStringLiteral("addtype"), 2));
        QVERIFY(!other.success);
    }
}

// Only the demo's own contracts carry sample photos: contracts a user adds
// start with none, whatever their id.
void TestCertificatePhotos::newContractsStartWithoutPhotos()
{
    // Two contracts are added in turn, so that the rule is tested on more than one fresh id.
    for (int i = 0; i < 2; ++i) {
        const SessionOutcome added = sessionCall(api::itcontract_add, FormBody()
                                                                          .add(QStringLiteral("type"), 0)
                                                                          .add(QStringLiteral("boxid"), idOf(m_company->wireId(1)))
                                                                          .add(QStringLiteral("content"), QString())
                                                                          .add(QStringLiteral("printcontent"), QStringLiteral("{}")));
        QVERIFY2(added.success, qPrintable(added.message));
        const RecordId id = RecordId::of(added.data.toObject().value("id"));
        QVERIFY(id.isValid());
        const QJsonArray types = photoTypes(0, id);
        // Guards the loop below: with no categories it would check nothing and still pass. The
        // categories exist for a new contract; the photos in them do not.
        QVERIFY(types.size() >= 2);
        for (const QJsonValue &type : types) {
            QCOMPARE(type.toObject().value("count").toInt(), 0);
            QVERIFY(type.toObject().value("item").toArray().isEmpty());
        }
    }
}

// A contract the server has no certificate types for may be answered with
// no list at all: the page shows no type, tells no failure and offers the
// upload, as for an empty list. A reply of another shape stays a failure.
void TestCertificatePhotos::listOfNothingShowsNoTypes_data()
{
    // The column "told" says whether the page must report a failure. An undefined value leaves the
    // data field out of the reply, which is a different case from sending it as null.
    QTest::addColumn<QJsonValue>("answer");
    QTest::addColumn<bool>("told");
    QTest::newRow("empty list") << QJsonValue(QJsonArray()) << false;
    QTest::newRow("data null") << QJsonValue(QJsonValue::Null) << false;
    QTest::newRow("data left out") << QJsonValue(QJsonValue::Undefined) << false;
    QTest::newRow("an object") << QJsonValue(QJsonObject{{"id", 1}}) << true;
}

void TestCertificatePhotos::listOfNothingShowsNoTypes()
{
    QFETCH(QJsonValue, answer);
    QFETCH(bool, told);
    m_server->script(QStringLiteral("itcontract/contractpictureposts"), standin::Reply::envelope(200, answer));
    EleContractCertificatePhotosWidget page;
    page.show();
    page.setContractData(0, contract());
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("itcontract/contractpictureposts")), 1);
    // The answer being sent does not mean that the page has dealt with it. Settling first keeps
    // the check for no message from passing too early.
    QVERIFY(testwaits::settle(m_server.get()));
    auto *upload = page.findChild<QPushButton *>(QStringLiteral("pushButton_upPhoto"));
    QCOMPARE(alerts->shown.isEmpty(), !told);
    // The upload button appears in exactly the rows without a message: an empty answer still
    // counts as a loaded list, a malformed one does not.
    QCOMPARE(upload->isVisible(), !told);
    QVERIFY(page.findChildren<QRadioButton *>().isEmpty());
}

// The stand-in keeps only photos as the pages file them: a changed photo
// keeps a title, and an owner is the house owner (0) or the customer (1).
void TestCertificatePhotos::standinRefusesWhatThePagesNeverSend_data()
{
    QTest::addColumn<bool>("change");   // a change of a filed photo, else a new one
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("owner");
    // Each row has a single fault and is otherwise valid, so the refusal can have no other cause.
    // "客户" is how the list names the owner, but a change must send the number.
    QTest::newRow("changed without a title") << true << QString() << QStringLiteral("1");
    QTest::newRow("changed owner no number") << true << QStringLiteral("证") << QStringLiteral("客户");
    QTest::newRow("changed owner of no kind") << true << QStringLiteral("证") << QStringLiteral("5");
    QTest::newRow("new owner of no kind") << false << QStringLiteral("证") << QStringLiteral("5");
}

void TestCertificatePhotos::standinRefusesWhatThePagesNeverSend()
{
    QFETCH(bool, change);
    QFETCH(QString, title);
    QFETCH(QString, owner);
    const QJsonArray before = photoTypes(0, contract());
    QVERIFY(before.size() >= 1);
    const QJsonObject type = before.at(0).toObject();
    const QJsonObject photo = type.value("item").toArray().at(0).toObject();
    // Without a valid id the change would be refused for that reason, and the rows about titles
    // and owners would pass without testing them.
    QVERIFY(RecordId::of(photo.value("id")).isValid());
    SessionOutcome sent;
    if (change) {
        sent = sessionCall(api::itcontract_contractpicturemodify, FormBody()
                                                                      .add(QStringLiteral("id"), RecordId::of(photo.value("id")))
                                                                      .add(QStringLiteral("title"), title)
                                                                      .add(QStringLiteral("url"), photo.value("url").toString())
                                                                      .add(QStringLiteral("usertype"), owner));
    } else {
        // The owner goes out as a number here, as the batch page files it; "5" becomes 5, which is
        // neither the house owner nor the customer.
        const QJsonArray content{QJsonObject{{"title", title}, {"url", photo.value("url").toString()},
                                             {"usertype", owner.toInt()}}};
        sent = sessionCall(api::itcontract_contractpictureadds,
                           FormBody()
                               .add(QStringLiteral("type"), RecordId::of(type.value("id")))
                               .add(QStringLiteral("contractid"), contract())
                               .add(QStringLiteral("content"), QString::fromUtf8(QJsonDocument(content).toJson(QJsonDocument::Compact)))
                               .add(QStringLiteral("addtype"), 0));
    }
    QVERIFY2(!sent.success, "stored what the pages never send");
    // Compares the whole list, not just the touched photo: a refused request must neither change
    // an entry nor add one.
    QCOMPARE(photoTypes(0, contract()), before);
}

namespace {

// A list reply of types categories, the first holding photos pictures
// (without addresses, so nothing is fetched).
QJsonArray certificateList(int types, int photos)
{
    QJsonArray list;
    for (int t = 0; t < types; ++t) {
        QJsonArray items;
        // The condition on t gives pictures to the first category alone. For certificateList(2, 5)
        // the first has ids 1 to 5 and a count of 5, the second is empty with a count of 0. Ids
        // start at 1 because the page refuses a list holding an id of 0.
        for (int p = 0; t == 0 && p < photos; ++p)
            items.append(QJsonObject{{"id", p + 1}, {"title", QStringLiteral("证件%1").arg(p + 1)}, {"url", ""},
                                     {"usertype", "房主"}});
        list.append(QJsonObject{{"id", t + 1}, {"title", QStringLiteral("类型%1").arg(t + 1)},
                                {"count", items.size()}, {"item", items}});
    }
    return list;
}

// A widget's own position is relative to its parent. Mapping it to the page makes places
// comparable between widgets of different parents.
QRect placeIn(QWidget *widget, QWidget *page)
{
    return QRect(widget->mapTo(page, QPoint(0, 0)), widget->size());
}

// The layout of page has come to rest: every widget under it kept its place
// and its visibility over three looks with the event loop run between, so
// what is measured is what is shown, however late the layout's posted
// requests run on a busy machine.
bool layoutSettled(QWidget *page)
{
    // Holds the places found at the previous look. It begins empty while the new list has at least
    // the page's own geometry, so the first look never counts as unchanged. Hidden widgets enter
    // as an empty rectangle, so showing or hiding one counts as a movement too.
    QList<QRect> last;
    return testwaits::holds([&] {
        QList<QRect> now{page->geometry()};
        const auto widgets = page->findChildren<QWidget *>();
        for (QWidget *widget : widgets)
            now << (widget->isVisibleTo(page) ? placeIn(widget, page) : QRect());
        const bool same = now == last;
        last = now;
        return same;
    });
}

} // namespace

void TestCertificatePhotos::photosStandInFourEqualColumns_data()
{
    // The number of rows is the number of photos divided by 4 and rounded up: 5 photos need 2 rows
    // and 13 need 4.
    QTest::addColumn<int>("photos");
    QTest::addColumn<int>("rows");
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("four") << 4 << 1;
    QTest::newRow("five: four and one") << 5 << 2;
    QTest::newRow("thirteen, past the empty cells") << 13 << 4;
}

void TestCertificatePhotos::photosStandInFourEqualColumns()
{
    QFETCH(int, photos);
    QFETCH(int, rows);
    EleContractCertificatePhotosWidget page;
    page.resize(920, 586);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.dealDownloadPhotosData(certificateList(2, photos));
    QVERIFY(layoutSettled(&page));
    const QList<NewHouseAlbumBasePhotoView *> tiles = page.photoTiles();
    QCOMPARE(tiles.size(), photos);
    QWidget *content = tiles.first()->parentWidget();
    // Four columns of a quarter each, 15 apart, whatever the number of photos.
    const int column = (content->width() - 3 * 15) / 4;
    QSet<int> tops;
    for (int i = 0; i < tiles.size(); ++i) {
        const QRect tile = placeIn(tiles.at(i), content);
        QVERIFY2(qAbs(tile.width() - column) <= 1, qPrintable(QString::number(tile.width())));
        // The remainder of i by 4 is the column. With a content width of 890, a column is (890 -
        // 45) / 4 = 211 wide, so photo 5 stands in column 1 at x = 211 + 15 = 226. The division
        // drops a fraction that adds up over the columns, hence the tolerance of 2.
        QVERIFY2(qAbs(tile.x() - (i % 4) * (column + 15)) <= 2, qPrintable(QString::number(tile.x())));
        tops << tile.y();
        // Compares with the photo directly above, four places earlier. Its bottom() is the last
        // line it covers, so a greater y means that the two do not overlap.
        if (i >= 4)
            QVERIFY(tile.y() > placeIn(tiles.at(i - 4), content).bottom());
    }
    // Tiles of one row must share exactly the same top, so the number of different tops equals the
    // number of rows. A tile one pixel off would add another.
    QCOMPARE(tops.size(), rows);
    QCOMPARE(placeIn(tiles.at(0), content).topLeft(), QPoint(0, 0));
}

void TestCertificatePhotos::pageFrameKeepsItsPlaces_data()
{
    // Where object stands in the page (920 x 586); -1 is any.
    QTest::addColumn<int>("types");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QRect>("place");
    // The figures fit together: 15 on either side of 890 make the page's 920. Down the page, the
    // tab row ends at 10 + 45 = 55, the rule stands at 57, the photos begin at 60 and end at 60 +
    // 516 = 576, 10 above the bottom edge.
    QTest::newRow("tab row inside the margins") << 3 << "widget_2" << QRect(15, 10, 890, 45);
    QTest::newRow("rule under the tabs") << 3 << "line" << QRect(15, 57, 890, 1);
    QTest::newRow("photos under the rule") << 3 << "scrollArea" << QRect(15, 60, 890, 516);
    QTest::newRow("nine types: two rows of tabs") << 9 << "widget_types" << QRect(-1, 10, -1, 70);
}

void TestCertificatePhotos::pageFrameKeepsItsPlaces()
{
    QFETCH(int, types);
    QFETCH(QString, object);
    QFETCH(QRect, place);
    EleContractCertificatePhotosWidget page;
    page.resize(920, 586);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.dealDownloadPhotosData(certificateList(types, 1));
    QVERIFY(layoutSettled(&page));
    auto *widget = page.findChild<QWidget *>(object);
    QVERIFY2(widget, qPrintable(object));
    const QRect shown = placeIn(widget, &page);
    // A negative figure in the row means that this measure is left unchecked, as with the x and
    // the width of the nine tabs.
    if (place.x() >= 0)
        QCOMPARE(shown.x(), place.x());
    if (place.y() >= 0)
        QCOMPARE(shown.y(), place.y());
    if (place.width() >= 0)
        QCOMPARE(shown.width(), place.width());
    // The height is a lower bound, unlike the other three measures: a taller widget is accepted.
    if (place.height() >= 0)
        QVERIFY2(shown.height() >= place.height(), qPrintable(QString::number(shown.height())));
    if (types == 9) {
        const QList<QRadioButton *> tabs = page.typeButtons();
        QCOMPARE(tabs.size(), 9);
        // Tab 6 stands level with tab 0 and tab 7 lies lower, so a row takes seven tabs and the
        // nine types fill one row and start a second.
        QCOMPARE(tabs.at(6)->y(), tabs.at(0)->y());
        QVERIFY(tabs.at(7)->y() > tabs.at(0)->y());
        QVERIFY(shown.height() >= 70);
    }
    // The rule is drawn in its grey and the photo ground is white.
    const QImage image = page.grab().toImage();
    QCOMPARE(QColor(image.pixel(400, placeIn(page.findChild<QWidget *>("line"), &page).y())), QColor(212, 212, 212));
    const QRect photos = placeIn(page.findChild<QWidget *>("scrollArea"), &page);
    // The point lies 20 pixels in from the lower right corner. The page was given one photo, which
    // stands in the upper left quarter column, so the ground is what shows here.
    QCOMPARE(QColor(image.pixel(photos.right() - 20, photos.bottom() - 20)), QColor(Qt::white));
}

// Supplies main() with an application object. The class is declared in a .cpp file, so the moc
// output has to be included after it for its signals and slots to be linked.
QTEST_MAIN(TestCertificatePhotos)
#include "tst_certificatephotos.moc"
