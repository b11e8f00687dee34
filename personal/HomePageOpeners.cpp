/*
 * Opens a detail window in three steps: check the ids, check that the window's module has
 * registered its factory, then put the built content in a shaded pop-up. The checks come before
 * the pop-up is created, so a refusal shows just its message. House details skip the pop-up here
 * and go through openHouseDetail.
 */
#include "HomePageOpeners.h"

#include "apphost/ContractPager.h"
#include "apphost/CustomerOpeners.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/listing/HouseDetailOpener.h"

#include <QColor>

namespace HomePageOpeners {

namespace {

// The content is known here just as a QWidget, so its closeWidget signal is looked up by name;
// content without one is shown all the same, unconnected.
void frame(CommonAddWidget *popup, QWidget *content)
{
    popup->insertContent(0, content);
    popup->show();
    if (content->metaObject()->indexOfSignal("closeWidget()") >= 0)
        QObject::connect(content, SIGNAL(closeWidget()), popup, SLOT(closeWidget()));
}

// False, told, when one of ids is no id.
bool allIds(const RecordIds &ids)
{
    for (const RecordId id : ids) {
        if (!id.isValid()) {
            showWarning(QStringLiteral("该记录暂时无法在此打开！"));
            return false;
        }
    }
    return true;
}

} // namespace

void openContract(QWidget *host, bool sale, const RecordIds &ids, int row, std::function<void()> changed)
{
    // One invalid id refuses the whole list, even when the record at row is valid.
    if (!allIds(ids))
        return;
    const ContractPagerFactory factory = contractPagerFactory();
    if (!factory) {
        showTip(QStringLiteral("合同模块尚未安装，暂时无法查看该合同。"));
        return;
    }
    auto *popup = new CommonAddWidget(host, true);
    popup->resize(862, 650);
    popup->showWidget(QString(), nullptr, QColor(0, 0, 0, 30), 1, true);
    popup->hideHeadWidget();
    QWidget *pager = factory(host, sale, ids, row, std::move(changed));
    // A factory may build nothing; the pop-up is already up by then and has to be closed again.
    if (!pager) {
        popup->closeWidget();
        return;
    }
    frame(popup, pager);
}

void openCustomer(QWidget *host, RecordId id, int kind, int tab, std::function<void()> changed)
{
    if (!allIds({id}))
        return;
    const auto opener = customerOpeners().detail;
    if (!opener) {
        showTip(QStringLiteral("客户详情暂未开放，敬请期待！"));
        return;
    }
    auto *popup = new CommonAddWidget(host, true);
    popup->resize(850, 650);
    popup->showWidget(QStringLiteral("客户详情"), nullptr, QColor(0, 0, 0, 30), 1, true);
    QWidget *detail = opener(host, id, kind, tab, std::move(changed));
    if (!detail) {
        popup->closeWidget();
        return;
    }
    frame(popup, detail);
}

void openHouse(QWidget *host, RecordId id, int startPage, int subPage)
{
    // The detail takes a list and a row, so a single house goes in as a list of one at row 0.
    if (allIds({id}))
        openHouseDetail(host, {id}, 0, startPage, subPage);
}

} // namespace HomePageOpeners
