// Every number field of the shell's forms says what it refuses and keeps its
// text; on the X server a click on the next field after a refusal puts the
// caret there (the kit of tests/support/NumberFields.h).
#include "../estate/FamilyNumbersTest.h"

#include "shell/FillContentWidget.h"
#include "shell/LoginInput.h"
#include "shell/PasswordBack.h"
#include "shell/Register.h"

#include <QtTest>

class TestShellNumbers : public FamilyNumbersTest
{
    Q_OBJECT

protected:
    void addForms() override;

private slots:
    void textsKeepTheirLimits_data();
    void textsKeepTheirLimits();
};

void TestShellNumbers::addForms()
{
    using numberfields::pageForm;
    // The sign-in phone, and the phone and code of registering and of a
    // forgotten password (which took letters).
    QTest::newRow("sign-in") << pageForm<LoginInput>("登录", 1);
    QTest::newRow("registering") << pageForm<Register>("注册", 2);
    QTest::newRow("forgotten password") << pageForm<PasswordBack>("找回密码", 2);
}

// The notice and board-post editor takes what the server keeps: a title of
// 100 characters, a text of 10 000, refused at the field with the server's words.
void TestShellNumbers::textsKeepTheirLimits_data()
{
    using numberfields::pageForm;
    QTest::addColumn<numberfields::TextLimit>("text");
    QTest::newRow("notice title") << numberfields::TextLimit{pageForm<FillContentWidget>("发公告", 0), "titleLineEdit", 100, "标题"};
    QTest::newRow("notice text") << numberfields::TextLimit{pageForm<FillContentWidget>("发公告", 0), "contentTextEdit", 10000, "正文"};
}

void TestShellNumbers::textsKeepTheirLimits()
{
    QFETCH(numberfields::TextLimit, text);
    numberfields::holdText(text);
}

QTEST_MAIN(TestShellNumbers)
#include "tst_shellnumbers.moc"
