#include "OneSendFamilyTest.h"

#include <QtTest>

namespace {
// One row a name: the tables of the frame are keyed by their rows' names.
void addNameRows(const QStringList &names)
{
    QTest::addColumn<QString>("name");
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}
} // namespace

void OneSendFamilyTest::initTestCase()
{
    m_fixture = std::make_unique<EstateFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(prepare());
}

void OneSendFamilyTest::cleanupTestCase()
{
    m_fixture.reset();
}

void OneSendFamilyTest::writesSendOnce_data()
{
    addNameRows(actionNames());
}

void OneSendFamilyTest::writesSendOnce()
{
    QFETCH(QString, name);
    const onesend::Action sent = action(name);
    QVERIFY2(sent.open && (sent.button || sent.pick || sent.menuTarget || sent.menuAction) && !sent.path.isEmpty(),
             qPrintable(name + QStringLiteral(": not in the table")));
    ONESEND_VERIFY(m_fixture->server(), sent);
}

void OneSendFamilyTest::returnConfirms_data()
{
    addNameRows(returnRowNames());
}

void OneSendFamilyTest::returnConfirms()
{
    if (returnRowNames().isEmpty())
        QSKIP("the family has no one-line pop-up or filter row");
    QFETCH(QString, name);
    keyboard::ReturnRow row = returnRow(name);
    QVERIFY2(row.open && (row.field || row.keyTarget) && row.button, qPrintable(name + QStringLiteral(": not in the table")));
    row.name = name;
    RETURN_CONFIRMS_VERIFY(row);
}

void OneSendFamilyTest::coversHoldTheKeyboard_data()
{
    addNameRows(coverRowNames());
}

void OneSendFamilyTest::coversHoldTheKeyboard()
{
    if (coverRowNames().isEmpty())
        QSKIP("the family's covering pop-ups are held elsewhere");
    QFETCH(QString, name);
    keyboard::CoverRow row = coverRow(name);
    QVERIFY2(row.open && row.cover, qPrintable(name + QStringLiteral(": not in the table")));
    row.name = name;
    COVER_HOLDS_VERIFY(row);
}

void OneSendFamilyTest::keyboardComesBackToThePopup_data()
{
    addNameRows(escapeRowNames());
}

void OneSendFamilyTest::keyboardComesBackToThePopup()
{
    if (escapeRowNames().isEmpty())
        QSKIP("the family's nested windows are held elsewhere");
    QFETCH(QString, name);
    keyboard::EscapeRow row = escapeRow(name);
    QVERIFY2(row.popup && row.open, qPrintable(name + QStringLiteral(": not in the table")));
    row.name = name;
    ESCAPE_CLOSES_VERIFY(row);
}
