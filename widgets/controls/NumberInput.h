#pragma once

#include <QString>

class QLineEdit;
class QTextEdit;
class QWidget;

// The number fields of forms and search items take only what a number can
// be, so that a stray letter ("abc300") is refused as it is typed instead of
// making a form or a search send a value the server cannot read.
//
//   acceptWholeNumbers(ui->floorLineEdit);   // "-1", "18"
//   acceptDecimals(ui->priceLineEdit);       // "-0.5", "123456.7890", ""
//   acceptMoney(ui->feeLineEdit);            // "0.5", "9999999999.99", ""
//
// A keystroke or a paste the field refuses is said beside it (sayRefused),
// with the field's rule. Where the refused keys leave a text that looks whole
// (a digit typed inside a number that is full, the digits after a refused
// minus sign, point or letter) the tip names them first:
// "“7”未填入，只能填写数字，…", "“e400”未填入，…" for "1e400", which keeps 1.
// Such a run is what is typed in one go: once its tip has stood a second with
// no key typed, the next key is judged on its own.
// No field takes more digits than its number can hold: a whole number has
// nine digits at most, so that it never overflows on its way to the server.

// Whole numbers of up to nine digits, an optional minus sign first.
void acceptWholeNumbers(QLineEdit *edit);
// Up to six digits before the point and four after, an optional minus sign.
void acceptDecimals(QLineEdit *edit);
// The same without a sign, for quantities that cannot be negative (an area,
// a price in ten thousands).
void acceptUnsignedDecimals(QLineEdit *edit);
// An amount of yuan to the cent: up to ten digits before the point and two
// after it, never negative. Held as typed (decimal text), so no amount is
// ever rounded on its way to the server.
void acceptMoney(QLineEdit *edit);
// The messages' texts.
QString refusedTextHint(const QString &refused, const QString &hint);
QString wholeNumberHint();
QString decimalHint();
QString moneyHint();

// Fields whose limits the server keeps, with those limits:
//
//   acceptDigits(ui->floorLineEdit, 9);          // "0" to "999999999", ""
//   acceptAmount(ui->priceLineEdit, 9, 2);       // "99999999.99", "0.5", ""
//   acceptWholeUpTo(ui->countLineEdit, 10000);   // "0" to "10000", ""
//
// No sign. hint replaces the message where the field has its own words.
void acceptDigits(QLineEdit *edit, int maxDigits, const QString &hint = QString());
void acceptAmount(QLineEdit *edit, int wholeDigits, int decimals);
void acceptWholeUpTo(QLineEdit *edit, int maxValue);
QString digitsHint(int maxDigits);
QString amountHint(int wholeDigits, int decimals);
QString wholeUpToHint(int maxValue);
// A mobile number: eleven digits at most, nothing else.
// An account that is a mobile number names itself in the hint.
void acceptPhone(QLineEdit *edit, const QString &hint = QString());
QString phoneHint();
// The mobile number an account signs in with: the same, never starting
// with 0 (no account number does).
void acceptSignInPhone(QLineEdit *edit);
// The six digits of a text-message verification code.
void acceptSmsCode(QLineEdit *edit);
QString smsCodeHint();
// Counts (of days, of yuan): digits only, no sign, nine digits at most.
void acceptCounts(QLineEdit *edit);
QString countHint();
// A telephone number that may be a landline ("0571-88888888"): digits,
// a "-" only between them, twenty characters at most.
void acceptLandline(QLineEdit *edit);
QString landlineHint();
// A percentage: 0 to 100, two decimals at most ("35.5").
void acceptPercent(QLineEdit *edit);
QString percentHint();
// The boxes of a page bar: rows a page (two digits) and the page number.
void acceptPageSize(QLineEdit *edit);
void acceptPageNumber(QLineEdit *edit);
// The rows a page that a settings page stores (房源本设置's 每页显示条数): the
// same digits, and what is typed is work that Escape asks about, no filter.
void acceptStoredPageSize(QLineEdit *edit);

// Puts a stored value into a number field as stored. A value the field
// cannot take as typed ("2.5元/㎡/月") is nothing the user typed: it is shown
// whole, without a tip, and goes back unchanged unless the user edits it.
void setStoredText(QLineEdit *edit, const QString &text);

// What a number field set up here takes, for the checks of a form and for
// the tests that try every number field of a form. wholeDigits is 0 for a
// field that was not set up here.
struct NumberRule
{
    int wholeDigits = 0;
    int decimals = 0;
    bool sign = false;
    int maxValue = 0;   // 0: only the digits limit
    // A "-" may stand between digits (a telephone number); wholeDigits is
    // then the most characters the field takes.
    bool dashes = false;
    QString hint;
    // The longest text the field takes ("99999", "10000").
    QString largest() const;
};
NumberRule numberRuleOf(const QLineEdit *edit);

// Texts whose limit the server keeps: the field takes no more than maxChars
// characters and says so, naming itself ("门店名称不能超过100个字").
void limitText(QLineEdit *edit, int maxChars, const QString &fieldName);
void limitText(QTextEdit *edit, int maxChars, const QString &fieldName);
// Whether edit's validator is such a text limit (no number rule).
bool hasTextLimit(const QLineEdit *edit);
QString textLimitHint(const QString &fieldName, int maxChars);

// Says text beside field, where it covers no other field of the window (or,
// where no such place is free, below it), in a tip that takes no clicks and
// never the focus, so that a click meant for the next field reaches it. The
// tip goes when the field loses the focus or after a few seconds.
void sayRefused(QWidget *field, const QString &text);
// The height of that tip with one line: a form whose rows leave no room
// beside or below a field keeps this much under it, so that the tip covers
// none of the fields and captions around.
int refusalTipHeight();
// Says a late word about field in the same tip: a server's check of what the
// field holds that comes after the user went on to the next field (a name
// already in the archive). A modal box then would take the keys being typed
// there; the tip takes none, so typing goes on where it is. It stays while
// the keyboard is elsewhere, until the field is edited, its window hides or
// ten seconds have passed.
void sayLateAt(QWidget *field, const QString &text);
// The refusal shown now (empty when none), its tip, and a way to put it away.
QString shownRefusal();
QWidget *shownRefusalTip();
void hideRefusal();
// Whether the keys typed next into edit are refused with a run of refused
// keys still going on (a letter typed, the tip not read yet).
bool refusalRunGoesOn(const QLineEdit *edit);
