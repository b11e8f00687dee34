/*
 * Previews, prints and exports a QTextDocument, adding a letterhead, watermark, seal and footer
 * according to the document kind. Preview, direct print and PDF export all end in the static
 * printTextDocument, which opens the painter, settles scale or layout, and hands each page to
 * paintPage. The dialog's state reaches that code only as a PageSettings snapshot, so painting
 * does not depend on a dialog. Texts and ids are set first, then initPreview, exportPdf or
 * directPrint is called with the document. The printing flag tells real jobs from preview
 * repaints, and the eleseal helpers keep seal placements in the configuration between sessions.
 */
#include "econtract/CustomPrintDialog.h"

#include "econtract/CustomEleContractData_Model.h"
#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/ConfigStore.h"
#include "core/FileNames.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/PictureBounds.h"
#include "storage/BaseSqlObject.h"
#include "core/JsonFields.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QTextFrame>
#include <QVBoxLayout>

#include <cmath>

#include <atomic>

namespace {

// Counts pages painted by printTextDocument for the whole process, preview repaints included. It
// is atomic because that function is static and tied to no dialog or thread.
std::atomic_int paintedPages{0};

// Holds one replaceable question for the process, created on first use. While it is empty,
// askPrinter shows the system print dialog.
CustomPrintDialog::PrinterQuestion &printerQuestion()
{
    static CustomPrintDialog::PrinterQuestion question;
    return question;
}

QString toolButtonStyle(const QString &colour)
{
    return QStringLiteral("QPushButton{border:1px solid %1;color:%1;padding-left:5px;padding-right:5px;}").arg(colour);
}

QLineEdit *sealInput(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMinimumWidth(40);
    edit->setMaximumWidth(60);
    edit->setAlignment(Qt::AlignCenter);
    edit->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);"));
    return edit;
}

// A maxWidth of 0 leaves the label at its natural width and alignment. The "-" separators pass 20,
// which also centres them between their two inputs.
QLabel *smallLabel(QWidget *parent, const QString &name, const QString &text, int maxWidth = 0)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    if (maxWidth > 0) {
        label->setMaximumWidth(maxWidth);
        label->setAlignment(Qt::AlignCenter);
    }
    return label;
}

// Text that is empty, not a whole decimal number or too large for an int gives 0, so " 12 " is 12
// and "12a" is 0. againSetZhang relies on this and raises the 0 to the field's minimum.
int textNumber(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

// Shaping lets the CJK fonts the templates resolve to (新宋体, 微软雅黑) swap
// the digits after a Latin letter for alternate glyphs their character map
// does not name. A PDF carries text as glyphs and maps them back to
// characters through that map, so a reader copying "AJ2026" got "AJ".
// Unshaped runs use the glyphs the map names; scripts that cannot do without
// shaping are still shaped.
QFont copyableFont(QFont font)
{
    // The flag is added to the strategy the font already has, so its other preferences survive.
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    return font;
}

// Changing the default font makes the document lay itself out again. The test skips that when the
// flag is already there, as it is from the second preview repaint of a paginated document on.
void makeTextCopyable(QTextDocument *doc)
{
    const QFont font = doc->defaultFont();
    if (!(font.styleStrategy() & QFont::PreferNoShaping))
        doc->setDefaultFont(copyableFont(font));
}

QString defaultSlogan()
{
    const QString stored = readConfig(QStringLiteral("client_firm_slogan"));
    return stored.isEmpty() ? QStringLiteral("用心服务每一个家") : stored;
}

} // namespace

// ------------------------------------------------------------------- seals

namespace eleseal {

// Only these three exact names carry a seal. Another name gives an empty key, for which readSeal
// returns a default seal and writeSeal stores nothing.
QString sealKeyForName(const QString &documentName)
{
    if (documentName == QStringLiteral("委买合同"))
        return QStringLiteral("zhang_buy");
    if (documentName == QStringLiteral("委卖合同"))
        return QStringLiteral("zhang_sale");
    if (documentName == QStringLiteral("相关材料"))
        return QStringLiteral("zhang_material");
    return QString();
}

// Seals are kept per company: with company id 12, "zhang_buy" is stored as "zhang_buy_12". Without
// an id the plain key is used, so reading and writing must happen under the same company to meet.
QString settingsKey(const QString &sealKey)
{
    const QString company = companyIdText.trimmed();
    return company.isEmpty() ? sealKey : QStringLiteral("%1_%2").arg(sealKey, company);
}

// Gives a default seal when the key is empty or the stored text yields no entries. The key is
// filled in only for a seal really found, and it is what later lets writeSeal store changes.
CustomPrintDialog::ZhangData readSeal(const QString &sealKey)
{
    CustomPrintDialog::ZhangData seal;
    if (sealKey.isEmpty())
        return seal;
    const QVariantMap stored = CustomEleContractData_Model::jsonToMap(readConfig(settingsKey(sealKey)));
    if (stored.isEmpty())
        return seal;
    seal.page = jsonfields::number(stored.value(QStringLiteral("page")));
    seal.x = jsonfields::number(stored.value(QStringLiteral("x")));
    seal.y = jsonfields::number(stored.value(QStringLiteral("y")));
    seal.w = jsonfields::number(stored.value(QStringLiteral("w")));
    seal.h = jsonfields::number(stored.value(QStringLiteral("h")));
    seal.photo = jsonfields::text(stored.value(QStringLiteral("photo")));
    seal.key = sealKey;
    return seal;
}

void writeSeal(const CustomPrintDialog::ZhangData &seal)
{
    if (seal.key.isEmpty())
        return;
    // The key is not part of the JSON. It only forms the setting's name, and readSeal puts it back
    // from its argument.
    const QVariantMap value{{QStringLiteral("page"), seal.page}, {QStringLiteral("photo"), seal.photo},
                            {QStringLiteral("x"), seal.x}, {QStringLiteral("y"), seal.y},
                            {QStringLiteral("w"), seal.w}, {QStringLiteral("h"), seal.h}};
    writeConfig(settingsKey(seal.key), CustomEleContractData_Model::mapToJsonText(value));
}

} // namespace eleseal

// ------------------------------------------------------------------ dialog

CustomPrintDialog::CustomPrintDialog(int kind, QWidget *parent)
    : QDialog(parent)
    , documentKind(kind)
{
    setObjectName(QStringLiteral("CustomPrintDialog"));
    setStyleSheet(QStringLiteral("QDialog#CustomPrintDialog{background-color:white;}"));
    {
        // The inner scope ends the database object as soon as the title and icon are set, rather
        // than keeping it through the rest of the constructor.
        BaseSqlObject base(this);
        setWindowTitle(base.getCompanyName(false) + QStringLiteral("-打印预览"));
        setWindowIcon(QIcon(base.getCompanyLogo()));
    }
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().size());
    else
        resize(1169, 554);
    // As large as the desktop's free area with the window manager's frame
    // too: sized to the area alone, the frame pushed the dialog's bottom edge
    // off the screen.
    setWindowState(windowState() | Qt::WindowMaximized);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    widget_btn = new QWidget(this);
    widget_btn->setObjectName(QStringLiteral("widget_btn"));
    widget_btn->setFixedHeight(40);
    widget_btn->setStyleSheet(QStringLiteral("QWidget#widget_btn{border:0px;}QWidget{font: 14px \"微软雅黑\";}"));
    auto *bar = new QHBoxLayout(widget_btn);
    bar->setSpacing(10);
    bar->setContentsMargins(10, 3, 10, 3);
    pushButton_adjust = new QPushButton(QStringLiteral("适应当前"), widget_btn);
    pushButton_realSize = new QPushButton(QStringLiteral("实际大小"), widget_btn);
    widget_water = new QWidget(widget_btn);
    widget_water->setObjectName(QStringLiteral("widget_water"));
    auto *waterRow = new QHBoxLayout(widget_water);
    waterRow->setSpacing(10);
    waterRow->setContentsMargins(0, 0, 0, 0);
    lineEdit = new QLineEdit(widget_water);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setMinimumWidth(250);
    lineEdit->setPlaceholderText(QStringLiteral("请输入水印内容"));
    lineEdit->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);"));
    pushButton_water = new QPushButton(QStringLiteral("重置水印"), widget_water);
    waterRow->addWidget(lineEdit);
    waterRow->addWidget(pushButton_water);
    widget_zhang = new QWidget(widget_btn);
    widget_zhang->setObjectName(QStringLiteral("widget_zhang"));
    auto *sealRow = new QHBoxLayout(widget_zhang);
    sealRow->setSpacing(5);
    sealRow->setContentsMargins(10, 0, 0, 0);
    lineEdit_page = sealInput(widget_zhang, QStringLiteral("lineEdit_page"));
    lineEdit_x = sealInput(widget_zhang, QStringLiteral("lineEdit_x"));
    lineEdit_y = sealInput(widget_zhang, QStringLiteral("lineEdit_y"));
    lineEdit_w = sealInput(widget_zhang, QStringLiteral("lineEdit_w"));
    lineEdit_h = sealInput(widget_zhang, QStringLiteral("lineEdit_h"));
    // Puts a caption and its inputs into a box without spacing so that they read as one unit. The
    // 5 pixel spacing of sealRow then separates only the units.
    auto group = [this, sealRow](const QList<QWidget *> &parts) {
        auto *box = new QHBoxLayout;
        box->setSpacing(0);
        for (QWidget *part : parts)
            box->addWidget(part);
        sealRow->addLayout(box);
    };
    group({smallLabel(widget_zhang, QStringLiteral("label_5"), QStringLiteral("章所在页数：")), lineEdit_page});
    group({smallLabel(widget_zhang, QStringLiteral("label"), QStringLiteral("章位置：")), lineEdit_x,
           smallLabel(widget_zhang, QStringLiteral("label_2"), QStringLiteral("-"), 20), lineEdit_y});
    group({smallLabel(widget_zhang, QStringLiteral("label_3"), QStringLiteral("章大小：")), lineEdit_w,
           smallLabel(widget_zhang, QStringLiteral("label_4"), QStringLiteral("-"), 20), lineEdit_h});
    pushButton_zhang = new QPushButton(QStringLiteral("重置公章"), widget_zhang);
    sealRow->addWidget(pushButton_zhang);
    pushButton_print = new QPushButton(QStringLiteral("打印"), widget_btn);
    pushButton_print->setMinimumWidth(60);
    for (QPushButton *button : {pushButton_adjust, pushButton_realSize, pushButton_water, pushButton_zhang}) {
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(toolButtonStyle(QStringLiteral("rgb(12, 147, 240)")));
    }
    pushButton_print->setCursor(Qt::PointingHandCursor);
    pushButton_print->setStyleSheet(toolButtonStyle(QStringLiteral("rgb(241, 80, 68)")));
    pushButton_adjust->setObjectName(QStringLiteral("pushButton_adjust"));
    pushButton_realSize->setObjectName(QStringLiteral("pushButton_realSize"));
    pushButton_water->setObjectName(QStringLiteral("pushButton_water"));
    pushButton_zhang->setObjectName(QStringLiteral("pushButton_zhang"));
    pushButton_print->setObjectName(QStringLiteral("pushButton_print"));
    bar->addWidget(pushButton_adjust);
    bar->addWidget(pushButton_realSize);
    bar->addWidget(widget_water);
    bar->addWidget(widget_zhang);
    bar->addWidget(pushButton_print);
    bar->addStretch();
    column->addWidget(widget_btn);
    auto *printArea = new QWidget(this);
    printArea->setObjectName(QStringLiteral("widget_print"));
    gridLayout_content = new QGridLayout(printArea);
    gridLayout_content->setObjectName(QStringLiteral("gridLayout_content"));
    gridLayout_content->setSpacing(0);
    gridLayout_content->setContentsMargins(0, 0, 0, 0);
    column->addWidget(printArea, 1);

    // The toolbar stays hidden until printDocument has painted once, and the seal inputs until
    // setZhangData accepts a seal.
    widget_btn->hide();
    widget_zhang->hide();
    // paintPage draws the typed watermark for kind 0 only, so its input would have no effect for
    // kinds 1 and 2.
    if (documentKind == 1 || documentKind == 2)
        widget_water->hide();

    // Zero margins let a paginated document be scaled to the full width and height of the device.
    // For a document without a page size, printTextDocument replaces them with 2 mm.
    m_printer = new QPrinter(QPrinter::ScreenResolution);
    m_printer->setCopyCount(1);
    m_printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

CustomPrintDialog::~CustomPrintDialog()
{
    // The preview works on m_printer through a plain pointer, so it has to go first. Left to the
    // parent's clean-up, it would outlive the printer.
    delete preview;
    preview = nullptr;
    delete m_printer;
}

// Pages count from 1, so data with a page of 0 or less, or without a picture, is ignored and the
// earlier seal stays. Nothing is repainted here; a preview already on screen shows the seal at its
// next update.
void CustomPrintDialog::setZhangData(const ZhangData &data)
{
    if (data.page <= 0 || data.photo.isEmpty())
        return;
    seal = data;
    lineEdit_page->setText(QString::number(seal.page));
    lineEdit_x->setText(QString::number(seal.x));
    lineEdit_y->setText(QString::number(seal.y));
    lineEdit_w->setText(QString::number(seal.w));
    lineEdit_h->setText(QString::number(seal.h));
    widget_zhang->show();
}

// Only stores the text. initPreview copies it into the input box, so it has to be set before that
// call for the box to show it.
void CustomPrintDialog::setWaterText(const QString &text)
{
    waterText = text;
}

// Both ids must be valid for printCount to report a job. Without them printing works the same but
// is not counted.
void CustomPrintDialog::setPrintCountData(RecordId contract, RecordId document)
{
    contractId = contract;
    templateId = document;
}

void CustomPrintDialog::hidePrintButton()
{
    pushButton_print->hide();
}

// Collects what painting needs from the dialog and the printer. Copies and collation keep their
// defaults here, because printDocument sets them for real jobs only. A page range of 0 to 0, the
// printer's value when none was chosen, stands for the whole document.
CustomPrintDialog::PageSettings CustomPrintDialog::pageSettings() const
{
    PageSettings settings;
    settings.kind = documentKind;
    settings.waterText = waterText;
    settings.seal = seal;
    const QScreen *screen = QGuiApplication::primaryScreen();
    settings.screenDpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    settings.slogan = defaultSlogan();
    settings.fromPage = m_printer->fromPage();
    settings.toPage = m_printer->toPage();
    return settings;
}

// Call this once per dialog, since a second call would add another preview and connect the buttons
// again. The document is kept by pointer and painted anew at each preview update, so it must stay
// alive as long as the preview is used.
void CustomPrintDialog::initPreview(QTextDocument *doc)
{
    document = doc;
    lineEdit->setText(waterText);
    preview = new QPrintPreviewWidget(m_printer, this);
    preview->setZoomFactor(1);
    // This signal comes both when the preview draws itself and when preview->print() sends the
    // job, so printDocument serves both and tells them apart by the printing flag.
    connect(preview, &QPrintPreviewWidget::paintRequested, this, &CustomPrintDialog::printDocument);
    gridLayout_content->addWidget(preview);
    connect(pushButton_adjust, &QPushButton::clicked, preview, &QPrintPreviewWidget::fitInView);
    connect(pushButton_print, &QPushButton::clicked, this, &CustomPrintDialog::printClick);
    connect(pushButton_realSize, &QPushButton::clicked, this, &CustomPrintDialog::showRealSize);
    connect(pushButton_water, &QPushButton::clicked, this, &CustomPrintDialog::againSetWater);
    connect(pushButton_zhang, &QPushButton::clicked, this, &CustomPrintDialog::againSetZhang);
    for (QLineEdit *edit : {lineEdit_page, lineEdit_x, lineEdit_y, lineEdit_w, lineEdit_h})
        connect(edit, &QLineEdit::returnPressed, this, &CustomPrintDialog::againSetZhang);
}

// The path is returned even when painting failed; lastExportOk holds the outcome. The printer
// keeps its PDF format and file name afterwards.
QString CustomPrintDialog::exportPdf(const QString &dir, const QString &name, QTextDocument *doc)
{
    document = doc;
    const QString path = filePathInside(dir, name);
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setOutputFileName(path);
    lastExportOk = printTextDocument(doc, m_printer, pageSettings());
    return path;
}

namespace {
constexpr int kMostCopies = 999;
} // namespace

// Prints without a preview. Declining the printer question leaves before anything is counted or
// painted. The printing flag must be set around printDocument, or the chosen number of copies
// would be ignored where the program has to paint them itself.
void CustomPrintDialog::directPrint(QTextDocument *doc)
{
    document = doc;
    if (!askPrinter(m_printer, this))
        return;
    printCount();
    printing = true;
    printDocument(m_printer);
    printing = false;
}

// False means the user declined and the caller must not print. On acceptance, the choices such as
// page range and copies are in the printer object itself.
bool CustomPrintDialog::askPrinter(QPrinter *printer, QWidget *parent)
{
    if (printerQuestion())
        return printerQuestion()(printer, parent);
    QPrintDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

// Replaces the system print dialog for the whole process. Passing an empty function brings the
// system dialog back.
void CustomPrintDialog::setPrinterQuestion(const PrinterQuestion &question)
{
    printerQuestion() = question;
}

int CustomPrintDialog::getPxFromPt(int pt)
{
    return pxFromPt(pt, pageSettings().screenDpi);
}

// One point is 1/72 inch and the result is cut, not rounded: at 96 dpi, 40 pt is 53.33 and gives
// 53, and 100 pt is 133.33 and gives 133.
int CustomPrintDialog::pxFromPt(int pt, double screenDpi)
{
    return int(std::trunc(pt * screenDpi / 72.0));
}

void CustomPrintDialog::printDocument(QPrinter *printer)
{
    // The range is taken from the printer handed in with the signal, as that is the device painted
    // on.
    PageSettings settings = pageSettings();
    settings.fromPage = printer->fromPage();
    settings.toPage = printer->toPage();
    // A printer that makes copies itself is handed the count with the job;
    // for a PDF file, or a printer that cannot, the copies are painted here.
    // At most the 999 copies the system print dialog offers: a count sent by
    // the server past it would paint without end.
    if (printing && !printer->supportsMultipleCopies()) {
        // The count is held between 1 and the limit, so 0 becomes 1 and 5000 becomes 999. During a
        // preview this branch is skipped, which keeps the preview to one copy of each page.
        settings.copies = qBound(1, printer->copyCount(), kMostCopies);
        settings.collate = printer->collateCopies();
    }
    printTextDocument(document, printer, settings);
    // Reveals the toolbar after the first painting; later calls change nothing.
    widget_btn->show();
}

void CustomPrintDialog::printClick()
{
    if (!askPrinter(m_printer, this))
        return;
    // One print job, counted once however many copies it makes.
    printCount();
    printing = true;
    // print() emits paintRequested directly, so printDocument runs and returns while the flag is
    // still true. Resetting it earlier would lose the copies, and leaving it set would make later
    // preview updates paint them too.
    if (preview)
        preview->print();
    else
        printDocument(m_printer);
    printing = false;
    accept();
}

void CustomPrintDialog::showRealSize()
{
    if (preview)
        preview->setZoomFactor(1);
}

void CustomPrintDialog::againSetWater()
{
    waterText = lineEdit->text();
    if (preview)
        preview->updatePreview();
}

// Applies the seal inputs, raising page to at least 1, offsets to 0 and sizes to 40. A page of
// "abc" and a width of "10" thus become 1 and 40, and the corrected values are written back into
// the inputs. Picture and key are left as they were.
void CustomPrintDialog::againSetZhang()
{
    seal.page = qMax(1, textNumber(lineEdit_page->text()));
    seal.x = qMax(0, textNumber(lineEdit_x->text()));
    seal.y = qMax(0, textNumber(lineEdit_y->text()));
    seal.w = qMax(40, textNumber(lineEdit_w->text()));
    seal.h = qMax(40, textNumber(lineEdit_h->text()));
    lineEdit_page->setText(QString::number(seal.page));
    lineEdit_x->setText(QString::number(seal.x));
    lineEdit_y->setText(QString::number(seal.y));
    lineEdit_w->setText(QString::number(seal.w));
    lineEdit_h->setText(QString::number(seal.h));
    if (preview)
        preview->updatePreview();
    // Stores the placement for the next session, but only for a seal that has a key.
    eleseal::writeSeal(seal);
}

// Keeps one callback, the latest. printCount copies it when the request is sent, so it must be set
// before printing. It runs only if context was alive at that moment and still is when the answer
// arrives; a null context therefore means it never runs.
void CustomPrintDialog::whenCounted(QObject *context, const std::function<void()> &counted)
{
    countedContext = context;
    countedAction = counted;
}

void CustomPrintDialog::printCount()
{
    if (!contractId.isValid() || !templateId.isValid())
        return;
    // The count must arrive even when the dialog closes (or a direct print's
    // dialog ends) before the answer does.
    auto *request = new NetRequestObjecet;
    // The answer may come after the dialog is gone, so the handler holds a guarded pointer and its
    // own copies of the callback data instead of using this directly.
    QPointer<CustomPrintDialog> self(this);
    QPointer<QObject> context = countedContext;
    const std::function<void()> counted = countedAction;
    const bool hasReceiver = !countedContext.isNull();
    // The request itself is the receiver context. With the dialog in that place, closing it would
    // drop the connection and the callback would be lost.
    connect(request, &NetRequestObjecet::loadSuccess, request, [self, context, counted, hasReceiver] {
        if (self)
            emit self->jiShuSuccess();
        if (hasReceiver && context && counted)
            counted();
    });
    // The request has no parent, so this is what frees it. deleteLater waits for the event loop,
    // because the request is still inside its own signal at this point.
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::itcontract_updateprint, FormBody().add(QStringLiteral("contractid"), contractId)
                                                       .add(QStringLiteral("mid"), templateId), true);
}

// ----------------------------------------------------------------- painting

bool CustomPrintDialog::printTextDocument(QTextDocument *doc, QPagedPaintDevice *device, const PageSettings &settings)
{
    // False means there was nothing to paint with, the device could not be opened, or a stop was
    // requested. A page range that selects no page counts as success.
    if (!doc || !device)
        return false;
    const QSizeF pageSize = doc->pageSize();
    // A negative width or height, or a size of 0 by 0, means the document was never divided into
    // pages, and it is then laid out here for the device.
    const bool paginated = pageSize.width() >= 0 && pageSize.height() >= 0 && !pageSize.isNull();
    if (!paginated) {
        // Margins chosen by the caller are kept; only all-zero ones are replaced. This comes
        // before the painter opens so that the first page already has them.
        if (device->pageLayout().margins(QPageLayout::Millimeter).isNull())
            device->setPageMargins(QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);
    }
    QPainter painter(device);
    // The painter stays inactive when the device cannot be started, for instance when the PDF file
    // cannot be created.
    if (!painter.isActive())
        return false;
    // paintPage derives the letterhead font from this one, so the slogan can be copied from a PDF
    // as well.
    painter.setFont(copyableFont(painter.font()));

    std::unique_ptr<QTextDocument> clone;
    QTextDocument *printed = doc;
    QRectF body;
    QPointF footer;
    if (paginated) {
        makeTextCopyable(doc);
        body = QRectF(QPointF(0, 0), pageSize);
        // Without a paint device of its own, the layout was measured for the screen, so the
        // screen's resolution stands in.
        const QPaintDevice *source = doc->documentLayout()->paintDevice();
        const double sourceDpiX = source ? source->logicalDpiX() : settings.screenDpi;
        const double sourceDpiY = source ? source->logicalDpiY() : settings.screenDpi;
        const double sx = device->logicalDpiX() / sourceDpiX;
        const double sy = device->logicalDpiY() / sourceDpiY;
        painter.scale(sx, sy);
        // The two scalings multiply to device width over page width, and likewise for height. A
        // 794 wide page laid out at 96 dpi, on a 1588 wide device at 192 dpi, gets 2 and then 1588
        // / (794 * 2) = 1. From here on the painter works in document units.
        painter.scale(device->width() / (pageSize.width() * sx), device->height() / (pageSize.height() * sy));
    } else {
        // The new margin, paint device and page size go onto a copy, so the caller's document
        // keeps its own layout.
        clone.reset(doc->clone());
        printed = clone.get();
        makeTextCopyable(printed);
        printed->documentLayout()->setPaintDevice(painter.device());
        const int dpi = painter.device()->logicalDpiY();
        // At 96 dpi this gives 75, which is over 40 and becomes 96 * 40 / 72, cut to 53. At 50 dpi
        // it gives 39 and stays. Kind 2 overrides both, with 20 at 96 dpi.
        int margin = int(dpi * 0.7874015748031495);
        if (margin > 40)
            margin = int(dpi * 40 / 72.0);
        if (settings.kind == 2)
            margin = int(dpi * 15 / 72.0);
        QTextFrameFormat format = printed->rootFrame()->frameFormat();
        format.setMargin(margin);
        printed->rootFrame()->setFrameFormat(format);
        body = QRectF(0, 0, painter.device()->width(), painter.device()->height());
        const QFontMetricsF metrics(printed->defaultFont(), painter.device());
        // The footer's anchor lies in the bottom margin, at the right edge of the text. Paginated
        // documents leave it null, and paintPage then draws no footer.
        footer = QPointF(body.width() - margin, body.height() - margin + metrics.ascent() + 5 * dpi / 72.0);
        // Setting the page size is what divides the copy into pages, so it must come before
        // pageCount is read.
        printed->setPageSize(body.size());
    }

    const int pageCount = printed->pageCount();
    int from = 1;
    int to = pageCount;
    // Page numbers start at 1 and are cut to the document: 2 to 9 of 5 pages becomes 2 to 5. A
    // start of 6 leaves from above to, and no page is painted.
    if (settings.fromPage != 0 || settings.toPage != 0) {
        from = qMax(1, settings.fromPage);
        to = qMin(pageCount, settings.toPage);
    }
    if (from > to)
        return true;
    const QList<int> pages = pageOrder(from, to, settings.copies, settings.collate);
    for (int i = 0; i < pages.size(); ++i) {
        // Asked before each page, so a stop takes effect between pages, never in the middle of
        // one.
        if (settings.stopRequested && settings.stopRequested())
            return false;
        paintPage(pageCount, pages.at(i), &painter, printed, body, footer, settings);
        ++paintedPages;
        // A new page is begun only when another one follows; otherwise the job would end with a
        // blank sheet.
        if (i + 1 == pages.size())
            break;
        if (!device->newPage())
            break;
    }
    return true;
}

// Lists the pages in painting order, with copies as repeated entries. Pages 1 to 2 in two copies
// give 1, 2, 1, 2 when collated and 1, 1, 2, 2 when not. A copy count below 1 is taken as 1, and a
// reversed range gives an empty list.
QList<int> CustomPrintDialog::pageOrder(int from, int to, int copies, bool collate)
{
    QList<int> pages;
    copies = qMax(1, copies);
    if (from > to)
        return pages;
    if (collate) {
        for (int copy = 0; copy < copies; ++copy)
            for (int page = from; page <= to; ++page)
                pages << page;
    } else {
        for (int page = from; page <= to; ++page)
            for (int copy = 0; copy < copies; ++copy)
                pages << page;
    }
    return pages;
}

int CustomPrintDialog::paintedPageCount()
{
    return paintedPages.load();
}

void CustomPrintDialog::paintPage(int pageCount, int index, QPainter *painter, QTextDocument *doc, const QRectF &body,
                                  const QPointF &footerPos, const PageSettings &settings)
{
    // Paired with restore at the end, so that this page's shift, clip, font and pen do not carry
    // over to the next.
    painter->save();
    // The document is one tall strip of pages, and this shift brings page index to the top of the
    // sheet. With a body height of 1000, page 3 starts at 2000 and is moved up by 2000. Whatever
    // is drawn below therefore adds top to its y.
    painter->translate(body.left(), body.top() - (index - 1) * body.height());
    const QRectF view(0, (index - 1) * body.height(), body.width(), body.height());
    const double top = view.top();
    const double dpi = settings.screenDpi;
    auto px = [dpi](int pt) { return pxFromPt(pt, dpi); };

    // The letterhead and pale mark are painted before the text so that they lie behind it. At 96
    // dpi the margin is 53 and the logo box 133 by 53, which puts the slogan's baseline at 33 and
    // the rule at 43 below the page top.
    if (settings.kind == 1) {
        const int m = int(std::trunc(dpi * 40 / 72.0));
        const int lw = px(100);
        const int lh = px(40);
        painter->drawImage(QRect(qRound(std::trunc(body.width() - lw - m)), qRound(top - 10), lw, lh), clientFirmLogo());
        painter->drawLine(QPointF(m, qRound(top) + lh - 10), QPointF(qRound(body.width() - m), qRound(top) + lh - 10));
        QFont font = painter->font();
        font.setPointSize(11);
        font.setFamily(QStringLiteral("新宋体"));
        painter->setFont(font);
        painter->drawText(QPointF(m, qRound(top) + lh - 20), settings.slogan);
        const int s = px(415);
        painter->drawImage(QRect(qRound(std::trunc((body.width() - s) * 0.5)),
                                 qRound(std::trunc((body.height() - s) * 0.5) + top), s, s),
                           clientFirmWatermark());
    } else if (settings.kind == 2) {
        const int s = px(185);
        painter->drawImage(QRect(qRound(std::trunc((body.width() - s) * 0.5)), qRound(px(72) + top), s, s),
                           clientFirmWatermark());
    }

    // Without the clip, content of neighbouring pages could show at the edges. The same rectangle
    // in the context lets the layout pass over what lies outside this page.
    painter->setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view;
    // A position of -1 keeps a text cursor from being drawn.
    context.cursorPosition = -1;
    // Text without a colour of its own takes the palette's, so black is set in each colour group
    // to keep the desktop's theme out of the print.
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        context.palette.setColor(QPalette::ColorGroup(group), QPalette::Text, Qt::black);
    doc->documentLayout()->draw(painter, context);

    // The tiles are painted after the text and so lie over it. With a tile 120 square on a 794 by
    // 1123 page, columns start at 0, 190, 380, 570 and 760, the last cut by the clip, and rows at
    // 50, 320, 590 and 860. The next row, 1130, no longer fits.
    if (settings.kind == 0 && !settings.waterText.isEmpty()) {
        const QImage tile = makeWaterPixmap(settings.waterText);
        const int tw = tile.width();
        const int th = tile.height();
        double x = 0;
        double row = 50;
        while (body.height() - th > row && tw != 0 && th != 0) {
            painter->drawImage(QRect(qRound(x), qRound(row + top), tw, th), tile);
            x += tw + 70;
            if (x >= body.width()) {
                x = 0;
                row += th + 150;
            }
        }
    }

    // The seal goes on its one page, over text and watermark. The picture is read again at each
    // painting and stretched to the given width and height whatever its proportions; if it cannot
    // be read, the page is printed without it.
    if (settings.seal.page == index && settings.seal.page > 0 && !settings.seal.photo.isEmpty()) {
        const QImage picture = PictureBounds::read(settings.seal.photo);
        if (!picture.isNull())
            painter->drawImage(QRect(qRound(double(settings.seal.x)), qRound(settings.seal.y + top), settings.seal.w,
                                     settings.seal.h),
                               picture);
    }

    if (!footerPos.isNull()) {
        const double off = settings.kind == 2 ? 0 : std::trunc(dpi * 15 / 72.0);
        // The footer stands close to the page's lower edge, where the page clip could cut it.
        painter->setClipping(false);
        QFont font = doc->defaultFont();
        font.setPixelSize(11);
        font.setFamily(QStringLiteral("新宋体"));
        painter->setFont(font);
        painter->setPen(QColor(0, 0, 0, 200));
        const QFontMetricsF metrics(font, painter->device());
        // The total is that of the whole document, not of the chosen range: page 2 of a 2 to 3
        // print from 5 pages still reads 2 of 5.
        const QString pageText = QStringLiteral("第%1页/共%2页").arg(index).arg(pageCount);
        const int baseline = qRound(footerPos.y() + top + off);
        // Subtracting the text's width makes it end at the right margin. The date line starts at
        // body width minus footer x, which is the same distance from the left edge.
        painter->drawText(QPointF(qRound(footerPos.x() - metrics.horizontalAdvance(pageText)), baseline), pageText);
        // The time is taken for each page, so the pages of a long job may show different seconds.
        const QString dateText =
            QStringLiteral("打印日期:%1").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy/M/dd hh:mm:ss")));
        painter->drawText(QPointF(qRound(body.width() - footerPos.x()), baseline), dateText);
    }
    painter->restore();
}

QImage CustomPrintDialog::makeWaterPixmap(const QString &text)
{
    QFont font(QStringLiteral("新宋体"));
    font.setPixelSize(24);
    const QFontMetricsF metrics(font);
    // At least one pixel wide, since an empty text would otherwise give a null image that cannot
    // be painted on.
    const int width = qMax(1, int(std::ceil(metrics.horizontalAdvance(text))));
    QImage strip(width, 30, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    {
        // The painter has to finish before the strip is turned, hence the inner scope.
        QPainter painter(&strip);
        painter.setFont(font);
        painter.setPen(QColor(200, 200, 200));
        painter.drawText(strip.rect(), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    QTransform turn;
    turn.rotate(-45);
    // The turned image grows to hold the whole slanted strip: 100 by 30 becomes about 92 by 92, as
    // (100 + 30) * 0.707 is 91.9. The corners stay transparent.
    return strip.transformed(turn, Qt::SmoothTransformation);
}

// The 400 by 160 canvas has the same 5 to 2 proportions as the 100 by 40 pt box in paintPage, so
// scaling does not distort it.
QImage CustomPrintDialog::clientFirmLogo()
{
    // A house roof over the firm's initial and a bar: our own drawing.
    QImage image(400, 160, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor brand(176, 32, 38);
    QPainterPath roof;
    roof.moveTo(20, 80);
    roof.lineTo(80, 20);
    roof.lineTo(140, 80);
    painter.setPen(QPen(brand, 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(roof);
    painter.fillRect(QRect(45, 85, 70, 60), brand);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(64);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(brand);
    painter.drawText(QRect(160, 20, 240, 90), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("MRB"));
    painter.fillRect(QRect(160, 120, 220, 10), brand);
    return image;
}

// Drawn on a square canvas because paintPage scales it to a square. An alpha of 28 out of 255
// keeps it faint enough for the text printed over it to stay readable.
QImage CustomPrintDialog::clientFirmWatermark()
{
    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor pale(176, 32, 38, 28);
    painter.setPen(QPen(pale, 14));
    painter.drawEllipse(QRectF(20, 20, 360, 360));
    QPainterPath roof;
    roof.moveTo(100, 210);
    roof.lineTo(200, 110);
    roof.lineTo(300, 210);
    painter.setPen(QPen(pale, 24, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(roof);
    painter.fillRect(QRect(140, 220, 120, 90), pale);
    return image;
}
