#pragma once

#include "EstateFixture.h"
#include "OneSendPerPress.h"

#include <QObject>
#include <QStringList>

#include <memory>

// The frame of a family's one-send table: a small demo company served with
// its manager signed in, and one row per writing action of the family, each
// run through the one-send kit. A family's test names its actions and says
// how each opens.
class OneSendFamilyTest : public QObject
{
    Q_OBJECT

protected:
    // The family's writing actions, one row each.
    virtual QStringList actionNames() const = 0;
    virtual onesend::Action action(const QString &name) = 0;
    // What the family's pages need beyond the signed-in company (downloads,
    // the user's record); false fails the test.
    virtual bool prepare() { return true; }

    EstateFixture &fixture() { return *m_fixture; }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void writesSendOnce_data();
    void writesSendOnce();

private:
    std::unique_ptr<EstateFixture> m_fixture;
};
