#include "../estate/OneSendFamilyTest.h"

#include "company/admin/AcountSet_CompanyView.h"
#include "company/admin/AcountSet_JobView.h"
#include "company/admin/AcountSet_StoreForms.h"
#include "company/admin/AcountSet_StoreView.h"
#include "DemoStandin.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "storage/BaseSqlObject.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using onesend::child;

// Every writing action of the company pages sends once per press, by mouse
// or by key, while its request is out.
class TestCompanyOneSend : public OneSendFamilyTest
{
    Q_OBJECT

protected:
    QStringList actionNames() const override { return {"add store", "add job", "edit job", "delete job", "company names", "delete store"}; }
    onesend::Action action(const QString &name) override;
    bool prepare() override;

private:
    int m_made = 0;   // names stay new from one way of pressing to the next
};

bool TestCompanyOneSend::prepare()
{
    // Areas, jobs, stores and staff, as the pages read them.
    BaseSqlObject download;
    QSignalSpy done(&download, &BaseSqlObject::allLoadFinish);
    download.updataSqlData(QList<int>{4, 5, 8, 9});
    return done.wait(10000);
}

onesend::Action TestCompanyOneSend::action(const QString &name)
{
    onesend::Action a;
    a.name = name;
    if (name == QLatin1String("add store")) {
        a.path = QStringLiteral("workcenter/storeadd");
        a.open = [](QWidget *host) {
            auto *page = new AcountSet_StoreView(host);
            page->resize(1100, 700);
            page->show();
            page->addStoreUI();
            return page;
        };
        a.ready = [this](QWidget *page) {
            auto *form = page->findChild<AcountSet_AddStoreWidget *>();
            if (!form || child<QComboBox>(form, "comboBox_mgr_area")->count() < 2)
                return false;
            child<QLineEdit>(form, "storeNameLineEdit")->setText(QStringLiteral("一次店 %1").arg(++m_made));
            child<QLineEdit>(form, "storeAddressLineEdit")->setText(QStringLiteral("长江路 1 号"));
            return true;
        };
        a.button = [](QWidget *page) {
            return child<QToolButton>(page->findChild<AcountSet_AddStoreWidget *>(), "sureToolButton");
        };
    } else if (name == QLatin1String("add job")) {
        a.path = QStringLiteral("workcenter/jobadd");
        a.open = [this](QWidget *host) {
            auto *page = new AcountSet_JobView(host);
            page->resize(1100, 700);
            page->show();
            page->addJob();
            auto *form = page->findChild<AcountSet_AddJobWidget *>();
            child<QLineEdit>(form, "nameLineEdit")->setText(QStringLiteral("一次职位 %1").arg(++m_made));
            child<QLineEdit>(form, "desLineEdit")->setText(QStringLiteral("接听 & 回访"));
            return page;
        };
        a.button = [](QWidget *page) {
            return child<QToolButton>(page->findChild<AcountSet_AddJobWidget *>(), "sureToolButton");
        };
    } else if (name == QLatin1String("edit job")) {
        // A job of its own, added first, renamed from its edit pop-up.
        a.path = QStringLiteral("workcenter/jobedit");
        a.open = [this](QWidget *host) -> QWidget * {
            const QString jobName = QStringLiteral("待改职位 %1").arg(++m_made);
            if (!sessionCall(api::workcenter_jobadd,
                             FormBody().add(QStringLiteral("name"), jobName).add(QStringLiteral("describe"), QStringLiteral("带看")))
                     .success)
                return nullptr;
            int id = 0;
            for (const QJsonValue &job : sessionCall(api::workcenter_jobposts).data.toArray()) {
                if (job.toObject().value("name").toString() == jobName)
                    id = job.toObject().value("id").toInt();
            }
            if (id <= 0)
                return nullptr;
            auto *page = new AcountSet_JobView(host);
            page->resize(1100, 700);
            page->show();
            page->editJob({{"id", id}, {"name", jobName}, {"describe", QStringLiteral("带看")}});
            auto *form = page->findChild<AcountSet_AddJobWidget *>();
            child<QLineEdit>(form, "nameLineEdit")->setText(jobName + QStringLiteral(" & 改"));
            return page;
        };
        a.button = [](QWidget *page) {
            return child<QToolButton>(page->findChild<AcountSet_AddJobWidget *>(), "sureToolButton");
        };
    } else if (name == QLatin1String("delete job")) {
        // A job of its own for every way of pressing, deleted from its row.
        a.path = QStringLiteral("workcenter/jobdelete");
        a.confirms = true;
        a.tips = 0;
        auto jobName = std::make_shared<QString>();
        a.open = [this, jobName](QWidget *host) -> QWidget * {
            *jobName = QStringLiteral("待删职位 %1").arg(++m_made);
            if (!sessionCall(api::workcenter_jobadd,
                             FormBody().add(QStringLiteral("name"), *jobName).add(QStringLiteral("describe"), QStringLiteral("带看")))
                     .success)
                return nullptr;
            auto *page = new AcountSet_JobView(host);
            page->resize(1100, 700);
            page->show();
            return page;
        };
        const auto row = [jobName](QWidget *page) -> QWidget * {
            for (QWidget *r : static_cast<AcountSet_JobView *>(page)->rows()) {
                if (static_cast<AcountSet_JobListView *>(r)->jobData().value("name").toString() == *jobName)
                    return r;
            }
            return nullptr;
        };
        a.ready = [row](QWidget *page) { return row(page) != nullptr; };
        a.button = [row](QWidget *page) { return child<QPushButton>(row(page), "deleteBtn"); };
    } else if (name == QLatin1String("company names")) {
        a.path = QStringLiteral("workcenter/companyedit");
        a.open = [](QWidget *host) {
            auto *form = new EditManagerMessageWidget(host);
            form->setNames(QStringLiteral("演示房产 & 一号"), QStringLiteral("演示"));
            return form;
        };
        a.button = [](QWidget *page) { return child<QToolButton>(page, "sureToolButton"); };
        a.tips = 0;
        a.successSignal = SIGNAL(editSuccess());
    } else if (name == QLatin1String("delete store")) {
        // A store of its own for every way of pressing, deleted from its row.
        a.path = QStringLiteral("workcenter/storedel");
        a.confirms = true;
        auto storeName = std::make_shared<QString>();
        a.open = [this, storeName](QWidget *host) -> QWidget * {
            *storeName = QStringLiteral("待删店 %1").arg(++m_made);
            if (!sessionCall(api::workcenter_storeadd, FormBody()
                                                           .add(QStringLiteral("name"), *storeName)
                                                           .add(QStringLiteral("address"), QStringLiteral("长江路 2 号")))
                     .success)
                return nullptr;
            auto *page = new AcountSet_StoreView(host);
            page->resize(1100, 700);
            page->show();
            return page;
        };
        const auto row = [storeName](QWidget *page) -> QWidget * {
            for (QWidget *r : static_cast<AcountSet_StoreView *>(page)->rows()) {
                if (static_cast<AcountSet_StoreListView *>(r)->storeData().value("name").toString() == *storeName)
                    return r;
            }
            return nullptr;
        };
        a.ready = [row](QWidget *page) { return row(page) != nullptr; };
        a.button = [row](QWidget *page) { return child<QPushButton>(row(page), "deleteBtn"); };
    }
    return a;
}

QTEST_MAIN(TestCompanyOneSend)
#include "tst_companyonesend.moc"
