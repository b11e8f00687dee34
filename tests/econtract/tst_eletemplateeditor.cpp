/*
 * Drives the contract template editor through its public slots, its child controls and real mouse
 * and key events, and compares the HTML it gives back. Nearly all checks turn on two forms of one
 * template: the stored form, where a field is a JSON record between two markers inside a styled
 * span, and the edit form, where the view holds the field as one anchor character. Tests load a
 * template with setModelInfo, act on the view's selection, then read the stored form back with
 * getModelHtml. Only the two picture tests start the demo server and sign in first.
 */
#include "econtract/AddElectronicContractTemplateWidget.h"
#include "econtract/CustomEleContractData_Model.h"
#include "econtract/EleTemplateEditorParts.h"
#include "econtract/PrintCommonObject.h"
#include "DetailDemoFixture.h"
#include "DemoStandin.h"
#include "widgets/ScriptedAlerts.h"
#include "EleAlertText.h"

#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/media/CustomTextEdit.h"
#include "widgets/media/PhotoCompressionPool.h"

#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QtTest>

namespace {

// The stored form of one field. The span carries the style, the record between the markers carries
// the data, and the ampersand stands unescaped, so a conversion that escapes or drops it fails the
// comparisons below.
const QString kBlock = QStringLiteral("<span style=\"font-family:'新宋体';font-size:12pt;font-weight:600; text-decoration:underline;\">"
                                      "<dm_ele_start>{\"key\":\"buyer\",\"name\":\"买方 A&B\",\"auto_entry\":false}<dm_ele_end></span>");

QString templateHtml()
{
    // In the view this is three characters of text, the field as a single character, then the
    // remaining text. The mouse test relies on those positions.
    return QStringLiteral("<p>甲方：") + kBlock + QStringLiteral("，乙方。</p>");
}

// Selects the field picture (the one object character) of the view.
bool selectField(CustomTextEdit *view)
{
    QTextCursor cursor(view->document());
    while (!cursor.atEnd()) {
        // KeepAnchor makes the selection exactly the character just passed. charFormat() describes
        // the character before the cursor, so the next line tests that same character.
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        // An anchor without an address does not count as a field.
        if (cursor.charFormat().isAnchor() && !cursor.charFormat().anchorHref().isEmpty()) {
            view->setTextCursor(cursor);
            return true;
        }
        // Drops the anchor to the current position. Without this the selection would grow from the
        // document's start and take in the text before the field.
        cursor.clearSelection();
    }
    // Callers wrap the call in QVERIFY, so a template that lost its field stops the test here and
    // not in a later comparison.
    return false;
}

} // namespace

class TestEleTemplateEditor : public QObject, public DetailDemoFixture
{
    Q_OBJECT
private slots:
    // Runs once before all tests, so that requests to the local demo server do not pass through a
    // proxy configured on the machine.
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }
    void beforeFirstShow();
    void formattingButtonsShowPictures_data();
    void formattingButtonsShowPictures();
    void fieldBlockRoundTrip();
    void insertedFieldConverts();
    void styleCommandOnFieldChangesOnlyItsSpan();
    void sizeNamesAndBold();
    void paragraphCommands();
    void fieldClicks();
    void fieldClickedByMouseTakesItsRules_data();
    void fieldClickedByMouseTakesItsRules();
    void debugWindowConverts();
    void pictureUpload();
    void closingWhileAPictureIsCompressed();
};

void TestEleTemplateEditor::formattingButtonsShowPictures_data()
{
    QTest::addColumn<QString>("button");
    for (const char *name : {"pushButton_bold", "pushButton_underline", "pushButton_align_left", "pushButton_center",
                             "pushButton_align_right"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Every formatting button shows its picture, none falls back to a letter.
void TestEleTemplateEditor::formattingButtonsShowPictures()
{
    QFETCH(QString, button);
    // Locals are destroyed in reverse order, so the root declared first outlasts the editor that
    // runs under it.
    TempAppRoot root;
    AddElectronicContractTemplateWidget editor;
    auto *shown = editor.findChild<QPushButton *>(button);
    // QVERIFY leaves the function on failure, which keeps the null pointer from being used below.
    QVERIFY(shown);
    QVERIFY(!shown->icon().isNull());
    // An icon made from a picture that cannot be loaded may still be non-null, so a pixmap is
    // asked for as well.
    QVERIFY(!shown->icon().pixmap(20, 20).isNull());
    QCOMPARE(shown->text(), QString());
}

void TestEleTemplateEditor::beforeFirstShow()
{
    TempAppRoot root;
    AddElectronicContractTemplateWidget editor;
    QSignalSpy named(&editor, &AddElectronicContractTemplateWidget::updateName);
    // The editor has not been shown yet. The HTML must still come back character for character,
    // the non-empty name is announced once, and a count of -3 becomes 1.
    editor.setModelInfo(templateHtml(), QStringLiteral("委买合同"), -3);
    QCOMPARE(editor.getModelHtml(), templateHtml());
    QCOMPARE(named.count(), 1);
    auto *count = qobject_cast<QLineEdit *>(editor.control(QStringLiteral("lineEdit_printCount")));
    QCOMPARE(count->text(), QStringLiteral("1"));
    // An empty name is not announced, so the spy stays at one, while the count of 7 is taken as
    // given.
    editor.setModelInfo(templateHtml(), QString(), 7);
    QCOMPARE(count->text(), QStringLiteral("7"));
    QCOMPARE(named.count(), 1);
    // setText() skips any input check a typing user would meet. Text that is no number reads as 0,
    // unlike the negative count above, which was raised to 1.
    count->setText(QStringLiteral("abc"));
    QCOMPARE(editor.getDefaultCount(), 0);
}

void TestEleTemplateEditor::fieldBlockRoundTrip()
{
    TempAppRoot root;
    // First the two conversions alone, without a view: the markers disappear, the key becomes the
    // name attribute, and converting back must restore the exact input.
    const QString edit = PrintCommonObject::getEditHtmlModelContent(templateHtml());
    QVERIFY(!edit.contains(QStringLiteral("dm_ele_start")));
    QVERIFY(edit.contains(QStringLiteral("name=\"buyer\"")));
    QCOMPARE(PrintCommonObject::changeEditHtmlToReal(edit), templateHtml());

    // Through the view: shown, then read back with no edit in between.
    AddElectronicContractTemplateWidget editor;
    editor.setModelInfo(templateHtml(), QStringLiteral("t"), 1);
    editor.show();
    QVERIFY(editor.textView()->getHtml().contains(QStringLiteral("name=\"buyer\"")));
    const QString back = editor.getModelHtml();
    // Only the field block is looked for here, since a text document writes its own HTML around
    // the content and the whole string need not match.
    QVERIFY2(back.contains(kBlock), qPrintable(back));
    QVERIFY(back.contains(QStringLiteral("甲方：")));
    // A second show keeps unsaved edits.
    editor.textView()->textCursor().insertText(QStringLiteral("新增"));
    // Showing again must not reload the template handed to setModelInfo, or the inserted text
    // would be lost.
    editor.hide();
    editor.show();
    QVERIFY(editor.getModelHtml().contains(QStringLiteral("新增")));
}

void TestEleTemplateEditor::insertedFieldConverts()
{
    TempAppRoot root;
    AddElectronicContractTemplateWidget editor;
    editor.show();
    const QString json = QStringLiteral("{\"key\":\"seller\",\"name\":\"卖方\"}");
    // No template was loaded, so the field goes into an empty document and its style can come only
    // from the insertion.
    editor.insertOption(json);
    QVERIFY(editor.textView()->getHtml().contains(QStringLiteral("name=\"seller\"")));
    // A new field starts with the same style as kBlock: 新宋体, 12pt, weight 600, underlined. The
    // record must return unchanged, without an auto_entry being added.
    const QString expected = QStringLiteral("<span style=\"font-family:'新宋体';font-size:12pt;font-weight:600; text-decoration:underline;\">"
                                            "<dm_ele_start>%1<dm_ele_end></span>").arg(json);
    QVERIFY2(editor.getModelHtml().contains(expected), qPrintable(editor.getModelHtml()));
}

void TestEleTemplateEditor::styleCommandOnFieldChangesOnlyItsSpan()
{
    TempAppRoot root;
    AddElectronicContractTemplateWidget editor;
    editor.setModelInfo(templateHtml(), QStringLiteral("t"), 1);
    editor.show();
    // The style slots work on the view's current selection, so the field has to be selected, and
    // alone, before each command.
    QVERIFY(selectField(editor.textView()));
    QVERIFY(editor.chooseOnlyHref());
    // The field is at weight 600, which counts as bold, so this call takes the weight away.
    // "font-size:12pt;font-weight:600; text-decoration" becomes "font-size:12pt;text-decoration".
    editor.boldslot();
    QString html = editor.getModelHtml();
    QVERIFY2(html.contains(QStringLiteral("<span style=\"font-family:'新宋体';font-size:12pt;text-decoration:underline;\"><dm_ele_start>")),
             qPrintable(html));
    // The record and the text behind the field must survive the rewriting of the span.
    QVERIFY(html.contains(QStringLiteral("{\"key\":\"buyer\",\"name\":\"买方 A&B\",\"auto_entry\":false}")));
    QVERIFY(html.contains(QStringLiteral("，乙方。")));
    // Selected afresh, so the second command does not depend on where the first one left the
    // cursor.
    QVERIFY(selectField(editor.textView()));
    editor.fontsizeslot(QStringLiteral("三号"));
    html = editor.getModelHtml();
    // The piece returned includes both delimiters, as the expected text shows. value(0) gives an
    // empty string when nothing matches, so a miss fails the comparison and does not read past the
    // list.
    const QString span = PrintCommonObject::getMiddleTxt(html, QStringLiteral("<span style=\"font-family"), PrintCommonObject::startMarker).value(0);
    QCOMPARE(span, QStringLiteral("<span style=\"font-family:'新宋体';font-size:16pt;text-decoration:underline;\"><dm_ele_start>"));

    // A field selected with text around it formats the text instead.
    QTextCursor cursor(editor.textView()->document());
    // A new cursor starts at 0, so this selects the whole document, field and text together.
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    editor.textView()->setTextCursor(cursor);
    QVERIFY(!editor.chooseOnlyHref());
}

void TestEleTemplateEditor::sizeNamesAndBold()
{
    QCOMPARE(AddElectronicContractTemplateWidget::pointsOfSizeName(QStringLiteral("五号")), 10.5);
    // An unknown name falls back to the 10.5 points of 五号.
    QCOMPARE(AddElectronicContractTemplateWidget::pointsOfSizeName(QStringLiteral("特大")), 10.5);
    // The other direction has a different fallback: 13 points belongs to no name and gives 初号. The
    // two functions are therefore not inverses for unknown values.
    QCOMPARE(AddElectronicContractTemplateWidget::sizeNameOfPoints(13), QStringLiteral("初号"));
    QCOMPARE(AddElectronicContractTemplateWidget::sizeNameOfPoints(12), QStringLiteral("小四"));
    TempAppRoot root;
    AddElectronicContractTemplateWidget editor;
    editor.show();
    editor.textView()->setPlainText(QStringLiteral("word"));
    QTextCursor cursor(editor.textView()->document());
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    QTextCharFormat heavy;
    // Weights here are on Qt 5's scale, where Normal is 50 and Bold is 75. Text at 75 must count
    // as bold and turn plain, although the editor itself writes 81.
    heavy.setFontWeight(75);
    cursor.mergeCharFormat(heavy);
    editor.textView()->setTextCursor(cursor);
    editor.boldslot();
    // Position 2 reads the format of the second letter, well inside the changed text. The cursor
    // shares the view's document, so it sees what the slot did.
    cursor.setPosition(2);
    QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Normal));
    // B goes on working: bold and plain again, also on text an earlier
    // editor left at weight 0.
    const auto weightAfterBold = [&] {
        // Each call selects everything again and toggles once, so successive calls give the
        // alternating weights: from 50 to 81, then from 81 back to 50.
        QTextCursor all(editor.textView()->document());
        all.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        editor.textView()->setTextCursor(all);
        editor.boldslot();
        QTextCursor probe(editor.textView()->document());
        probe.setPosition(2);
        return probe.charFormat().fontWeight();
    };
    QCOMPARE(weightAfterBold(), 81);
    QCOMPARE(weightAfterBold(), int(QFont::Normal));
    QTextCharFormat thin;
    thin.setFontWeight(0);
    // Start without KeepAnchor collapses the cursor first, then End stretches it over the whole
    // text, so weight 0 reaches every letter.
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(thin);
    // Weight 0 counts as plain, so the toggle must go to bold and not to Normal.
    QCOMPARE(weightAfterBold(), 81);
    // No selection this time: the size command with a bare cursor must still leave its name
    // showing in the size box.
    cursor.setPosition(2);
    editor.textView()->setTextCursor(cursor);
    editor.fontsizeslot(QStringLiteral("五号"));
    QCOMPARE(qobject_cast<CustomComboBox *>(editor.control(QStringLiteral("comboBox_font")))->currentText(), QStringLiteral("五号"));
}

void TestEleTemplateEditor::paragraphCommands()
{
    TempAppRoot root;
    AddElectronicContractTemplateWidget editor;
    editor.show();
    editor.textView()->setPlainText(QStringLiteral("第一段"));
    // Fetches the format anew on each call, because textCursor() returns a copy that would not
    // follow later commands.
    const auto block = [&editor] { return editor.textView()->textCursor().blockFormat(); };
    editor.layoutLeft();
    // Left on a paragraph that has no alignment yet writes no property at all.
    QVERIFY(!block().hasProperty(QTextFormat::BlockAlignment));
    editor.layoutCenter();
    // 132 is Qt::AlignCenter, that is AlignHCenter (4) plus AlignVCenter (128).
    QCOMPARE(int(block().alignment()), 132);
    editor.layoutLeft();
    // Once another alignment is set, left has to be written out as AlignLeft (1) to replace it.
    QCOMPARE(int(block().alignment()), 1);
    editor.hangHeight(13);
    // The argument is not the line height itself: 13 gives 300, while the larger 20 gives 100.
    QCOMPARE(block().lineHeight(), 300.0);
    editor.hangHeight(20);
    QCOMPARE(block().lineHeight(), 100.0);
    // An indent that is no number must give 0 and leave the paragraph unindented.
    qobject_cast<QLineEdit *>(editor.control(QStringLiteral("lineEdit_index")))->setText(QStringLiteral("x"));
    editor.pFirstHangSuoJing();
    QCOMPARE(block().textIndent(), 0.0);

    // Everything deleted: what is typed next is 新宋体 12 points.
    editor.textView()->selectAll();
    editor.textView()->textCursor().removeSelectedText();
    // Key events take the view's own typing path, which insertText() on a cursor would bypass.
    // That matters because deleting all text also removes the characters that carried the format.
    QTest::keyClicks(editor.textView(), QStringLiteral("a"));
    QTextCursor cursor(editor.textView()->document());
    // Steps over the typed letter, so charFormat() describes it.
    cursor.movePosition(QTextCursor::NextCharacter);
    QCOMPARE(cursor.charFormat().fontFamily(), QStringLiteral("新宋体"));
    QCOMPARE(cursor.charFormat().fontPointSize(), 12.0);
}

void TestEleTemplateEditor::fieldClicks()
{
    TempAppRoot root;
    ScriptedAlerts alerts;
    // The host owns the editor and deletes it when the test ends, so the bare pointer needs no
    // delete.
    QWidget host;
    host.show();
    auto *editor = new AddElectronicContractTemplateWidget(&host);
    editor->setModelInfo(templateHtml(), QStringLiteral("t"), 1);
    editor->show();
    const QString systemBlock = QStringLiteral("<dm_ele_start>{\"key\":\"no\",\"auto_entry\":true}<dm_ele_end>");
    // A clicked field arrives as a URL holding its whole block in Base64. With auto_entry true the
    // editor only gives a notice and opens no form.
    editor->urlClick(QUrl(PrintCommonObject::toBase64Text(systemBlock)));
    QCOMPARE(takeAlertText(alerts, 0), QStringLiteral("该项由系统自动填充信息！"));
    QVERIFY(!editor->findChild<EleTemplate_HTMLStyle_Widget *>());

    // The display rules of a field: submitted, they replace its record and keep its style.
    QVERIFY(selectField(editor->textView()));
    // This block has auto_entry false, so the form opens. Calling urlClick directly moves no
    // cursor, hence the selection made just before it.
    editor->urlClick(QUrl(PrintCommonObject::toBase64Text(kBlock)));
    auto *form = editor->findChild<EleTemplate_HTMLStyle_Widget *>();
    QVERIFY(form);
    QCOMPARE(form->field(QStringLiteral("lineEdit_name"))->text(), QStringLiteral("买方 A&B"));
    form->field(QStringLiteral("lineEdit_extra"))->setText(QStringLiteral("（签字）"));
    // Watches for the signal of the modify button, which submitting the form must not send.
    QSignalSpy tools(editor, &AddElectronicContractTemplateWidget::modifyToolsModel);
    form->submitButton()->click();
    const QString html = editor->getModelHtml();
    QVERIFY2(html.contains(QStringLiteral("（签字）")), qPrintable(html));
    QVERIFY(html.contains(QStringLiteral("font-weight:600; text-decoration:underline;\"><dm_ele_start>")));
    QCOMPARE(tools.count(), 0);

    // Its modify-component button only hands the record on.
    QVERIFY(selectField(editor->textView()));
    editor->openModify(CustomEleContractData_Model::parseJsonTxt(QStringLiteral("{\"key\":\"buyer\"}")));
    // The form submitted earlier may still be a child of the editor, so the newest one is taken
    // from the end of the list.
    auto forms = editor->findChildren<EleTemplate_HTMLStyle_Widget *>();
    forms.last()->modifyButton()->click();
    QCOMPARE(tools.count(), 1);
    // The modify button sends its signal once and leaves the template exactly as the submit left
    // it.
    QCOMPARE(editor->getModelHtml(), html);
}

// A field picture clicked as an author clicks it, in either mode: the
// display rules confirmed in its pop-up go into that field.
void TestEleTemplateEditor::fieldClickedByMouseTakesItsRules_data()
{
    QTest::addColumn<bool>("editing");
    QTest::newRow("text editing on") << true;
    QTest::newRow("text editing off") << false;
}

void TestEleTemplateEditor::fieldClickedByMouseTakesItsRules()
{
    QFETCH(bool, editing);
    TempAppRoot root;
    ScriptedAlerts alerts;
    QWidget host;
    host.resize(1200, 800);
    auto *editor = new AddElectronicContractTemplateWidget(&host);
    editor->resize(1200, 800);
    editor->setModelInfo(templateHtml(), QStringLiteral("t"), 1);
    host.show();
    // The click position is computed from the laid-out text, so the window has to be on screen
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto *mode = editor->findChild<QRadioButton *>(QStringLiteral("radioButton_txt"));
    if (!editing)
        QTest::mouseClick(mode, Qt::LeftButton);
    // Also proves the starting state: the mode is on without a click, and one click turns it off.
    QCOMPARE(mode->isChecked(), editing);
    CustomTextEdit *view = editor->textView();
    // The middle of the field picture, the second character after "甲方：".
    QTextCursor at(view->document());
    // "甲方：" fills positions 0 to 3, so the field's one character lies between 3 and 4.
    at.setPosition(3);
    const QRect before = view->cursorRect(at);
    at.setPosition(4);
    const QRect after = view->cursorRect(at);
    // Halfway between the two cursor edges: with edges at 100 and 180 the click lands at 140.
    const QPoint middle((before.left() + after.left()) / 2, before.center().y());
    // Fails if the field has no width or the line breaks after it, since the midpoint would then
    // miss the picture.
    QVERIFY(after.left() > before.left());
    // cursorRect() gives viewport coordinates, so the click goes to the viewport and not to the
    // view.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, middle);
    EleTemplate_HTMLStyle_Widget *form = nullptr;
    // Retries until the pop-up exists, as it need not open within the click itself. The assignment
    // inside keeps the form that was found.
    QTRY_VERIFY((form = editor->findChild<EleTemplate_HTMLStyle_Widget *>()));
    QCOMPARE(form->field(QStringLiteral("lineEdit_name"))->text(), QStringLiteral("买方 A&B"));
    form->field(QStringLiteral("lineEdit_extra"))->setText(QStringLiteral("（签字）"));
    form->submitButton()->click();
    const QString html = editor->getModelHtml();
    QVERIFY2(html.contains(QStringLiteral("（签字）")), qPrintable(html));
    QVERIFY(html.contains(QStringLiteral("font-weight:600; text-decoration:underline;\"><dm_ele_start>")));
    QVERIFY(html.contains(QStringLiteral("甲方：")) && html.contains(QStringLiteral("，乙方。")));
}

void TestEleTemplateEditor::debugWindowConverts()
{
    TempAppRoot root;
    EleContractTemplateDebugWidget debug;
    // The window is given the edit form and must show the stored form, as source text and not
    // rendered.
    debug.setAfterHTML(PrintCommonObject::getEditHtmlModelContent(templateHtml()));
    QCOMPARE(debug.beforePane()->toPlainText(), templateHtml());
    QSignalSpy changed(&debug, &EleContractTemplateDebugWidget::changeHTML);
    // Applying without any edit must hand out the same stored HTML, so the window's own conversion
    // loses nothing.
    debug.findChild<QPushButton *>(QStringLiteral("pushButton_apply"))->click();
    QCOMPARE(changed.first().first().toString(), templateHtml());
}

void TestEleTemplateEditor::pictureUpload()
{
    QVERIFY(startDemo(3, 10));
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    const QString picture = QDir(m_root->path()).filePath(QStringLiteral("seal.png"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(picture));
    // Answers the question for a file in place of a dialog. It is set on the class, so it holds
    // for every editor until it is cleared. The path is captured by value because the function
    // outlives this statement.
    AddElectronicContractTemplateWidget::setPictureQuestion([picture](QWidget *) { return picture; });
    ScriptedAlerts alerts;

    // A failed upload inserts nothing and says so.
    m_server->setHandler(QStringLiteral("app/upphoto"), [](const standin::Request &) {
        return standin::Reply::envelope(405, QJsonValue(), QStringLiteral("上传失败"));
    });
    AddElectronicContractTemplateWidget editor;
    editor.show();
    editor.textView()->setPlainText(QStringLiteral("x"));
    editor.insertPhotos();
    QTRY_VERIFY(!alerts.shown.isEmpty() || m_ui->events.size() > 0);
    // The wait before this ends on an alert or on a UI event. This one insists on the box itself
    // before its text is read.
    QTRY_VERIFY(alerts.waitForBox(0) != nullptr);
    QCOMPARE(takeAlertText(alerts, 0), QStringLiteral("图片上传失败，请重新选择图片！"));
    QVERIFY(!editor.getModelHtml().contains(QStringLiteral("<img")));

    // A stored picture goes in at the size fields' 90 × 90.
    QString sentType;
    // Replaces the failing handler and notes the type field of the upload, which is compared once
    // the picture is in.
    m_server->setHandler(QStringLiteral("app/upphoto"), [&sentType](const standin::Request &r) {
        sentType = r.field(QStringLiteral("type"));
        return standin::Reply::envelope(200, QJsonValue(), QStringLiteral("http://127.0.0.1:1/files/seal.png"));
    });
    editor.insertPhotos();
    // insertPhotos() returns before the upload is answered, so the HTML is polled. The address is
    // only looked for in the text.
    QTRY_VERIFY(editor.getModelHtml().contains(QStringLiteral("files/seal.png")));
    QCOMPARE(sentType, QStringLiteral("10"));
    // The picture itself is 40 by 30, so a width of 90 can only come from the size fields.
    QVERIFY2(editor.getModelHtml().contains(QStringLiteral("width=\"90\"")), qPrintable(editor.getModelHtml()));
    // Clears the class-wide answer, so that it does not carry over into the tests that follow.
    AddElectronicContractTemplateWidget::setPictureQuestion({});
}

void TestEleTemplateEditor::closingWhileAPictureIsCompressed()
{
    QVERIFY(startDemo(3, 10));
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    // Large enough that its compression is still running when the editor goes.
    const QString picture = QDir(m_root->path()).filePath(QStringLiteral("large.png"));
    // 4.32 million pixels at four bytes each, about 17 MB before compression.
    QImage image(2400, 1800, QImage::Format_RGB32);
    // The pixels vary in both directions, so the compressor has more to do than with one flat
    // colour. At x 1, y 2 the channels are 9, 26 and 3.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + y) % 256, (y * 13) % 256, (x ^ y) % 256));
    QVERIFY(image.save(picture));
    AddElectronicContractTemplateWidget::setPictureQuestion([picture](QWidget *) { return picture; });
    // Milliseconds between starting the insertion and deleting the editor. Each round uses a new
    // editor without a parent, so the explicit delete decides when it goes.
    for (int wait : {0, 20, 100}) {
        auto *editor = new AddElectronicContractTemplateWidget;
        editor->show();
        editor->insertPhotos();
        // The editor goes at different points of the worker's run: at once,
        // and after a short and a longer stretch of it.
        QTest::qWait(wait);
        // The worker is stopped and waited for; nothing reaches the gone editor
    // (a bare thread of the editor would end the program here).
        delete editor;
        // Checked straight after the delete with no wait between, so the destructor itself must
        // have seen the task finish.
        QCOMPARE(PhotoCompressionPool::busyTasks(), 0);
        // Whatever the stopped worker posted is delivered, to no editor.
        QVERIFY(testwaits::settle(m_server.get()));
    }
    AddElectronicContractTemplateWidget::setPictureQuestion({});
}

// Supplies main() with an application object and runs the slots. The .moc include below is needed
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestEleTemplateEditor)
#include "tst_eletemplateeditor.moc"
