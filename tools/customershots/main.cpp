// Pictures of the customer book's forms for docs/customer/: starts the demo
// company's stand-in in this process, signs the demo manager in and saves
// each form as a PNG into the folder given as the argument.
//
//   domora-customer-shots docs/customer

#include "customer/AddTakeLookWidget.h"
#include "customer/CustomerBookSetWidget.h"
#include "customer/CustomerBookTakeLookWidget.h"
#include "customer/SaleCustomerSetWidget.h"
#include "customer/SaleCustomer_AddWidaget_AddPhoneView.h"
#include "customer/SaleCustomer_AddWidget.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "core/HttpRequestObject.h"
#include "core/NetRequestObjecet.h"
#include "platform/AppPaths.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/BaseSqlObject.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/rights/CustomTreeWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFont>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>

#include <cstdio>
#include <functional>

#include "../shotsupport/ShotSupport.h"

using namespace shots;

namespace {

// Wraps each title in a map with the single key "title", the shape handed to setAddHousePeiTao()
// below. The order is kept, and an empty list gives an empty list.
QList<QVariantMap> titled(const QStringList &titles)
{
    QList<QVariantMap> items;
    for (const QString &title : titles)
        items << QVariantMap{{QStringLiteral("title"), title}};
    return items;
}

} // namespace

// The blocks build on each other: the tables and jobs are stored first, the entry form then yields
// customerId, and the viewings need that id. Each block's widgets are destroyed at its end, before
// the next block starts.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    // A size in pixels does not change with the screen's resolution setting, as one in points
    // would, so the pictures come out alike on different machines.
    font.setPixelSize(13);
    QApplication::setFont(font);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // The application's root is moved to a temporary folder before the session starts. Being
    // declared before session, the folder is removed after the session has been destroyed.
    QTemporaryDir root;
    AppPaths::setRootForTests(root.path());

    DemoSession session;
    if (!session.start(200))
        return 1;
    const std::unique_ptr<standin::DemoCompany> &company = session.company;
    const standin::DemoAccount demo = company->demoAccount();
    {
        // The handler is connected before the download starts. Should the signal not come, the
        // wait ends at its limit and the run goes on with whatever has been stored.
        BaseSqlObject download;
        bool done = false;
        QObject::connect(&download, &BaseSqlObject::allLoadFinish, &download, [&done] { done = true; });
        download.updataSqlData(QList<int>{5, 6});
        waitFor([&] { return done; }, 10000);
    }
    {
        NetRequestObjecet jobs;
        bool stored = false;
        QObject::connect(&jobs, &NetRequestObjecet::loadSuccess, &jobs, [&stored](const QJsonValue &data) {
            // The jobs are kept as compact JSON text under the key "job". The flag is set after
            // the write, so the wait cannot end before the text is stored; a reply that is no
            // array is stored as an empty one.
            BaseMessage_SqlTable().updateValue(QStringLiteral("job"),
                                               QString::fromUtf8(QJsonDocument(data.toArray()).toJson(QJsonDocument::Compact)));
            stored = true;
        });
        jobs.download(api::workcenter_jobposts);
        waitFor([&] { return stored; }, 10000);
    }

    // The &= below always evaluates its right side, so later pictures are still taken after one
    // has failed.
    bool ok = true;
    int customerId = 0;
    {
        SaleCustomer_AddWidget form(0);
        form.resize(805, 600);
        form.show();
        // The entry lists arrive after the form is shown. The wait covers the cities and the tags;
        // the tags are picked from further down.
        waitFor([&] { return form.comboBox_city->count() > 0 && !form.tagChoices().isEmpty(); }, 10000);
        form.name_lineEdit->setText(QStringLiteral("陈思远"));
        form.phone_lineEdit->setText(QStringLiteral("13912345678"));
        // Adds the row that phoneRows().first() then fills; first() must not be called on an empty
        // list.
        form.dealAddPerson();
        form.phoneRows().first()->nameLineEdit->setText(QStringLiteral("林晓"));
        form.phoneRows().first()->phoneLineEdit->setText(QStringLiteral("13700000001"));
        form.phoneRows().first()->checkBox_2->click();
        // mid(0, 3) takes at most three titles and simply fewer, or none, when the list is
        // shorter.
        form.quYuWidget->setAddHousePeiTao(titled(form.districtChoices().mid(0, 3)), 6);
        form.tagsWidget->setAddHousePeiTao(titled(form.tagChoices().mid(0, 3)), 4);
        form.payWayWidget->setAddHousePeiTao(titled(form.payWayChoices().mid(0, 2)), 4);
        form.mianji_before_lineEdit->setText(QStringLiteral("80"));
        form.mianji_after_lineEdit->setText(QStringLiteral("120"));
        form.price_before_lineEdit->setText(QStringLiteral("200"));
        form.price_after_lineEdit->setText(QStringLiteral("320"));
        form.floor_before_lineEdit->setText(QStringLiteral("3"));
        form.floor_after_lineEdit->setText(QStringLiteral("18"));
        form.remark_textEdit->setPlainText(QStringLiteral("要南北通透，近地铁，孩子明年上小学。"));
        ok &= save(&form, folder, QStringLiteral("customer-entry-form.png"));
        // Entered, for the viewings below.
        bool added = false;
        QObject::connect(&form, &SaleCustomer_AddWidget::addSuccess, &form, [&added] { added = true; });
        form.submit_data();
        // submit_data() leaves its request as a direct child of the form, and children are listed
        // in the order they were added, so the last one is the newest. Connecting this late works
        // as long as the reply arrives during the waitFor() below.
        const auto requests = form.findChildren<NetRequestObjecet *>(QString(), Qt::FindDirectChildrenOnly);
        if (!requests.isEmpty())
            QObject::connect(requests.last(), &NetRequestObjecet::loadSuccess, &form, [&customerId](const QJsonValue &data) {
                customerId = data.toObject().value(QStringLiteral("id")).toInt();
            });
        // Waits for the form's own signal and for the id from the reply. If either is missing the
        // wait runs to its limit, and with customerId still 0 the viewings are skipped.
        waitFor([&] { return added && customerId > 0; }, 10000);
    }
    {
        CustomerBookDetail_Model::HouseItem first;
        // value() returns its second argument when the list has no such entry, so with no listings
        // the first house gets the id 12.
        first.id = company->listingIds().value(0, 12);
        first.name = QStringLiteral("翠湖苑 3-2-301室 89.5平 120万");
        CustomerBookDetail_Model::HouseItem second;
        second.id = company->listingIds().value(1, 15);
        second.name = QStringLiteral("香樟园 1-1-102室 96平 150万");
        AddTakeLookWidget viewing;
        viewing.resize(650, 500);
        // The customer id 1 serves for the picture alone, as nothing is submitted in this state.
        // The real id is set below, before the first submitData().
        viewing.setNewHouseMode(1, {first, second}, 1);
        viewing.remark_textEdit->setPlainText(QStringLiteral("客户对户型满意，价格希望再谈。"));
        viewing.checkBox_notice->setChecked(true);
        viewing.pushButton_noticeTime->setText(QStringLiteral("2026-12-20 9:05"));
        viewing.textEdit_notice_content->setPlainText(QStringLiteral("电话回访，约业主面谈"));
        ok &= save(&viewing, folder, QStringLiteral("customer-viewing-form.png"));
        if (customerId > 0) {
            // Two viewings of the customer, one with a reminder long past.
            bool added = false;
            QObject::connect(&viewing, &AddTakeLookWidget::addSuccess, &viewing, [&added] { added = true; });
            viewing.setNewHouseMode(customerId, {first, second}, 1);
            viewing.pushButton_noticeTime->setText(QStringLiteral("2019-12-05 9:05"));
            viewing.submitData();
            waitFor([&] { return added; }, 10000);
            // Without this reset the next wait would end at once on the first viewing's success.
            added = false;
            viewing.checkBox_notice->setChecked(false);
            // Index 1 is the second house handed to setNewHouseMode(), the one the new remark
            // names.
            viewing.houseComboBox->setCurrentIndex(1);
            viewing.remark_textEdit->setPlainText(QStringLiteral("看了两套，倾向香樟园。"));
            viewing.submitData();
            waitFor([&] { return added; }, 10000);
            CustomerBookTakeLookWidget tab;
            tab.resize(420, 420);
            bool shown = false;
            // Connected before setCustomer(), which starts the loading, so the signal cannot be
            // missed.
            QObject::connect(&tab, &CustomerBookTakeLookWidget::listShown, &tab, [&shown] { shown = true; });
            tab.setCustomer(customerId, QStringLiteral("陈思远"), {first, second}, 1);
            waitFor([&] { return shown; }, 10000);
            ok &= save(&tab, folder, QStringLiteral("customer-viewings-tab.png"));
        }
    }
    {
        CustomerBookSetWidget settings;
        settings.resize(829, 658);
        ok &= save(&settings, folder, QStringLiteral("customer-settings-base.png"));
        settings.findChild<QPushButton *>(QStringLiteral("pushButton_saleHouse"))->click();
        // rulesForm(0) may still be null right after the click, so each round of the wait tests it
        // before looking at its tags.
        waitFor([&] { return settings.rulesForm(0) && !settings.rulesForm(0)->tagsWidget->getItemList().isEmpty(); }, 10000);
        ok &= save(&settings, folder, QStringLiteral("customer-settings-rules.png"));
        settings.jobTree()->setSonTrees(settings.jobTree()->roleNames(), true);
        // Sends the tree's signal by hand, as if the first entry had been clicked. The save button
        // becoming enabled is then taken as the sign that the rights can be photographed.
        emit settings.jobTree()->clickIndex(0);
        waitFor([&] { return settings.saveButton()->isEnabled(); }, 10000);
        ok &= save(&settings, folder, QStringLiteral("customer-settings-rights.png"));
    }
    // One failed picture is enough for exit code 1. A skipped viewings tab does not count as a
    // failure, because ok is not touched in that case.
    return ok ? 0 : 1;
}
