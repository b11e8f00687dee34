/*
 * Shows the printable documents of one contract as rows to preview, print or download, or, in PDF
 * mode, builds a PDF of each and uploads it with no list at all. Both modes read the box from the
 * server into documentList, and rows and builds then refer to documents by their position in that
 * list. Documents of the client firm are sent to the server and come back as a finished PDF to
 * print, while others are laid out and printed here. Work that needs pictures goes through
 * withPicturesOf first, so layout starts only when the fetch has ended. A counted print reads the
 * box again and rebuilds the rows. PDF mode ends once, when no build or upload is left.
 */
#include "econtract/EleChoosePrintContractTypeWidget.h"
#include "widgets/kit/ListCut.h"
#include "core/JsonFields.h"
#include "core/ReplyShape.h"
#include "widgets/requests/LatestRequest.h"

#include "econtract/CustomPrintDialog.h"
#include "econtract/EleChoosePrintContractTypeView.h"
#include "econtract/PrintCommonObject.h"
#include "econtract/UploadElePdfThread.h"
#include "core/ApiPaths.h"
#include "core/FileNames.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "platform/AppPaths.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/media/FileExport.h"
#include "widgets/media/PDFFileToolWidget.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPrinter>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

namespace {
// Most documents of a box the chooser shows.
const int kMaxDocuments = 500;

// Compared exactly with a document's "biaoshi". A match locks the row after printing, hides the
// copy buttons and sends the print through the server.
const QString kClientFirm = QStringLiteral("Marrowby");

// A static inside the function is made on first use and shared by every chooser of the process.
// While it is empty, downloadPdf asks with FileExport::askFolder.
EleChoosePrintContractTypeWidget::FolderQuestion &folderQuestion()
{
    static EleChoosePrintContractTypeWidget::FolderQuestion question;
    return question;
}

// Shared by all choosers like the folder question. While it is empty, startPrint runs the dialog
// modally itself.
EleChoosePrintContractTypeWidget::PreviewShower &previewShower()
{
    static EleChoosePrintContractTypeWidget::PreviewShower shower;
    return shower;
}

QLabel *headerCaption(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("微软雅黑"));
    font.setBold(true);
    label->setFont(font);
    return label;
}

QFrame *headerLine(QWidget *parent, const QString &name)
{
    auto *line = new QFrame(parent);
    line->setObjectName(name);
    line->setMaximumSize(1, 18);
    line->setMinimumWidth(1);
    line->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 0);"));
    return line;
}

// What a finished download tells: where the file went.
QString savedTip(const QString &path)
{
    return QStringLiteral("下载成功！已保存到：%1").arg(QDir::toNativeSeparators(path));
}

// Name "A" and contract number "7" give "A_7.pdf".
QString documentFileName(const QVariantMap &document, const QString &contractNo)
{
    return jsonfields::text(document.value(QStringLiteral("name"))) + QLatin1Char('_') + contractNo + QStringLiteral(".pdf");
}

// Only the path counts, so "/a/b.pdf?x=1" gives "b.pdf". A path ending in a slash gives an empty
// name.
QString lastAddressPart(const QString &address)
{
    return QUrl(address).path().section(QLatin1Char('/'), -1);
}

// A fractional value is cut to a whole number, and without a screen 96 is used. It is read on the
// GUI thread and handed to the builds, which run on threads of their own.
int screenDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? int(screen->logicalDotsPerInchY()) : 96;
}

} // namespace

EleChoosePrintContractTypeWidget::EleChoosePrintContractTypeWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EleChoosePrintContractTypeWidget"));
    resize(650, 510);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("widget"));
    outer->addWidget(page);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QWidget(page);
    header->setObjectName(QStringLiteral("widget_5"));
    header->setFixedHeight(35);
    header->setStyleSheet(QStringLiteral("QWidget#widget_5{background-color: rgb(244, 246, 248);}"
                                         "QLabel{font:14px \"微软雅黑\";font-weight:bold;}"));
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(10, 0, 10, 0);
    headerRow->setSpacing(0);
    // The stretches 9, 5 and 4 share what the margins and the two lines leave: at 650 wide that is
    // 628 pixels, or about 314, 174 and 140.
    headerRow->addWidget(headerCaption(header, QStringLiteral("打印内容")), 9);
    headerRow->addWidget(headerLine(header, QStringLiteral("line_3")));
    headerRow->addWidget(headerCaption(header, QStringLiteral("份数")), 5);
    headerRow->addWidget(headerLine(header, QStringLiteral("line_4")));
    headerRow->addWidget(headerCaption(header, QStringLiteral("操作")), 4);
    column->addWidget(header);
    customListWidget = new ScrollListWidget(page);
    customListWidget->setObjectName(QStringLiteral("customListWidget"));
    customListWidget->setStyleSheet(QStringLiteral("font: 13px \"微软雅黑\";"));
    column->addWidget(customListWidget, 1);
    // The page's white reaches the list's own widgets by a mark they carry:
    // the list lies under a style sheet, where palettes are not inherited,
    // and a bare rule would whiten the print and folder dialogs the chooser
    // opens as its children.
    const char *mark = "chooserPage";
    page->setStyleSheet(QStringLiteral("QWidget#widget, *[chooserPage=\"true\"]{background-color: rgb(255, 255, 255);}"));
    customListWidget->setProperty(mark, true);
    // The search goes through all levels, but no rows exist yet: only the list's own widgets get
    // the mark, and rows added later stay without it.
    const QList<QWidget *> listWidgets = customListWidget->findChildren<QWidget *>();
    for (QWidget *widget : listWidgets)
        widget->setProperty(mark, true);
}

EleChoosePrintContractTypeWidget::~EleChoosePrintContractTypeWidget()
{
    // Builds still running are stopped and waited for; their results are
    // queued to this object and go with it, undelivered.
    const auto threads = findChildren<UploadElePdfThread *>();
    // All builds are told to stop before the first wait, so they wind down side by side. The waits
    // must end before the base destructor deletes the threads as children, because destroying a
    // running QThread aborts the program.
    for (UploadElePdfThread *thread : threads)
        thread->cancel();
    for (UploadElePdfThread *thread : threads)
        thread->wait();
}

// Replaces the question for all choosers. An empty function brings back the usual folder dialog.
void EleChoosePrintContractTypeWidget::setFolderQuestion(const FolderQuestion &question)
{
    folderQuestion() = question;
}

// The shower receives a prepared dialog that has not been run, and startPrint returns right after
// the call. The dialog deletes itself when closed, so the shower must not delete it a second time.
void EleChoosePrintContractTypeWidget::setPreviewShower(const PreviewShower &shower)
{
    previewShower() = shower;
}

// Only stores the rights. Rows read them while showListView builds them, so rows already shown do
// not change until the box is read again.
void EleChoosePrintContractTypeWidget::setPrintFlags(bool mayPrint, bool mayDownload)
{
    printAllowed = mayPrint;
    downloadAllowed = mayDownload;
}

// Starts the list for the user. The rows appear later, when the server's reply reaches
// choosePrintIndex.
void EleChoosePrintContractTypeWidget::setContractListData(const EleContractList_Model::ListData &contract)
{
    record = contract;
    downloadEleTemplateList();
}

// Starts PDF mode, which must be set before the request, since the request's failure handling
// depends on it. A chooser without a parent deletes itself after pdfUploadsFinished, so a caller
// must not use its pointer beyond that.
void EleChoosePrintContractTypeWidget::setContractData(const EleContractList_Model::ListData &contract)
{
    record = contract;
    pdfMode = true;
    downloadEleTemplateList();
}

bool EleChoosePrintContractTypeWidget::isClientFirmDocument(const QVariantMap &document)
{
    return jsonfields::text(document.value(QStringLiteral("biaoshi"))) == kClientFirm;
}

// The kind given to CustomPrintDialog: 0 for other documents, 1 for the client firm's and 2 for
// its receipt. The firm is tested first, so another document with id 12 is still 0.
int EleChoosePrintContractTypeWidget::documentKind(const QVariantMap &document)
{
    if (!isClientFirmDocument(document))
        return 0;
    // Document 12 of the firm's package is its receipt.
    return RecordId::of(document.value(QStringLiteral("id"))).value() == 12 ? 2 : 1;
}

// Makes a stored address fit for download. Spaces are removed everywhere, not only at the ends,
// and an empty address stays empty so that callers can still recognise it.
QString EleChoosePrintContractTypeWidget::webAddress(const QString &address)
{
    QString text = address;
    text.remove(QLatin1Char(' '));
    if (text.isEmpty() || text.startsWith(QStringLiteral("http://")) || text.startsWith(QStringLiteral("https://")))
        return text;
    // An address without scheme goes the way the server itself is reached,
    // never in clear when the server is reached over TLS.
    QString scheme = QUrl(serverRootUrl).scheme();
    // A server address without a scheme gives nothing to copy, so TLS is assumed.
    if (scheme.isEmpty())
        scheme = QStringLiteral("https");
    // Leading slashes would otherwise leave an empty host after "://". With an https server "//h/a
    // b.pdf" becomes "https" followed by "://h/ab.pdf"; what is left after the slashes must begin
    // with the host.
    while (text.startsWith(QLatin1Char('/')))
        text.remove(0, 1);
    return scheme + QStringLiteral("://") + text;
}

// ------------------------------------------------------------ print values

QVariantMap EleChoosePrintContractTypeWidget::addOtherPrintValue(const EleContractList_Model::ListData &contract,
                                                                 const QVariantMap &document)
{
    // The contract's own print values come first. Inserting into the map replaces an equal key, so
    // the values worked out below win over those stored with the contract.
    QVariantMap values = CustomEleContractData_Model::jsonToMap(contract.printcontent);
    auto *base = new BaseMessage_SqlTable(this);
    QVariantMap row;
    const QVariantMap settings = base->getEleContractSet(row);
    // The table helpers are children of the chooser. Without deleteLater each call would leave two
    // more of them until the chooser itself goes.
    base->deleteLater();
    auto *users = new UserMessage_DataSqlTable(this);
    const auto user = users->getUserMessage();
    users->deleteLater();

    const QString companyName = jsonfields::text(settings.value(QStringLiteral("companyname")));
    const QString shortName = jsonfields::text(settings.value(QStringLiteral("companysname")));
    values.insert(QStringLiteral("sign_address"), user.userinfo.store);
    values.insert(QStringLiteral("current_time"), QDate::currentDate().toString(QStringLiteral("yyyy年M月dd日")));
    values.insert(QStringLiteral("company_name"), companyName);
    // The full company name stands in when no short one is set.
    values.insert(QStringLiteral("company_simple_name"), shortName.isEmpty() ? companyName : shortName);
    values.insert(QStringLiteral("yinye_num"), jsonfields::text(settings.value(QStringLiteral("yingyezhizhao"))));
    values.insert(QStringLiteral("yinye_phone"), jsonfields::text(settings.value(QStringLiteral("tel"))));
    values.insert(QStringLiteral("two_code"), contract.contractno);
    // The number of the print about to be made, not of those done: a "printcount" of 2 prints as
    // 3. It is right only while documentList is fresh, which is why the box is read again after a
    // counted print.
    values.insert(QStringLiteral("print_count"), QString::number(jsonfields::whole64(document.value(QStringLiteral("printcount"))) + 1));
    values.insert(QStringLiteral("water_mark"), QStringLiteral("合同编号-") + contract.contractno);
    // Month, day and hour may come with one digit, and month 3 is written as 03. A time that does
    // not fit the pattern leaves "add_time" empty, which in turn makes "data_cha" 0.
    const QDateTime added = QDateTime::fromString(contract.addtime, QStringLiteral("yyyy/M/d H:mm"));
    const QString addTime = added.isValid() ? added.toString(QStringLiteral("yyyy年MM月dd日")) : QString();
    values.insert(QStringLiteral("add_time"), addTime);
    // Reading the formatted date back drops the time of day, so whole calendar days are counted.
    // From the 5th to the 20th of one month gives 15, an earlier "guohu_data" gives a negative
    // number, and a missing or unreadable date gives 0.
    const QDate from = QDate::fromString(addTime, QStringLiteral("yyyy年MM月dd日"));
    const QDate to = QDate::fromString(jsonfields::text(values.value(QStringLiteral("guohu_data"))), QStringLiteral("yyyy-MM-dd"));
    values.insert(QStringLiteral("data_cha"), QString::number(from.isValid() && to.isValid() ? from.daysTo(to) : 0));
    return values;
}

// ------------------------------------------------------------- the list

void EleChoosePrintContractTypeWidget::downloadEleTemplateList()
{
    auto *request = new NetRequestObjecet(this);
    const QByteArray body = FormBody().add(QStringLiteral("id"), record.boxid).add(QStringLiteral("contractid"), record.id);
    // The two modes differ in how they wait and how they fail: the list shows an overlay and tells
    // the failure on the page, while PDF mode notes it for its closing report.
    if (!pdfMode) {
        QProgressIndicator *busy = QProgressIndicator::showWaitOverlay(this, true, QStringLiteral("获取数据中..."));
        connect(request, &NetRequestObjecet::loadFinish, busy, &QProgressIndicator::stopAnimation);
        // The documents shown stay; the failure is told on the page.
        tellLoadFailureOn(this, request);
    } else {
        // Nobody owns the chooser in PDF mode: a box that never comes ends it too.
        connect(request, &NetRequestObjecet::loadFail, this, [this] {
            // No build or upload of this box has started yet, so with pdfModeDone set the finish
            // check passes and reports the box itself as failed.
            failedDocuments << QStringLiteral("打印内容");
            pdfModeDone = true;
            finishPdfModeIfDone();
        });
    }
    connect(request, &NetRequestObjecet::loadSuccess, this, &EleChoosePrintContractTypeWidget::choosePrintIndex);
    request->download(api::itcontract_printbox, body);
}

// Checks the whole reply before touching documentList, then goes on to the builds or to the rows.
// One bad record refuses the reply, so no half-read list is ever shown.
void EleChoosePrintContractTypeWidget::choosePrintIndex(const QJsonValue &value)
{
    // The documents may come as their list written out as JSON text. A box
    // of the wrong shape is a failure: the documents shown stay.
    bool read = false;
    const QJsonArray documents = jsonfields::list(value.toObject().value(QLatin1String("list")), &read);
    // A document of no id could be printed but never counted.
    if (!value.isObject() || !read || !replyshape::isRowList(documents, listcut::maxRowsRead,
                                                           {replyshape::recordKey(), replyshape::countKey(QStringLiteral("printnum")),
                                                            replyshape::countKey(QStringLiteral("printcount"))})) {
        // PDF mode has to end here as well, or whoever waits for pdfUploadsFinished would wait for
        // ever.
        if (pdfMode) {
            failedDocuments << QStringLiteral("打印内容");
            pdfModeDone = true;
            finishPdfModeIfDone();
        } else {
            tellWrongShapeOn(this);
        }
        return;
    }
    // More documents than a box shows are cut, and the page says how many.
    QList<QVariantMap> list;
    // Of 503 documents the first 500 are kept and leftOut becomes 3. In PDF mode that count joins
    // the failures, because the documents cut off are not uploaded.
    int leftOut = 0;
    for (const QJsonValue &element : documents) {
        if (!element.isObject())
            continue;
        if (list.size() < kMaxDocuments)
            list << element.toObject().toVariantMap();
        else
            ++leftOut;
    }
    if (leftOut > 0 && pdfMode)
        failedDocuments << listcut::leftOutText(leftOut);
    else
        listcut::tellLeftOut(this, leftOut);
    // Rows carry positions in this list, so the list and the rows have to be replaced together.
    // The old rows go in the showListView call that follows.
    documentList = list;
    if (pdfMode)
        createPdf();
    else
        showListView();
}

// Makes all rows anew from documentList. The focused control is remembered by row number and
// object name, since the widgets themselves do not survive clearItems.
void EleChoosePrintContractTypeWidget::showListView()
{
    // The box is read again after a print is counted, while the print
    // dialog may still hold the keyboard: the control of a row that had it
    // (the window's own, active or not) is the one of the row made anew.
    int keyRow = -1;
    QString keyControl;
    if (QWidget *focus = window()->focusWidget()) {
        const QList<QWidget *> shown = customListWidget->items();
        for (int i = 0; i < shown.size() && keyRow < 0; ++i) {
            if (shown.at(i)->isAncestorOf(focus)) {
                keyRow = i;
                keyControl = focus->objectName();
            }
        }
    }
    customListWidget->clearItems();
    bool mayReopen = false;
    // The user's rights are looked up at most once per rebuild, and only when a printed
    // client-firm document is met.
    bool rightsRead = false;
    for (int i = 0; i < documentList.size(); ++i) {
        const QVariantMap &document = documentList.at(i);
        auto *row = new EleChoosePrintContractTypeView(this);
        customListWidget->addItem(i, row);
        if (!printAllowed)
            row->hidePrint();
        if (!downloadAllowed)
            row->hideDownload();
        // A client-firm document whose "printopen" is off counts as printed. Only a manager or a
        // user with right 95 is offered the button that opens it again.
        if (isClientFirmDocument(document)) {
            if (!jsonfields::flag(document.value(QStringLiteral("printopen")))) {
                row->setPrinted();
                if (!rightsRead) {
                    auto *users = new UserMessage_DataSqlTable(this);
                    mayReopen = users->getUserMessage().userinfo.ismanager || users->getAuthSelected(95);
                    users->deleteLater();
                    rightsRead = true;
                }
                if (mayReopen)
                    row->showAgainPrint();
            }
            // Applies to every client-firm row, printed or not.
            row->hideCopyChange();
        }
        row->setData(jsonfields::text(document.value(QStringLiteral("name"))), jsonfields::whole64(document.value(QStringLiteral("printnum"))));
        // The copy count is read when the button is pressed, not when the row is made, so changes
        // made with "-" and "+" are included. The position i is copied into each handler.
        connect(row, &EleChoosePrintContractTypeView::watchIndex, this, [this, row, i] { watchIndex(i, row->getCopyCount()); });
        connect(row, &EleChoosePrintContractTypeView::printIndex, this, [this, row, i] { printIndex(i, row->getCopyCount()); });
        connect(row, &EleChoosePrintContractTypeView::download_pdf, this, [this, i] { downloadPdf(i); });
        connect(row, &EleChoosePrintContractTypeView::againAllowPrint, this, [this, i] { againOpenPrint(i); });
        if (i == keyRow) {
            // A control the row no longer offers (打印 once printed) hands
            // the keyboard to the row's 预览.
            QWidget *again = row->findChild<QWidget *>(keyControl);
            if (!again || !again->isEnabled() || again->isHidden())
                again = row->button(QStringLiteral("pushButton_watch"));
            if (again)
                again->setFocus(Qt::OtherFocusReason);
        }
    }
}

// Tells the server that a client-firm PDF was printed from the viewer, then reads the box again
// for the new count and lock. Dialog prints do not come this way: they receive their ids in
// prepareDialog. Without both ids nothing is sent.
void EleChoosePrintContractTypeWidget::printCount(int index)
{
    if (!validIndex(index))
        return;
    const RecordId documentId = RecordId::of(documentList.at(index).value(QStringLiteral("id")));
    if (!documentId.isValid() || !record.id.isValid())
        return;
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadSuccess, this, &EleChoosePrintContractTypeWidget::downloadEleTemplateList);
    request->download(api::itcontract_updateprint,
                      FormBody().add(QStringLiteral("contractid"), record.id).add(QStringLiteral("mid"), documentId));
}

// Asks the server to allow another print. The row is not changed here: the box is read again, and
// its "printopen" decides what the row shows.
void EleChoosePrintContractTypeWidget::againOpenPrint(int index)
{
    if (!validIndex(index))
        return;
    auto *request = FormSender(this).once().keepRequest().post(
        api::itcontract_printopenbtn,
        FormBody()
            .add(QStringLiteral("contractid"), record.id)
            .add(QStringLiteral("modid"), RecordId::of(documentList.at(index).value(QStringLiteral("id")))));
    // No request was sent, so there is no reply to connect to.
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, &EleChoosePrintContractTypeWidget::downloadEleTemplateList);
}

// --------------------------------------------------- preview, print, files

void EleChoosePrintContractTypeWidget::prepareDialog(CustomPrintDialog *dialog, const QVariantMap &document,
                                                     const QVariantMap &printMap, bool forPrint, int copyCount)
{
    // Only a print gets the ids for counting and a copy count. createPDFFile passes false, so
    // writing a file does not raise the number printed on the next copy.
    if (forPrint) {
        dialog->setPrintCountData(record.id, RecordId::of(document.value(QStringLiteral("id"))));
        // The documents print their print count: once the server has counted
        // this print the box is read again, so the next print is numbered
        // after it.
        dialog->whenCounted(this, [this] { downloadEleTemplateList(); });
        dialog->printer()->setCopyCount(qMax(1, copyCount));
    }
    // The seal is chosen by the document's name, and seal and water mark are set for prints and
    // files alike. The water mark comes from the print values, so addOtherPrintValue has to run
    // first.
    dialog->setZhangData(eleseal::readSeal(eleseal::sealKeyForName(jsonfields::text(document.value(QStringLiteral("name"))))));
    dialog->setWaterText(jsonfields::text(printMap.value(QStringLiteral("water_mark"))));
}

// Previews a document in one of two ways. Others are laid out here and open in a dialog that can
// also print them, while the client firm's PDF is downloaded and opened without printing.
void EleChoosePrintContractTypeWidget::watchIndex(int index, int copyCount)
{
    if (!validIndex(index))
        return;
    const QVariantMap document = documentList.at(index);
    if (!isClientFirmDocument(document)) {
        const QString html = jsonfields::text(document.value(QStringLiteral("content")));
        // The document is captured as a copy, because the box may be read again and documentList
        // replaced while the pictures are loading.
        withPicturesOf(html, [this, document, html, copyCount] {
            startPrint(document, html, addOtherPrintValue(record, document), copyCount);
        });
        return;
    }
    // The signed PDF is preferred, and the unsigned one is used only when there is none.
    QString address = jsonfields::text(document.value(QStringLiteral("signpdfpath")));
    if (address.isEmpty())
        address = jsonfields::text(document.value(QStringLiteral("pdfpath")));
    // The client firm's PDF exists once the document was printed; before,
    // there is nothing to fetch, and a download of no address would end in a
    // network error that tells the user nothing.
    if (address.trimmed().isEmpty()) {
        showWarning(QStringLiteral("该文件还没有生成PDF，请先打印！"));
        return;
    }
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    QProgressIndicator *busy = QProgressIndicator::showWaitOverlay(this, true, QString());
    busy->setWaitWord(QStringLiteral("获取合同..."), Qt::white);
    connect(request, &NetRequestObjecet::downloadFileSuccess, this,
            [this, index](const QString &path) { watchPdf(index, path, false); });
    connect(request, &NetRequestObjecet::loadFinish, busy, &QProgressIndicator::stopAnimation);
    const QString folder = AppPaths::ensureDir(AppPaths::cacheTemporaryDir());
    QString url = webAddress(address);
    QString name;
    request->downloadFile(folder, url, name);
}

// Fetches the pictures, then hands over to printWithPictures. Only the position is kept over the
// wait, so it is checked and looked up again there.
void EleChoosePrintContractTypeWidget::printIndex(int index, int copyCount)
{
    if (!validIndex(index))
        return;
    withPicturesOf(jsonfields::text(documentList.at(index).value(QStringLiteral("content"))),
                   [this, index, copyCount] { printWithPictures(index, copyCount); });
}

// Prints other documents directly. A client-firm document is built as a PDF and uploaded; the
// reply gives the address of the finished file, which is downloaded and opened in a viewer that
// may print. The print is counted only when that viewer reports success.
void EleChoosePrintContractTypeWidget::printWithPictures(int index, int copyCount)
{
    if (!validIndex(index))
        return;
    const QVariantMap document = documentList.at(index);
    if (!isClientFirmDocument(document)) {
        directPrint(document, jsonfields::text(document.value(QStringLiteral("content"))), addOtherPrintValue(record, document),
                    copyCount);
        return;
    }
    QProgressIndicator *busy = QProgressIndicator::showWaitOverlay(this, true, QString());
    busy->setWaitWord(QStringLiteral("合同上传..."));
    busy->setWaitWordColor(Qt::white);
    const QString folder = AppPaths::ensureDir(AppPaths::cacheTemporaryDir());
    const QString path = createPDFFile(folder, documentFileName(document, record.contractno), document);
    const QFileInfo built(path);
    // Three ways to have nothing to send: the export reported failure, the file is not there, or
    // it is empty. The overlay is stopped by hand because no request exists yet to do it.
    if (path.isEmpty() || !built.exists() || built.size() == 0) {
        busy->stopAnimation();
        showWarning(QStringLiteral("合同PDF生成失败，请重试！"));
        return;
    }
    busy->setWaitWord(QStringLiteral("等待签章..."), Qt::white);
    auto *upload = new NetRequestObjecet(this);
    // Only a failed upload stops the overlay here. After a successful one it has to stay through
    // the download, whose loadFinish stops it; tying it to the upload's loadFinish would end it
    // too early.
    connect(upload, &NetRequestObjecet::loadFail, busy, &QProgressIndicator::stopAnimation);
    connect(upload, &NetRequestObjecet::fileUploadSuccess, this, [this, index, busy, folder](const QString &address) {
        busy->setWaitWord(QStringLiteral("签章完成..."), Qt::white);
        auto *download = new NetRequestObjecet(this);
        warnOnRequestFailure(download);
        connect(download, &NetRequestObjecet::loadFinish, busy, &QProgressIndicator::stopAnimation);
        connect(download, &NetRequestObjecet::downloadFileSuccess, this,
                [this, index](const QString &file) { watchPdf(index, file, true); });
        QString url = webAddress(address);
        QString name;
        download->downloadFile(AppPaths::ensureDir(folder), url, name);
    });
    upload->uploadFile(api::itcontract_getnewprint2, path,
                       {{QStringLiteral("contractid"), record.id.toString()},
                        {QStringLiteral("mid"), RecordId::of(document.value(QStringLiteral("id"))).toString()}});
}

// Opens the file in a window of its own. canPrint is true only for the PDF fetched after an upload
// in printWithPictures, and a print there is counted under the same position.
void EleChoosePrintContractTypeWidget::watchPdf(int index, const QString &path, bool canPrint)
{
    auto *viewer = new PDFFileToolWidget(path, canPrint);
    connect(viewer, &PDFFileToolWidget::printSuccess, this, [this, index] { printCount(index); });
    viewer->showMaximized();
}

void EleChoosePrintContractTypeWidget::startPrint(const QVariantMap &map, const QString &html, const QVariantMap &printMap,
                                                  int copyCount)
{
    // Opens the preview dialog for a document laid out here. Copies and counting are set before
    // the preview starts, so a print made from the dialog is already numbered.
    PrintCommonObject engine;
    std::unique_ptr<QTextDocument> document = engine.buildPrintDocument(html, printMap);
    auto *dialog = new CustomPrintDialog(documentKind(map));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (isClientFirmDocument(map))
        dialog->hidePrintButton();
    prepareDialog(dialog, map, printMap, true, copyCount);
    connect(dialog, &CustomPrintDialog::closeWidget, this, &EleChoosePrintContractTypeWidget::closeWidget);
    // The dialog prints from the document for as long as it is open.
    QTextDocument *kept = document.release();
    // After release() nothing owns the document, and parenting it to the dialog makes both go
    // together. Left in the unique_ptr, it would be destroyed when this method returns, even if a
    // shower keeps the dialog open.
    kept->setParent(dialog);
    dialog->initPreview(kept);
    if (previewShower()) {
        previewShower()(dialog);
        return;
    }
    // exec() itself deletes a dialog that has WA_DeleteOnClose before it returns. The QPointer is
    // null then, where the plain pointer would dangle.
    QPointer<CustomPrintDialog> open(dialog);
    dialog->exec();
    // Accepted after a print or closed by the user: gone with its document.
    if (open)
        open->deleteLater();
}

void EleChoosePrintContractTypeWidget::directPrint(const QVariantMap &map, const QString &html, const QVariantMap &printMap,
                                                   int copyCount)
{
    // Prints without a preview. The document is declared before the dialog and so is destroyed
    // after it: the dialog never holds a document that is gone, and no change of owner is needed.
    PrintCommonObject engine;
    std::unique_ptr<QTextDocument> document = engine.buildPrintDocument(html, printMap);
    CustomPrintDialog dialog(documentKind(map));
    prepareDialog(&dialog, map, printMap, true, copyCount);
    connect(&dialog, &CustomPrintDialog::closeWidget, this, &EleChoosePrintContractTypeWidget::closeWidget);
    dialog.directPrint(document.get());
}

QString EleChoosePrintContractTypeWidget::createPDFFile(const QString &dir, const QString &filename,
                                                        const QVariantMap &dataMap)
{
    // Writes one document as a PDF, for the upload of a client-firm print as well as for the
    // user's folder. The dialog serves only for the export, so its copy count and ids for counting
    // stay unset.
    const QVariantMap printMap = addOtherPrintValue(record, dataMap);
    PrintCommonObject engine;
    std::unique_ptr<QTextDocument> document =
        engine.buildPrintDocument(jsonfields::text(dataMap.value(QStringLiteral("content"))), printMap);
    CustomPrintDialog dialog(documentKind(dataMap));
    prepareDialog(&dialog, dataMap, printMap, false, 1);
    const QString path = dialog.exportPdf(dir, filename, document.get());
    // A failed export gives an empty path even if a file was begun, so callers need only test for
    // empty.
    return dialog.exportSucceeded() ? path : QString();
}

// Saves a document in a folder the user chooses. An empty folder means the question was cancelled,
// and the method ends without a message.
void EleChoosePrintContractTypeWidget::downloadPdf(int index)
{
    if (!validIndex(index))
        return;
    QString folder;
    if (folderQuestion()) {
        folder = folderQuestion()(this);
    } else {
        folder = FileExport::askFolder(this);
    }
    if (folder.isEmpty())
        return;
    const QVariantMap document = documentList.at(index);
    const QString signedPdf = jsonfields::text(document.value(QStringLiteral("signpdfpath")));
    // The signed PDF exists only on the server, so it is fetched as it is. A client-firm document
    // without one is built here like any other.
    if (isClientFirmDocument(document) && !signedPdf.isEmpty()) {
        downloadElePdfFile(folder, signedPdf);
        return;
    }
    withPicturesOf(jsonfields::text(document.value(QStringLiteral("content"))), [this, folder, document] {
        // The user's folder: an earlier file of the same name is kept.
        const QString target = freeFilePathInside(folder, documentFileName(document, record.contractno));
        const QString written = createPDFFile(folder, QFileInfo(target).fileName(), document);
        if (written.isEmpty())
            showWarning(QStringLiteral("合同PDF保存失败，请检查存储位置是否可写！"));
        else
            showTip(savedTip(written));
    });
}

// Runs then once the pictures of html are fetched, also when some failed: the user is warned and
// the print goes on without them. The two shared values outlive this method, because the callback
// may come long after it has returned.
void EleChoosePrintContractTypeWidget::withPicturesOf(const QString &html, const std::function<void()> &then)
{
    auto ended = std::make_shared<bool>(false);
    auto busy = std::make_shared<QPointer<QProgressIndicator>>();
    PrintCommonObject::fetchPicturesOf(html, this, [this, then, ended, busy](const QStringList &failed) {
        *ended = true;
        if (*busy)
            (*busy)->stopAnimation();
        if (!failed.isEmpty())
            showWarning(QStringLiteral("合同图片获取失败，打印件中将不显示该图片！"));
        then();
    });
    // The callback may already have run inside fetchPicturesOf. An overlay shown now would never
    // be stopped, since the only call that stops it is over.
    if (*ended)
        return;
    *busy = QProgressIndicator::showWaitOverlay(this, true, QString());
    (*busy)->setWaitWord(QStringLiteral("获取图片..."), Qt::white);
}

void EleChoosePrintContractTypeWidget::downloadElePdfFile(const QString &dir, const QString &pdf)
{
    // Fetches a finished PDF into the user's folder under a name not yet taken there.
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    QProgressIndicator *busy = QProgressIndicator::showWaitOverlay(this, true, QString());
    connect(request, &NetRequestObjecet::loadFinish, busy, &QProgressIndicator::stopAnimation);
    QString url = webAddress(pdf);
    // Claimed now, written when the body is whole: a second download of the
    // same name started meanwhile takes the next free name.
    const QString target = claimFreeFilePathInside(dir, lastAddressPart(url));
    connect(request, &NetRequestObjecet::downloadFileSuccess, this, [target] { showTip(savedTip(target)); });
    // The claim has to be given up on success and on failure, or the name would stay taken.
    connect(request, &NetRequestObjecet::loadFinish, request, [target] { releaseFilePath(target); });
    // Covers a request destroyed before it finished, for example with the chooser. After a normal
    // end this releases the same path a second time.
    connect(request, &QObject::destroyed, [target] { releaseFilePath(target); });
    QString name = QFileInfo(target).fileName();
    request->downloadFile(dir, url, name);
}

// ---------------------------------------------------------------- PDF mode

void EleChoosePrintContractTypeWidget::createPdf()
{
    // Queues every document by position and joins all contents into one text, so that a single
    // fetch gets the pictures for all builds.
    pendingBuilds.clear();
    QString pictures;
    for (int i = 0; i < documentList.size(); ++i) {
        pendingBuilds << i;
        pictures += jsonfields::text(documentList.at(i).value(QStringLiteral("content")));
    }
    // An empty box has nothing to build and is done at once. Otherwise pdfBuildEnded sets the flag
    // after the last build.
    pdfModeDone = pendingBuilds.isEmpty();
    // The builds run off the GUI thread and take pictures from the cache only.
    withPicturesOf(pictures, [this] {
        startNextPdfBuilds();
        finishPdfModeIfDone();
    });
}

// Fills the free places up to maxParallelPdfBuilds. It is called once at the start and again after
// each build, so the queue drains without a timer.
void EleChoosePrintContractTypeWidget::startNextPdfBuilds()
{
    while (runningBuilds < maxParallelPdfBuilds && !pendingBuilds.isEmpty()) {
        const int index = pendingBuilds.takeFirst();
        const QVariantMap document = documentList.at(index);
        auto *thread = new UploadElePdfThread(this);
        // Print values, screen resolution and pictures are gathered here, on the GUI thread, and
        // given to the thread before it starts, because table helpers and the screen belong to
        // this side.
        thread->setData(record, document, addOtherPrintValue(record, document), screenDpi(),
                        PrintCommonObject::cachedPicturesOf(jsonfields::text(document.value(QStringLiteral("content")))));
        const QString name = jsonfields::text(document.value(QStringLiteral("name")));
        // The queued connection brings the result back to the chooser's thread, so the counters
        // and failedDocuments are changed by one thread only and need no lock.
        connect(thread, &UploadElePdfThread::pdfAddress, this,
                [this, name](const QString &path, RecordId contract, RecordId document) {
                    pdfBuildEnded(path, contract, document, name);
                },
                Qt::QueuedConnection);
        connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        // Only pdfBuildEnded lowers this again. A thread therefore has to report exactly once,
        // with an empty path on failure, or PDF mode would never end.
        ++runningBuilds;
        thread->start();
    }
}

void EleChoosePrintContractTypeWidget::pdfBuildEnded(const QString &path, RecordId contract, RecordId document,
                                                     const QString &name)
{
    // With three documents and two places, the first end leaves one running and one waiting, so
    // the third starts. Only after the third ends are both zero and pdfModeDone true, and uploads
    // under way can still hold back the finish.
    --runningBuilds;
    if (path.isEmpty())
        failedDocuments << name;
    else
        uploadPdfFile(path, contract, document);
    pdfModeDone = pendingBuilds.isEmpty() && runningBuilds == 0;
    startNextPdfBuilds();
    finishPdfModeIfDone();
}

void EleChoosePrintContractTypeWidget::uploadPdfFile(const QString &path, RecordId contract, RecordId document)
{
    // Uploads one built PDF. The count goes up before the request is sent, so the finish check
    // cannot pass while it is on its way.
    auto *request = new NetRequestObjecet(this);
    ++pendingUploads;
    // The name has to be noted before loadFinish is handled, since the last loadFinish may send
    // the final report.
    connect(request, &NetRequestObjecet::loadFail, this, [this, path] { failedDocuments << QFileInfo(path).fileName(); });
    connect(request, &NetRequestObjecet::loadFinish, this, [this, request] {
        request->deleteLater();
        --pendingUploads;
        finishPdfModeIfDone();
    });
    request->uploadFile(api::itcontract_updatepdf, path,
                        {{QStringLiteral("contractid"), contract.toString()},
                         {QStringLiteral("mid"), document.toString()}});
}

// Every build, upload and early failure ends with this call, and only the one that finds nothing
// left passes. Each counter must be lowered before calling it.
void EleChoosePrintContractTypeWidget::finishPdfModeIfDone()
{
    if (!pdfMode || !pdfModeDone || runningBuilds > 0 || pendingUploads > 0)
        return;
    // Cleared before the warning and the signal, so a call that comes back here while they are
    // handled returns at once.
    pdfMode = false; // once
    if (!failedDocuments.isEmpty())
        showWarning(QStringLiteral("合同PDF上传失败：%1").arg(failedDocuments.join(QStringLiteral("、"))));
    emit pdfUploadsFinished(failedDocuments);
    // Without a parent nobody else would delete the chooser. deleteLater waits for the event loop,
    // so the callers still on the stack can finish with the object.
    if (!parent())
        deleteLater();
}
