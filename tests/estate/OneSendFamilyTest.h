#pragma once

#include "EstateFixture.h"
#include "KeyboardKit.h"
#include "OneSendPerPress.h"

#include <QObject>
#include <QStringList>

#include <memory>

// The frame of a family's one-send table: a small demo company served with
// its manager signed in, and one row per writing action of the family, each
// run through the one-send kit. A family's test names its actions and says
// how each opens. The same frame holds Return in the family's small
// pop-ups and filter rows.
class OneSendFamilyTest : public QObject
{
    Q_OBJECT

protected:
    // The family's writing actions, one row each.
    virtual QStringList actionNames() const = 0;
    virtual onesend::Action action(const QString &name) = 0;
    // The family's one-line pop-ups and filter rows, in which Return does
    // the confirming button's work once: one row each (none by default).
    virtual QStringList returnRowNames() const { return {}; }
    virtual keyboard::ReturnRow returnRow(const QString &) { return {}; }
    // The family's covering pop-ups: while one is up, Tab, Space and typing
    // change nothing beneath it, Escape closes it and the keyboard is back
    // with the page (none by default).
    virtual QStringList coverRowNames() const { return {}; }
    virtual keyboard::CoverRow coverRow(const QString &) { return {}; }
    // Whether the whole keyboard check reads each covering pop-up and the
    // page under it (off until the family's pages pass it).
    virtual bool checksTheKeyboard() const { return false; }
    // Why the check leaves a covering pop-up out (empty: it does not); each
    // one is listed in docs/keyboard.md.
    virtual QString leftOutOfTheCheck(const QString &) const { return {}; }
    // The windows the family's pop-ups open (tips, boxes, pop-ups over them):
    // once one closes by its key the pop-up has the keyboard again and
    // Escape closes it (none by default).
    virtual QStringList escapeRowNames() const { return {}; }
    virtual keyboard::EscapeRow escapeRow(const QString &) { return {}; }
    // The family's names, titles and required texts: the action whose form
    // holds the field (filled so that it writes), the field's object name and
    // the warning an empty field gives. Blanks alone in it are refused with
    // that warning and send nothing (none by default).
    // A row may instead name the family's return row whose pop-up holds the
    // field (popup): the pop-up stays open and, where path is given, nothing
    // reaches it. shallowest takes the page's own field where the page's
    // parts hold fields of the same name.
    struct BlankRow
    {
        QString action, field, warning;
        QString popup = QString(), path = QString();
        bool shallowest = false;
    };
    virtual QStringList blankRowNames() const { return {}; }
    virtual BlankRow blankRow(const QString &) { return {}; }
    // The family's pop-ups with a field whose text is no work (a name
    // search, a filter) or is saved before Escape: Escape closes the pop-up
    // without asking "内容尚未保存" (none by default).
    virtual QStringList noWorkRowNames() const { return {}; }
    virtual keyboard::NoWorkRow noWorkRow(const QString &) { return {}; }
    // The family's pop-ups with a change that is work though little is typed
    // (a chip added or removed, a tick moved, a picture chosen): Escape asks
    // before it drops it (none by default).
    virtual QStringList workRowNames() const { return {}; }
    virtual keyboard::NoWorkRow workRow(const QString &) { return {}; }
    // Whether every page the family's writing actions open is read by the
    // whole keyboard check (each control the mouse acts on reached by Tab);
    // a family turns it on once its pages pass (off by default).
    virtual bool checksEveryPage() const { return false; }
    // The actions whose page the program shows in a pop-up of the kit: each
    // is framed so and read by the check of pop-ups (opens in a field, on no
    // button that acts, its confirming button after its fields).
    virtual QStringList popupActionNames() const { return {}; }
    // What the family's pages need beyond the signed-in company (downloads,
    // the user's record); false fails the test.
    virtual bool prepare() { return true; }

    EstateFixture &fixture() { return *m_fixture; }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void writesSendOnce_data();
    void writesSendOnce();
    void returnConfirms_data();
    void returnConfirms();
    void coversHoldTheKeyboard_data();
    void coversHoldTheKeyboard();
    void coversPassTheKeyboardCheck_data();
    void coversPassTheKeyboardCheck();
    void keyboardComesBackToThePopup_data();
    void keyboardComesBackToThePopup();
    void blankTextSendsNothing_data();
    void blankTextSendsNothing();
    void escapeAsksNothingOfNoWork_data();
    void escapeAsksNothingOfNoWork();
    void escapeAsksOfWork_data();
    void escapeAsksOfWork();
    void everyPageIsReachedByTab_data();
    void everyPageIsReachedByTab();
    void everyPopupOpensInItsField_data();
    void everyPopupOpensInItsField();

private:
    void blankInPopup(const BlankRow &row);
    // The page of action name under host (framed in a pop-up of the kit
    // when framed), shown once what it loads has come; null when not.
    QWidget *openSettled(const QString &name, QWidget *host, bool framed);

    std::unique_ptr<EstateFixture> m_fixture;
};
