#include "../estate/OneSendFamilyTest.h"

#include "shell/MessageListWidget.h"

#include <QCheckBox>
#include <QPushButton>

#include <QtTest>

// Every writing action of the shell's own pages sends once per press, by mouse or by key,
// while its request is out.
class TestShellOneSend : public OneSendFamilyTest
{
    Q_OBJECT

protected:
    QStringList actionNames() const override { return {"mark messages read"}; }
    onesend::Action action(const QString &name) override;
};

onesend::Action TestShellOneSend::action(const QString &name)
{
    onesend::Action a;
    a.name = name;
    if (name == QLatin1String("mark messages read")) {
        a.path = QStringLiteral("workcenter/clearread");
        a.open = [](QWidget *host) {
            auto *list = new MessageListWidget(host);
            list->resize(1000, 700);
            list->setMessageType(0);
            return list;
        };
        a.ready = [](QWidget *page) {
            if (static_cast<MessageListWidget *>(page)->rows().isEmpty())
                return false;
            page->findChild<QCheckBox *>(QStringLiteral("checkAllBox"))->setChecked(true);
            return true;
        };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("hasReadBtn")); };
    }
    return a;
}

QTEST_MAIN(TestShellOneSend)
#include "tst_shellonesend.moc"
