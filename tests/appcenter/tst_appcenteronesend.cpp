#include "../estate/OneSendFamilyTest.h"

#include "appcenter/AppListCenterSetWidget.h"
#include "appcenter/SoftWareTitleWidget.h"
#include "core/NetRequestObjecet.h"

#include <QLineEdit>
#include <QPushButton>

#include <QtTest>

// Every writing action of the app centre sends once per press, by mouse or by key,
// while its request is out.
class TestAppCenterOneSend : public OneSendFamilyTest
{
    Q_OBJECT

protected:
    QStringList actionNames() const override { return {"app list settings", "software name"}; }
    onesend::Action action(const QString &name) override;
};

onesend::Action TestAppCenterOneSend::action(const QString &name)
{
    onesend::Action a;
    a.name = name;
    if (name == QLatin1String("app list settings")) {
        a.path = QStringLiteral("softpack/appconfig");
        a.open = [](QWidget *host) { return new AppListCenterSetWidget(host); };
        // Loaded once the request of its settings is gone.
        a.ready = [](QWidget *page) { return page->findChildren<NetRequestObjecet *>().isEmpty(); };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("pushButton_sure")); };
        a.tips = 0;
        a.successSignal = SIGNAL(setSuccess());
    } else if (name == QLatin1String("software name")) {
        a.path = QStringLiteral("app/guanming");
        a.open = [](QWidget *host) {
            auto *page = new SoftWareTitleWidget(host);
            page->findChild<QLineEdit *>(QStringLiteral("lineEdit_name"))->setText(QStringLiteral("演示房产 & 助手"));
            return page;
        };
        a.button = [](QWidget *page) {
            return page->findChild<QPushButton *>(QStringLiteral("pushButton_modifyname"));
        };
    }
    return a;
}

QTEST_MAIN(TestAppCenterOneSend)
#include "tst_appcenteronesend.moc"
