#include "widgets/popups/Tip.h"
#include "TestIds.h"
#include "econtract/AddElectronicContractWidget.h"
#include "econtract/AddVisualizationEleInputWidget.h"
#include "econtract/CustomPrintDialog.h"
#include "econtract/EleDongHaoAndRoomNumView.h"
#include "econtract/EleChoosePrintContractTypeView.h"
#include "econtract/EleChoosePrintContractTypeWidget.h"
#include "econtract/EleContractList_Model.h"
#include "econtract/ElectronicContractWidget.h"
#include "econtract/PrintCommonObject.h"
#include "econtract/UploadElePdfThread.h"
#include "DetailDemoFixture.h"
#include "DemoStandin.h"
#include "PdfText.h"
#include "TestSupport.h"
#include "standin/server/StandinServer.h"
#include "widgets/ScriptedAlerts.h"

#include "core/ApiPaths.h"
#include "core/NetRequestObjecet.h"
#include "core/AppGlobals.h"
#include "core/ConfigStore.h"
#include "core/FormBody.h"
#include "platform/AppPaths.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/media/CustomTextEdit.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/media/PDFFileToolWidget.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/keyboard/KeyboardKeeper.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextDocument>
#include <QThread>
#include <QVBoxLayout>
#include <QtTest>

#include <cstdio>

namespace {

// The tests expect four documents in this contract's print box, with the ids 1 to 4, and these are
// printed or downloaded directly.
constexpr int kOrdinaryContract = 9001;
// The tests expect two documents here, the first with id 11. Printing one of them uploads its PDF
// and opens the server's copy in the viewer, and a counted print closes printing until it is
// opened again.
constexpr int kClientFirmContract = 9101;

// Prints to a PDF file in the test's folder instead of asking.
struct PdfPrinting
{
    // Installs one answer for both printing widgets, so that a print from either raises the same
    // counter. The answer captures this object, which therefore has to outlive any print made
    // while it is installed.
    explicit PdfPrinting(const QString &folder)
    {
        auto answer = [this, folder](QPrinter *printer, QWidget *) {
            // Counted before the name is built, so the first print goes to printed_1.pdf and the
            // second to printed_2.pdf. A test can thus work out the file name from the number of
            // questions asked.
            ++asked;
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(QDir(folder).filePath(QStringLiteral("printed_%1.pdf").arg(asked)));
            return true;
        };
        CustomPrintDialog::setPrinterQuestion(answer);
        PDFFileToolWidget::setPrinterQuestion(answer);
    }
    // The hooks are static and would outlive this object. Left in place, the next print would call
    // a lambda whose captured pointer is dangling.
    ~PdfPrinting()
    {
        CustomPrintDialog::setPrinterQuestion({});
        PDFFileToolWidget::setPrinterQuestion({});
    }
    int asked = 0;
};

// Reads a QR code from a picture file with the external zbarimg tool. A null string is returned
// when the tool is not installed, and the caller then skips its comparison, so the test also runs
// on machines without it.
QString decodeQr(const QString &path)
{
    const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbar.isEmpty())
        return QString();
    QProcess process;
    // The raw option prints the code's bare content, without the symbol type in front, so the
    // output can be compared with the contract number once the line end is trimmed.
    process.start(zbar, {QStringLiteral("--raw"), QStringLiteral("-q"), path});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Picks the recorded requests whose path matches exactly, in the order the server lists them.
// Paths are written without a leading slash, as in itcontract/printbox. Callers take first() after
// checking or waiting for a size, because the list is empty until a request has arrived.
QList<standin::Request> requestsTo(const standin::StandinServer &server, const QString &path)
{
    QList<standin::Request> found;
    const auto all = server.requests();
    for (const standin::Request &request : all) {
        if (request.path == path)
            found << request;
    }
    return found;
}

// Finds a viewer among the top-level windows, as the chooser hands out no pointer to the one it
// opens. A viewer that exists but is hidden counts as not open, which lets a test wait for a
// closed one to be gone.
PDFFileToolWidget *openViewer()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *viewer = qobject_cast<PDFFileToolWidget *>(w))
            return viewer->isVisible() ? viewer : nullptr;
    }
    return nullptr;
}

// Share of strongly red pixels in a region of an image.
int redPixels(const QImage &image, const QRect &region)
{
    // The result is a number of pixels, not a fraction, so callers compare it with the area of the
    // region. The seal colour 230, 20, 20 passes the thresholds below, while white fails on green
    // and blue and black fails on red.
    int red = 0;
    // The bottom and right of a QRect lie inside it, at top + height - 1, hence the comparison
    // with <=. The second condition clips the region where the image ends.
    for (int y = region.top(); y <= region.bottom() && y < image.height(); ++y)
        for (int x = region.left(); x <= region.right() && x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 180 && c.green() < 80 && c.blue() < 80)
                ++red;
        }
    return red;
}

// The PDFs a download wrote into folder, once it wrote any (the template's
// pictures are fetched first).
QStringList writtenPdfs(const QString &folder)
{
    // Filled by the wait's own condition, so it holds what the last poll saw. The wait's result is
    // dropped on purpose: after 20 seconds without a file the list is empty, and the caller's
    // check of its size fails with a clear message.
    QStringList found;
    (void)QTest::qWaitFor([&] { return !(found = QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files)).isEmpty(); },
                    20000);
    return found;
}

// The pages of a PDF file written by the program.
int pdfPages(const QString &path)
{
    QFile file(path);
    // A file that can't be opened gives -1, which no page count can equal, so a missing file
    // doesn't pass for an empty document.
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // Counts the page objects by their type entry. The lookahead keeps out the page tree's own
    // /Type /Pages node: without it a file of three pages and one tree node would count as four.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
    // Whole: the file holds NUL bytes, where a plain conversion would stop.
    const QByteArray bytes = file.readAll();
    // Latin-1 maps each byte to one character, so binary streams in the file can't upset the
    // conversion, and the explicit size carries it past NUL bytes.
    return QString::fromLatin1(bytes.constData(), bytes.size()).count(page);
}

// A document of a few pages, as a contract is.
void fillPages(QTextDocument *document)
{
    // 150 short paragraphs run over several pages. The exact number depends on the fonts of the
    // machine, so the test that uses this measures it and asks for at least two.
    QString html;
    for (int line = 1; line <= 150; ++line)
        html += QStringLiteral("<p>第%1条</p>").arg(line);
    document->setHtml(html);
}

QString sealPicture(const QString &folder)
{
    // An opaque square in a red that redPixels() recognises. It is written under the same name at
    // each call, so a later seal in the same folder replaces the earlier one.
    QImage seal(100, 100, QImage::Format_RGB32);
    seal.fill(QColor(230, 20, 20));
    const QString path = QDir(folder).filePath(QStringLiteral("seal.png"));
    seal.save(path);
    return path;
}

} // namespace

// The test class. The fixture it inherits brings the demo company (m_company), its server
// (m_server) and the sign-in. A slot whose name ends in _data supplies the rows for the slot of
// the same name without that ending, and init() and cleanup() run around each row, so rows don't
// see each other's prints on the server.
class TestEContractPrinting : public QObject, public DetailDemoFixture
{
    Q_OBJECT

private slots:
    // Runs once, before any request: calls to the local server must not go through a proxy that
    // applies to the application.
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }
    void init();
    void cleanup();

    void listRecords();
    void documentRowCopies();
    void documentRowCopiesFillTheirColumn();
    void printValues();
    void documentKindsAndSeals();
    void chooserListsThePrintBox();
    void chooserReadsNumbersSentAsText();
    void chooserReadsDocumentsSentAsText();
    void chooserReadsEachSpelling_data();
    void chooserReadsEachSpelling();
    void chooserRefusesACountOfNoWholeNumber_data();
    void chooserRefusesACountOfNoWholeNumber();
    void chooserCutsALongBoxAndSaysSo();
    void chooserIsWhiteBelowItsRows();
    void boxReadAgainKeepsTheKeyboardOnItsRow_data();
    void boxReadAgainKeepsTheKeyboardOnItsRow();
    void printToPdfCountsOnce();
    void pageOrderOfCopies_data();
    void pageOrderOfCopies();
    void copiesOfAPrintToAFile_data();
    void copiesOfAPrintToAFile();
    void previewCarriesCopiesSealAndWatermark();
    void sealCorrectionIsStoredPerCompany();
    void pagesCarrySealAndFooter();
    void downloadKeepsAnEarlierFile();
    void sameNamedSignedCopiesLeaveTheirOwnFiles();
    void printDocumentLeavesOutPicturesTooLargeToDecode();
    void firstPrintFetchesTheTemplatesPicture_data();
    void firstPrintFetchesTheTemplatesPicture();
    void demoDocumentsPrintTheirValues_data();
    void demoDocumentsPrintTheirValues();
    void buildingsPrintOnce_data();
    void buildingsPrintOnce();
    void printedTextCopiesOutWhole_data();
    void printedTextCopiesOutWhole();
    void previewPrintCountsAndCloses();
    void aPrintNumbersTheNextOne_data();
    void aPrintNumbersTheNextOne();
    void clientFirmPrintIsSealedAndCounted();
    void clientFirmPrintedOnceIsNotSealedAgain();
    void clientFirmPreviewBeforeAnyPrintSaysSo();
    void reopeningNeedsTheRight();
    void pdfModeBuildsAndUploadsEveryDocument();
    void schemeLessAddressesTakeTheServersScheme();
    void pdfThreadPaintsKindSealAndReportsIds();
    void closingMidBuildStopsEveryBuild_data();
    void closingMidBuildStopsEveryBuild();
    void quittingMidBuildEndsWithNothingLeft();

private:
    EleContractList_Model::ListData contract(int id);
    EleChoosePrintContractTypeWidget *openChooser(int id, QWidget *parent);
    // One folder for the whole run, deleted with the test object. Tests reuse names in it, such as
    // printed_1.pdf and seal.png, so a test may rely only on files it has written itself.
    QTemporaryDir files;
};

// Gives each test, and each data row, a fresh company and server. When the start fails, Qt Test
// leaves out the test body, so the tests need not check the server themselves.
void TestEContractPrinting::init()
{
    QVERIFY(startDemo(3, 40));
}

// Runs after a failed test too, when windows may still be open and hooks still set. The order
// matters: windows first, then hooks, then pending deletions, and the server last.
void TestEContractPrinting::cleanup()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<PDFFileToolWidget *>(w) || qobject_cast<CustomPrintDialog *>(w))
            w->close();
    }
    // The hooks hold references to local variables of the test that has just returned, such as its
    // folder or its dialog pointer. They must be gone before another chooser can call them.
    EleChoosePrintContractTypeWidget::setFolderQuestion({});
    EleChoosePrintContractTypeWidget::setPreviewShower({});
    // Objects released with deleteLater() would otherwise wait for the event loop and could be
    // destroyed after the server is gone. Sending these events now ends them while the demo still
    // runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    stopDemo();
}

// Fetches a contract's record as the list page receives it, through the signed-in session, so a
// sign-in has to come first. When the contract is not found the record is a default one, whose id
// is not valid.
EleContractList_Model::ListData TestEContractPrinting::contract(int id)
{
    // The list shows the newest contracts first: page on until the record.
    for (int page = 1; page <= 10; ++page) {
        // Ten pages of 100 put the limit at 1000 records. An empty page ends the search earlier,
        // because the pages after it would be empty as well.
        const SessionOutcome list = sessionCall(api::itcontract_posts,
                                                FormBody().add(QStringLiteral("type"), 0).add(QStringLiteral("pageindex"), page)
                                                    .add(QStringLiteral("pagesize"), 100));
        EleContractList_Model model(list.data);
        for (const auto &record : model.list) {
            if (record.id == idOf(id))
                return record;
        }
        if (model.list.isEmpty())
            break;
    }
    return {};
}

// Makes a chooser owned by parent and hands it the contract's record, which starts the request for
// the print box. It returns before the answer is in, so callers wait for the rows or documents
// before they use an index.
EleChoosePrintContractTypeWidget *TestEContractPrinting::openChooser(int id, QWidget *parent)
{
    auto *chooser = new EleChoosePrintContractTypeWidget(parent);
    chooser->setContractListData(contract(id));
    return chooser;
}

void TestEContractPrinting::listRecords()
{
    // This reply has the key total and no data, and it reads as 0. The next one spells the key
    // totla and reads as 2, which is the spelling the model has to understand.
    EleContractList_Model none(QJsonObject{{"total", 3}});
    QCOMPARE(none.total, 0);
    // Three entries, of which the middle one is a text and is skipped, so two records come out and
    // the third entry becomes index 1. The first has a null hetong, which must not keep the record
    // out.
    const QJsonArray rows{QJsonObject{{"id", "12"}, {"printopen", 1}, {"hetong", QJsonValue()}, {"contractno", 5}},
                          QStringLiteral("not a record"),
                          QJsonObject{{"id", 7}, {"printopen", true}, {"hetong", QJsonObject{{"id", 3}, {"type", 2}}}}};
    EleContractList_Model model(QJsonObject{{"totla", 2}, {"data", rows}});
    QCOMPARE(model.total, 2);
    QCOMPARE(model.list.size(), 2);
    // A number spelled as text reads as the number, and the reverse; a
    // flag sent as 1 is set.
    QCOMPARE(model.list.at(0).id, idOf(12));
    QCOMPARE(model.list.at(0).printopen, true);
    QCOMPARE(model.list.at(0).contractno, QStringLiteral("5"));
    QCOMPARE(model.list.at(1).hetongId, idOf(3));
    QVERIFY(model.list.at(1).printopen);
    // The same record given as a QVariantMap has to read by the same rules as one from JSON: id
    // text 12 as a number, flag 1 as set, contract number 5 as text and the id inside hetong.
    const auto fromMap = EleContractList_Model::ListData::fromMap(
        {{"id", "12"}, {"printopen", 1}, {"contractno", 5}, {"hetong", QVariantMap{{"id", "4"}}}});
    QCOMPARE(fromMap.id, idOf(12));
    QVERIFY(fromMap.printopen);
    QCOMPARE(fromMap.contractno, QStringLiteral("5"));
    QCOMPARE(fromMap.hetongId, idOf(4));
    // A flag written as text is judged by its content. This text is not empty, yet it means the
    // flag is off.
    QVERIFY(!EleContractList_Model::ListData::fromMap({{"printopen", "False"}}).printopen);
}

void TestEContractPrinting::documentRowCopies()
{
    EleChoosePrintContractTypeView row;
    row.setData(QStringLiteral("委买合同"), 3);
    // Three steps down from 3 give 2, 1 and again 1: the count stops at one copy instead of
    // reaching zero.
    row.desCopyCount();
    row.desCopyCount();
    row.desCopyCount();
    QCOMPARE(row.copyLabel()->text(), QStringLiteral("1"));
    // From 1, a hundred steps up give 101, so the count has no ceiling at two digits.
    for (int i = 0; i < 100; ++i)
        row.addCopyCount();
    QCOMPARE(row.getCopyCount(), 101);
    // A count of 0 from the server is shown as it came and a step down leaves it, but
    // getCopyCount() answers 1, so a print started from this row still makes one copy.
    row.setData(QStringLiteral("x"), 0);
    row.desCopyCount();
    QCOMPARE(row.copyLabel()->text(), QStringLiteral("0"));
    QCOMPARE(row.getCopyCount(), 1);
    // Marking a row as printed blocks another print and changes the button's caption, while the
    // preview button stays usable.
    row.setPrinted();
    QVERIFY(!row.button(QStringLiteral("pushButton_print"))->isEnabled());
    QCOMPARE(row.button(QStringLiteral("pushButton_print"))->text(), QStringLiteral("已打印"));
    QVERIFY(row.button(QStringLiteral("pushButton_watch"))->isEnabled());
}

void TestEContractPrinting::documentRowCopiesFillTheirColumn()
{
    // "- 1 + 份" spreads over the whole 份数 column under its caption, not
    // packed against the column's left edge.
    EleChoosePrintContractTypeView row;
    row.resize(600, 40);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    // The unit label is found by its text. Its parent is the column whose width the controls have
    // to fill.
    QLabel *unit = nullptr;
    for (QLabel *label : row.findChildren<QLabel *>())
        if (label->text() == QStringLiteral("份"))
            unit = label;
    QVERIFY(unit);
    QWidget *column = unit->parentWidget();
    // QRect's right edge is left + width - 1, so a label that ends flush with its column lies at
    // width - 1. The check is repeated because the layout may settle after the window is exposed.
    QTRY_COMPARE(unit->geometry().right(), column->width() - 1);
    QCOMPARE(row.button(QStringLiteral("pushButton_des"))->geometry().left(), 0);
}

void TestEContractPrinting::printValues()
{
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    EleChoosePrintContractTypeWidget chooser;
    EleContractList_Model::ListData record;
    record.contractno = QStringLiteral("HT001");
    record.addtime = QStringLiteral("2019/3/5 9:07");
    // The water_mark and print_count stored with the contract are bait: both must be replaced by
    // fresh values, or an old number would be printed on the new copy.
    record.printcontent = QStringLiteral("{\"guohu_data\":\"2019-03-20\",\"water_mark\":\"old\",\"print_count\":\"9\"}");
    // The document has been printed twice, so this print is number 2 + 1 = 3. The date 2019/3/5
    // 9:07 is read despite its single digits, and from 5 to 20 March data_cha is 15.
    QVariantMap values = chooser.addOtherPrintValue(record, {{"printcount", 2}});
    QCOMPARE(values.value("add_time").toString(), QStringLiteral("2019年03月05日"));
    QCOMPARE(values.value("data_cha").toString(), QStringLiteral("15"));
    QCOMPARE(values.value("water_mark").toString(), QStringLiteral("合同编号-HT001"));
    QCOMPARE(values.value("print_count").toString(), QStringLiteral("3"));
    QCOMPARE(values.value("two_code").toString(), QStringLiteral("HT001"));
    QVERIFY(!values.value("sign_address").toString().isEmpty());
    // This date has the month without a leading zero and the day with one, unlike add_time above,
    // where both have two digits.
    QCOMPARE(values.value("current_time").toString(), QDate::currentDate().toString(QStringLiteral("yyyy年M月dd日")));

    // A guohu_data before the signing date gives a negative difference: 1 March minus 5 March is
    // -4, and it is not clipped to zero.
    record.printcontent = QStringLiteral("{\"guohu_data\":\"2019-03-01\"}");
    QCOMPARE(chooser.addOtherPrintValue(record, {}).value("data_cha").toString(), QStringLiteral("-4"));
    // Text that can't be parsed adds no values, so the 11 counted here are those the chooser
    // supplies by itself. The date with hyphens is not read either: add_time stays empty, data_cha
    // falls back to 0, and a missing print count makes this print number 1.
    record.printcontent = QStringLiteral("not json");
    record.addtime = QStringLiteral("2019-03-05 09:07");
    values = chooser.addOtherPrintValue(record, {});
    QCOMPARE(values.size(), 11);
    QCOMPARE(values.value("add_time").toString(), QString());
    QCOMPARE(values.value("data_cha").toString(), QStringLiteral("0"));
    QCOMPARE(values.value("print_count").toString(), QStringLiteral("1"));
}

void TestEContractPrinting::documentKindsAndSeals()
{
    using W = EleChoosePrintContractTypeWidget;
    // The kind follows from the biaoshi text together with the id: the same text gives 2 with id
    // 12 and 1 with id 11.
    QCOMPARE(W::documentKind({{"biaoshi", "Marrowby"}, {"id", 12}}), 2);
    QCOMPARE(W::documentKind({{"biaoshi", "Marrowby"}, {"id", 11}}), 1);
    // The biaoshi text is compared exactly. Another case or a leading space makes the document an
    // ordinary one of kind 0, even with a matching id.
    QCOMPARE(W::documentKind({{"biaoshi", "marrowby"}, {"id", 12}}), 0);
    QCOMPARE(W::documentKind({{"biaoshi", " Marrowby"}, {"id", 12}}), 0);
    QCOMPARE(eleseal::sealKeyForName(QStringLiteral("委买合同")), QStringLiteral("zhang_buy"));
    // A document's name has to match exactly to get a seal: one space at the end and no key is
    // found.
    QCOMPARE(eleseal::sealKeyForName(QStringLiteral("委买合同 ")), QString());
    QCOMPARE(eleseal::sealKeyForName(QStringLiteral("相关材料")), QStringLiteral("zhang_material"));
}

void TestEContractPrinting::chooserListsThePrintBox()
{
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    QWidget host;
    EleChoosePrintContractTypeWidget *chooser = new EleChoosePrintContractTypeWidget(&host);
    // Set before the record is handed over, so that the rows are built without their print and
    // download buttons once the box arrives.
    chooser->setPrintFlags(false, false);
    chooser->setContractListData(contract(kOrdinaryContract));
    QTRY_COMPARE(chooser->listWidget()->items().size(), 4);
    const auto box = requestsTo(*m_server, QStringLiteral("itcontract/printbox"));
    QCOMPARE(box.size(), 1);
    QCOMPARE(box.first().field(QStringLiteral("id")), QStringLiteral("1"));
    QCOMPARE(box.first().field(QStringLiteral("contractid")), QString::number(kOrdinaryContract));
    auto *row = qobject_cast<EleChoosePrintContractTypeView *>(chooser->listWidget()->items().first());
    // isVisible() is false for any child of a window that is not shown. The host has to be shown
    // first, or the two checks for hidden buttons would pass whatever the flags did.
    host.show();
    QVERIFY(!row->button(QStringLiteral("pushButton_print"))->isVisible());
    QVERIFY(!row->button(QStringLiteral("pushButton_download"))->isVisible());
    QVERIFY(row->button(QStringLiteral("pushButton_watch"))->isVisible());
    QCOMPARE(row->copyLabel()->text(), QStringLiteral("2"));

    // An empty box removes the rows.
    chooser->choosePrintIndex(QJsonObject{{"list", QJsonArray()}});
    QCOMPARE(chooser->listWidget()->items().size(), 0);
    // A wrong-shaped reply yields no documents, and no count goes out for them.
    chooser->choosePrintIndex(QJsonValue(QStringLiteral("x")));
    chooser->printCount(0);
    // That a request was not sent can be checked only after giving it time to arrive. Without this
    // wait the count of zero would prove nothing.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(requestsTo(*m_server, QStringLiteral("itcontract/updateprint")).size(), 0);
}

// A server that spells its numbers as text: the list's record and the print
// box's copies and counts read as the numbers they spell.
void TestEContractPrinting::chooserReadsNumbersSentAsText()
{
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    // The numbers a record holds are all spelled as text here, including those inside hetong. The
    // parsed record then goes to the chooser, so the request it sends is checked as well.
    const QJsonArray rows{QJsonObject{{"id", QString::number(kOrdinaryContract)}, {"boxid", "1"}, {"type", "0"},
                                      {"shenhestate", "2"}, {"hetong", QJsonObject{{"id", "3"}, {"type", "2"}}}}};
    EleContractList_Model list(QJsonObject{{"totla", "1"}, {"data", rows}});
    QCOMPARE(list.total, 1);
    QCOMPARE(list.list.size(), 1);
    const EleContractList_Model::ListData record = list.list.first();
    QCOMPARE(record.id, idOf(kOrdinaryContract));
    QCOMPARE(record.boxid, idOf(1));
    QCOMPARE(record.shenhestate, 2);
    QCOMPARE(record.hetongId, idOf(3));
    QCOMPARE(record.hetongType, 2);

    const QString box = QStringLiteral("itcontract/printbox");
    // The demo's own handler is kept so that the replacement can call it and alter its reply, and
    // so that it can be put back at the end.
    const standin::Handler demo = m_server->handler(box);
    m_server->setHandler(box, [demo](const standin::Request &request) {
        standin::Reply reply = demo(request);
        QJsonObject body = QJsonDocument::fromJson(reply.body).object();
        QJsonObject data = body.value("data").toObject();
        QJsonArray documents;
        for (const QJsonValue &document : data.value("list").toArray()) {
            QJsonObject spelled = document.toObject();
            // Only these three keys are rewritten as text. Other fields, such as the content, pass
            // through as the demo server made them.
            for (const QString &key : {QStringLiteral("id"), QStringLiteral("printnum"), QStringLiteral("printcount")})
                spelled.insert(key, QString::number(spelled.value(key).toInt()));
            documents.append(spelled);
        }
        data.insert("list", documents);
        body.insert("data", data);
        reply.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
        return reply;
    });
    QWidget host;
    auto *chooser = new EleChoosePrintContractTypeWidget(&host);
    chooser->setContractListData(record);
    QTRY_COMPARE(chooser->listWidget()->items().size(), 4);
    QCOMPARE(requestsTo(*m_server, box).first().field(QStringLiteral("contractid")), QString::number(kOrdinaryContract));
    auto *row = qobject_cast<EleChoosePrintContractTypeView *>(chooser->listWidget()->items().first());
    QCOMPARE(row->copyLabel()->text(), QStringLiteral("2"));
    // The document keeps its count as the text the server sent, so the expectation converts it
    // before adding one. The check below uses a fixed value: text 4 gives print number 5.
    QCOMPARE(chooser->addOtherPrintValue(record, chooser->documents().first()).value("print_count").toString(),
             QString::number(chooser->documents().first().value("printcount").toString().toInt() + 1));
    QCOMPARE(chooser->addOtherPrintValue(record, {{"printcount", "4"}}).value("print_count").toString(),
             QStringLiteral("5"));
    m_server->setHandler(box, demo);
}

// A print counted reads the box again and makes its rows anew: the
// keyboard stays on the row's control it was on, whether the chooser's
// window had it then or a print dialog over it did.
void TestEContractPrinting::boxReadAgainKeepsTheKeyboardOnItsRow_data()
{
    // The two rows differ in which window is active while the rows are replaced: the chooser's
    // own, or a dialog above it.
    QTest::addColumn<bool>("dialogOver");
    QTest::newRow("chooser has the keyboard") << false;
    QTest::newRow("a dialog over it has it") << true;
}

void TestEContractPrinting::boxReadAgainKeepsTheKeyboardOnItsRow()
{
    QFETCH(bool, dialogOver);
    // Installed before the focus is set, so that the keeper is already there when the keyboard
    // moves to the print button.
    installKeyboardKeeper();
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    QWidget host;
    host.resize(650, 550);
    auto *layout = new QVBoxLayout(&host);
    EleChoosePrintContractTypeWidget *chooser = openChooser(kOrdinaryContract, &host);
    layout->addWidget(chooser);
    host.show();
    QApplication::setActiveWindow(&host);
    QVERIFY(QTest::qWaitForWindowActive(&host));
    QTRY_COMPARE(chooser->listWidget()->items().size(), 4);
    // Looks the row up at each call. The rows are replaced during the test, so a row pointer kept
    // from before the reload would be stale.
    const auto rowAt = [chooser](int i) {
        return qobject_cast<EleChoosePrintContractTypeView *>(chooser->listWidget()->items().at(i));
    };
    QPushButton *print = rowAt(1)->button(QStringLiteral("pushButton_print"));
    QVERIFY(print && print->isEnabled());
    print->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), print);

    QWidget dialog;
    if (dialogOver) {
        dialog.resize(200, 100);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
    }
    // Marks the old row. There are four rows before and after the reload, so the count alone can't
    // show that new ones have come; the wait below also needs this row to have left the list. A
    // QPointer turns null if the row is deleted, and null is not in the list either.
    const QPointer<QWidget> before = rowAt(1);
    chooser->setContractListData(contract(kOrdinaryContract));
    QTRY_VERIFY(chooser->listWidget()->items().size() == 4 && !chooser->listWidget()->items().contains(before.data()));
    // With the dialog in front, the new rows were built while the host was not the active window.
    // The focus can be checked only after the dialog has closed and the host is active again.
    if (dialogOver) {
        dialog.close();
        QApplication::setActiveWindow(&host);
        QVERIFY(QTest::qWaitForWindowActive(&host));
    }
    // The row is looked up anew on each attempt, so the focus must be on the new row's button at
    // the same position.
    QTRY_COMPARE(QApplication::focusWidget(), rowAt(1)->button(QStringLiteral("pushButton_print")));
}

// The print box's documents may come as their list written out as JSON text.
void TestEContractPrinting::chooserReadsDocumentsSentAsText()
{
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    const QString box = QStringLiteral("itcontract/printbox");
    const standin::Handler demo = m_server->handler(box);
    m_server->setHandler(box, [demo](const standin::Request &request) {
        standin::Reply reply = demo(request);
        QJsonObject body = QJsonDocument::fromJson(reply.body).object();
        QJsonObject data = body.value("data").toObject();
        // Replaces the array by a string that holds the same array as compact JSON, so the chooser
        // has to parse the documents a second time to list them.
        data.insert("list", QString::fromUtf8(QJsonDocument(data.value("list").toArray()).toJson(QJsonDocument::Compact)));
        body.insert("data", data);
        reply.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
        return reply;
    });
    QWidget host;
    EleChoosePrintContractTypeWidget *chooser = openChooser(kOrdinaryContract, &host);
    QTRY_COMPARE(chooser->listWidget()->items().size(), 4);
    QCOMPARE(chooser->documents().size(), 4);
    // Having four rows isn't enough: the fields inside each document must survive the second parse
    // too, and the content is the one a print can't do without.
    QVERIFY(!chooser->documents().first().value(QStringLiteral("content")).toString().isEmpty());
    m_server->setHandler(box, demo);
}

namespace {
// The print box answered with every document's key set to value, or with
// the documents repeated to count of them.
standin::Handler printBoxWith(const standin::Handler &demo, const QString &key, const QJsonValue &value, int count = 0)
{
    // The handler and values are captured by copy, because the server calls this long after
    // printBoxWith() has returned. It passes the request on to the demo handler first, so the rest
    // of the reply stays real.
    return [demo, key, value, count](const standin::Request &request) {
        standin::Reply reply = demo(request);
        QJsonObject body = QJsonDocument::fromJson(reply.body).object();
        QJsonObject data = body.value("data").toObject();
        const QJsonArray given = data.value("list").toArray();
        QJsonArray documents;
        // With the default count of 0 the box keeps its own length. With a larger count the
        // documents repeat in order through the modulo: with four given, index 4 takes the first
        // again. A count above zero therefore needs a box with at least one document.
        for (int i = 0; i < qMax(count, given.size()); ++i) {
            QJsonObject document = given.at(i % given.size()).toObject();
            // Inserting under an existing key replaces its value, so the given value takes the
            // place of the one the demo server sent.
            document.insert(key, value);
            documents.append(document);
        }
        data.insert("list", documents);
        body.insert("data", data);
        reply.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
        return reply;
    };
}
} // namespace

// A document's copies and its print-open flag read as the rule for every
// record has them: a whole number or its text, a flag as true, 1, "1" or
// "true"; what is neither reads as its default.
void TestEContractPrinting::chooserReadsEachSpelling_data()
{
    QTest::addColumn<int>("contract");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("copies");     // empty: not looked at
    QTest::addColumn<bool>("printed");
    QTest::newRow("print count \"2\"") << kOrdinaryContract << "printnum" << QJsonValue("2") << "2" << false;
    QTest::newRow("print count \" 3 \"") << kOrdinaryContract << "printnum" << QJsonValue(" 3 ") << "3" << false;
    // Three thousand million doesn't fit a 32-bit int, so the count has to be held in something
    // wider to be shown whole.
    QTest::newRow("print count 3000000000") << kOrdinaryContract << "printnum" << QJsonValue(3000000000.0) << "3000000000" << false;
    QTest::newRow("open as 1") << kClientFirmContract << "printopen" << QJsonValue(1) << "" << false;
    QTest::newRow("open as \"1\"") << kClientFirmContract << "printopen" << QJsonValue("1") << "" << false;
    QTest::newRow("open as \"true\"") << kClientFirmContract << "printopen" << QJsonValue("true") << "" << false;
    QTest::newRow("printed as 0") << kClientFirmContract << "printopen" << QJsonValue(0) << "" << true;
    QTest::newRow("printed as \"0\"") << kClientFirmContract << "printopen" << QJsonValue("0") << "" << true;
    // The number 2 and the text "yes" are neither true nor false by the rule. The flag then takes
    // its default, off, which leaves the document shown as printed.
    QTest::newRow("2 is no flag") << kClientFirmContract << "printopen" << QJsonValue(2) << "" << true;
    QTest::newRow("\"yes\" is no flag") << kClientFirmContract << "printopen" << QJsonValue("yes") << "" << true;
}

void TestEContractPrinting::chooserReadsEachSpelling()
{
    QFETCH(int, contract);
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(QString, copies);
    QFETCH(bool, printed);
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    const QString box = QStringLiteral("itcontract/printbox");
    const standin::Handler demo = m_server->handler(box);
    m_server->setHandler(box, printBoxWith(demo, key, value));
    QWidget host;
    EleChoosePrintContractTypeWidget *chooser = openChooser(contract, &host);
    QTRY_VERIFY(!chooser->listWidget()->items().isEmpty());
    auto *row = qobject_cast<EleChoosePrintContractTypeView *>(chooser->listWidget()->items().first());
    // The rows about the flag leave copies empty, as the count is not their subject.
    if (!copies.isEmpty())
        QCOMPARE(row->copyLabel()->text(), copies);
    // The print button stands for the flag: it is enabled while printing is open and disabled once
    // the document counts as printed.
    QCOMPARE(row->button(QStringLiteral("pushButton_print"))->isEnabled(), !printed);
    m_server->setHandler(box, demo);
}

void TestEContractPrinting::chooserRefusesACountOfNoWholeNumber_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    // Four ways to miss: a fraction, a number with text behind it, a whole number below zero and a
    // fractional id. The value is put into every document of the box.
    QTest::newRow("print count 2.5") << "printnum" << QJsonValue(2.5);
    QTest::newRow("print count \"2份\"") << "printnum" << QJsonValue("2份");
    QTest::newRow("printed count -3") << "printcount" << QJsonValue(-3);
    QTest::newRow("document id 12.5") << "id" << QJsonValue(12.5);
}

// A count of copies or prints that is no whole number makes the box one of
// the wrong shape: no document is offered with a count it never had.
void TestEContractPrinting::chooserRefusesACountOfNoWholeNumber()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    const QString box = QStringLiteral("itcontract/printbox");
    const standin::Handler demo = m_server->handler(box);
    m_server->setHandler(box, printBoxWith(demo, key, value));
    QWidget host;
    EleChoosePrintContractTypeWidget *chooser = openChooser(kOrdinaryContract, &host);
    // The list is empty before the answer too. The test therefore waits until the request was made
    // and the traffic has settled before it takes an empty list as a refusal.
    QTRY_VERIFY(!requestsTo(*m_server, box).isEmpty());
    QVERIFY(testwaits::settle(m_server.get()));
    QVERIFY(chooser->listWidget()->items().isEmpty());
    m_server->setHandler(box, demo);
}

// A box of more documents than the chooser shows is shown cut, and the page
// says how many were left out; it is not refused whole.
void TestEContractPrinting::chooserCutsALongBoxAndSaysSo()
{
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    const QString box = QStringLiteral("itcontract/printbox");
    const standin::Handler demo = m_server->handler(box);
    // Short documents, so that the box stays within a page's reply limit.
    m_server->setHandler(box, printBoxWith(demo, QStringLiteral("content"), QJsonValue("<p>合同</p>"), 503));
    QWidget host;
    host.resize(900, 700);
    host.show();
    EleChoosePrintContractTypeWidget *chooser = openChooser(kOrdinaryContract, &host);
    // The box holds 503 documents and the chooser stops at 500, so 503 - 500 = 3 are left out. The
    // tip checked below has to name that number.
    QTRY_COMPARE(chooser->listWidget()->items().size(), 500);
    QCOMPARE(chooser->documents().size(), 500);
    // Collects the tips under the host. Comparing the whole list shows that there is exactly one,
    // so the message is not repeated.
    QStringList told;
    for (Tip *tip : host.findChildren<Tip *>())
        told << tip->text();
    QCOMPARE(told, QStringList{QStringLiteral("另有3条未显示")});
    m_server->setHandler(box, demo);
}

void TestEContractPrinting::chooserIsWhiteBelowItsRows()
{
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    QWidget host;
    auto *chooser = new EleChoosePrintContractTypeWidget(&host);
    chooser->setContractListData(contract(kOrdinaryContract));
    QTRY_COMPARE(chooser->listWidget()->items().size(), 4);
    host.resize(650, 510);
    chooser->resize(650, 510);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // The chooser is 650 by 510, so the point 325, 480 lies in the middle of its width and 30
    // pixels above its lower edge, past the four rows.
    const QImage drawn = chooser->grab().toImage();
    QCOMPARE(drawn.pixelColor(325, 480), QColor(Qt::white));

    // The dialogs the chooser opens (print, folder) are its children and
    // keep their own colours.
    QDialog dialog(chooser);
    // With this attribute a background from a style sheet is painted on the dialog. If the
    // chooser's white rule reached its children, it would show here.
    dialog.setAttribute(Qt::WA_StyledBackground);
    dialog.resize(200, 100);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QImage shown = dialog.grab().toImage();
    QCOMPARE(shown.pixelColor(100, 50), dialog.palette().color(QPalette::Window));
    // Guards the check above: if the palette's window colour were white itself, the two cases
    // could not be told apart.
    QVERIFY(shown.pixelColor(100, 50) != QColor(Qt::white));
}

void TestEContractPrinting::printToPdfCountsOnce()
{
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    PdfPrinting printing(files.path());
    QWidget host;
    EleChoosePrintContractTypeWidget *chooser = openChooser(kOrdinaryContract, &host);
    QTRY_COMPARE(chooser->documents().size(), 4);
    // Prints the first document in two copies. The copies belong to one print, so a single printer
    // question and a single count are expected.
    chooser->printIndex(0, 2);
    QTRY_COMPARE(printing.asked, 1);
    const QString printed = QDir(files.path()).filePath(QStringLiteral("printed_1.pdf"));
    QTRY_VERIFY(QFileInfo(printed).size() > 0);
    QTRY_COMPARE(requestsTo(*m_server, QStringLiteral("itcontract/updateprint")).size(), 1);
    const auto count = requestsTo(*m_server, QStringLiteral("itcontract/updateprint")).first();
    // The count names the contract and, as mid, the id of the document, so the server can keep a
    // count for each document of a contract.
    QCOMPARE(count.field(QStringLiteral("contractid")), QString::number(kOrdinaryContract));
    QCOMPARE(count.field(QStringLiteral("mid")), QStringLiteral("1"));
    // A second count would go right behind the first answer.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(requestsTo(*m_server, QStringLiteral("itcontract/updateprint")).size(), 1);
}

void TestEContractPrinting::pageOrderOfCopies_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<QList<int>>("pages");
    QTest::newRow("one copy") << 1 << 3 << 1 << true << QList<int>{1, 2, 3};
    // Collated, the whole range is repeated: 1, 2, 3, 1, 2, 3. Not collated, each page is repeated
    // before the next: 1, 1, 2, 2, 3, 3.
    QTest::newRow("collated") << 1 << 3 << 2 << true << QList<int>{1, 2, 3, 1, 2, 3};
    QTest::newRow("not collated") << 1 << 3 << 2 << false << QList<int>{1, 1, 2, 2, 3, 3};
    QTest::newRow("a range") << 2 << 3 << 2 << true << QList<int>{2, 3, 2, 3};
    // A copy count of zero still prints the document once.
    QTest::newRow("no copies asked") << 1 << 2 << 0 << true << QList<int>{1, 2};
}

// The copies a device does not make itself are painted in the order the
// print dialog's 逐份打印 says.
void TestEContractPrinting::pageOrderOfCopies()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, copies);
    QFETCH(bool, collate);
    // QTEST takes the expected list from the data column named pages.
    QTEST(CustomPrintDialog::pageOrder(from, to, copies, collate), "pages");
}

void TestEContractPrinting::copiesOfAPrintToAFile_data()
{
    QTest::addColumn<bool>("fromPreview");
    QTest::addColumn<bool>("collate");
    QTest::newRow("direct, collated") << false << true;
    QTest::newRow("direct, not collated") << false << false;
    QTest::newRow("from the preview") << true << true;
}

// A PDF file makes no copies of its own: 份数 3 printed to one held a single
// copy. The preview still shows the document once.
void TestEContractPrinting::copiesOfAPrintToAFile()
{
    QFETCH(bool, fromPreview);
    QFETCH(bool, collate);
    QTextDocument document;
    fillPages(&document);
    // One exported copy gives the page count to compare with. Measuring it avoids a fixed number,
    // which would change with the fonts of the machine.
    CustomPrintDialog single(0);
    const int pages = pdfPages(single.exportPdf(files.path(), QStringLiteral("once"), &document));
    QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));

    PdfPrinting printing(files.path());
    CustomPrintDialog dialog(0);
    // The number of copies is put on the dialog's printer before printing. Changing the output to
    // a PDF file in the printer question must not lose it.
    dialog.printer()->setCopyCount(3);
    dialog.printer()->setCollateCopies(collate);
    if (fromPreview) {
        dialog.initPreview(&document);
        dialog.show();
        // The button bar appears once the preview is ready, so the page count and the print wait
        // for it.
        QTRY_VERIFY(dialog.findChild<QWidget *>(QStringLiteral("widget_btn"))->isVisible());
        // The preview has the pages of one copy, although three are set. The file checked below
        // has three times as many, since the copies are painted when printing.
        QCOMPARE(dialog.findChild<QPrintPreviewWidget *>()->pageCount(), pages);
        dialog.printClick();
    } else {
        dialog.directPrint(&document);
    }
    QCOMPARE(printing.asked, 1);
    QCOMPARE(pdfPages(QDir(files.path()).filePath(QStringLiteral("printed_1.pdf"))), 3 * pages);
}

void TestEContractPrinting::previewCarriesCopiesSealAndWatermark()
{
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    CustomPrintDialog::ZhangData seal;
    // The seal is stored before the preview opens, because the dialog takes its placement from the
    // store. It is kept for the company in use, so the sign-in has to come before this.
    seal.key = QStringLiteral("zhang_buy");
    seal.page = 1;
    seal.x = 300;
    seal.y = 200;
    seal.w = 120;
    seal.h = 120;
    seal.photo = sealPicture(files.path());
    eleseal::writeSeal(seal);
    QPointer<CustomPrintDialog> shown;
    // The replacement shows the dialog without blocking, so the test can go on and inspect it. The
    // QPointer turns null if the dialog is deleted when it closes.
    EleChoosePrintContractTypeWidget::setPreviewShower([&shown](CustomPrintDialog *dialog) {
        shown = dialog;
        dialog->show();
    });
    QWidget host;
    EleChoosePrintContractTypeWidget *chooser = openChooser(kOrdinaryContract, &host);
    QTRY_COMPARE(chooser->documents().size(), 4);
    chooser->watchIndex(0, 3);
    QTRY_VERIFY(shown);
    // The three copies asked for in watchIndex() reach the printer. The seal's position and the
    // watermark with the contract number must arrive in the page settings.
    QCOMPARE(shown->printer()->copyCount(), 3);
    QCOMPARE(shown->pageSettings().seal.x, 300);
    QCOMPARE(shown->pageSettings().waterText, QStringLiteral("合同编号-HT001"));
    QCOMPARE(shown->findChild<QLineEdit *>(QStringLiteral("lineEdit_page"))->text(), QStringLiteral("1"));
    QTRY_VERIFY(shown->findChild<QWidget *>(QStringLiteral("widget_btn"))->isVisible());
    shown->close();
}

void TestEContractPrinting::sealCorrectionIsStoredPerCompany()
{
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    CustomPrintDialog dialog(0);
    CustomPrintDialog::ZhangData seal;
    seal.key = QStringLiteral("zhang_sale");
    seal.page = 2;
    seal.photo = sealPicture(files.path());
    dialog.setZhangData(seal);
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("合同"));
    dialog.initPreview(&doc);
    // One bad value for each field: page 0, two negative offsets, a width that is too small and a
    // height that is no number.
    const QStringList typed{QStringLiteral("0"), QStringLiteral("-5"), QStringLiteral("-7"), QStringLiteral("10"),
                            QStringLiteral("abc")};
    const QStringList names{QStringLiteral("lineEdit_page"), QStringLiteral("lineEdit_x"), QStringLiteral("lineEdit_y"),
                            QStringLiteral("lineEdit_w"), QStringLiteral("lineEdit_h")};
    for (int i = 0; i < names.size(); ++i)
        dialog.findChild<QLineEdit *>(names.at(i))->setText(typed.at(i));
    dialog.findChild<QPushButton *>(QStringLiteral("pushButton_zhang"))->click();
    // The smallest allowed values take their place: page 1, offsets 0, and 40 for a side. The
    // width 10 is raised to 40, and text that can't be read as a height ends at 40 too.
    const QStringList corrected{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("40"),
                                QStringLiteral("40")};
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(dialog.findChild<QLineEdit *>(names.at(i))->text(), corrected.at(i));
    // Clicking the button also stored the corrected values, and the picture that was not edited is
    // kept with them.
    const CustomPrintDialog::ZhangData stored = eleseal::readSeal(QStringLiteral("zhang_sale"));
    QCOMPARE(stored.page, 1);
    QCOMPARE(stored.w, 40);
    QCOMPARE(stored.photo, seal.photo);
    // Another company on the same machine keeps its own placement.
    const QString own = companyIdText;
    // The company in use is a global, so it is switched for one read and then put back. A company
    // without a stored seal gets page 0.
    companyIdText = QStringLiteral("777");
    QCOMPARE(eleseal::readSeal(QStringLiteral("zhang_sale")).page, 0);
    companyIdText = own;
    // Nothing may be stored under the bare key, or the companies that share a machine would read
    // the same seal.
    QVERIFY(readConfig(QStringLiteral("zhang_sale")).isEmpty());
}

void TestEContractPrinting::pagesCarrySealAndFooter()
{
    // This test doesn't sign in, so it sets up a temporary application folder for itself.
    TempAppRoot root;
    QTextDocument doc;
    QString text;
    for (int i = 0; i < 150; ++i)
        text += QStringLiteral("<p>第%1段 合同正文内容</p>").arg(i);
    doc.setHtml(text);
    CustomPrintDialog::PageSettings settings;
    // The seal's page counts from 1, while printImage() counts from 0. Page 2 here is therefore
    // image 1 below, and images 0 and 2 must be free of red.
    settings.seal.page = 2;
    settings.seal.x = 200;
    settings.seal.y = 300;
    settings.seal.w = 100;
    settings.seal.h = 100;
    settings.seal.photo = sealPicture(files.path());
    settings.waterText = QStringLiteral("合同编号-HT001");
    const QString path = QDir(files.path()).filePath(QStringLiteral("pages.pdf"));
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QVERIFY(CustomPrintDialog::printTextDocument(&doc, &printer, settings));
    PDFFileToolWidget viewer(path, false);
    QVERIFY(viewer.pageCount() >= 3);
    // Seal positions are in the printer's resolution and the viewer renders in its own, so
    // coordinates are multiplied by the ratio of the two.
    const double scale = PDFFileToolWidget::printDpi / printer.logicalDpiY();
    // The seal's place in page pixels: margins of 2 mm around the body.
    const QRect sealArea = QRect(QPoint(qRound(230 * scale), qRound(330 * scale)), QSize(qRound(40 * scale), qRound(40 * scale)));
    // More than half is enough, because text or the watermark may cross the seal.
    QVERIFY(redPixels(viewer.printImage(1), sealArea) > sealArea.width() * sealArea.height() / 2);
    QCOMPARE(redPixels(viewer.printImage(0), sealArea), 0);
    QCOMPARE(redPixels(viewer.printImage(2), sealArea), 0);

    // A page range beyond the last page prints nothing.
    settings.fromPage = 50;
    settings.toPage = 60;
    const QString none = QDir(files.path()).filePath(QStringLiteral("none.pdf"));
    printer.setOutputFileName(none);
    QVERIFY(CustomPrintDialog::printTextDocument(&doc, &printer, settings));
    // Either outcome is accepted: no file at all, or one with a single page at most. A file with
    // the document's own pages would fail.
    QVERIFY(!QFileInfo(none).exists() || PDFFileToolWidget(none, false).pageCount() <= 1);

    // The watermark tile is a rotated strip with transparent corners.
    const QImage tile = CustomPrintDialog::makeWaterPixmap(QStringLiteral("合同编号-HT001"));
    QVERIFY(tile.width() > 30 && tile.height() > 30);
    // The strip is rotated inside its rectangle, so its corners stay empty. If they were opaque,
    // neighbouring tiles would cover the text between them.
    QCOMPARE(tile.pixelColor(0, 0).alpha(), 0);
}

void TestEContractPrinting::downloadKeepsAnEarlierFile()
{
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    QTemporaryDir chosen;
    EleChoosePrintContractTypeWidget::setFolderQuestion([&chosen](QWidget *) { return chosen.path(); });
    QWidget host;
    EleChoosePrintContractTypeWidget *chooser = openChooser(kOrdinaryContract, &host);
    QTRY_COMPARE(chooser->documents().size(), 4);
    const QString first = QDir(chosen.path()).filePath(QStringLiteral("委买合同_HT001.pdf"));
    // Set up before the download starts, so that its message box is caught and doesn't hold up the
    // test.
    ScriptedAlerts alerts;
    chooser->downloadPdf(0);
    QTRY_VERIFY(QFileInfo(first).size() > 1000);
    // The user is told where the file went.
    AlertWidget *tip = alerts.waitForBox(0);
    QVERIFY(tip);
    QCOMPARE(tip->findChild<QLabel *>(QStringLiteral("contentLabel"))->text(),
             QStringLiteral("下载成功！已保存到：") + QDir::toNativeSeparators(first));
    // The bytes of the first file are kept before the second download. Comparing them afterwards
    // catches a file that was overwritten, which its name or size might not show.
    const QByteArray earlier = [&first] { QFile f(first); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    chooser->downloadPdf(0);
    // The file name is made of the document's name and the contract number. When it is taken, a
    // number is put before the ending, starting with 2.
    const QString second = QDir(chosen.path()).filePath(QStringLiteral("委买合同_HT001 (2).pdf"));
    QTRY_VERIFY(QFileInfo(second).size() > 1000);
    QCOMPARE([&first] { QFile f(first); f.open(QIODevice::ReadOnly); return f.readAll(); }(), earlier);
    PDFFileToolWidget viewer(second, false);
    QVERIFY(viewer.pageCount() >= 1);
    // The printed QR code holds the contract number.
    const QString page = QDir(files.path()).filePath(QStringLiteral("page1.png"));
    QVERIFY(viewer.printImage(0).save(page));
    const QString decoded = decodeQr(page);
    // A null result means that the decoding tool is missing, and then the code's content can't be
    // checked on this machine.
    if (!decoded.isNull())
        QCOMPARE(decoded, QStringLiteral("HT001"));
    // Cancelling the folder question writes nothing.
    EleChoosePrintContractTypeWidget::setFolderQuestion([](QWidget *) { return QString(); });
    chooser->downloadPdf(1);
    // Cancelling is answered with an empty folder name. The two files from before are still the
    // only ones, so nothing new was written.
    QCOMPARE(QDir(chosen.path()).entryList(QDir::Files).size(), 2);
}

void TestEContractPrinting::sameNamedSignedCopiesLeaveTheirOwnFiles()
{
    // Two folders that each serve a seal.pdf with different content, so the saved files can be
    // told apart by their bytes.
    QTemporaryDir served;
    QVERIFY(QDir(served.path()).mkpath(QStringLiteral("a")) && QDir(served.path()).mkpath(QStringLiteral("b")));
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    QVERIFY(write(served.filePath(QStringLiteral("a/seal.pdf")), "%PDF-a"));
    QVERIFY(write(served.filePath(QStringLiteral("b/seal.pdf")), "%PDF-b"));
    // A server of its own is enough here: the downloads take plain addresses and need no sign-in.
    standin::StandinServer server;
    QVERIFY(server.start());
    server.serveFiles(QStringLiteral("files"), served.path());
    QTemporaryDir chosen;
    ScriptedAlerts alerts;
    QWidget host;
    auto *chooser = new EleChoosePrintContractTypeWidget(&host);

    // A double click, then another address of the same name, all before the
    // first download ends.
    const QString a = server.rootUrl() + QStringLiteral("files/a/seal.pdf");
    // The event loop doesn't run between these three calls, so none of the downloads can have
    // ended when the next begins. A name that is free on the disk may already be meant for an
    // earlier one.
    chooser->downloadElePdfFile(chosen.path(), a);
    chooser->downloadElePdfFile(chosen.path(), a);
    chooser->downloadElePdfFile(chosen.path(), server.rootUrl() + QStringLiteral("files/b/seal.pdf"));
    QStringList tips;
    for (int i = 0; i < 3; ++i) {
        AlertWidget *tip = alerts.waitForBox(i);
        QVERIFY(tip);
        tips << tip->findChild<QLabel *>(QStringLiteral("contentLabel"))->text();
    }
    // Each tells where its file went.
    tips.sort();
    const QString saved = QStringLiteral("下载成功！已保存到：") + QDir::toNativeSeparators(chosen.path()) + QLatin1Char('/');
    QCOMPARE(tips, (QStringList{saved + QStringLiteral("seal (2).pdf"), saved + QStringLiteral("seal (3).pdf"),
                                saved + QStringLiteral("seal.pdf")}));
    const auto read = [&chosen](const char *name) {
        QFile file(QDir(chosen.path()).filePath(QString::fromUtf8(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QCOMPARE(QDir(chosen.path()).entryList(QDir::Files).size(), 3);
    // The contents follow the order of the calls: the plain name and number 2 hold the address
    // asked for twice, and number 3 holds the other one.
    QCOMPARE(read("seal.pdf"), QByteArray("%PDF-a"));
    QCOMPARE(read("seal (2).pdf"), QByteArray("%PDF-a"));
    QCOMPARE(read("seal (3).pdf"), QByteArray("%PDF-b"));
}

void TestEContractPrinting::printDocumentLeavesOutPicturesTooLargeToDecode()
{
    const QString bomb = files.filePath(QStringLiteral("bomb.png"));
    QFile out(bomb);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(testfiles::pictureBomb(20000));
    out.close();
    const QString seal = files.filePath(QStringLiteral("seal.png"));
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(seal));
    PrintTextDocument document;
    // Both pictures are allowed alike. The small one loads at its full size, so the null image for
    // the other comes from its dimensions and not from a missing permission.
    document.allowPicture(bomb);
    document.allowPicture(seal);
    QCOMPARE(document.resource(QTextDocument::ImageResource, QUrl::fromLocalFile(seal)).value<QImage>().size(),
             QSize(40, 20));
    QVERIFY(document.resource(QTextDocument::ImageResource, QUrl::fromLocalFile(bomb)).value<QImage>().isNull());
}

void TestEContractPrinting::firstPrintFetchesTheTemplatesPicture_data()
{
    QTest::addColumn<bool>("served");
    QTest::newRow("picture served") << true;
    QTest::newRow("picture missing") << false;
}

void TestEContractPrinting::firstPrintFetchesTheTemplatesPicture()
{
    QFETCH(bool, served);
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    QTemporaryDir chosen;
    EleChoosePrintContractTypeWidget::setFolderQuestion([&chosen](QWidget *) { return chosen.path(); });
    QWidget host;
    EleChoosePrintContractTypeWidget *chooser = openChooser(kOrdinaryContract, &host);
    QTRY_COMPARE(chooser->documents().size(), 4);
    // The template's header picture (320 × 80, shown as 160 × 40) is in no
    // cache yet, as on a machine's first print.
    const QStringList pictures =
        CustomTextEdit().getHtmlPhotos(chooser->documents().first().value(QStringLiteral("content")).toString());
    QCOMPARE(pictures.size(), 1);
    // Finds where the picture would be cached. Either there is no such file or it is removed, so
    // that the print has to fetch it.
    const QString cached = ImageShowLabel().getPath(pictures.first());
    QVERIFY(cached.isEmpty() || QFile::remove(cached));
    if (!served) {
        standin::Reply missing;
        missing.status = 404;
        missing.body = "not found";
        // Makes the server answer this picture with 404, while the rest of the demo works as
        // usual.
        m_server->script(QStringLiteral("econtractfiles/banner.png"), missing);
    }
    ScriptedAlerts alerts;
    chooser->downloadPdf(0);
    const QStringList written = writtenPdfs(chosen.path());
    QCOMPARE(written.size(), 1);
    const QList<QSize> sizes = pdfPictureSizes(QDir(chosen.path()).filePath(written.first()));
    QVERIFY(!sizes.isEmpty()); // the QR picture at least
    // Never Qt's missing-image icon.
    QVERIFY(!sizes.contains(QSize(16, 16)));
    // The picture goes into the PDF at its own size of 320 by 80, not at the size it is shown in.
    // It must be there when it was served and absent when it was not.
    QCOMPARE(sizes.contains(QSize(320, 80)), served);
    AlertWidget *first = alerts.waitForBox(0);
    QVERIFY(first);
    const QString told = first->findChild<QLabel *>(QStringLiteral("contentLabel"))->text();
    // A missing picture doesn't stop the download. The file is written all the same, and the
    // message tells the user that a picture could not be fetched.
    QCOMPARE(told.contains(QStringLiteral("图片获取失败")), !served);
}

void TestEContractPrinting::demoDocumentsPrintTheirValues_data()
{
    QTest::addColumn<int>("contract");
    QTest::addColumn<int>("document");
    QTest::addColumn<QStringList>("printed");
    // The seal a sale contract takes: it runs to the page a new seal is put on.
    QTest::addColumn<QString>("sealKey");
    QTest::newRow("sale contract") << kOrdinaryContract << 0
                                   << QStringList{QStringLiteral("出卖人（甲方）：陈建国，身份证号：340104198001012345"),
                                                  QStringLiteral("买受人（乙方）：王小明，身份证号：340102199002025678"),
                                                  QStringLiteral("房屋坐落：合肥市蜀山区翡翠湖小区长江西路100号，1栋101室"),
                                                  QStringLiteral("95万元（大写：玖拾伍万元整；小写：950000元）"),
                                                  QStringLiteral("付款方式：一次性付款"),
                                                  QStringLiteral("一次性付款900000元"),
                                                  QStringLiteral("中介服务费9500元（大写：玖仟伍佰元整）"),
                                                  // Signed 80 days before the company's day, the transfer planned 31 days after it.
                                                  QStringLiteral("签约日期：%sign，过户日期：%transfer")}
                                   << QStringLiteral("zhang_buy");
    QTest::newRow("seller's contract") << kOrdinaryContract << 1
                                       << QStringList{QStringLiteral("委托人（甲方）：陈建国，身份证号：340104198001012345")}
                                       << QStringLiteral("zhang_sale");
    QTest::newRow("materials") << kOrdinaryContract << 2 << QStringList{QStringLiteral("材料交接人：王小明")} << QString();
    QTest::newRow("receipt") << kOrdinaryContract << 3
                             << QStringList{QStringLiteral("今收到王小明交来定金人民币（大写）伍万元整，小写50000元")}
                             << QString();
    // The tenant's name contains markup characters. They have to appear in print as they were
    // typed, so values must be escaped before they go into the template's HTML.
    QTest::newRow("rent contract") << 9203 << 0
                                   << QStringList{QStringLiteral("出租人（甲方）：孙立"), QStringLiteral("承租人（乙方）：张三<b>A&B</b>"),
                                                  QStringLiteral("合肥市庐阳区琥珀名城4栋404室"), QStringLiteral("月租金2250元，押金4500元")}
                                   << QString();
}

void TestEContractPrinting::demoDocumentsPrintTheirValues()
{
    QFETCH(int, contract);
    QFETCH(int, document);
    QFETCH(QStringList, printed);
    QFETCH(QString, sealKey);
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    QTemporaryDir chosen;
    EleChoosePrintContractTypeWidget::setFolderQuestion([&chosen](QWidget *) { return chosen.path(); });
    QWidget host;
    EleChoosePrintContractTypeWidget *chooser = openChooser(contract, &host);
    // Waits until the box holds the document with this index, so that document 3 needs at least
    // four of them.
    QTRY_VERIFY(chooser->documents().size() > document);
    ScriptedAlerts alerts;
    chooser->downloadPdf(document);
    const QStringList files = writtenPdfs(chosen.path());
    QCOMPARE(files.size(), 1);
    const QString text = pdfTextWithoutSpaces(QDir(chosen.path()).filePath(files.first()));
    // The demo's dates are relative to the company's own day, so the machine's clock is not used
    // for the expectation.
    const QDate day = m_company->options().now.date();
    for (QString part : printed) {
        part.replace(QLatin1String("%sign"), day.addDays(-80).toString(QStringLiteral("yyyy年MM月dd日")))
            .replace(QLatin1String("%transfer"), day.addDays(31).toString(QStringLiteral("yyyy年MM月dd日")));
        // NFKC turns full-width forms such as （ into ( and the spaces are dropped, because the
        // text taken from the PDF has no spaces to match.
        part = part.normalized(QString::NormalizationForm_KC).remove(QLatin1Char(' '));
        QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral("\n---\n") + text.left(1200)));
    }
    // A doubled 区 would mean that the template and the value both supplied the district's suffix.
    QVERIFY2(!text.contains(QStringLiteral("区区")), qPrintable(text.left(400)));
    if (!sealKey.isEmpty()) {
        // A new seal is placed on a fixed page of this kind of contract. The contract has to be
        // long enough to have that page, or the seal would appear nowhere.
        const int sealPage = ElectronicContractWidget::newSealPlacement(sealKey, 200, 200).value(QStringLiteral("page")).toInt();
        const int pages = PDFFileToolWidget(QDir(chosen.path()).filePath(files.first()), false).pageCount();
        QVERIFY2(sealPage > 1 && pages >= sealPage,
                 qPrintable(QStringLiteral("%1 pages, the seal on page %2").arg(pages).arg(sealPage)));
    }
}

void TestEContractPrinting::buildingsPrintOnce_data()
{
    QTest::addColumn<bool>("visual");   // the visual template, else the ordinary one
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("printed");
    for (bool visual : {false, true}) {
        const char *kind = visual ? "visual" : "ordinary";
        // A bare number gets 栋 added before the room. In the other rows a letter counts as part of
        // the number, and a building that already has its own word keeps it: 5号楼 stays 5号楼.
        QTest::addRow("%s, bare number", kind) << visual << "1" << "1栋101室";
        QTest::addRow("%s, with 栋", kind) << visual << "1栋" << "1栋101室";
        QTest::addRow("%s, number and letter", kind) << visual << "5A" << "5A栋101室";
        QTest::addRow("%s, with 号楼", kind) << visual << "5号楼" << "5号楼101室";
    }
}

// However the building is typed, in the form or on the visual page, the
// printed contract names it with one "栋" (or its own word) before the room.
void TestEContractPrinting::buildingsPrintOnce()
{
    QFETCH(bool, visual);
    QFETCH(QString, typed);
    QFETCH(QString, printed);
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    // The form takes both parts as one JSON text, with the building as first_value and the room as
    // second_value.
    const QString content = QStringLiteral("{\"first_value\":\"%1\",\"second_value\":\"101\"}").arg(typed);
    QVariantMap filled;
    if (visual) {
        // A field of type 17 brings up the view with a building and a room input. Its two keys
        // name the print values that the inputs fill.
        CustomEleContractData_Model::Data field;
        field.addcontent.type = 17;
        field.addcontent.key_1 = QStringLiteral("loudonghao");
        field.addcontent.key_2 = QStringLiteral("room_no");
        addVisualizationEleInputWidget page;
        page.setInputModes({field}, 0, {}, false);
        auto *room = qobject_cast<EleDongHaoAndRoomNumView *>(page.currentView());
        QVERIFY(room);
        room->firstInput()->setText(typed);
        room->secondInput()->setText(QStringLiteral("101"));
        // The typed text is collected from the inputs first; the map read on the next line then
        // holds it.
        page.getInputValue();
        filled = page.inputMap();
    } else {
        AddElectronicContractWidget form;
        form.fillPrintMap({QVariantMap{{"type", 17}, {"key_1", "loudonghao"}, {"key_2", "room_no"}, {"content", content}}});
        filled = form.currentPrintMap();
    }
    EleContractList_Model::ListData row = contract(visual ? 9101 : kOrdinaryContract);
    // contract() gives a default record when it finds none. Without this check the failure would
    // show up much later, as an empty document.
    QVERIFY(row.id.isValid());
    // The contract's own print values are kept and only the building and room are replaced, so the
    // rest of the document still prints as usual.
    QJsonObject values = QJsonDocument::fromJson(row.printcontent.toUtf8()).object();
    values.insert(QStringLiteral("loudonghao"), filled.value(QStringLiteral("loudonghao")).toString());
    values.insert(QStringLiteral("room_no"), filled.value(QStringLiteral("room_no")).toString());
    row.printcontent = QString::fromUtf8(QJsonDocument(values).toJson(QJsonDocument::Compact));

    QTemporaryDir chosen;
    EleChoosePrintContractTypeWidget::setFolderQuestion([&chosen](QWidget *) { return chosen.path(); });
    QWidget host;
    auto *chooser = new EleChoosePrintContractTypeWidget(&host);
    // The changed record is handed over directly. openChooser() would fetch the contract again and
    // lose the new values.
    chooser->setContractListData(row);
    QTRY_VERIFY(!chooser->documents().isEmpty());
    ScriptedAlerts alerts;
    chooser->downloadPdf(0);
    const QStringList files = writtenPdfs(chosen.path());
    QCOMPARE(files.size(), 1);
    const QString text = pdfTextWithoutSpaces(QDir(chosen.path()).filePath(files.first()));
    QVERIFY2(text.contains(printed), qPrintable(printed + QStringLiteral("\n---\n") + text.left(800)));
    // The expected text could still be found next to a doubled word, so the doubled forms are
    // ruled out separately.
    QVERIFY2(!text.contains(QStringLiteral("栋栋")) && !text.contains(QStringLiteral("号楼栋")), qPrintable(text.left(800)));
}

void TestEContractPrinting::printedTextCopiesOutWhole_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    // The families the templates use and a bare document; each with the
    // digits after Latin letters and "%" that readers lost before.
    const QStringList families = {QStringLiteral("新宋体"), QStringLiteral("微软雅黑"), QString()};
    const QStringList texts = {QStringLiteral("AJ202612180001"), QStringLiteral("100%3"),
                               QStringLiteral("合肥A栋1001室abc30，B2-3号No.7"),
                               QStringLiteral("&=+%'\"<>9 x2 ＡＪ12")};
    for (const QString &family : families) {
        for (const QString &text : texts)
            QTest::addRow("%s %s", qPrintable(family.isEmpty() ? QStringLiteral("default") : family), qPrintable(text))
                << family << 0 << text;
    }
    // The client firm's slogan is drawn on the page, not laid out.
    QTest::newRow("client firm slogan") << QStringLiteral("新宋体") << 1 << QStringLiteral("用心服务AJ2026号");
}

void TestEContractPrinting::printedTextCopiesOutWhole()
{
    QFETCH(QString, family);
    QFETCH(int, kind);
    QFETCH(QString, text);
    TempAppRoot root;
    const QString style = family.isEmpty() ? QString() : QStringLiteral(" style=\"font-family:'%1';\"").arg(family);
    PrintCommonObject engine;
    CustomPrintDialog::PageSettings settings;
    settings.kind = kind;
    // The text has to be escaped, since one of the samples contains quotes and angle brackets that
    // would otherwise be read as markup.
    QString body = QStringLiteral("<p>编号：") + text.toHtmlEscaped() + QStringLiteral("</p>");
    // For kind 1 the text goes into the slogan alone and the body holds something else, so finding
    // it in the PDF proves that the slogan itself is readable text.
    if (kind == 1) {
        settings.slogan = text;
        body = QStringLiteral("<p>正文</p>");
    }
    const QString html = QStringLiteral("<body") + style + QLatin1Char('>') + body + QStringLiteral("</body>");
    std::unique_ptr<QTextDocument> doc = engine.buildPrintDocument(html, {});
    const QString path = QDir(files.path()).filePath(QStringLiteral("copied.pdf"));
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    QVERIFY(CustomPrintDialog::printTextDocument(doc.get(), &printer, settings));
    const QString printed = pdfTextWithoutSpaces(path);
    // The sample with full-width letters is folded to plain ones, so ＡＪ12 is looked for as AJ12,
    // without spaces.
    const QString wanted = text.normalized(QString::NormalizationForm_KC).remove(QLatin1Char(' '));
    QVERIFY2(printed.contains(wanted), qPrintable(wanted + QStringLiteral(" | ") + printed));
}

void TestEContractPrinting::previewPrintCountsAndCloses()
{
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    PdfPrinting printing(files.path());
    QPointer<CustomPrintDialog> shown;
    EleChoosePrintContractTypeWidget::setPreviewShower([&shown](CustomPrintDialog *dialog) {
        shown = dialog;
        dialog->show();
    });
    QWidget host;
    EleChoosePrintContractTypeWidget *chooser = openChooser(kOrdinaryContract, &host);
    QTRY_COMPARE(chooser->documents().size(), 4);
    chooser->watchIndex(1, 1);
    QTRY_VERIFY(shown);
    QSignalSpy counted(shown.data(), &CustomPrintDialog::jiShuSuccess);
    shown->findChild<QPushButton *>(QStringLiteral("pushButton_print"))->click();
    // Checked without waiting: the click on the print button has asked for the printer by the time
    // it returns.
    QCOMPARE(printing.asked, 1);
    QTRY_COMPARE(requestsTo(*m_server, QStringLiteral("itcontract/updateprint")).size(), 1);
    QCOMPARE(requestsTo(*m_server, QStringLiteral("itcontract/updateprint")).first().field(QStringLiteral("mid")),
             QStringLiteral("2"));
    const QString printed = QDir(files.path()).filePath(QStringLiteral("printed_1.pdf"));
    QTRY_VERIFY(QFileInfo(printed).size() > 1000);
    // The text watermark is painted as light grey tiles over the page.
    PDFFileToolWidget viewer(printed, false);
    const QImage page = viewer.printImage(0);
    // Samples one pixel in seven across and down, which is enough for tiles that repeat over the
    // page. A sample counts when its red lies between 190 and 215 and the other channels differ by
    // less than 8, so white paper and black text stay out.
    int grey = 0;
    for (int y = 0; y < page.height(); y += 7)
        for (int x = 0; x < page.width(); x += 7) {
            const QColor c = page.pixelColor(x, y);
            if (c.red() > 190 && c.red() < 215 && qAbs(c.red() - c.blue()) < 8 && qAbs(c.red() - c.green()) < 8)
                ++grey;
        }
    QVERIFY2(grey > 200, qPrintable(QString::number(grey)));
}

void TestEContractPrinting::aPrintNumbersTheNextOne_data()
{
    QTest::addColumn<bool>("fromPreview");
    QTest::newRow("from the preview") << true;
    // The print dialog is gone before the server has counted the print.
    QTest::newRow("printed directly") << false;
}

// The documents print their print count: after a print the chooser reads the
// print box again, so the next print of the same document is numbered after it.
void TestEContractPrinting::aPrintNumbersTheNextOne()
{
    QFETCH(bool, fromPreview);
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    PdfPrinting printing(files.path());
    QPointer<CustomPrintDialog> shown;
    EleChoosePrintContractTypeWidget::setPreviewShower([&shown](CustomPrintDialog *dialog) {
        shown = dialog;
        dialog->show();
    });
    QWidget host;
    EleChoosePrintContractTypeWidget *chooser = openChooser(kOrdinaryContract, &host);
    QTRY_COMPARE(chooser->documents().size(), 4);
    // The count before this print. With a count of 0, the print made here carries number 1 and the
    // next has to carry number 2.
    const int before = chooser->documents().at(1).value(QStringLiteral("printcount")).toInt();
    if (fromPreview) {
        chooser->watchIndex(1, 1);
        QTRY_VERIFY(shown);
        shown->findChild<QPushButton *>(QStringLiteral("pushButton_print"))->click();
    } else {
        chooser->printIndex(1, 1);
    }
    QTRY_COMPARE(requestsTo(*m_server, QStringLiteral("itcontract/updateprint")).size(), 1);
    // The new count is seen once the server has counted the print and the box has been read again,
    // two round trips after the print, hence the longer limit.
    QTRY_COMPARE_WITH_TIMEOUT(chooser->documents().at(1).value(QStringLiteral("printcount")).toInt(), before + 1, 20000);
    // The number for the next print is the stored count plus one. The count is now before + 1, so
    // before + 2 is expected; a chooser that kept its old documents would repeat the number just
    // printed.
    QCOMPARE(chooser->addOtherPrintValue(contract(kOrdinaryContract), chooser->documents().at(1))
                 .value(QStringLiteral("print_count")).toString(),
             QString::number(before + 2));
}

void TestEContractPrinting::clientFirmPrintIsSealedAndCounted()
{
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    PdfPrinting printing(files.path());
    QWidget host;
    EleChoosePrintContractTypeWidget *chooser = openChooser(kClientFirmContract, &host);
    QTRY_COMPARE(chooser->listWidget()->items().size(), 2);
    auto *row = qobject_cast<EleChoosePrintContractTypeView *>(chooser->listWidget()->items().first());
    QVERIFY(row->button(QStringLiteral("pushButton_print"))->isEnabled());
    // The number of copies can't be raised for such a document, so the button for it is hidden.
    QVERIFY(row->button(QStringLiteral("pushButton_add"))->isHidden());

    // Instead of going to the printer, this builds the PDF and uploads it for sealing. The viewer
    // then opens with the result, and the printer question comes from there.
    chooser->printIndex(0, 1);
    QTRY_COMPARE(requestsTo(*m_server, QStringLiteral("itcontract/getnewprint2")).size(), 1);
    const auto upload = requestsTo(*m_server, QStringLiteral("itcontract/getnewprint2")).first();
    QCOMPARE(upload.field(QStringLiteral("contractid")), QString::number(kClientFirmContract));
    QCOMPARE(upload.field(QStringLiteral("mid")), QStringLiteral("11"));
    PDFFileToolWidget *viewer = nullptr;
    // The viewer opens at some point after the upload, so the search is repeated and its result is
    // kept inside the condition.
    QTRY_VERIFY((viewer = openViewer()) != nullptr);
    QVERIFY(viewer->isLoaded());
    viewer->printPdf();
    QCOMPARE(printing.asked, 1);
    QTRY_COMPARE(requestsTo(*m_server, QStringLiteral("itcontract/updateprint")).size(), 1);
    // The counted print makes the chooser read the box again, which replaces the rows. The row is
    // therefore looked up anew instead of using the pointer from above.
    QTRY_VERIFY(chooser->listWidget()->items().size() == 2
                && !qobject_cast<EleChoosePrintContractTypeView *>(chooser->listWidget()->items().first())
                        ->button(QStringLiteral("pushButton_print"))->isEnabled());
    // The sealed copy is what the preview now shows, from the server's
    // address, in the viewer without printing.
    QVERIFY(!chooser->documents().first().value("signpdfpath").toString().isEmpty());
    viewer->close();
    // The first viewer has to be gone, or the next search could find it and take it for the
    // preview.
    QTRY_VERIFY(openViewer() == nullptr);
    chooser->watchIndex(0, 1);
    QTRY_VERIFY((viewer = openViewer()) != nullptr);
    QVERIFY(viewer->isLoaded());
    QVERIFY(viewer->findChild<QPushButton *>(QStringLiteral("pushButton_print"))->isHidden());
    viewer->close();
}

// A client-firm document prints once until printing is opened again: the
// server seals no second copy of a printed one.
void TestEContractPrinting::clientFirmPrintedOnceIsNotSealedAgain()
{
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    PdfPrinting printing(files.path());
    QWidget host;
    EleChoosePrintContractTypeWidget *chooser = openChooser(kClientFirmContract, &host);
    QTRY_COMPARE(chooser->documents().size(), 2);
    chooser->printIndex(0, 1);
    PDFFileToolWidget *viewer = nullptr;
    QTRY_VERIFY((viewer = openViewer()) != nullptr);
    viewer->printPdf();
    QTRY_COMPARE(requestsTo(*m_server, QStringLiteral("itcontract/updateprint")).size(), 1);
    // The flag turns off when the box has been read again after the count. From here on the server
    // treats the document as printed.
    QTRY_VERIFY(!chooser->documents().first().value(QStringLiteral("printopen")).toBool());
    viewer->close();

    const QString pdf = QDir(files.path()).filePath(QStringLiteral("printed_1.pdf"));
    QTRY_VERIFY(QFileInfo(pdf).size() > 0);
    // A request of its own goes past the chooser, whose disabled button would stop it, and so
    // tests the server's refusal. Alerts are turned off because a failure is expected and no box
    // should open.
    NetRequestObjecet again;
    again.disableAlerts();
    QSignalSpy sealed(&again, &NetRequestObjecet::fileUploadSuccess);
    QSignalSpy finished(&again, &NetRequestObjecet::loadFinish);
    again.uploadFile(api::itcontract_getnewprint2, pdf,
                     {{QStringLiteral("contractid"), QString::number(kClientFirmContract)},
                      {QStringLiteral("mid"), chooser->documents().first().value(QStringLiteral("id")).toString()}});
    // Waiting for the end of the request tells a refusal from an answer that is still on its way.
    // Only then does the absence of a success signal mean anything.
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(sealed.size(), 0);
}

void TestEContractPrinting::clientFirmPreviewBeforeAnyPrintSaysSo()
{
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    ScriptedAlerts alerts;
    QWidget host;
    EleChoosePrintContractTypeWidget *chooser = openChooser(kClientFirmContract, &host);
    QTRY_COMPARE(chooser->listWidget()->items().size(), 2);
    // The starting point of this test: there is neither a signed copy nor another PDF that the
    // preview could show.
    QVERIFY(chooser->documents().first().value("signpdfpath").toString().isEmpty());
    QVERIFY(chooser->documents().first().value("pdfpath").toString().isEmpty());
    // The total of all requests is kept, so that any call made by the preview is noticed, whatever
    // its path.
    const int before = m_server->requests().size();
    chooser->watchIndex(0, 1);
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    QStringList texts;
    for (QLabel *label : box->findChildren<QLabel *>())
        texts << label->text();
    // The box may hold several labels, so their texts are joined and searched as one. The
    // separator keeps two neighbouring texts from forming the phrase together.
    QVERIFY2(texts.join(QLatin1Char('|')).contains(QStringLiteral("请先打印")), qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(m_server->requests().size(), before);
    QVERIFY(openViewer() == nullptr);
}

void TestEContractPrinting::reopeningNeedsTheRight()
{
    // The invited agent joins the company: a staff member without rights.
    const QString phone = m_company->invitedAccount().phone;
    QVERIFY(signInDemo(phone, false));
    QVERIFY(sessionCall(QStringLiteral("%1workcenter/joincompany").arg(serverRootUrl),
                        FormBody().add(QStringLiteral("companyid"), m_company->companyId())).success);
    // Printed once, so printing is closed.
    QVERIFY(sessionCall(api::itcontract_updateprint,
                        FormBody().add(QStringLiteral("contractid"), kClientFirmContract).add(QStringLiteral("mid"), 11)).success);
    QWidget host;
    host.show();
    EleChoosePrintContractTypeWidget *chooser = openChooser(kClientFirmContract, &host);
    QTRY_COMPARE(chooser->listWidget()->items().size(), 2);
    auto *row = qobject_cast<EleChoosePrintContractTypeView *>(chooser->listWidget()->items().first());
    QCOMPARE(row->button(QStringLiteral("pushButton_print"))->text(), QStringLiteral("已打印"));
    QVERIFY(row->button(QStringLiteral("pushButton_again_print"))->isHidden());
    // Hiding the button is not the whole protection: the same member calling the server directly
    // has to be refused as well.
    const SessionOutcome refusedOpen = sessionCall(api::itcontract_printopenbtn,
                                                   FormBody().add(QStringLiteral("contractid"), kClientFirmContract)
                                                       .add(QStringLiteral("modid"), 11));
    QVERIFY(!refusedOpen.success);

    // Item 95 shows the button, and the server lets it reopen.
    UserMessage_DataSqlTable user;
    // Changes the rights stored for the signed-in user on this machine. The chooser looks at these
    // when it decides on the button.
    QVERIFY(user.updateValue(QStringLiteral("userauth"),
                             QString::fromUtf8(QJsonDocument(QJsonArray{QJsonObject{
                                 {"name", "电子合同"}, {"content", QJsonArray{QJsonObject{{"id", 95}, {"selected", 1}}}}}})
                                                   .toJson(QJsonDocument::Compact))));
    // Builds the rows anew, this time with the changed rights. The old row pointer is of no
    // further use, so the row is fetched again.
    chooser->showListView();
    row = qobject_cast<EleChoosePrintContractTypeView *>(chooser->listWidget()->items().first());
    QVERIFY(!row->button(QStringLiteral("pushButton_again_print"))->isHidden());

    // Starts over with a fresh company, so that the manager's part doesn't inherit the first
    // part's prints and rights. The print is therefore counted again below.
    stopDemo();
    QVERIFY(startDemo(3, 40));
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    QVERIFY(sessionCall(api::itcontract_updateprint,
                        FormBody().add(QStringLiteral("contractid"), kClientFirmContract).add(QStringLiteral("mid"), 11)).success);
    QWidget managerHost;
    managerHost.show();
    EleChoosePrintContractTypeWidget *managers = openChooser(kClientFirmContract, &managerHost);
    QTRY_COMPARE(managers->listWidget()->items().size(), 2);
    row = qobject_cast<EleChoosePrintContractTypeView *>(managers->listWidget()->items().first());
    QVERIFY(!row->button(QStringLiteral("pushButton_again_print"))->isHidden());
    row->button(QStringLiteral("pushButton_again_print"))->click();
    QTRY_COMPARE(requestsTo(*m_server, QStringLiteral("itcontract/printopenbtn")).size(), 1);
    // Reopening makes the chooser read the box again. The row is looked up in each attempt,
    // because the click replaced the rows.
    QTRY_VERIFY(managers->listWidget()->items().size() == 2
                && qobject_cast<EleChoosePrintContractTypeView *>(managers->listWidget()->items().first())
                       ->button(QStringLiteral("pushButton_print"))->isEnabled());
}

void TestEContractPrinting::pdfModeBuildsAndUploadsEveryDocument()
{
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    // Made without a parent, since such a chooser deletes itself when its uploads are done. The
    // QPointer shows when that has happened.
    QPointer<EleChoosePrintContractTypeWidget> chooser = new EleChoosePrintContractTypeWidget;
    // Connected before the work starts, so that the signal can't be missed.
    QSignalSpy finished(chooser.data(), &EleChoosePrintContractTypeWidget::pdfUploadsFinished);
    chooser->setContractData(contract(kOrdinaryContract));
    QVERIFY(finished.wait(120000));
    QVERIFY(finished.first().first().toStringList().isEmpty());
    const auto uploads = requestsTo(*m_server, QStringLiteral("itcontract/updatepdf"));
    QCOMPARE(uploads.size(), 4);
    // Four uploads could still be one document sent twice and another left out. The set of their
    // ids shows that each document went up once.
    QSet<QString> mids;
    for (const standin::Request &upload : uploads) {
        QCOMPARE(upload.field(QStringLiteral("contractid")), QString::number(kOrdinaryContract));
        mids << upload.field(QStringLiteral("mid"));
        bool pdf = false;
        for (const standin::FormPart &part : upload.parts)
            pdf = pdf || (part.name == QStringLiteral("file") && part.data.startsWith("%PDF") && part.data.size() > 1000);
        QVERIFY(pdf);
    }
    QCOMPARE(mids, (QSet<QString>{"1", "2", "3", "4"}));
    // Unowned, it goes once everything is done.
    QTRY_VERIFY(chooser.isNull());
    // The files were built in the temporary cache, named after the documents.
    QVERIFY(QFileInfo::exists(QDir(AppPaths::cacheTemporaryDir()).filePath(QStringLiteral("定金收据_HT001.pdf"))));
}

void TestEContractPrinting::schemeLessAddressesTakeTheServersScheme()
{
    const QString root = serverRootUrl;
    // The root is a global. It gets an https address for these checks, so the scheme taken from it
    // is easy to see, and is put back at the end.
    serverRootUrl = QStringLiteral("https://server.example/");
    // An address without a scheme takes the one of the server. The space inside it is removed, not
    // encoded.
    QCOMPARE(EleChoosePrintContractTypeWidget::webAddress(QStringLiteral("host:1/a b.pdf")),
             QStringLiteral("https://host:1/ab.pdf"));
    // An address with a scheme of its own keeps it, even when the server's differs.
    QCOMPARE(EleChoosePrintContractTypeWidget::webAddress(QStringLiteral("http://host/a.pdf")),
             QStringLiteral("http://host/a.pdf"));
    QCOMPARE(EleChoosePrintContractTypeWidget::webAddress(QStringLiteral("//host/a.pdf")),
             QStringLiteral("https://host/a.pdf"));
    serverRootUrl = root;
}

void TestEContractPrinting::pdfThreadPaintsKindSealAndReportsIds()
{
    // The seal is stored for the company in use, so one is set by hand here, as this test doesn't
    // sign in. It has to be set before the seal is written.
    companyIdText = QStringLiteral("42");
    CustomPrintDialog::ZhangData seal;
    seal.key = QStringLiteral("zhang_sale");
    seal.page = 2;
    seal.x = 100;
    seal.y = 100;
    seal.w = 120;
    seal.h = 120;
    seal.photo = sealPicture(files.path());
    eleseal::writeSeal(seal);
    QString html;
    for (int i = 0; i < 160; ++i)
        html += QStringLiteral("<p>第%1段</p>").arg(i);
    EleContractList_Model::ListData record;
    record.id = idOf(9001);
    // The contract number becomes part of the file name. This one has path separators and a parent
    // folder in it, to check that the file can't leave the cache folder.
    record.contractno = QStringLiteral("HT/../009");
    // Runs one build to its end and returns what its signal carried: the path, the contract's id
    // and the document's id. The results are read after the thread has ended, and an empty list
    // means that no signal came within the time.
    auto run = [&](const QVariantMap &templ) {
        UploadElePdfThread thread;
        thread.setData(record, templ, {{"water_mark", "合同编号-HT009"}, {"two_code", "HT009"}}, 96);
        QSignalSpy done(&thread, &UploadElePdfThread::pdfAddress);
        thread.start();
        thread.wait(60000);
        return done.isEmpty() ? QVariantList() : done.first();
    };
    const QVariantList ordinary = run({{"name", "委卖合同"}, {"content", html}, {"id", 7}});
    QCOMPARE(ordinary.size(), 3);
    const QString path = ordinary.at(0).toString();
    QCOMPARE(RecordId::of(ordinary.at(1)), idOf(9001));
    QCOMPARE(RecordId::of(ordinary.at(2)), idOf(7));
    // Named from the document and the contract number, always inside the cache.
    QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(AppPaths::cacheTemporaryDir()).absoluteFilePath());
    PDFFileToolWidget pdf(path, false);
    QVERIFY(pdf.pageCount() >= 2);
    // The thread was given 96 as its resolution, so the same number converts seal positions into
    // the viewer's pixels.
    const double scale = PDFFileToolWidget::printDpi / 96.0;
    // The seal lies at 100, 100 with sides of 120 and so reaches to 220. The sampled square from
    // 140 to 180 keeps 40 units away from each edge, which allows for page margins.
    const QRect sealArea(QPoint(qRound(140 * scale), qRound(140 * scale)), QSize(qRound(40 * scale), qRound(40 * scale)));
    QVERIFY(redPixels(pdf.printImage(1), sealArea) > sealArea.width() * sealArea.height() / 2);
    QCOMPARE(redPixels(pdf.printImage(0), sealArea), 0);

    // A client-firm template is painted with the firm's picture watermark.
    const QVariantList firm = run({{"name", "相关材料"}, {"content", html}, {"id", 12}, {"biaoshi", "Marrowby"}});
    QCOMPARE(RecordId::of(firm.at(2)), idOf(12));
    PDFFileToolWidget firmPdf(firm.at(0).toString(), false);
    const QImage page = firmPdf.printImage(0);
    // Samples the upper third of the page. A pixel counts when it is bright and its red exceeds
    // its blue by more than 10, a warm pale tone that neither white paper nor black text has.
    int pale = 0;
    for (int y = 0; y < page.height() / 3; y += 5)
        for (int x = 0; x < page.width(); x += 5) {
            const QColor c = page.pixelColor(x, y);
            if (c.red() > c.blue() + 10 && c.red() > 200)
                ++pale;
        }
    QVERIFY2(pale > 50, qPrintable(QString::number(pale)));
}

void TestEContractPrinting::closingMidBuildStopsEveryBuild_data()
{
    QTest::addColumn<bool>("deleteChooser");
    // The chooser closed by its owner, and the application going while an
    // unowned chooser still builds (what runs when the application object
    // is destroyed).
    QTest::newRow("chooser deleted") << true;
    QTest::newRow("application ends") << false;
}

void TestEContractPrinting::closingMidBuildStopsEveryBuild()
{
    QFETCH(bool, deleteChooser);
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    // Documents long enough that their PDFs are still being painted when
    // the chooser goes.
    QString html;
    for (int i = 0; i < 6000; ++i)
        html += QStringLiteral("<p>第%1条　双方应当按照本合同的约定履行各自的义务。</p>").arg(i);
    QJsonArray documents;
    for (int i = 1; i <= 3; ++i)
        documents.append(QJsonObject{{"id", i}, {"name", QStringLiteral("长文件%1").arg(i)}, {"content", html}});
    // The long documents replace the box's answer. A short demo document could be finished before
    // the test gets to stop it.
    m_server->script(QStringLiteral("itcontract/printbox"),
                     standin::Reply::envelope(200, QJsonObject{{"list", documents}}));
    const QDir cache(AppPaths::cacheTemporaryDir());
    // Looks for files by the documents' common name, so that other files in the cache folder don't
    // matter.
    auto leftFiles = [&cache] { return cache.entryList({QStringLiteral("长文件*")}, QDir::Files); };

    QPointer<EleChoosePrintContractTypeWidget> chooser = new EleChoosePrintContractTypeWidget;
    QSignalSpy finished(chooser.data(), &EleChoosePrintContractTypeWidget::pdfUploadsFinished);
    chooser->setContractData(contract(kOrdinaryContract));
    // Waits until as many builds run as are allowed side by side, so that stopping has to reach
    // more than one thread if the limit is above one.
    QTRY_COMPARE(UploadElePdfThread::runningCount(), EleChoosePrintContractTypeWidget::maxParallelPdfBuilds);
    // The page counter is shared by all builds and is read just before stopping. The difference
    // afterwards is what the builds still painted.
    const int paintedAtStop = CustomPrintDialog::paintedPageCount();
    if (deleteChooser)
        delete chooser.data();
    else
        UploadElePdfThread::cancelAll();
    // Stopped before the next page, not painted to the end: each build
    // finished at most the page under way (a document runs to many pages).
    const int paintedAfter = CustomPrintDialog::paintedPageCount() - paintedAtStop;
    QVERIFY2(paintedAfter <= EleChoosePrintContractTypeWidget::maxParallelPdfBuilds,
             qPrintable(QString::number(paintedAfter)));
    // Checked without returning to the event loop, so both ways of stopping have to wait for their
    // threads before they return.
    QCOMPARE(UploadElePdfThread::runningCount(), 0);
    // What the stopped builds posted on their way out has been delivered.
    QVERIFY(testwaits::settle(m_server.get()));
    // Stopped builds must not be reported as finished, and none of them may start an upload.
    QCOMPARE(finished.count(), 0);
    QVERIFY(requestsTo(*m_server, QStringLiteral("itcontract/updatepdf")).isEmpty());
    // No half-written PDF is left behind.
    QCOMPARE(leftFiles(), QStringList());
    // In the first row the chooser is already gone, the QPointer is null and deleting null does
    // nothing. In the second row this releases the chooser that outlived its builds.
    delete chooser.data();
}

void TestEContractPrinting::quittingMidBuildEndsWithNothingLeft()
{
    // This test program once more, leaving main while a PDF is painted.
    QTemporaryDir root;
    // The application object of this process can't be destroyed in the middle of the tests, so a
    // second process does it.
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // main() looks for this variable and takes the other path when it is set. Its value is the
    // folder the child works in, so the files of both processes stay apart.
    environment.insert(QStringLiteral("DOMORA_TEST_QUIT_WHILE_BUILDING"), root.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(child.waitForFinished(60000));
    // A crash during the shutdown shows as another exit status, a plain failure as another exit
    // code. Both are checked.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    const QString path = QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
    // The child prints the path of its PDF. That it lies in the given folder proves that the child
    // really ran the build, and not something else that left no file.
    QVERIFY2(path.startsWith(root.path()), qPrintable(path));
    // The build was stopped and waited for: its file went with it.
    QVERIFY(!QFileInfo::exists(path));
}

namespace {

// The child of quittingMidBuildEndsWithNothingLeft: an unowned build (as an
// unowned chooser's) is painting its PDF when the application object goes.
int quitWhileBuilding(int argc, char **argv, const QString &root)
{
    QApplication app(argc, argv);
    // Set before the build is made, because the output path is taken from this folder.
    AppPaths::setRootForTests(root);
    QString html;
    for (int i = 0; i < 6000; ++i)
        html += QStringLiteral("<p>第%1条　双方应当按照本合同的约定履行各自的义务。</p>").arg(i);
    EleContractList_Model::ListData record;
    record.id = idOf(1);
    record.contractno = QStringLiteral("EXIT");
    // Has no owner and is not deleted here. It has to be stopped by the end of the application, as
    // nothing in this function does it.
    auto *build = new UploadElePdfThread;
    build->setData(record, {{"name", QStringLiteral("退出")}, {"content", html}, {"id", 1}}, {}, 96);
    const QString path = build->outputPath();
    build->start();
    QElapsedTimer waited;
    waited.start();
    // Leaves as soon as the output file exists, which shows that painting has begun. A build that
    // ends early or 30 seconds without a file also end the loop, so the child can't hang here.
    while (!QFileInfo::exists(path) && build->isRunning() && waited.elapsed() < 30000)
        QThread::msleep(5);
    std::printf("%s\n", qPrintable(path));
    // Written out at once, so that the parent gets the path even if the shutdown that follows
    // fails.
    std::fflush(stdout);
    // Returning destroys the application object on the stack while the thread is still painting.
    // That is the moment the test is about.
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Read before the test's own application object is made, because the child creates one itself
    // and a process may have just one.
    const QString quitRoot = qEnvironmentVariable("DOMORA_TEST_QUIT_WHILE_BUILDING");
    if (!quitRoot.isEmpty())
        return quitWhileBuilding(argc, argv, quitRoot);
    QTEST_MAIN_IMPL(TestEContractPrinting)
}
#include "tst_econtractprinting.moc"
