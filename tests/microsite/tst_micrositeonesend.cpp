#include "../estate/OneSendFamilyTest.h"

#include "microsite/finance/FinancialProductSetWidget.h"
#include "microsite/jobs/JoinUsAddEditWidget.h"
#include "microsite/leads/NewHouseProductCouponSetWidget.h"
#include "microsite/settings/MircroWebSiteSetWidget.h"
#include "microsite/settings/MircroWebsiteStyleSetWidget.h"
#include "widgets/lists/SortWidget.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <QtTest>

// Every writing action of the micro website sends once per press, by mouse or by key,
// while its request is out.
class TestMicroSiteOneSend : public OneSendFamilyTest
{
    Q_OBJECT

protected:
    QStringList actionNames() const override { return {"site settings", "job posting", "site theme", "loan choices", "coupon of a project"}; }
    onesend::Action action(const QString &name) override;
    bool prepare() override;
};

bool TestMicroSiteOneSend::prepare()
{
    fixture().setUser(fixture().demoPhone(), true, {});
    return true;
}

onesend::Action TestMicroSiteOneSend::action(const QString &name)
{
    onesend::Action a;
    a.name = name;
    if (name == QLatin1String("site settings")) {
        a.path = QStringLiteral("mtore/mstoreconfig");
        a.open = [](QWidget *host) { return new MircroWebSiteSetWidget(host); };
        a.ready = [](QWidget *page) {
            return !static_cast<MircroWebSiteSetWidget *>(page)->appGrid()->storedItems().isEmpty();
        };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("pushButton_sure")); };
    } else if (name == QLatin1String("job posting")) {
        a.path = QStringLiteral("mtore/joinusadd");
        a.open = [](QWidget *host) {
            auto *page = new JoinUsAddEditWidget(host);
            const auto fill = [page](const char *field, const QString &text) {
                page->findChild<QLineEdit *>(QLatin1String(field))->setText(text);
            };
            fill("lineEdit_name", QStringLiteral("置业顾问 & 店长"));
            fill("lineEdit_salary", QStringLiteral("8000+"));
            fill("lineEdit_address", QStringLiteral("长江路 1 号"));
            fill("lineEdit_tel", QStringLiteral("0551-12345678"));
            page->findChild<QTextEdit *>(QStringLiteral("textEdit_des"))->setPlainText(QStringLiteral("带看、签约"));
            return page;
        };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("submitButton")); };
        a.successSignal = SIGNAL(addOrModifySuccess());
    } else if (name == QLatin1String("site theme")) {
        // A swatch posts its theme at once, as its radio does.
        a.path = QStringLiteral("mtore/mstoreconfig");
        a.open = [](QWidget *host) { return new MircroWebsiteStyleSetWidget(host); };
        a.ready = [](QWidget *page) { return !static_cast<MircroWebsiteStyleSetWidget *>(page)->apps().isEmpty(); };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("pushButton_theme_2")); };
        a.tips = 0;
    } else if (name == QLatin1String("loan choices")) {
        a.path = QStringLiteral("apptwo/ficonfig");
        a.open = [](QWidget *host) { return new FinancialProductSetWidget(host); };
        a.ready = [](QWidget *page) {
            auto *settings = static_cast<FinancialProductSetWidget *>(page);
            return !settings->ways().isEmpty() && !settings->loanTypes().isEmpty();
        };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("pushButton_sure")); };
        a.tips = 0;
        a.successSignal = SIGNAL(setSuccess());
    } else if (name == QLatin1String("coupon of a project")) {
        // Its picture is the one on the server: the press saves the coupon.
        a.path = QStringLiteral("nhouse/updateyhqphoto");
        a.open = [](QWidget *host) {
            auto *editor = new NewHouseProductCouponSetWidget(3001, host);
            editor->resize(600, 500);
            return editor;
        };
        a.ready = [](QWidget *page) {
            if (static_cast<NewHouseProductCouponSetWidget *>(page)->photo().isEmpty())
                return false;
            page->findChild<QLineEdit *>(QStringLiteral("lineEdit_price"))->setText(QStringLiteral("50"));
            return true;
        };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("pushButton_submit")); };
        a.tips = 0;
        a.successSignal = SIGNAL(setSuccess(bool, QString));
    }
    return a;
}

QTEST_MAIN(TestMicroSiteOneSend)
#include "tst_micrositeonesend.moc"
