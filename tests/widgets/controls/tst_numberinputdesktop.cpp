// The refusal of a number field on a real X server with a plain window
// manager, driven by the real pointer and keyboard (xdotool): the message
// stands where it covers no other field and takes no click, so a click on
// the next field after a refusal puts the caret there and the next digits
// land there. Off the X server the refusals themselves are still tried.
#include "NumberFields.h"

#include "widgets/controls/NumberInput.h"
#include "widgets/lists/ListPager.h"

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

class TestNumberInputDesktop : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void nextFieldTakesTheClick_data();
    void nextFieldTakesTheClick();
    void tipCoversNoOtherField();
    void tipSparesTheTitle();
    void tipOverAFieldSparesItsText_data();
    void tipOverAFieldSparesItsText();
    void tipStaysInsideItsWindow_data();
    void tipStaysInsideItsWindow();
    void packedFieldsStillTakeTheClick();
    void everyKindSaysWhatItRefuses();
    void handMadeValidatorIsCaught();
    void refusedMarkTakesItsDigits_data();
    void refusedMarkTakesItsDigits();
    void textSetByTheFormEndsTheRefusal();
    void tipNamesWhatItRefused_data();
    void tipNamesWhatItRefused();
    void tipNamesACharacterOfTwoUnits_data();
    void tipNamesACharacterOfTwoUnits();
    void runEndsOnceItsTipIsRead();
    void hotKeyIsNoRefusedKey();
    void typedTextKeepsWhatFits_data();
    void typedTextKeepsWhatFits();
    void landlineLeftWithADashDropsIt();
    void textLimitNamesTheField_data();
    void textLimitNamesTheField();
    void pagerBoxesSayWhatTheyRefuse();
};

namespace {

using Setup = std::function<void(QLineEdit *)>;

// Rows of a form as the program lays them out: a caption and a box of the
// usual height, rows a few pixels apart, so that a tip shown under a box
// would stand over the box below.
QWidget *rowsForm(QWidget *host, const QList<Setup> &setups, bool sideBySide)
{
    auto *layout = new QGridLayout(host);
    layout->setSpacing(4);
    int at = 0;
    for (const Setup &setup : setups) {
        auto *edit = new QLineEdit(host);
        edit->setObjectName(QStringLiteral("field_%1").arg(at));
        edit->setFixedSize(180, 30);
        setup(edit);
        const int row = sideBySide ? 0 : at;
        const int column = sideBySide ? at * 2 : 0;
        layout->addWidget(new QLabel(QStringLiteral("数目%1").arg(at), host), row, column);
        layout->addWidget(edit, row, column + 1);
        ++at;
    }
    layout->setColumnStretch(sideBySide ? at * 2 : 2, 1);
    // Room beside the fields for a tip, which stays inside the window.
    host->resize(sideBySide ? 560 : 480, sideBySide ? 60 : 40 * setups.size());
    host->show();
    return host;
}

// A search panel as the house book lays it out: small boxes packed in rows
// and columns, so that beside, above, below and before a box stand others.
QWidget *packedForm(QWidget *host)
{
    auto *layout = new QGridLayout(host);
    layout->setSpacing(2);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            auto *edit = new QLineEdit(host);
            edit->setObjectName(QStringLiteral("field_%1_%2").arg(row).arg(column));
            edit->setFixedSize(70, 26);
            acceptAmount(edit, 6, 4);
            layout->addWidget(edit, row, column);
        }
    }
    host->show();
    return host;
}

} // namespace

void TestNumberInputDesktop::cleanup()
{
    hideRefusal();
}

void TestNumberInputDesktop::nextFieldTakesTheClick_data()
{
    QTest::addColumn<bool>("sideBySide");
    // 总价 "3a", a click on the box below, 5: the 5 went into 总价.
    QTest::newRow("rows") << false;
    QTest::newRow("side by side") << true;
}

void TestNumberInputDesktop::nextFieldTakesTheClick()
{
    QFETCH(bool, sideBySide);
    QWidget form;
    rowsForm(&form,
             {[](QLineEdit *e) { acceptAmount(e, 9, 2); }, [](QLineEdit *e) { acceptAmount(e, 9, 2); },
              [](QLineEdit *e) { acceptDigits(e, 4); }},
             sideBySide);
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(numberfields::refuseOnEveryField(&form), 3);
    if (!numberfields::clickMovesOn(&form))
        QSKIP("needs an X server and xdotool: run through tools/run-under-xvfb.sh (ctest -L desktop)");
}

void TestNumberInputDesktop::tipCoversNoOtherField()
{
    QWidget form;
    rowsForm(&form, {[](QLineEdit *e) { acceptDigits(e, 4); }, [](QLineEdit *e) { acceptDigits(e, 4); }}, false);
    auto *first = form.findChild<QLineEdit *>(QStringLiteral("field_0"));
    auto *second = form.findChild<QLineEdit *>(QStringLiteral("field_1"));
    QApplication::setActiveWindow(&form);
    first->setFocus();
    QTRY_VERIFY(first->hasFocus());
    QTest::keyClick(first, Qt::Key_A);
    QWidget *tip = shownRefusalTip();
    QVERIFY(tip);
    QCOMPARE(shownRefusal(), refusedTextHint("a", digitsHint(4)));
    const QRect tipRect(tip->pos(), tip->size());
    for (QLineEdit *edit : {first, second}) {
        const QRect box(edit->mapToGlobal(QPoint()), edit->size());
        QVERIFY2(!box.intersects(tipRect), qPrintable(edit->objectName()));
    }
    // It goes when the field gives the focus up.
    second->setFocus();
    QTRY_VERIFY(second->hasFocus());
    QCOMPARE(shownRefusal(), QString());
}

// A dialog's first field under its title, as wide as the dialog: the tip
// stands below it, where nothing is, not over the title.
void TestNumberInputDesktop::tipSparesTheTitle()
{
    QWidget dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *title = new QLabel(QStringLiteral("绑定58账户"), &dialog);
    title->setFixedHeight(30);
    auto *edit = new QLineEdit(&dialog);
    edit->setFixedHeight(30);
    acceptPhone(edit, QStringLiteral("58账户只能填写11位数字"));
    layout->addWidget(title);
    layout->addWidget(edit);
    layout->addStretch(1);
    dialog.resize(300, 200);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClicks(edit, QStringLiteral("138001380001"));
    QWidget *tip = shownRefusalTip();
    QVERIFY(tip);
    QCOMPARE(shownRefusal(), refusedTextHint("1", QStringLiteral("58账户只能填写11位数字")));
    const QRect tipRect(tip->pos(), tip->size());
    QVERIFY(!QRect(title->mapToGlobal(QPoint()), title->size()).intersects(tipRect));
    QVERIFY(!QRect(edit->mapToGlobal(QPoint()), edit->size()).intersects(tipRect));
}

void TestNumberInputDesktop::tipOverAFieldSparesItsText_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::newRow("phone, a letter") << 1 << "12a";
    QTest::newRow("code under the button, a blank") << 2 << "1 ";
}

// The registration's rows: captions, fields as wide as the window and a
// button beside the phone, 7 px apart. No place is free of fields: the tip
// over the line above covered its placeholder ("如：公司名称+门店名称");
// it stands where no line shows its text and no button its face.
void TestNumberInputDesktop::tipOverAFieldSparesItsText()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QWidget form;
    auto *grid = new QGridLayout(&form);
    grid->setSpacing(7);
    const char *const captions[] = {"公司名称: ", "手机号码: ", "验证码", "输入密码: "};
    const char *const placeholders[] = {"如：公司名称+门店名称", "请输入手机号码", "输验证码", "请设置密码"};
    QList<QLineEdit *> lines;
    for (int row = 0; row < 4; ++row) {
        grid->addWidget(new QLabel(QString::fromUtf8(captions[row]), &form), row, 0);
        auto *line = new QLineEdit(&form);
        line->setFixedHeight(32);
        line->setPlaceholderText(QString::fromUtf8(placeholders[row]));
        grid->addWidget(line, row, 1, 1, row == 1 ? 1 : 2);
        lines << line;
    }
    auto *send = new QPushButton(QStringLiteral("发送"), &form);
    grid->addWidget(send, 1, 2);
    acceptPhone(lines.at(1), QStringLiteral("手机号码只能填写11位数字"));
    acceptDigits(lines.at(2), 6);
    form.resize(440, 170);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QApplication::setActiveWindow(&form);
    QLineEdit *typedIn = lines.at(row);
    typedIn->setFocus();
    QTRY_VERIFY(typedIn->hasFocus());
    QTest::keyClicks(typedIn, typed);
    QWidget *tip = shownRefusalTip();
    QVERIFY(tip);
    const QRect tipRect(tip->pos(), tip->size());
    for (QLineEdit *line : qAsConst(lines)) {
        const QString shown = line->text().isEmpty() ? line->placeholderText() : line->text();
        const QRect text(line->mapToGlobal(QPoint()),
                         QSize(QFontMetrics(line->font()).horizontalAdvance(shown) + 8, line->height()));
        QVERIFY2(!text.intersects(tipRect), qPrintable(shown));
    }
    QVERIFY(!QRect(typedIn->mapToGlobal(QPoint()), typedIn->size()).intersects(tipRect));
    QVERIFY(!QRect(send->mapToGlobal(QPoint()), send->size()).intersects(tipRect));
}

void TestNumberInputDesktop::tipStaysInsideItsWindow_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    // 添加员工's phone at the pop-up's right edge; "-12" in a figure of a form.
    QTest::newRow("phone") << "phone" << "a";
    QTest::newRow("minus in a figure") << "amount" << "-12";
}

// A field at the right edge of its window, with room above and below: the
// tip of a refusal stands inside the window, not past its edge.
void TestNumberInputDesktop::tipStaysInsideItsWindow()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QWidget form;
    auto *layout = new QGridLayout(&form);
    layout->setColumnStretch(0, 1);
    auto *edit = new QLineEdit(&form);
    edit->setFixedSize(180, 30);
    if (kind == "phone")
        acceptPhone(edit);
    else
        acceptAmount(edit, 6, 2);
    layout->addWidget(new QLabel(QStringLiteral("数目"), &form), 0, 0, Qt::AlignRight);
    layout->addWidget(edit, 0, 1);
    form.resize(420, 160);
    form.move(40, 40);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QApplication::setActiveWindow(&form);
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClicks(edit, typed);
    QWidget *tip = shownRefusalTip();
    QVERIFY(tip);
    const QRect window(form.mapToGlobal(QPoint()), form.size());
    const QRect tipRect(tip->pos(), tip->size());
    QVERIFY2(window.contains(tipRect), qPrintable(QStringLiteral("tip at %1,%2 %3x%4")
                                                      .arg(tipRect.x()).arg(tipRect.y())
                                                      .arg(tipRect.width()).arg(tipRect.height())));
    QVERIFY(!tipRect.intersects(QRect(edit->mapToGlobal(QPoint()), edit->size())));
}

void TestNumberInputDesktop::packedFieldsStillTakeTheClick()
{
    // Nowhere beside the centre box is free: wherever the tip stands, the
    // click on the box under it must reach that box.
    QWidget form;
    packedForm(&form);
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *centre = form.findChild<QLineEdit *>(QStringLiteral("field_1_1"));
    auto *below = form.findChild<QLineEdit *>(QStringLiteral("field_2_1"));
    if (!numberfields::clickMovesOnTo(centre, below))
        QSKIP("needs an X server and xdotool: run through tools/run-under-xvfb.sh (ctest -L desktop)");
}

void TestNumberInputDesktop::everyKindSaysWhatItRefuses()
{
    QWidget form;
    rowsForm(&form,
             {[](QLineEdit *e) { acceptWholeNumbers(e); }, [](QLineEdit *e) { acceptDecimals(e); },
              [](QLineEdit *e) { acceptUnsignedDecimals(e); }, [](QLineEdit *e) { acceptMoney(e); },
              [](QLineEdit *e) { acceptDigits(e, 3); }, [](QLineEdit *e) { acceptAmount(e, 4, 1); },
              [](QLineEdit *e) { acceptWholeUpTo(e, 10000); }, [](QLineEdit *e) { acceptPhone(e); },
              [](QLineEdit *e) { acceptCounts(e); }, [](QLineEdit *e) { acceptLandline(e); },
              [](QLineEdit *e) { acceptPercent(e); }},
             false);
    QCOMPARE(numberfields::refuseOnEveryField(&form), 11);
}

void TestNumberInputDesktop::handMadeValidatorIsCaught()
{
    // A field whose validator was made by hand cannot say its limit: the kit
    // names it instead of passing over it.
    QWidget form;
    rowsForm(&form, {[](QLineEdit *e) { e->setValidator(new QIntValidator(0, 99, e)); }}, false);
    QCOMPARE(numberfields::fieldsOf(&form).size(), 1);
    QCOMPARE(numberRuleOf(numberfields::fieldsOf(&form).first()).wholeDigits, 0);
}

void TestNumberInputDesktop::refusedMarkTakesItsDigits_data()
{
    QTest::addColumn<bool>("sign");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // "5.5" became 55 and "-5" became 5 in a count; a minus in a field that
    // takes one stays.
    QTest::newRow("point") << false << "5.5" << "5";
    QTest::newRow("minus") << false << "-5" << "";
    QTest::newRow("minus then a move") << false << "-\b5" << "5";
    QTest::newRow("signed minus") << true << "-5" << "-5";
    QTest::newRow("signed point") << true << "7.25" << "7";
    // "1e400" became 1400 and "12a5" 125: the digits after a refused letter
    // go with it, and so do the letters after it.
    QTest::newRow("exponent") << true << "1e400" << "1";
    QTest::newRow("letter inside the digits") << false << "12a5" << "12";
    QTest::newRow("letters and digits") << false << "3x5Y6" << "3";
    QTest::newRow("letter, then a point") << true << "1a.5" << "1";
    QTest::newRow("letter then a move") << false << "a\b5" << "5";
}

void TestNumberInputDesktop::refusedMarkTakesItsDigits()
{
    QFETCH(bool, sign);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QLineEdit edit;
    if (sign)
        acceptWholeNumbers(&edit);
    else
        acceptCounts(&edit);
    edit.show();
    const QStringList parts = typed.split(QStringLiteral("\\b"));
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0)
            QTest::keyClick(&edit, Qt::Key_Home);
        QTest::keyClicks(&edit, parts.at(i));
    }
    QCOMPARE(edit.text(), kept);
    QCOMPARE(shownRefusal().isEmpty(), typed == kept);
}

void TestNumberInputDesktop::textSetByTheFormEndsTheRefusal()
{
    // The keys after a refused letter go with it until the text changes: a
    // form that clears the field (or sets it) takes the next digits.
    for (const bool clear : {true, false}) {
        QLineEdit edit;
        acceptCounts(&edit);
        edit.show();
        QTest::keyClicks(&edit, QStringLiteral("1a2"));
        QCOMPARE(edit.text(), QStringLiteral("1"));
        if (clear)
            edit.clear();
        else
            edit.setText(QStringLiteral("7"));
        QTest::keyClicks(&edit, QStringLiteral("5"));
        QCOMPARE(edit.text(), clear ? QStringLiteral("5") : QStringLiteral("75"));
    }
}

void TestNumberInputDesktop::tipNamesWhatItRefused_data()
{
    QTest::addColumn<QString>("kind");    // "decimals", "unsigned", "whole" or "count"
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("cursor");      // -1: at the end
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("said");
    // Inside a full number the text looks whole after the refusal: the tip
    // names the key ("1234567.891" became "123456.891" without a word).
    QTest::newRow("seventh whole digit inside") << "decimals" << "123456.891" << 3 << "7" << "123456.891"
                                                << refusedTextHint("7", decimalHint());
    QTest::newRow("tenth digit inside") << "whole" << "123456789" << 4 << "1" << "123456789"
                                        << refusedTextHint("1", wholeNumberHint());
    QTest::newRow("letter inside") << "count" << "12" << 1 << "a" << "12" << refusedTextHint("a", countHint());
    QTest::newRow("minus before a number") << "count" << "12" << 0 << "-" << "12"
                                           << refusedTextHint("-", countHint());
    // The digits after a refused mark are refused with it, and named with it.
    QTest::newRow("minus and its digits") << "count" << "" << -1 << "-50" << "" << refusedTextHint("-50", countHint());
    QTest::newRow("point and its decimals") << "count" << "5" << -1 << ".25" << "5"
                                            << refusedTextHint(".25", countHint());
    QTest::newRow("exponent and its digits") << "decimals" << "1" << -1 << "e400" << "1"
                                             << refusedTextHint("e400", decimalHint());
    QTest::newRow("letters and digits") << "whole" << "7" << -1 << "abc300" << "7"
                                        << refusedTextHint("abc300", wholeNumberHint());
    // "-12" then at once "1e400" in a field without a sign left it empty and
    // named only the "e400": one run, named whole.
    QTest::newRow("minus run, then an exponent") << "unsigned" << "" << -1 << "-121e400" << ""
                                                 << refusedTextHint("-121e400", decimalHint());
    QTest::newRow("point run, then a letter") << "count" << "5" << -1 << ".2x9" << "5"
                                              << refusedTextHint(".2x9", countHint());
    // At the end too the refused key is named, as one inside is.
    QTest::newRow("digit past a full number") << "decimals" << "123456" << -1 << "7" << "123456"
                                              << refusedTextHint("7", decimalHint());
    QTest::newRow("fifth decimal") << "decimals" << "98.7654" << -1 << "9" << "98.7654"
                                   << refusedTextHint("9", decimalHint());
    QTest::newRow("letter after the decimals") << "decimals" << "98.7654" << -1 << "a" << "98.7654"
                                               << refusedTextHint("a", decimalHint());
    QTest::newRow("digits past a full number") << "decimals" << "123456" << -1 << "78" << "123456"
                                               << refusedTextHint("78", decimalHint());
    // "1234567.891" became 123456.891 with no word of the 7: the point and
    // decimals after a digit the number cannot hold go with it, named.
    QTest::newRow("digit past a full number, then decimals") << "decimals" << "123456" << -1 << "7.891" << "123456"
                                                             << refusedTextHint("7.891", decimalHint());
    QTest::newRow("whole number typed too long") << "decimals" << "" << -1 << "1234567.891" << "123456"
                                                 << refusedTextHint("7.891", decimalHint());
    QTest::newRow("minus alone") << "count" << "" << -1 << "-" << "" << refusedTextHint("-", countHint());
    QTest::newRow("letter at the end") << "whole" << "12" << -1 << "x" << "12"
                                       << refusedTextHint("x", wholeNumberHint());
    // A blank named in quotes showed two quotes round nothing.
    QTest::newRow("blank") << "count" << "12" << -1 << " " << "12"
                           << QStringLiteral("空格未填入，%1").arg(countHint());
}

void TestNumberInputDesktop::tipNamesWhatItRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, start);
    QFETCH(int, cursor);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, said);
    QLineEdit edit;
    if (kind == "decimals")
        acceptDecimals(&edit);
    else if (kind == "unsigned")
        acceptUnsignedDecimals(&edit);
    else if (kind == "whole")
        acceptWholeNumbers(&edit);
    else
        acceptCounts(&edit);
    edit.show();
    edit.setText(start);
    edit.setCursorPosition(cursor < 0 ? start.size() : cursor);
    QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.text(), kept);
    QCOMPARE(shownRefusal(), said);
}

void TestNumberInputDesktop::tipNamesACharacterOfTwoUnits_data()
{
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("named");
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    // The tip named nothing and gave the bare rule.
    QTest::newRow("emoji") << emoji << "" << "12" << emoji;
    // "12😀5" left 125: the digit typed right after the emoji goes with it,
    // as after a letter.
    QTest::newRow("digit after an emoji") << emoji << "5" << "12" << QString(emoji + "5");
    QTest::newRow("other sign, then digits") << QStringLiteral("★") << "34" << "12" << QStringLiteral("★34");
    // A currency sign only stands before the number meant.
    QTest::newRow("currency sign") << QStringLiteral("¥") << "5" << "125" << QStringLiteral("¥");
}

// An emoji is one character of two UTF-16 units, typed as one key.
void TestNumberInputDesktop::tipNamesACharacterOfTwoUnits()
{
    QFETCH(QString, sign);
    QFETCH(QString, after);
    QFETCH(QString, kept);
    QFETCH(QString, named);
    QLineEdit edit;
    acceptCounts(&edit);
    edit.show();
    edit.setText(QStringLiteral("12"));
    edit.setCursorPosition(2);
    QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, sign, Qt::NoModifier);
    QTest::keyClicks(&edit, after);
    QCOMPARE(edit.text(), kept);
    QCOMPARE(shownRefusal(), refusedTextHint(named, countHint()));
}

// After one slip ("1390000a") the right digits typed once the tip has been
// read were refused with it ("“a5555”未填入"): the run is what was typed in
// one go, the digits right after the letter still go with it.
void TestNumberInputDesktop::runEndsOnceItsTipIsRead()
{
    QLineEdit edit;
    acceptPhone(&edit);
    edit.show();
    QTest::keyClicks(&edit, QStringLiteral("1390000a5"));
    QCOMPARE(edit.text(), QStringLiteral("1390000"));
    QCOMPARE(shownRefusal(), refusedTextHint(QStringLiteral("a5"), phoneHint()));
    QTRY_VERIFY(!refusalRunGoesOn(&edit));
    QTest::keyClicks(&edit, QStringLiteral("5555"));
    QCOMPARE(edit.text(), QStringLiteral("13900005555"));
}

// Alt+Q (the lock hot key) in a number field was a "q" refused, with the
// tip, and the main window never had it.
void TestNumberInputDesktop::hotKeyIsNoRefusedKey()
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *edit = new QLineEdit(&form);
    layout->addWidget(edit);
    acceptPhone(edit);
    form.show();
    edit->setText(QStringLiteral("139"));
    edit->setFocus();
    int reached = 0;
    struct Watch : QObject
    {
        int *reached;
        QWidget *form;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (watched == form && event->type() == QEvent::KeyPress
                && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Q)
                ++*reached;
            return false;
        }
    } watch;
    watch.reached = &reached;
    watch.form = &form;
    form.installEventFilter(&watch);
    QTest::keyClick(edit, Qt::Key_Q, Qt::AltModifier);
    QCOMPARE(edit->text(), QStringLiteral("139"));
    QCOMPARE(shownRefusal(), QString());
    QCOMPARE(reached, 1);
}

void TestNumberInputDesktop::typedTextKeepsWhatFits_data()
{
    QTest::addColumn<bool>("percent");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("landline") << false << "0571-88886666" << "0571-88886666";
    QTest::newRow("landline with extension") << false << "010-1234-56" << "010-1234-56";
    QTest::newRow("dash first") << false << "-0571" << "0571";
    QTest::newRow("two dashes") << false << "0571--8" << "0571-8";
    QTest::newRow("dash after a point") << false << "0571.-8" << "0571-8";
    QTest::newRow("past twenty") << false << QString(22, QLatin1Char('8')) << QString(20, QLatin1Char('8'));
    QTest::newRow("whole percent") << true << "100" << "100";
    QTest::newRow("percent with decimals") << true << "35.55" << "35.55";
    QTest::newRow("third decimal") << true << "35.555" << "35.55";
    QTest::newRow("over a hundred") << true << "101" << "10";
    QTest::newRow("a hundred and a half") << true << "100.5" << "100.";
}

void TestNumberInputDesktop::typedTextKeepsWhatFits()
{
    QFETCH(bool, percent);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QLineEdit edit;
    if (percent)
        acceptPercent(&edit);
    else
        acceptLandline(&edit);
    edit.show();
    QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.text(), kept);
    QCOMPARE(shownRefusal().isEmpty(), typed == kept);
    // The tip names the key refused last, then the rule.
    if (typed != kept)
        QVERIFY2(shownRefusal().startsWith(QChar(0x201C)) && shownRefusal().endsWith(percent ? percentHint() : landlineHint()),
                 qPrintable(shownRefusal()));
}

void TestNumberInputDesktop::landlineLeftWithADashDropsIt()
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *phone = new QLineEdit(&form);
    auto *next = new QLineEdit(&form);
    layout->addWidget(phone);
    layout->addWidget(next);
    acceptLandline(phone);
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form, 10000));
    phone->setFocus();
    QTRY_VERIFY(phone->hasFocus());
    QTest::keyClicks(phone, QStringLiteral("0571-"));
    QCOMPARE(phone->text(), QStringLiteral("0571-"));
    next->setFocus();
    QTRY_VERIFY(next->hasFocus());
    QCOMPARE(phone->text(), QStringLiteral("0571"));
}

void TestNumberInputDesktop::textLimitNamesTheField_data()
{
    QTest::addColumn<bool>("multiline");
    QTest::newRow("line") << false;
    QTest::newRow("text") << true;
}

void TestNumberInputDesktop::textLimitNamesTheField()
{
    QFETCH(bool, multiline);
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    const QString full(10, QChar(0x5B57));
    if (multiline) {
        auto *edit = new QTextEdit(&form);
        layout->addWidget(edit);
        limitText(edit, 10, QStringLiteral("今日总结"));
        form.show();
        edit->setPlainText(full);
        edit->moveCursor(QTextCursor::End);
        QTest::keyClicks(edit->viewport(), QStringLiteral("x"));
        QCOMPARE(edit->toPlainText(), full);
    } else {
        auto *edit = new QLineEdit(&form);
        layout->addWidget(edit);
        limitText(edit, 10, QStringLiteral("门店名称"));
        form.show();
        edit->setText(full);
        QTest::keyClicks(edit, QStringLiteral("x"));
        QCOMPARE(edit->text(), full);
    }
    QCOMPARE(shownRefusal(), multiline ? QStringLiteral("今日总结不能超过10个字") : QStringLiteral("门店名称不能超过10个字"));
}

void TestNumberInputDesktop::pagerBoxesSayWhatTheyRefuse()
{
    // The page-size box dropped letters without a word.
    QWidget host;
    auto *layout = new QVBoxLayout(&host);
    auto *pager = new ListPager(&host);
    layout->addWidget(pager);
    host.resize(900, 60);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(numberfields::refuseOnEveryField(pager), 2);
    ListPager::Rules rules;
    rules.typedSizeMax = 20;
    pager->setRules(rules);
    pager->pageSizeEdit()->setText(QStringLiteral("2"));
    QTest::keyClicks(pager->pageSizeEdit(), QStringLiteral("1"));
    QCOMPARE(pager->pageSizeEdit()->text(), QStringLiteral("2"));
    QCOMPARE(shownRefusal(), refusedTextHint("1", wholeUpToHint(20)));
}

QTEST_MAIN(TestNumberInputDesktop)
#include "tst_numberinputdesktop.moc"
