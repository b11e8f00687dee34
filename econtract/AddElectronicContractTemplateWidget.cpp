/*
 * Edits a contract template as rich text in which each field is a picture inside a link. The
 * link's href holds the field's block in Base64: a styled span around the field's JSON record
 * between two markers. Formatting commands therefore take one of two paths: a selection that is
 * exactly one field has the style inside its block rewritten, other text gets ordinary Qt formats.
 * modelHtml keeps the stored form of the template, which is converted to the editing form when it
 * is loaded and back when it is read. Pictures from disk pass through compression and upload
 * before they enter the text.
 */
#include "econtract/AddElectronicContractTemplateWidget.h"
#include "ui_AddElectronicContractTemplateWidget.h"
#include "widgets/media/PictureChoice.h"

#include "econtract/CustomPrintDialog.h"
#include "econtract/EleTemplateEditorParts.h"
#include "econtract/PrintCommonObject.h"
#include "core/ApiPaths.h"
#include "core/PhotosUploadObject.h"
#include "platform/AppPaths.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/media/CustomTextEdit.h"
#include "widgets/media/PhotoCompressionPool.h"
#include "widgets/requests/QProgressIndicator.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>

namespace {

struct SizeName
{
    const char *name;
    double points;
};

// Fills the size box and translates both ways between its names and points. The first entry also
// serves as the fallback name in sizeNameOfPoints.
const SizeName kSizeNames[] = {{"初号", 42}, {"小初", 36}, {"一号", 26}, {"小一", 24}, {"二号", 22}, {"小二", 18},
                               {"三号", 16}, {"小三", 15}, {"四号", 14}, {"小四", 12}, {"五号", 10.5}, {"小五", 9},
                               {"六号", 7.5}, {"小六", 6.5}, {"七号", 5.5}, {"八号", 5}};

// The line height box is filled in this order and hangHeight uses the chosen index to look up the
// value here, so the two stay in step.
const int kLineHeights[] = {60, 80, 100, 110, 120, 130, 140, 150, 160, 170, 180, 200, 250, 300};

const QString kOnLook = QStringLiteral("background-color: rgb(161, 161, 161);border:1px solid rgb(161, 161, 161);border-radius:3px;");
const QString kOffLook = QStringLiteral("border:1px solid rgb(212, 212, 212);border-radius:3px;");

// One function-local object shared by all editors. It is returned by reference so that
// setPictureQuestion can replace it; while it is unset, insertPhotos opens the file dialog.
AddElectronicContractTemplateWidget::PictureQuestion &pictureQuestion()
{
    static AddElectronicContractTemplateWidget::PictureQuestion question;
    return question;
}

// Empty text, text such as "12.5" and numbers too large for an int all give 0. The picture
// commands read 0 as no size given, while indent and margins take it as a real 0.
int decimalOf(const QLineEdit *edit)
{
    bool ok = false;
    const int value = edit->text().toInt(&ok);
    return ok ? value : 0;
}

// The first href of html, decoded: the field block it carries.
QString firstFieldBlock(const QString &html)
{
    // With true as last argument the matches still contain their delimiters, which is why href="
    // and the closing quote are cut off before decoding.
    const QStringList hrefs = PrintCommonObject::getMiddleTxt(html, QStringLiteral("href=\""), QStringLiteral("\""), true);
    if (hrefs.isEmpty())
        return QString();
    QString text = hrefs.first();
    text.remove(QStringLiteral("href=\"")).remove(QLatin1Char('"'));
    return PrintCommonObject::fromBase64Text(text);
}

} // namespace

void AddElectronicContractTemplateWidget::setPictureQuestion(const PictureQuestion &question)
{
    pictureQuestion() = question;
}

double AddElectronicContractTemplateWidget::pointsOfSizeName(const QString &name)
{
    for (const SizeName &size : kSizeNames) {
        if (name == QString::fromUtf8(size.name))
            return size.points;
    }
    // An unknown name counts as 10.5 points, the size of 五号.
    return 10.5;
}

QString AddElectronicContractTemplateWidget::sizeNameOfPoints(double points)
{
    // The comparison is fuzzy because the points are doubles. A size that is not in the table,
    // including the 0 of a format without a point size, gets the first name.
    for (const SizeName &size : kSizeNames) {
        if (qFuzzyCompare(points, size.points))
            return QString::fromUtf8(size.name);
    }
    return QStringLiteral("初号");
}

AddElectronicContractTemplateWidget::AddElectronicContractTemplateWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::AddElectronicContractTemplateWidget>())
{
    ui->setupUi(this);
    // These members point to widgets that setupUi has just created, so they can be set only after
    // it. The plain buttons further down are needed for wiring alone and stay local.
    lineEdit_name = ui->lineEdit_name;
    lineEdit_printCount = ui->lineEdit_printCount;
    widget_operates = ui->widget_operates;
    comboBox_family = ui->comboBox_family;
    comboBox_font = ui->comboBox_font;
    comboBox_lineheight = ui->comboBox_lineheight;
    pushButton_bold = ui->pushButton_bold;
    pushButton_underline = ui->pushButton_underline;
    pushButton_align_left = ui->pushButton_align_left;
    pushButton_center = ui->pushButton_center;
    pushButton_align_right = ui->pushButton_align_right;
    radioButton_txt = ui->radioButton_txt;
    pushButton_debug = ui->pushButton_debug;
    pushButton_print = ui->pushButton_print;
    lineEdit_index = ui->lineEdit_index;
    lineEdit_margin_top = ui->lineEdit_margin_top;
    lineEdit_margin_left = ui->lineEdit_margin_left;
    lineEdit_margin_bottom = ui->lineEdit_margin_bottom;
    lineEdit_margin_right = ui->lineEdit_margin_right;
    comboBox_page_break = ui->comboBox_page_break;
    lineEdit_photo_width = ui->lineEdit_photo_width;
    lineEdit_photo_height = ui->lineEdit_photo_height;
    textBrowser = ui->textBrowser;
    QPushButton *pushButton_index = ui->pushButton_index;
    QPushButton *pushButton_margin = ui->pushButton_margin;
    QPushButton *pushButton_page_break = ui->pushButton_page_break;
    QPushButton *pushButton_choose_photo = ui->pushButton_choose_photo;
    QPushButton *pushButton_photo_size = ui->pushButton_photo_size;

    comboBox_family->addItems({QStringLiteral("微软雅黑"), QStringLiteral("新宋体"), QStringLiteral("宋体"), QStringLiteral("黑体")});
    for (const SizeName &size : kSizeNames)
        comboBox_font->addItem(QString::fromUtf8(size.name));
    for (int height : kLineHeights)
        comboBox_lineheight->addItem(QStringLiteral("%1%").arg(height));
    // The order is the one setPageBreak switches on: 0 breaks before, 1 breaks after, 2 does not
    // break.
    comboBox_page_break->addItems({QStringLiteral("之前分页"), QStringLiteral("之后分页"), QStringLiteral("不翻页")});
    // Without its picture in the resources a command shows a letter.
    struct Letter { QPushButton *button; const char *picture; const char *text; };
    const Letter letters[] = {{pushButton_bold, ":/res/ele_bold.png", "B"},
                              {pushButton_underline, ":/res/ele_underline.png", "U"},
                              {pushButton_align_left, ":/res/ele_model_left.png", "左"},
                              {pushButton_center, ":/res/ele_center.png", "中"},
                              {pushButton_align_right, ":/res/ele_model_right.png", "右"}};
    for (const Letter &letter : letters) {
        // The letter appears only if the button has no icon and the resource is absent too; either
        // one is enough to keep the button without text.
        if (letter.button->icon().availableSizes().isEmpty() && !QFile::exists(QLatin1String(letter.picture)))
            letter.button->setText(QString::fromUtf8(letter.text));
    }
    textBrowser->document()->setDefaultStyleSheet(QString());

    // Wiring.
    pushButton_debug->hide();
    comboBox_font->setComboItemHeight(30);
    comboBox_lineheight->setComboItemHeight(30);
    comboBox_family->setComboItemHeight(30);
    connect(pushButton_debug, &QPushButton::clicked, this, &AddElectronicContractTemplateWidget::createDebugWidget);
    connect(pushButton_bold, &QPushButton::clicked, this, &AddElectronicContractTemplateWidget::boldslot);
    connect(pushButton_underline, &QPushButton::clicked, this, &AddElectronicContractTemplateWidget::underslot);
    connect(pushButton_align_left, &QPushButton::clicked, this, &AddElectronicContractTemplateWidget::layoutLeft);
    connect(pushButton_center, &QPushButton::clicked, this, &AddElectronicContractTemplateWidget::layoutCenter);
    connect(pushButton_align_right, &QPushButton::clicked, this, &AddElectronicContractTemplateWidget::layoutRight);
    // Connected before leaveFieldAnchor below, so on each cursor move the buttons are updated
    // first; leaveFieldAnchor updates them again if it changes the format.
    connect(textBrowser, &QTextEdit::cursorPositionChanged, this, &AddElectronicContractTemplateWidget::textFiledSelectChange);
    // activated fires for a choice made by the user, not for setCurrentText. updataButtonUI can
    // therefore move the boxes to match the cursor without formatting the text.
    connect(comboBox_font, QOverload<const QString &>::of(&QComboBox::activated), this, &AddElectronicContractTemplateWidget::fontsizeslot);
    connect(comboBox_family, QOverload<const QString &>::of(&QComboBox::activated), this, &AddElectronicContractTemplateWidget::fontFamily);
    connect(comboBox_lineheight, QOverload<int>::of(&QComboBox::activated), this, &AddElectronicContractTemplateWidget::hangHeight);
    connect(pushButton_index, &QPushButton::clicked, this, &AddElectronicContractTemplateWidget::pFirstHangSuoJing);
    connect(pushButton_margin, &QPushButton::clicked, this, &AddElectronicContractTemplateWidget::setMarginValue);
    connect(pushButton_page_break, &QPushButton::clicked, this, &AddElectronicContractTemplateWidget::setPageBreak);
    connect(pushButton_choose_photo, &QPushButton::clicked, this, &AddElectronicContractTemplateWidget::insertPhotos);
    connect(pushButton_photo_size, &QPushButton::clicked, this, &AddElectronicContractTemplateWidget::changePhotoSize);
    connect(pushButton_print, &QPushButton::clicked, this, &AddElectronicContractTemplateWidget::OnTestPrintPreview);
    // Clearing the name sends nothing, so listeners keep the last name that was not empty.
    connect(lineEdit_name, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!text.isEmpty())
            emit updateName(text);
    });
    connect(textBrowser, &QTextBrowser::anchorClicked, this, &AddElectronicContractTemplateWidget::urlClick);
    radioButton_txt->setChecked(true);
    // setChecked does not emit clicked, so the handler below does not run for the initial state
    // and the cursor shape is set here by hand.
    textBrowser->viewport()->setCursor(Qt::IBeamCursor);
    connect(radioButton_txt, &QRadioButton::clicked, this, [this] {
        const bool on = radioButton_txt->isChecked();
        textBrowser->setReadOnly(!on);
        textBrowser->viewport()->setCursor(on ? Qt::IBeamCursor : Qt::ArrowCursor);
        widget_operates->setVisible(on);
    });
    connect(textBrowser, &QTextEdit::cursorPositionChanged, this, &AddElectronicContractTemplateWidget::leaveFieldAnchor);
    // 新宋体 and 小四 (12 points) are the values backDefaultFormat applies. Setting the boxes does not
    // touch the text format, hence the separate call.
    comboBox_family->setCurrentText(QStringLiteral("新宋体"));
    comboBox_font->setCurrentText(QStringLiteral("小四"));
    backDefaultFormat();
    // Deleting all the text can leave the cursor with the format of what was deleted, so an empty
    // document goes back to the default. A document holding a lone field is not empty here, since
    // its picture counts as a character.
    connect(textBrowser, &QTextEdit::textChanged, this, [this] {
        if (textBrowser->toPlainText().isEmpty())
            backDefaultFormat();
    });
}

AddElectronicContractTemplateWidget::~AddElectronicContractTemplateWidget() = default;

// Stores the html without loading it; showEvent does that the first time. Call this before the
// editor is first shown, because afterwards getModelHtml reads the editor and setShowHtml is the
// way to replace its content. A count below 1 becomes 1.
void AddElectronicContractTemplateWidget::setModelInfo(const QString &html, const QString &name, int count)
{
    modelHtml = html;
    lineEdit_name->setText(name);
    lineEdit_printCount->setText(QString::number(count < 1 ? 1 : count));
}

void AddElectronicContractTemplateWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The template is loaded once. Loading it again when the editor is hidden and shown would
    // discard the changes made in between.
    if (!firstShow)
        return;
    firstShow = false;
    textBrowser->setHtml(PrintCommonObject::getEditHtmlModelContent(modelHtml));
}

QString AddElectronicContractTemplateWidget::getModelHtml()
{
    // Until the first show the text editor has not received the template, so reading it would
    // return an empty document in place of the stored one.
    if (firstShow)
        return modelHtml;
    return PrintCommonObject::changeEditHtmlToReal(textBrowser->getHtml());
}

int AddElectronicContractTemplateWidget::getDefaultCount()
{
    return decimalOf(lineEdit_printCount);
}

void AddElectronicContractTemplateWidget::setShowHtml(const QString &txt)
{
    modelHtml = txt;
    // Loading new html moves the view, so the scroll position is read first and put back
    // afterwards, limited to the new maximum in case the document became shorter.
    const int value = textBrowser->verticalScrollBar()->value();
    textBrowser->setHtml(PrintCommonObject::getEditHtmlModelContent(txt));
    textBrowser->verticalScrollBar()->setValue(qMin(value, textBrowser->verticalScrollBar()->maximum()));
}

void AddElectronicContractTemplateWidget::refreshHTML()
{
    // A round trip through the stored form: the current content is converted back, saved in
    // modelHtml and loaded again. Changes made inside a field's link go through this to be
    // rendered anew.
    setShowHtml(getModelHtml());
}

void AddElectronicContractTemplateWidget::backDefaultFormat()
{
    QTextCharFormat format = textBrowser->currentCharFormat();
    format.setFontFamily(QStringLiteral("新宋体"));
    format.setFontPointSize(12);
    textBrowser->setCurrentCharFormat(format);
}

void AddElectronicContractTemplateWidget::createDebugWidget()
{
    // The window has no parent and deletes itself on close. The "before" text is modelHtml as last
    // stored, which may lack changes made since the last refresh; the "after" text is the editor's
    // current html.
    auto *debug = new EleContractTemplateDebugWidget(nullptr);
    debug->setAttribute(Qt::WA_DeleteOnClose);
    disconnect(debug, &EleContractTemplateDebugWidget::changeHTML, this, &AddElectronicContractTemplateWidget::setShowHtml);
    connect(debug, &EleContractTemplateDebugWidget::changeHTML, this, &AddElectronicContractTemplateWidget::setShowHtml);
    debug->showNormal();
    debug->setBeforeHTML(modelHtml);
    debug->setAfterHTML(textBrowser->getHtml());
}

void AddElectronicContractTemplateWidget::OnTestPrintPreview()
{
    CustomPrintDialog dialog(0, this);
    PrintCommonObject engine(this);
    // The preview uses the current content, not modelHtml, and an empty map in place of field
    // values. The document has to stay in this scope because the dialog gets a bare pointer and
    // exec runs until it is closed.
    auto document = engine.buildPrintDocument(PrintCommonObject::changeEditHtmlToReal(textBrowser->getHtml()), QVariantMap());
    dialog.initPreview(document.get());
    dialog.exec();
}

// ------------------------------------------------------------ formatting

void AddElectronicContractTemplateWidget::applyCharFormat(const QTextCharFormat &format)
{
    // textCursor returns a copy, so selecting the word under the cursor does not change the
    // selection the user sees. The merge writes every property set in format to the whole range,
    // and leaves properties that format lacks as they were.
    QTextCursor cursor = textBrowser->textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    cursor.mergeCharFormat(format);
    textFiledSelectChange();
}

void AddElectronicContractTemplateWidget::applyBlockFormat(const QTextBlockFormat &format)
{
    QTextCursor cursor = textBrowser->textCursor();
    // Reaches each paragraph the selection touches, or the cursor's own paragraph without a
    // selection. Callers that start from an empty format change just the properties they set.
    cursor.mergeBlockFormat(format);
    textFiledSelectChange();
}

bool AddElectronicContractTemplateWidget::chooseOnlyHref()
{
    QString html = textBrowser->textCursor().selection().toHtml();
    // An anchor's names come out as empty anchors of their own.
    static const QRegularExpression names(QStringLiteral("<a name=\"[^\"]*\"></a>"));
    html.remove(names);
    // The fragment between these comments must be one link and nothing else. One </a> splits the
    // html into two parts, two neighbouring fields give three. A </span> means formatted text is
    // in the selection, and the last two tests rule out anything before or after the link. An
    // empty selection fails as well.
    const QString start = QStringLiteral("<!--StartFragment-->");
    const QString end = QStringLiteral("<!--EndFragment-->");
    const int s = html.indexOf(start);
    const int e = html.indexOf(end);
    if (s < 0 || e < 0)
        return false;
    return !html.contains(QStringLiteral("</span>")) && html.split(QStringLiteral("</a>")).size() == 2
           && html.mid(s + start.size(), 2) == QStringLiteral("<a") && html.mid(e - 4, 4) == QStringLiteral("</a>");
}

void AddElectronicContractTemplateWidget::editFieldStyle(const std::function<QString(QString)> &change)
{
    // Works on the selected field: decode its block, pass the style to change, then write the new
    // block back as the link's href. Callers test chooseOnlyHref first.
    QString block = firstFieldBlock(textBrowser->textCursor().selection().toHtml());
    if (block.isEmpty())
        return;
    const QStringList markers = PrintCommonObject::getMiddleTxt(block, PrintCommonObject::startMarker, PrintCommonObject::endMarker, true);
    const QString markerPart = markers.isEmpty() ? QString() : markers.first();
    const QStringList styles = PrintCommonObject::getMiddleTxt(block, QStringLiteral("<span style=\""), QStringLiteral("\""), false);
    if (!styles.isEmpty()) {
        QString style = styles.first();
        // The callers compare whole declarations as literal text, so the spaces have to go:
        // insertOption writes a space before text-decoration, and later edits must still match.
        style.remove(QLatin1Char(' '));
        // The block is rebuilt as one span around the marker part, which still includes its
        // markers, so later look-ups find the record. Without a styled span the block is kept as
        // it is.
        block = QStringLiteral("<span style=\"%1\">%2</span>").arg(change(style), markerPart);
    }
    QTextCharFormat format = textBrowser->textCursor().charFormat();
    // charFormat describes the character next to the cursor position, so the link must be found
    // there too; otherwise there is no href to replace and nothing is written.
    if (format.anchorHref().isEmpty())
        return;
    format.setAnchorHref(PrintCommonObject::toBase64Text(block));
    applyCharFormat(format);
    refreshHTML();
}

namespace {

// Toggles one declaration in a style.
QString toggled(QString style, const QString &declaration)
{
    // The match is literal: "font-weight:600;" is removed as written, while another weight would
    // not count as bold and the declaration would be appended.
    if (style.contains(declaration))
        return style.remove(declaration);
    return style + declaration;
}

// Replaces the first "name…;" declaration (every copy of it) or appends.
QString replacedDeclaration(QString style, const QString &name, const QString &declaration)
{
    const int at = style.indexOf(name);
    const int semicolon = at < 0 ? -1 : style.indexOf(QLatin1Char(';'), at);
    if (at < 0 || semicolon < 0)
        return style + declaration;
    // For "font-size:12pt;color:red;" and the name "font-size:" the text from position 0 up to the
    // first semicolon is replaced, and the color stays.
    return style.replace(style.mid(at, semicolon - at + 1), declaration);
}

} // namespace

void AddElectronicContractTemplateWidget::boldslot()
{
    if (chooseOnlyHref()) {
        editFieldStyle([](const QString &style) { return toggled(style, QStringLiteral("font-weight:600;")); });
        return;
    }
    // Plain text, or text an earlier editor left thinner than plain, turns
    // bold; bold turns plain. Setting weight 0 for plain left the text thin
    // and B could never make it bold again.
    QTextCharFormat format = textBrowser->textCursor().charFormat();
    // A missing weight counts as plain. The 81 set for bold lies above the 74 that
    // textFiledSelectChange tests, so the button lights up once the format is applied.
    const bool plain = !format.hasProperty(QTextFormat::FontWeight) || format.fontWeight() <= QFont::Normal;
    format.setFontWeight(plain ? 81 : QFont::Normal);
    applyCharFormat(format);
}

void AddElectronicContractTemplateWidget::underslot()
{
    if (chooseOnlyHref()) {
        editFieldStyle([](const QString &style) { return toggled(style, QStringLiteral("text-decoration:underline;")); });
        return;
    }
    QTextCharFormat format = textBrowser->textCursor().charFormat();
    format.setFontUnderline(!format.fontUnderline());
    applyCharFormat(format);
}

void AddElectronicContractTemplateWidget::fontsizeslot(const QString &size)
{
    // Both paths use the same points: 小四 becomes "font-size:12pt;" in a field's style and a point
    // size of 12 in ordinary text.
    const double points = pointsOfSizeName(size);
    if (chooseOnlyHref()) {
        editFieldStyle([points](const QString &style) {
            return replacedDeclaration(style, QStringLiteral("font-size:"), QStringLiteral("font-size:%1pt;").arg(points));
        });
        return;
    }
    QTextCharFormat format = textBrowser->textCursor().charFormat();
    format.setFontPointSize(points);
    applyCharFormat(format);
}

void AddElectronicContractTemplateWidget::fontFamily(const QString &family)
{
    if (chooseOnlyHref()) {
        editFieldStyle([family](const QString &style) {
            // The family stands in single quotes because the style attribute is enclosed in double
            // quotes, and editFieldStyle reads it up to the next double quote.
            return replacedDeclaration(style, QStringLiteral("font-family:"), QStringLiteral("font-family:'%1';").arg(family));
        });
        return;
    }
    QTextCharFormat format = textBrowser->textCursor().charFormat();
    format.setFontFamily(family);
    applyCharFormat(format);
}

void AddElectronicContractTemplateWidget::setAlignment(bool (*acts)(int current), Qt::Alignment alignment)
{
    QTextBlockFormat format = textBrowser->textCursor().blockFormat();
    // acts decides from the current alignment whether there is anything to change. It sees the
    // alignment of the cursor's paragraph, while applyBlockFormat writes to all selected
    // paragraphs.
    if (acts(int(format.alignment()))) {
        format.setAlignment(alignment);
        applyBlockFormat(format);
    }
}

void AddElectronicContractTemplateWidget::layoutLeft()
{
    // The numbers in these tests are Qt alignment flags: 1 is left, 2 right, 128 vertical centre
    // and 132 both centres together (4 + 128). Here 0, no alignment, counts as left as well, so
    // anything above 1 is changed.
    setAlignment([](int current) { return current > 1; }, Qt::AlignLeft);
}

void AddElectronicContractTemplateWidget::layoutCenter()
{
    setAlignment([](int current) { return current != 132; }, Qt::AlignCenter);
}

void AddElectronicContractTemplateWidget::layoutVCenter()
{
    setAlignment([](int current) { return current != 128; }, Qt::AlignVCenter);
}

void AddElectronicContractTemplateWidget::layoutRight()
{
    setAlignment([](int current) { return current != 2; }, Qt::AlignRight);
}

void AddElectronicContractTemplateWidget::hangHeight(int index)
{
    // The format starts empty, so the merge changes the line height and keeps alignment, indent
    // and margins. An index outside the table gives 100 percent.
    QTextBlockFormat format;
    const int height = index >= 0 && index < int(std::size(kLineHeights)) ? kLineHeights[index] : 100;
    format.setLineHeight(height, QTextBlockFormat::ProportionalHeight);
    applyBlockFormat(format);
}

void AddElectronicContractTemplateWidget::pFirstHangSuoJing()
{
    QTextBlockFormat format;
    // An empty or unreadable field gives 0, which removes an existing indent.
    format.setTextIndent(decimalOf(lineEdit_index));
    applyBlockFormat(format);
}

void AddElectronicContractTemplateWidget::setMarginValue()
{
    QTextBlockFormat format;
    // All four margins are written together, so a field left empty sets its side to 0 instead of
    // keeping the old margin.
    format.setLeftMargin(decimalOf(lineEdit_margin_left));
    format.setTopMargin(decimalOf(lineEdit_margin_top));
    format.setRightMargin(decimalOf(lineEdit_margin_right));
    format.setBottomMargin(decimalOf(lineEdit_margin_bottom));
    applyBlockFormat(format);
}

void AddElectronicContractTemplateWidget::setPageBreak()
{
    QTextBlockFormat format;
    switch (comboBox_page_break->currentIndex()) {
    case 0: format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore); break;
    case 1: format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysAfter); break;
    // Auto is set explicitly, because merging a format without a policy would leave an earlier
    // page break in place. That is also why the default case, with no choice made, changes
    // nothing.
    case 2: format.setPageBreakPolicy(QTextFormat::PageBreak_Auto); break;
    default: break;
    }
    applyBlockFormat(format);
}

void AddElectronicContractTemplateWidget::textFiledSelectChange()
{
    const QTextCursor cursor = textBrowser->textCursor();
    const QTextCharFormat format = cursor.charFormat();
    // At most one alignment button lights up: 0 and 1 show as left, 2 as right, and 4, 128 or 132
    // as centre. Other values, such as justified, light none.
    const int a = int(cursor.blockFormat().alignment());
    const bool left = a == 0 || a == 1;
    updataButtonUI(format.fontPointSize(), format.fontFamily(), format.fontWeight() > 74, format.fontUnderline(), left,
                   !left && (a == 4 || a == 128 || a == 132), !left && a == 2);
}

void AddElectronicContractTemplateWidget::updataButtonUI(double font_size, const QString &font_family, bool is_bold, bool is_line,
                                                         bool is_left, bool is_center, bool is_right)
{
    comboBox_font->setCurrentText(sizeNameOfPoints(font_size));
    // A family missing from the box leaves the last choice showing; the text itself is not
    // affected.
    if (comboBox_family->findText(font_family) >= 0)
        comboBox_family->setCurrentText(font_family);
    pushButton_bold->setStyleSheet(is_bold ? kOnLook : kOffLook);
    pushButton_underline->setStyleSheet(is_line ? kOnLook : kOffLook);
    pushButton_align_left->setStyleSheet(is_left ? kOnLook : kOffLook);
    pushButton_center->setStyleSheet(is_center ? kOnLook : kOffLook);
    pushButton_align_right->setStyleSheet(is_right ? kOnLook : kOffLook);
}

void AddElectronicContractTemplateWidget::leaveFieldAnchor()
{
    const QTextCursor cursor = textBrowser->textCursor();
    const QTextCharFormat current = textBrowser->currentCharFormat();
    // A cursor placed beside a field takes over the field's link, and text typed there would
    // become part of it. With a selection the format has to stay: setting the current format would
    // apply to the selected text and strip the link from a field, which the style commands need.
    if (!current.isAnchor() || current.anchorHref().isEmpty() || cursor.hasSelection())
        return;
    // Built from scratch, so it has no link and no name; family and size are carried over to let
    // typing continue in the same look.
    QTextCharFormat plain;
    plain.setFontFamily(current.fontFamily());
    plain.setFontPointSize(current.fontPointSize());
    plain.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    textBrowser->setCurrentCharFormat(plain);
    textFiledSelectChange();
}

// ---------------------------------------------------------------- fields

void AddElectronicContractTemplateWidget::insertOption(const QString &txt)
{
    QTextCursor cursor = textBrowser->textCursor();
    if (cursor.isNull())
        return;
    // The block's outer form matters: the other methods look for the markers to find the record
    // and for the span's style to change its look. New fields start bold and underlined at 12
    // points.
    const QString block = QStringLiteral("<span style=\"font-family:'新宋体';font-size:12pt;font-weight:600; text-decoration:underline;\">"
                                         "<dm_ele_start>%1<dm_ele_end></span>")
                              .arg(txt);
    const CustomEleContractData_Model::Data record = CustomEleContractData_Model::parseJsonTxt(txt);
    const QString picture = PrintCommonObject::getItemPhoto(record, block);
    // The three values are filled in by one arg call, so a percent sign inside one of them is not
    // taken for a placeholder. Base64 has no characters that need escaping in an attribute, but
    // the key and the picture path may.
    cursor.insertHtml(QStringLiteral("<a href=\"%1\" name=\"%2\" style=\"color:black;\"><img src=\"%3\"></a>")
                          .arg(PrintCommonObject::toBase64Text(block), record.key.toHtmlEscaped(), picture.toHtmlEscaped()));
    // A fragment loses the anchor's name on the way in: give it back.
    QTextCursor inserted = cursor;
    // After the insertion the cursor stands behind the picture, so one step back selects exactly
    // that character. The merge adds the name and keeps the href.
    inserted.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
    QTextCharFormat named;
    named.setAnchor(true);
    named.setAnchorNames({record.key});
    inserted.mergeCharFormat(named);
}

void AddElectronicContractTemplateWidget::urlClick(const QUrl &url)
{
    // The href is the whole record, so no look-up is needed. A link without markers in its decoded
    // text is not a field and is ignored.
    const QString block = PrintCommonObject::fromBase64Text(url.toString());
    const QStringList json = PrintCommonObject::getMiddleTxt(block, PrintCommonObject::startMarker, PrintCommonObject::endMarker, false);
    if (json.isEmpty())
        return;
    const CustomEleContractData_Model::Data record = CustomEleContractData_Model::parseJsonTxt(json.first());
    // Fields that the system fills in have no display rule to edit here, so the click ends with a
    // tip.
    if (record.auto_entry) {
        showTip(QStringLiteral("该项由系统自动填充信息！"));
        return;
    }
    openModify(record);
}

void AddElectronicContractTemplateWidget::openModify(const CustomEleContractData_Model::Data &model)
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(562, 552);
    popup->showWidget(QStringLiteral("显示规则《%1》").arg(model.addcontent.name), nullptr, QColor(0, 0, 0, 30));
    auto *form = new EleTemplate_HTMLStyle_Widget(this);
    // The form ends in one of two ways, and each first closes the popup: backModifyModel writes
    // the record into the selected field, modifyToolData passes it on through modifyToolsModel
    // without touching the text.
    connect(form, &EleTemplate_HTMLStyle_Widget::backModifyModel, popup, &CommonAddWidget::closeWidget);
    connect(form, &EleTemplate_HTMLStyle_Widget::backModifyModel, this, &AddElectronicContractTemplateWidget::resetModel);
    connect(form, &EleTemplate_HTMLStyle_Widget::modifyToolData, popup, &CommonAddWidget::closeWidget);
    connect(form, &EleTemplate_HTMLStyle_Widget::modifyToolData, this, &AddElectronicContractTemplateWidget::modifyTools);
    popup->insertContent(0, form);
    popup->show();
    form->openModify(model);
}

void AddElectronicContractTemplateWidget::resetModel(const CustomEleContractData_Model::Data &model)
{
    // Works on the selection at the moment the form answers, so the field must still be selected
    // then. Without a field in it the new record is dropped.
    QString block = firstFieldBlock(textBrowser->textCursor().selection().toHtml());
    if (block.isEmpty())
        return;
    const QStringList markers = PrintCommonObject::getMiddleTxt(block, PrintCommonObject::startMarker, PrintCommonObject::endMarker, true);
    if (markers.isEmpty())
        return;
    // Just the record between the markers is exchanged, so the span around it keeps the font, size
    // and weight set earlier.
    block.replace(markers.first(), PrintCommonObject::startMarker + model.toJson() + PrintCommonObject::endMarker);
    QTextCharFormat format = textBrowser->textCursor().charFormat();
    if (format.anchorHref().isEmpty())
        return;
    format.setAnchorHref(PrintCommonObject::toBase64Text(block));
    applyCharFormat(format);
    refreshHTML();
}

void AddElectronicContractTemplateWidget::modifyTools(const CustomEleContractData_Model::Data &model)
{
    emit modifyToolsModel(model);
}

// -------------------------------------------------------------- pictures

void AddElectronicContractTemplateWidget::insertPhotos()
{
    QString file;
    if (pictureQuestion()) {
        file = pictureQuestion()(this);
    } else {
        file = chosenPicture(QFileDialog::getOpenFileName(this, tr("选取图片"), AppPaths::pickerStartDir(),
                                            tr("图片文件(*.jpg *.png)")));
    }
    // An empty path means no picture was chosen. Returning before the overlay is shown matters,
    // since it is the end of an upload that stops it.
    if (file.isEmpty())
        return;
    busyIndicator = QProgressIndicator::showWaitOverlay(this, true, QString());
    // The pool stops and waits for its worker when the editor closes, and no
    // result reaches a closed editor.
    if (!pictureCompression) {
        // The pool is created with the first picture and reused. Connecting inside this branch
        // keeps it to one connection; a further one for each picture would upload and insert the
        // same result several times.
        pictureCompression = new PhotoCompressionPool(this, 1);
        connect(pictureCompression, &PhotoCompressionPool::compressed, this,
                [this](const QString &address, const QVariant &) { compressionResult(address); });
    }
    pictureCompression->compress(file, QVariant(), 153600, 1.0);
}

void AddElectronicContractTemplateWidget::compressionResult(const QString &path)
{
    auto *uploader = new PhotosUploadObject(this);
    connect(uploader, &PhotosUploadObject::photosUpFinish, this, [this, uploader](const QList<PhotosUploadObject::PhotosModel> &list) {
        if (busyIndicator)
            busyIndicator->stopAnimation();
        // The result is read before the uploader is released. deleteLater is needed because this
        // code runs inside the uploader's own signal.
        const bool failed = !uploader->failedPositions().isEmpty();
        uploader->deleteLater();
        if (list.isEmpty())
            return;
        // A picture that did not reach the server is not put in the template.
        if (failed || list.first().url.isEmpty()) {
            showWarning(QStringLiteral("图片上传失败，请重新选择图片！"));
            return;
        }
        QTextImageFormat image;
        image.setName(list.first().url);
        const int height = decimalOf(lineEdit_photo_height);
        const int width = decimalOf(lineEdit_photo_width);
        // The size is applied if both numbers are positive. Width 200 with an empty height leaves
        // the picture at its natural size.
        if (height > 0 && width > 0) {
            image.setWidth(width);
            image.setHeight(height);
        }
        // The picture goes where the cursor is when the upload ends, which may not be where it was
        // when the file was chosen.
        textBrowser->textCursor().insertImage(image);
        refreshHTML();
    });
    PhotosUploadObject::PhotosModel item;
    item.path = path;
    // Started after the connection above is in place, so the finish signal cannot be missed.
    uploader->uploadPhotos(api::app_upphoto, {item}, {{QStringLiteral("type"), QStringLiteral("10")}});
}

void AddElectronicContractTemplateWidget::changePhotoSize()
{
    const int width = decimalOf(lineEdit_photo_width);
    const int height = decimalOf(lineEdit_photo_height);
    // Both sizes are required, so an empty field leaves the picture unchanged.
    if (width <= 0 || height <= 0)
        return;
    QTextImageFormat format;
    format.setWidth(width);
    format.setHeight(height);
    QTextCursor cursor = textBrowser->textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    // The format has no image name, so the merge changes the size and the picture keeps its
    // source.
    cursor.mergeCharFormat(format);
}
