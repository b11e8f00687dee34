#include "../estate/OneSendFamilyTest.h"

#include "personal/InviteUserDialog.h"
#include "personal/ModifyPasswordWidget.h"
#include "personal/PersonalMessageWidget.h"
#include "personal/SuggestionWidget.h"
#include "personal/outings/AddGoOutWidget.h"
#include "standin/base/DemoCompany.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

using onesend::child;

// Every writing action of the personal centre sends once per press, by mouse
// or by key, while its request is out.
class TestPersonalOneSend : public OneSendFamilyTest
{
    Q_OBJECT

protected:
    QStringList actionNames() const override { return {"feedback", "password", "invitation", "outing"}; }
    onesend::Action action(const QString &name) override;
    bool prepare() override;

private:
    // The demo account's password as the last change left it.
    QString m_password;
};

bool TestPersonalOneSend::prepare()
{
    m_password = fixture().company().demoAccount().password;
    return true;
}

onesend::Action TestPersonalOneSend::action(const QString &name)
{
    onesend::Action a;
    a.name = name;
    if (name == QLatin1String("feedback")) {
        a.path = QStringLiteral("workcenter/feedbackadd");
        a.open = [](QWidget *host) {
            auto *page = new SuggestionWidget(host);
            child<QTextEdit>(page, "textEdit")->setPlainText(QStringLiteral("列表翻页太慢 & 搜索"));
            return page;
        };
        a.button = [](QWidget *page) { return child<QPushButton>(page, "sendPushButton"); };
    } else if (name == QLatin1String("password")) {
        // As the user meets it: the pop-up of the personal information page.
        a.path = QStringLiteral("workcenter/editpass");
        a.open = [this](QWidget *host) -> QWidget * {
            auto *page = new PersonalMessageWidget(host);
            page->resize(1100, 700);
            page->show();
            child<QPushButton>(page, "modifyPushButton")->click();
            auto *form = page->findChild<ModifyPasswordWidget *>();
            if (!form)
                return nullptr;
            const QString next = m_password == QLatin1String("demo-pass1") ? QStringLiteral("demo-pass2")
                                                                            : QStringLiteral("demo-pass1");
            child<QLineEdit>(form, "oldPasswordLineEdit")->setText(m_password);
            child<QLineEdit>(form, "newPasswordLineEdit")->setText(next);
            child<QLineEdit>(form, "againPasswordLineEdit")->setText(next);
            m_password = next;
            return page;
        };
        a.button = [](QWidget *page) {
            return child<QPushButton>(page->findChild<ModifyPasswordWidget *>(), "submitButton");
        };
    } else if (name == QLatin1String("invitation")) {
        a.path = QStringLiteral("workcenter/inviteadd");
        a.open = [](QWidget *host) { return new InviteUserDialog(host); };
        a.ready = [](QWidget *page) {
            if (static_cast<InviteUserDialog *>(page)->cities().isEmpty())
                return false;
            child<QCheckBox>(page, "checkBox")->setChecked(true);
            child<QLineEdit>(page, "lineEdit_name")->setText(QStringLiteral("王先生"));
            child<QLineEdit>(page, "lineEdit_tel")->setText(QStringLiteral("13912345678"));
            return true;
        };
        a.button = [](QWidget *page) { return child<QPushButton>(page, "pushButton"); };
    } else if (name == QLatin1String("outing")) {
        a.path = QStringLiteral("workcenter/waichuadd");
        const int me = fixture().company().demoAccount().staffId;
        a.open = [me](QWidget *host) {
            auto *page = new AddGoOutWidget(host);
            page->setApprovers({{{QStringLiteral("id"), me}, {QStringLiteral("name"), QStringLiteral("审批人")}}});
            page->setTimeText(1, QStringLiteral("2024-6-1 9:30"));
            page->setTimeText(2, QStringLiteral("2024-6-1 11:5"));
            return page;
        };
        a.button = [](QWidget *page) { return child<QPushButton>(page, "submitButton"); };
        a.tips = 0;
        a.successSignal = SIGNAL(addSuccess());
    }
    return a;
}

QTEST_MAIN(TestPersonalOneSend)
#include "tst_personalonesend.moc"
