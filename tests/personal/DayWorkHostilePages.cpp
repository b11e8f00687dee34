/*
 * Builds the page records that the hostile-server test walks through, one for each daily report
 * page or chooser. A record carries a name, an open step that makes the widget under a host, a
 * ready test, usually a reload step, and the request paths whose empty replies stand for a user
 * with no data. Two demo lookups run through the signed-in session while the list is being built,
 * so the session must exist before the call. Their ids are copied into the lambdas and outlive the
 * function. Within a record, ready and reload cast the widget to the type that open made, so the
 * three must change together.
 */
#include "DayWorkHostilePages.h"

#include "DemoStandin.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "personal/daywork/ContractStepChooser.h"
#include "personal/daywork/DayWorkChooseStacks.h"
#include "personal/daywork/DayWorkDetailWidget.h"
#include "personal/daywork/DayWorkListWidget.h"
#include "personal/daywork/DayWorkServerChooseWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/listing/DayWorkFollowItemView.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// A demo report the signed-in manager reads: approved, so commented.
RecordId demoReport()
{
    const SessionOutcome list = sessionCall(api::app_nissinPosts, FormBody().add("type", 1).add("pageindex", 1));
    for (const QJsonValue &row : list.data.toArray()) {
        // The detail page below counts as ready only once it shows a comment and a liker's photo,
        // so a report with an empty zan list is passed over even when its type is 0.
        if (row.toObject().value("type").toInt() == 0 && !row.toObject().value("zan").toArray().isEmpty())
            return RecordId::of(row.toObject().value("id"));
    }
    // With no match the id stays invalid, which the detail page's open step turns into a null
    // page.
    return RecordId();
}

RecordId demoSaleContract()
{
    // On an empty reply the chain does not break: at(0) of an empty QJsonArray is an undefined
    // value, which converts to an empty object, so RecordId::of simply gets an undefined id.
    const SessionOutcome list = sessionCall(api::app_scontractposts);
    return RecordId::of(list.data.toObject().value("data").toArray().at(0).toObject().value("id"));
}

} // namespace

QList<hostile::Page> dayWorkHostilePages()
{
    QList<hostile::Page> pages;
    hostile::Page list;
    list.name = QStringLiteral("daily report list");
    list.open = [](QWidget *host) {
        auto *page = new DayWorkListWidget(1, host);
        page->resize(800, 560);
        return page;
    };
    list.ready = [](QWidget *w) {
        auto *page = static_cast<DayWorkListWidget *>(w);
        return !page->shownRows().isEmpty() && page->storeBox()->count() > 1;
    };
    list.reload = [](QWidget *w) { static_cast<DayWorkListWidget *>(w)->downloadDayWorkList(); };
    // A company where nobody has written a report yet.
    list.nothingPaths = QStringList{QStringLiteral("app/nissinPosts")};
    pages << list;

    hostile::Page detail;
    detail.name = QStringLiteral("daily report detail");
    // Looked up once here and captured by value, so opening the page again asks for the same
    // report without another list request. This record sets no reload.
    const RecordId report = demoReport();
    detail.open = [report](QWidget *host) -> QWidget * {
        if (!report.isValid())
            return nullptr;
        auto *page = new DayWorkDetailWidget(report, host);
        page->resize(800, 600);
        return page;
    };
    detail.ready = [](QWidget *w) {
        auto *page = static_cast<DayWorkDetailWidget *>(w);
        return page->contentView() && !page->commentRows().isEmpty() && page->likerPhotos() > 0;
    };
    // A report nobody has commented on or liked yet.
    detail.nothingPaths = QStringList{QStringLiteral("app/nissincommentposts"), QStringLiteral("app/zanPosts")};
    pages << detail;

    auto chooser = [](const QString &name, bool customers) {
        hostile::Page page;
        page.name = name;
        page.open = [customers](QWidget *host) -> QWidget * {
            // The cast on one branch gives both arms a common base type; two unrelated derived
            // pointers would not compile in a conditional expression.
            DayWorkRecordChooseStackWidget *stack = customers ? static_cast<DayWorkRecordChooseStackWidget *>(new DayWorkCustomerChooseStackWidget(host))
                                                              : new DayWorkContractChooseStackWidget(host);
            stack->resize(462, 662);
            stack->setChooseData({}, {});
            return stack;
        };
        page.ready = [](QWidget *w) {
            // Tab 1 is checked by type here, so a stack without it reads as not ready. The reload
            // step casts the same tab unchecked and relies on it being there.
            auto *tab = qobject_cast<DayWorkServerChooseWidget *>(static_cast<DayWorkChooseStackBase *>(w)->page(1));
            return tab && !tab->rows().isEmpty();
        };
        page.reload = [](QWidget *w) {
            static_cast<DayWorkServerChooseWidget *>(static_cast<DayWorkChooseStackBase *>(w)->page(1))->download(QString());
        };
        // A user without customers or contracts yet.
        page.nothingPaths = QStringList{QStringLiteral("app/clientposts"), QStringLiteral("app/scontractposts"),
                                        QStringLiteral("app/scontractrentposts")};
        return page;
    };
    pages << chooser(QStringLiteral("report customer chooser"), true) << chooser(QStringLiteral("report contract chooser"), false);

    hostile::Page contracts;
    contracts.name = QStringLiteral("contract step chooser");
    contracts.open = [](QWidget *host) {
        auto *page = new ContractStepChooseStackWidget(host);
        page->resize(425, 666);
        return page;
    };
    contracts.ready = [](QWidget *w) {
        return !static_cast<ContractStepChooseStackWidget *>(w)->contractPage()->rows().isEmpty();
    };
    contracts.reload = [](QWidget *w) {
        static_cast<ContractStepChooseStackWidget *>(w)->contractPage()->downloadContract(QString());
    };
    // A user without contracts yet.
    contracts.nothingPaths = QStringList{QStringLiteral("app/scontractposts")};
    pages << contracts;

    hostile::Page steps;
    steps.name = QStringLiteral("contract step page");
    // The contract is fetched while the list is built, and the page gets it through setChooseData,
    // not its constructor; without that call the steps page would not be told which contract to
    // show.
    const RecordId contract = demoSaleContract();
    steps.open = [contract](QWidget *host) {
        auto *page = new ContractStepChooseSecondPageWidget(host);
        page->resize(399, 716);
        page->setChooseData(contract, {});
        return page;
    };
    steps.ready = [](QWidget *w) { return !static_cast<ContractStepChooseSecondPageWidget *>(w)->rows().isEmpty(); };
    steps.reload = [](QWidget *w) { static_cast<ContractStepChooseSecondPageWidget *>(w)->download_contractStep(); };
    // A contract whose steps were never set.
    steps.nothingPaths = QStringList{QStringLiteral("app/scontractstepposts")};
    pages << steps;
    return pages;
}
