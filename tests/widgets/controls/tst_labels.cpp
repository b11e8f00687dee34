/*
 * Pins what the two labels show, report and signal: cutting a text to the width or height given,
 * the tip that carries the whole text, hover, press and release looks, and click signals. Many
 * tests take their rows from a function of the same name ending in _data, which fills columns that
 * QFETCH reads back by the same names. Widths are measured with the label's own font, so the cases
 * hold whatever font is installed. Hover is simulated by events sent straight to the label, and
 * since the tooltip is one for the whole application, cleanup asks it to go after each row.
 */
#include "widgets/controls/ClickableLabel.h"
#include "widgets/controls/OmitLabel.h"

#include "TestSupport.h"
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

namespace {

// sendEvent delivers at once, so the label's handler has run by the time this returns. The real
// mouse pointer is not moved.
void enter(QWidget *widget)
{
    QEvent event(QEvent::Enter);
    QApplication::sendEvent(widget, &event);
}

void leave(QWidget *widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

// Sizes built on this measure put a label a chosen number of pixels above or below its text, for
// example one pixel too narrow, without a fixed width that only one font would suit.
int textWidth(const QWidget &label, const QString &text)
{
    return QFontMetrics(label.font()).horizontalAdvance(text);
}

// The letters run a to z and start again, so letters(28) ends in "zab". There is no space to break
// a line at, and a shorter result is always the start of a longer one.
QString letters(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QChar('a' + i % 26);
    return text;
}

} // namespace

// OmitLabel and ClickableLabel: the two labels the forms place everywhere.
class TestLabels : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void omitConstruction();
    void omitOfASetWidthStaysInItsRow_data();
    void omitOfASetWidthStaysInItsRow();
    void omitElision_data();
    void omitElision();
    void omitFollowsWidthTipStays();
    void omitCutsInsidePaddingKeepsFormText();
    void omitTipSetFirstWins();
    void omitTipFollowsItsText_data();
    void omitTipFollowsItsText();
    void omitTipMarkup_data();
    void omitTipMarkup();
    void omitHoverShowsTip();
    void omitTipGoesWithItsLabel_data();
    void omitTipGoesWithItsLabel();
    void omitPressEmitsClick();
    void omitCutsMegabytesButKeepsThem();
    void omitWrapsToItsHeight();
    void clickableDefaults();
    void clickableLooks();
    void clickablePressAndRelease();
    void clickableDeletedFromSlot();
};

// Runs after each test row. A tip left over from one row would make the next row's check that no
// tip is visible fail.
void TestLabels::cleanup()
{
    QToolTip::hideText();
}

void TestLabels::omitConstruction()
{
    OmitLabel label;
    // It asks for no width: its layout gives it what the row has.
    label.setText(letters(30));
    QCOMPARE(label.sizeHint().width(), 0);
    QCOMPARE(label.minimumSizeHint().width(), 0);
    QCOMPARE(label.sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
    // A policy a form sets asks for the text's width, as a label's does.
    OmitLabel formed;
    formed.setText(letters(30));
    formed.setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The qualified call goes past the label's own override to what a plain QLabel would ask for,
    // which gives the width to compare with.
    QCOMPARE(formed.sizeHint().width(), formed.QLabel::sizeHint().width());
    // Clearing through setText has to empty the kept full text as well, not just what is drawn,
    // and leaves no tip behind.
    label.setText(QString());
    QCOMPARE(label.textFormat(), Qt::PlainText);
    QVERIFY(label.fullText().isEmpty() && label.tipText().isEmpty() && label.tipStyleSheet().isEmpty());
    label.setTipStyleSheet(QStringLiteral("QWidget{color: rgb(255,255,255);}"));
    QCOMPARE(label.tipStyleSheet(), QStringLiteral("QWidget{color: rgb(255,255,255);}"));
    // The tip's style is held apart from the label's own. Were it applied to the label, the label
    // itself would turn white-lettered.
    QVERIFY(label.styleSheet().isEmpty());
}

void TestLabels::omitOfASetWidthStaysInItsRow_data()
{
    // beforeFits makes the first label ask for the width of its text, which competes with the
    // fixed label for the row; wraps turns on word wrap in the fixed label, whose height then
    // depends on its width.
    QTest::addColumn<bool>("beforeFits");
    QTest::addColumn<bool>("wraps");
    QTest::newRow("after a label that takes the rest") << false << false;
    QTest::newRow("after a label that asks for its text") << true << false;
    QTest::newRow("wrapping, after a label that takes the rest") << false << true;
}

// A label of a set width (a building's state, a ranking's place) after one
// that takes the rest of its row stands inside the row at that width: laid
// out as none wide, it stood past the row's end.
void TestLabels::omitOfASetWidthStaysInItsRow()
{
    QFETCH(bool, beforeFits);
    QFETCH(bool, wraps);
    QWidget row;
    // Without margins and spacing the sum is exact: 110 less the fixed 55 leaves 55 for the first
    // label, so the second has to start at x = 55 and end at 110.
    row.resize(110, 27);
    auto *line = new QHBoxLayout(&row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    auto *rest = new OmitLabel(&row);
    rest->setFitsText(beforeFits);
    // The text goes in before the layout has shared out the row, so the "…" checked at the end has
    // to come from a cut that fits the width given later.
    rest->setOmitText(letters(40));
    auto *set = new OmitLabel(&row);
    set->setFixedWidth(55);
    set->setWordWrap(wraps);
    set->setOmitText(QStringLiteral("在售"));
    line->addWidget(rest, 1);
    line->addWidget(set);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    // The wait allows for layout passes that run from posted events. Once this geometry holds, the
    // first label's can be compared directly.
    QTRY_COMPARE(set->geometry(), QRect(55, 0, 55, 27));
    QCOMPARE(rest->geometry(), QRect(0, 0, 55, 27));
    QVERIFY(rest->text().endsWith(QChar(0x2026)));
}

void TestLabels::omitElision_data()
{
    // surplus is added to the text's measured width: 0 leaves exactly enough room and must not
    // cut, -1 is the smallest shortage and must. tipAfter shows that a cut text becomes its own
    // tip unless one was passed with it, and that a whole text has none.
    QTest::addColumn<int>("surplus");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<bool>("elided");
    QTest::addColumn<QString>("tipAfter");
    const QString text = QStringLiteral("北京市朝阳区建国路88号SOHO现代城");
    QTest::newRow("narrower than label") << 10 << "" << false << "";
    QTest::newRow("exactly as wide") << 0 << "" << false << "";
    QTest::newRow("one pixel wider") << -1 << "" << true << text;
    QTest::newRow("wider, own tip") << -40 << "地址" << true << "地址";
}

void TestLabels::omitElision()
{
    QFETCH(int, surplus);
    QFETCH(QString, tip);
    QFETCH(bool, elided);
    QFETCH(QString, tipAfter);
    const QString text = QStringLiteral("北京市朝阳区建国路88号SOHO现代城");

    OmitLabel label;
    // The width is set before the text, so this covers the cut made by setOmitText itself and not
    // one made by a later resize.
    label.resize(textWidth(label, text) + surplus, 20);
    label.setOmitText(text, tip);
    QCOMPARE(label.fullText(), text);
    QCOMPARE(label.text() != text, elided);
    if (elided) {
        QVERIFY(label.text().endsWith(QChar(0x2026)));
        // The "…" counts towards the width too: letters that just fit, followed by a "…" that does
        // not, would fail here.
        QVERIFY(textWidth(label, label.text()) <= label.width());
    }
    QCOMPARE(label.tipText(), tipAfter);
}

void TestLabels::omitFollowsWidthTipStays()
{
    const QString text = letters(40);
    OmitLabel label;
    label.resize(50, 20);
    // Qt holds back the resize event of a hidden widget until it is shown. Shown first, the label
    // is told of each resize below at once.
    label.show();
    label.setOmitText(text);
    QVERIFY(label.text() != text);
    QCOMPARE(label.tipText(), text);

    label.resize(textWidth(label, text) + 5, 20);
    QCOMPARE(label.text(), text);
    // The tip was made when the text was cut, and widening the label until the text fits does not
    // take it away. It goes only with a change of text.
    QCOMPARE(label.tipText(), text);

    // A later cut text brings its own tip; one set on purpose stays over
    // every text after it.
    label.setOmitText(letters(60));
    label.resize(30, 20);
    QCOMPARE(label.fullText(), letters(60));
    QVERIFY(label.text() != letters(60));
    QCOMPARE(label.tipText(), letters(60));
    label.setTipText(QStringLiteral("新"));
    QCOMPARE(label.tipText(), QStringLiteral("新"));
    QVERIFY(label.text() != QStringLiteral("新"));
    label.setOmitText(letters(50));
    QCOMPARE(label.tipText(), QStringLiteral("新"));
}

// A label reused for the next record (a detail stepped to 下一条) tips what
// it shows now: the tip made from a cut text goes with that text, a tip set
// on purpose stays.
void TestLabels::omitTipFollowsItsText_data()
{
    // ownTip is set with setTipText before anything else, firstTip goes along with the first text
    // and nextTip with the second. asLabel sends the second text through plain setText, which has
    // to drop the first text's tip just as setOmitText does.
    QTest::addColumn<QString>("ownTip");
    QTest::addColumn<QString>("firstTip");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("nextTip");
    QTest::addColumn<bool>("asLabel");
    QTest::addColumn<QString>("tipAfter");
    const QString cut = QStringLiteral("房产证：京房权证朝字第0123456号");
    QTest::newRow("next text cut: its own") << "" << "" << cut << "" << false << cut;
    QTest::newRow("next text whole: none") << "" << "" << "配套：床" << "" << false << "";
    QTest::newRow("next text empty: none") << "" << "" << "" << "" << false << "";
    QTest::newRow("first asked a tip, next cut") << "" << "详情" << cut << "" << false << cut;
    QTest::newRow("next asks a tip") << "" << "" << cut << "产权" << false << "产权";
    QTest::newRow("tip set on purpose stays") << "整套配套" << "" << "配套：床" << "" << false << "整套配套";
    QTest::newRow("next set as a label's, cut") << "" << "" << cut << "" << true << cut;
    QTest::newRow("next set as a label's, whole") << "" << "" << "配套：床" << "" << true << "";
}

void TestLabels::omitTipFollowsItsText()
{
    QFETCH(QString, ownTip);
    QFETCH(QString, firstTip);
    QFETCH(QString, next);
    QFETCH(QString, nextTip);
    QFETCH(bool, asLabel);
    QFETCH(QString, tipAfter);
    const QString first = QStringLiteral("配套：床,空调,洗衣机,冰箱,电视,热水器,宽带");
    OmitLabel label;
    // Wide enough for the short text with 4 pixels to spare and too narrow for the long ones, so
    // whether the next text is cut depends on the row's text alone.
    label.resize(textWidth(label, QStringLiteral("配套：床")) + 4, 20);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    if (!ownTip.isEmpty())
        label.setTipText(ownTip);
    label.setOmitText(first, firstTip);
    QVERIFY(label.text().endsWith(QChar(0x2026)));
    QVERIFY(!label.tipText().isEmpty());

    if (asLabel)
        label.setText(next);
    else
        label.setOmitText(next, nextTip);
    QCOMPARE(label.tipText(), tipAfter);
    // Hovering shows that tip, and no tip where there is none.
    enter(&label);
    if (tipAfter.isEmpty()) {
        QVERIFY(!QToolTip::isVisible());
    } else {
        QTRY_VERIFY(QToolTip::isVisible());
        // QToolTip::text returns the string that was handed over for showing, so the expected tip
        // has to go through the same markup step first.
        QCOMPARE(QToolTip::text(), OmitLabel::tipMarkup(tipAfter));
    }
    // The label's own resizes keep it.
    label.resize(label.width() - 1, 20);
    QCOMPARE(label.tipText(), tipAfter);
}

// A badge with padding (80 × 26, 5 px each side) cuts to the room inside
// it, so the first character is not pushed out; a text a designer form set
// with setText survives the label's resizes.
void TestLabels::omitCutsInsidePaddingKeepsFormText()
{
    const QString text = QStringLiteral("三室两厅两卫");
    OmitLabel badge;
    badge.setStyleSheet(QStringLiteral("padding: 5px;"));
    // A style sheet otherwise takes effect when the widget is first shown. Polishing now lets the
    // padding count before the size and the text are set.
    badge.ensurePolished();
    // The label is 4 pixels wider than the text, but padding takes 5 on each side: the room inside
    // is 6 pixels short, so only a cut measured against the inside shortens the text.
    badge.resize(textWidth(badge, text) + 4, 26);
    badge.setOmitText(text);
    QVERIFY(badge.text() != text);
    QVERIFY(badge.text().startsWith(text.left(1)));
    QVERIFY(textWidth(badge, badge.text()) <= badge.contentsRect().width());

    const QString formText = QStringLiteral("产权：全产权");
    OmitLabel form;
    form.setText(formText);
    form.resize(textWidth(form, formText) + 10, 20);
    form.show();
    QCOMPARE(form.text(), formText);
    // Half the width forces a cut, and widening again must bring back the whole text. That works
    // only if setText keeps the full string and the cut never replaces it.
    form.resize(textWidth(form, formText) / 2, 20);
    QVERIFY(form.text().startsWith(formText.left(2)) && form.text().endsWith(QChar(0x2026)));
    form.resize(textWidth(form, formText) + 10, 20);
    QCOMPARE(form.text(), formText);
}

// A wrapped title in a row of fixed height keeps the lines the row holds,
// the last ending in "…", and shows whole in its tip; a short one is whole.
void TestLabels::omitWrapsToItsHeight()
{
    OmitLabel label;
    label.setWrapsToHeight(true);
    const int line = QFontMetrics(label.font()).lineSpacing();
    // The height holds two lines with 2 pixels over, and the width is about one of the title's
    // three words, so the title needs more lines than there are.
    label.resize(10 * textWidth(label, QStringLiteral("x")), 2 * line + 2);
    const QString title = letters(10) + QLatin1Char(' ') + letters(10) + QLatin1Char(' ') + letters(10);
    label.setOmitText(title);
    QVERIFY(label.text().endsWith(QStringLiteral("…")));
    // chopped(1) takes off the "…"; what is left must be an unbroken start of the title, with no
    // words dropped or reordered by the wrapping.
    QVERIFY(title.startsWith(label.text().chopped(1)));
    // The qualified call measures the shortened text being shown, which has to fit. The label's
    // own heightForWidth, called further down, answers for the full one.
    QVERIFY(label.QLabel::heightForWidth(label.width()) <= label.height());
    QCOMPARE(label.tipText(), title);
    // The layout is asked for the whole text's height.
    QVERIFY(label.heightForWidth(label.width()) > label.height());

    OmitLabel shortOne;
    shortOne.setWrapsToHeight(true);
    shortOne.resize(label.size());
    shortOne.setOmitText(letters(5));
    QCOMPARE(shortOne.text(), letters(5));
    QVERIFY(shortOne.tipText().isEmpty());
}

void TestLabels::omitTipSetFirstWins()
{
    // A tip set on purpose wins even over one passed along with a later text, so a caller can fix
    // the tip before any data arrives.
    OmitLabel label;
    label.resize(30, 20);
    label.setTipText(QStringLiteral("完整地址"));
    label.setOmitText(letters(30), QStringLiteral("other"));
    QCOMPARE(label.tipText(), QStringLiteral("完整地址"));
}

void TestLabels::omitTipMarkup_data()
{
    // Up to 25 characters stay on one line. Longer tips break after 24 characters and then after
    // every 21, so 26 gives 24 and 2, and 60 gives 24, 21 and 15.
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("shown");
    QTest::newRow("25 characters, one line") << letters(25) << letters(25);
    QTest::newRow("26 characters") << letters(26)
                                   << "<qt>" + letters(24) + "<br>" + letters(26).mid(24) + "</qt>";
    const QString sixty = letters(60);
    QTest::newRow("60 characters: 24, 21, 15")
        << sixty << "<qt>" + sixty.left(24) + "<br>" + sixty.mid(24, 21) + "<br>" + sixty.mid(45) + "</qt>";
    QTest::newRow("plain ampersand stays plain") << "A&B" << "A&B";
    QTest::newRow("markup escaped") << "<img src=x>" << "<qt>&lt;img src=x&gt;</qt>";
    // Breaks are counted on the text before escaping: "<b>" is 3 characters, so 21 letters
    // complete the first line of 24 and the other 9 follow, although the escaped line is longer.
    QTest::newRow("markup in long tip") << "<b>" + letters(30)
                                        << "<qt>&lt;b&gt;" + letters(21) + "<br>" + letters(30).mid(21) + "</qt>";
}

void TestLabels::omitTipMarkup()
{
    QFETCH(QString, tip);
    QFETCH(QString, shown);
    QCOMPARE(OmitLabel::tipMarkup(tip), shown);
}

void TestLabels::omitHoverShowsTip()
{
    OmitLabel label;
    label.resize(300, 20);
    label.show();
    label.setOmitText(QStringLiteral("短"));
    enter(&label);
    QVERIFY(!QToolTip::isVisible());

    // The same text no longer fits in 10 pixels, so the next enter has a tip to show. The first
    // enter had none, as 300 pixels hold the text whole.
    label.resize(10, 20);
    enter(&label);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("短"));
}

// The cut text's tip belongs to the label: a pop-up closed while the mouse
// rests over one of its rows takes the tip with it.
void TestLabels::omitTipGoesWithItsLabel_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("window hidden") << "hide";
    QTest::newRow("window deleted") << "delete";
    QTest::newRow("mouse left") << "leave";
}

void TestLabels::omitTipGoesWithItsLabel()
{
    QFETCH(QString, how);
    // Made on the heap because one of the rows deletes it while the tip is up. The label is its
    // child and goes with it.
    auto *popup = new QWidget(nullptr, Qt::Popup);
    auto *label = new OmitLabel(popup);
    label->resize(10, 20);
    popup->resize(100, 40);
    popup->show();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    label->setOmitText(QStringLiteral("签约人：三里庵店-李艳"));
    enter(label);
    QTRY_VERIFY(QToolTip::isVisible());

    if (how == QLatin1String("hide"))
        popup->hide();
    else if (how == QLatin1String("leave"))
        leave(label);
    else
        delete popup;
    QTRY_VERIFY(!QToolTip::isVisible());
    // The delete row has already destroyed the pop-up, so only the other two free it here.
    if (how != QLatin1String("delete"))
        delete popup;
}

void TestLabels::omitPressEmitsClick()
{
    OmitLabel label;
    QSignalSpy clicks(&label, &OmitLabel::click);
    // Press alone is enough, without a release, and the right button counts like the left.
    QTest::mousePress(&label, Qt::LeftButton);
    QTest::mousePress(&label, Qt::RightButton);
    QCOMPARE(clicks.size(), 2);
}

void TestLabels::clickableDefaults()
{
    ClickableLabel label;
    QCOMPARE(label.styleSheet(), QStringLiteral("color: rgb(56,173, 255)"));
    QCOMPARE(label.checkedStyleSheet(), QStringLiteral("color: rgb(0, 140, 238)"));
    QCOMPARE(label.focusPolicy(), Qt::ClickFocus);
    QVERIFY(label.hasScaledContents());
    QCOMPARE(label.textFormat(), Qt::PlainText);
}

void TestLabels::clickableLooks()
{
    const QString active = QStringLiteral("background-color: rgba(0, 70, 120, 180);");
    const QString normal = QStringLiteral("background-color: rgb(0, 70, 120);");
    ClickableLabel label;
    label.setCheckedStyleSheet(active);
    // Setting the checked look only stores it for later, while setting the unchecked look below is
    // applied at once, as the label starts out unchecked.
    QCOMPARE(label.styleSheet(), QStringLiteral("color: rgb(56,173, 255)"));
    label.setUncheckedStyleSheet(normal);
    QCOMPARE(label.styleSheet(), normal);
    enter(&label);
    QCOMPARE(label.styleSheet(), active);
    leave(&label);
    QCOMPARE(label.styleSheet(), normal);
}

void TestLabels::clickablePressAndRelease()
{
    QWidget window;
    auto *label = new ClickableLabel(&window);
    label->setText(QStringLiteral("138 0000 0000"));
    window.show();
    QApplication::setActiveWindow(&window);
    // Qt gives keyboard focus only inside the active window, so the focus checks below would fail
    // without this wait.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QStringList events;
    connect(label, &ClickableLabel::click, this, [&](const QString &text) {
        events << "click " + text;
        // Changing the text from within the slot shows that the signal carries the text as it was
        // at the press, and that the release still works afterwards.
        label->setText(QStringLiteral("changed"));
    });
    connect(label, &ClickableLabel::mouseRelease, this, [&] { events << QStringLiteral("release"); });

    enter(label);
    QTest::mousePress(label, Qt::LeftButton);
    QCOMPARE(label->styleSheet(), QStringLiteral("color: rgb(0, 140, 238)"));
    QVERIFY(label->hasFocus());
    QTest::mouseRelease(label, Qt::LeftButton);
    QCOMPARE(events, QStringList({"click 138 0000 0000", "release"}));
    // Release returns to the unchecked look and drops the focus, although the label was entered
    // and never left.
    QCOMPARE(label->styleSheet(), QStringLiteral("color: rgb(56,173, 255)"));
    QVERIFY(!label->hasFocus());

    label->setFocusPolicy(Qt::NoFocus);
    QTest::mousePress(label, Qt::LeftButton);
    QVERIFY(!label->hasFocus());
    // No release follows this press, so the last entry is the click itself, now with the text the
    // slot wrote earlier.
    QCOMPARE(events.last(), QStringLiteral("click changed"));
}

void TestLabels::clickableDeletedFromSlot()
{
    auto *label = new ClickableLabel;
    QPointer<ClickableLabel> alive(label);
    // The label is destroyed while it is still emitting click, so its press handler must not touch
    // the label once the signal has returned.
    connect(label, &ClickableLabel::click, label, [label] { delete label; });
    QTest::mousePress(label, Qt::LeftButton);
    QVERIFY(alive.isNull());
}

QTEST_MAIN(TestLabels)
void TestLabels::omitCutsMegabytesButKeepsThem()
{
    // Just over three million characters with no space between them, so nothing offers an early
    // place to stop measuring.
    const QString huge(3 * 1024 * 1024, QChar(0x957f));
    OmitLabel label;
    label.resize(200, 20);
    label.show();
    // Laying the whole text out would take seconds of work; the cut, a few
    // milliseconds.
    const qint64 cpuBefore = threadCpuMs();
    label.setOmitText(huge, QString());
    const qint64 worked = threadCpuMs() - cpuBefore;
    QVERIFY2(worked < 1000, qPrintable(QString::number(worked)));
    // 200 pixels show only a handful of these characters. The bound proves that neither the shown
    // text nor the tip carries the whole string, which fullText alone keeps.
    QVERIFY(label.text().size() <= 2000);
    QVERIFY(label.tipText().size() <= 2000);
    QCOMPARE(label.fullText(), huge);
}

#include "tst_labels.moc"
