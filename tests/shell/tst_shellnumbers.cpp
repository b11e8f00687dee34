// Every number field of the shell's forms says what it refuses and keeps its
// text; on the X server a click on the next field after a refusal puts the
// caret there (the kit of tests/support/NumberFields.h).
#include "../estate/FamilyNumbersTest.h"

#include "shell/LoginInput.h"
#include "shell/PasswordBack.h"
#include "shell/Register.h"

#include <QtTest>

class TestShellNumbers : public FamilyNumbersTest
{
    Q_OBJECT

protected:
    void addForms() override;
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

QTEST_MAIN(TestShellNumbers)
#include "tst_shellnumbers.moc"
